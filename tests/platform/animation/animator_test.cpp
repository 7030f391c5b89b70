/*
 * Plays states on a real Animator inside a stepped TestWorld and reads back bone poses, state
 * names, the state clock and traced log lines. makeRig builds the hierarchy that the bone paths
 * rely on, and distanceFromRest turns a pose into one number, so a test can tell movement from
 * stillness without knowing the clip. Other tests build smaller objects by hand or from JSON to
 * cover missing bones, a tween moving the same transform, and controllers with bad data. A
 * TestWorld draws nothing by default, and the culling tests depend on that until one of them
 * switches drawing on.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/tween/tween_path.h"
#include "support/test_world.h"

namespace ls {
namespace {

using test::TestWorld;

// The humanoid rig's layout, built from plain objects.
struct Rig {
    // Plain pointers that Rig never frees; the tests keep each Rig beside the TestWorld that
    // created its objects.
    GameObject* root;
    Animator* anim;
    // The name is a path from the root, such as "Hips/Torso/ArmR/Knife", because the bones are
    // nested.
    Transform* bone(const char* name) { return root->transform().find(name); }
};

// The bones are created before the Animator is added and woken, so the whole hierarchy is in place
// by then.
Rig makeRig(TestWorld& w, const std::string& controller = "humanoid") {
    GameObject* root = w.create("Contestant");
    // Positions are relative to the parent: with the root at the origin, the head ends up at 1 +
    // 0.1 + 0.6 = 1.7 units high.
    auto add = [&](const char* name, Transform* parent, Vec3 at) {
        GameObject* g = w.create(name, parent);
        g->transform().setLocalPosition(at);
        return &g->transform();
    };
    Transform* hips = add("Hips", &root->transform(), {0, 1, 0});
    Transform* torso = add("Torso", hips, {0, 0.1f, 0});
    add("Head", torso, {0, 0.6f, 0});
    add("ArmL", torso, {-0.3f, 0.5f, 0});
    Transform* armR = add("ArmR", torso, {0.3f, 0.5f, 0});
    add("LegL", hips, {-0.12f, 0, 0});
    add("LegR", hips, {0.12f, 0, 0});
    // Both props start hidden, so a test that finds one showing knows that a state switched it on.
    add("Knife", armR, {0, -0.6f, 0})->gameObject().setActive(false);
    add("Needle", armR, {0, -0.6f, 0})->gameObject().setActive(false);
    auto* anim = root->addComponent<Animator>();
    anim->controller = controller;
    anim->awake(); // the field was set after the component woke
    return {root, anim};
}

// How far the rig is from its rest pose: the largest bone turn in degrees
// plus the largest bone shift in centimetres.
float distanceFromRest(Rig& rig, const std::vector<std::pair<Quat, Vec3>>& rest) {
    // The order must match the order in which the caller filled rest, since entry i of one is
    // compared with entry i of the other.
    const char* names[] = {
        "Hips",      "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmR",
        "Hips/LegL", "Hips/LegR"};
    float most = 0;
    for (size_t i = 0; i < 7; ++i) {
        Transform* t = rig.bone(names[i]);
        // Undoing the rest rotation first leaves just the turn made since, whatever the bone's
        // rest rotation was.
        float turn = glm::degrees(glm::angle(glm::inverse(rest[i].first) * t->localRotation()));
        // The angle can come out anywhere up to 360 degrees, so a turn of 350 is counted as the 10
        // degrees it is the other way round.
        if (turn > 180) turn = 360 - turn;
        // The largest single value wins: a bone turned 10 degrees and moved 0.04 units (4 cm)
        // gives 10, not 14.
        most = std::max({most, turn, 100 * glm::length(t->localPosition() - rest[i].second)});
    }
    return most;
}

TEST(Animator, EveryStateTheGameUsesMovesTheRig) {
    const char* states[] = {"idle1",
                            "idle2",
                            "idle3",
                            "idle4",
                            "idle5",
                            "idle_glass",
                            "run",
                            "jump",
                            "fall",
                            "kick1",
                            "kick2",
                            "kick3",
                            "die1",
                            "die2",
                            "die3",
                            "die4",
                            "win",
                            "happy",
                            "pistol",
                            "knife_down",
                            "needle_idle",
                            "needle_zigzag_simple",
                            "needle_zigzag_timeout"};
    TestWorld w;
    Rig rig = makeRig(w);
    // Taken before the first step, so this is the pose as built, and every later state is measured
    // against it.
    std::vector<std::pair<Quat, Vec3>> rest;
    for (const char* n : {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL",
                          "Hips/Torso/ArmR", "Hips/LegL", "Hips/LegR"})
        rest.emplace_back(rig.bone(n)->localRotation(), rig.bone(n)->localPosition());
    for (const char* s : states) {
        SCOPED_TRACE(s);
        // One rig serves all the states in turn, so each is started from time 0 and doesn't depend
        // on the one before it.
        rig.anim->playFrom(s, 0);
        EXPECT_EQ(rig.anim->currentState(), s);
        // The largest change from rest over 1.5 s of the state.
        float most = 0;
        for (int f = 0; f < 90; ++f) {
            w.step();
            // The peak is kept instead of the last frame's value, because a looping motion may be
            // back near rest when the 90 frames end.
            most = std::max(most, distanceFromRest(rig, rest));
        }
        EXPECT_GT(most, 3.0f);
    }
    // A state name missing from the controller would log a line, so an empty log shows that every
    // name was known.
    EXPECT_TRUE(w.traced("log").empty());
}

TEST(Animator, SpeedScalesPlaybackAndZeroFreezes) {
    TestWorld w;
    Rig rig = makeRig(w);
    rig.anim->play("kick2");
    rig.anim->setSpeed(2);
    w.simulate(0.5f);
    // Half a second at speed 2 is 1.0 s of state time. The tolerance of 0.02 is a little over one
    // frame of 1/60 s.
    EXPECT_NEAR(rig.anim->stateTime(), 1.0f, 0.02f);
    rig.anim->setSpeed(0);
    Quat leg = rig.bone("Hips/LegL")->localRotation();
    w.simulate(0.5f);
    EXPECT_NEAR(rig.anim->stateTime(), 1.0f, 0.02f);
    // Exact equality is meant here: with the clock stopped the same pose must come out, with no
    // drift at all.
    EXPECT_EQ(rig.bone("Hips/LegL")->localRotation(), leg);
}

TEST(Animator, PlayingTheCurrentStateKeepsItGoing) {
    TestWorld w;
    Rig rig = makeRig(w);
    rig.anim->play("die1");
    w.simulate(0.5f);
    rig.anim->play("die1");
    EXPECT_NEAR(rig.anim->stateTime(), 0.5f, 0.02f);
    // playFrom restarts even the current state, whereas play above left its clock at 0.5 s.
    rig.anim->playFrom("die1", 0);
    EXPECT_EQ(rig.anim->stateTime(), 0);
}

TEST(Animator, UnknownStateLogsOnceAndKeepsTheCurrentState) {
    TestWorld w;
    Rig rig = makeRig(w);
    rig.anim->play("run");
    // Quiet mode keeps the expected complaints off the console, but they still reach the trace
    // that is counted below.
    Log::setQuiet(true);
    for (int i = 0; i < 5; ++i)
        rig.anim->play("moonwalk");
    Log::setQuiet(false);
    EXPECT_EQ(rig.anim->currentState(), "run");
    auto logs = w.traced("log");
    // Five requests for the same unknown state must give one line, so a call made every frame
    // can't flood the log.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0]["msg"].get<std::string>().find("moonwalk"), std::string::npos);
}

TEST(Animator, BoolFlagsDriveTransitions) {
    // Flags that are set together before one frame, and the state that frame must lead to.
    struct Step {
        std::vector<std::pair<const char*, bool>> flags;
        const char* expect;
    };
    // The glass bridge's contestant: jump, land, jump, land on a breaking panel.
    const Step steps[] = {
        {{{"idle", false}, {"jump", true}}, "jump"}, {{{"idle", true}, {"jump", false}}, "idle1"},
        {{{"idle", false}, {"jump", true}}, "jump"}, {{{"idle", true}, {"jump", false}}, "idle1"},
        {{{"idle", false}, {"fall", true}}, "fall"},
    };
    TestWorld w;
    Rig rig = makeRig(w);
    EXPECT_EQ(rig.anim->currentState(), "idle1");
    w.step();
    for (const auto& s : steps) {
        // The whole set is applied before stepping, so the state machine never gets a frame with
        // only half of the change.
        for (auto [name, v] : s.flags)
            rig.anim->setBool(name, v);
        w.step();
        EXPECT_EQ(rig.anim->currentState(), s.expect);
        // Half a second more with the same flags catches a transition that would bounce back or
        // fire again.
        w.simulate(0.5f);
        EXPECT_EQ(rig.anim->currentState(), s.expect); // and it stays
    }
    // With no flag set, states played by name are left alone.
    TestWorld w2;
    Rig plain = makeRig(w2);
    plain.anim->play("run");
    w2.simulate(1);
    EXPECT_EQ(plain.anim->currentState(), "run");
}

TEST(Animator, StatesShowTheirProps) {
    TestWorld w;
    Rig rig = makeRig(w);
    Transform* knife = rig.bone("Hips/Torso/ArmR/Knife");
    Transform* needle = rig.bone("Hips/Torso/ArmR/Needle");
    struct Case {
        const char* state;
        bool knife, needle;
    };
    // The order matters: the needle case also checks that the knife is put away again, and idle3
    // checks that the needle is.
    for (Case c : {Case{"knife_down", true, false}, Case{"needle_zigzag_simple", false, true},
                   Case{"idle3", false, false}}) {
        SCOPED_TRACE(c.state);
        // There is no step before the checks, so the props have to switch inside play itself.
        rig.anim->play(c.state);
        EXPECT_EQ(knife->gameObject().activeSelf(), c.knife);
        EXPECT_EQ(needle->gameObject().activeSelf(), c.needle);
    }
}

// This object has Hips and no other bone, so the clip's other tracks have nothing to move, and
// that must pass without a log line.
TEST(Animator, MissingBonesAreSkipped) {
    TestWorld w;
    GameObject* root = w.create("Stub");
    Transform* hips = &w.create("Hips", &root->transform())->transform();
    auto* anim = root->addComponent<Animator>();
    anim->controller = "humanoid";
    anim->awake();
    anim->play("happy");
    w.simulate(0.2f); // top of the first hop
    // Hips starts at a local height of 0, unlike in makeRig, so any height here comes from the
    // clip.
    EXPECT_GT(hips->localPosition().y, 0.05f);
    EXPECT_TRUE(w.traced("log").empty());
}

// The path and the animation both act on one transform, and neither may overwrite the other's
// share.
TEST(Animator, PropAnimationComposesWithAPathMovingIt) {
    TestWorld w;
    GameObject* needle = w.fromJson(R"({"name": "Needle", "components": [
        {"type": "TweenPath", "waypoints": [[1, 0, 0], [1, 1, 0]], "duration": 2, "ease": 1},
        {"type": "Animator", "controller": "needle"}]})");
    auto* anim = needle->getComponent<Animator>();
    anim->play("needle_zigzag_timeout");
    needle->getComponent<TweenPath>()->play();
    float worst = 0, turned = 0;
    for (int f = 0; f < 150; ++f) {
        w.step();
        turned = std::max(turned, glm::angle(needle->transform().localRotation()));
        // From the origin the path has two legs of length 1 covered in 2 s, so 1 unit per second:
        // t = 0.5 gives (0.5, 0, 0) and t = 1.5 gives (1, 0.5, 0). The 150 frames last 2.5 s, so t
        // is held at 2 for the final half second.
        float t = std::min(w.dt() * (f + 1), 2.0f);
        Vec3 onPath = t < 1 ? Vec3(t, 0, 0) : Vec3(1, t - 1, 0);
        worst = std::max(worst, glm::length(needle->transform().position() - onPath));
    }
    EXPECT_LT(worst, 0.05f); // the shake stays a shake around the path
    // Without this check an animator that did nothing would pass, as the needle would then follow
    // the path exactly.
    EXPECT_GT(glm::degrees(turned), 5.0f);
}

// A culled rig keeps its clock and its state machine but leaves its bones
// alone until it may be seen: never in a run that draws nothing, else when
// the main camera's view holds it.
TEST(Animator, CulledRigsWriteNoBonesUnlessSeen) {
    TestWorld w; // draws nothing
    Rig culled = makeRig(w);
    culled.anim->setCullingMode(AnimatorCulling::CullUpdateTransforms);
    Rig always = makeRig(w);
    Transform* leg = culled.bone("Hips/LegL");
    const Quat rest = leg->localRotation();
    for (Rig* r : {&culled, &always})
        r->anim->play("run");
    w.simulate(0.5f);
    EXPECT_NEAR(culled.anim->stateTime(), 0.5f, 0.02f);
    EXPECT_EQ(leg->localRotation(), rest);
    // The rig that isn't culled is the control: it shows that "run" does turn this leg within the
    // half second.
    EXPECT_NE(always.bone("Hips/LegL")->localRotation(), rest);

    // Drawn, with a camera at the origin looking down +z.
    AnimationSystem::instance()->setDrawn(true);
    GameObject* cam = w.create("Main Camera");
    cam->addComponent<Camera>();
    struct Case {
        const char* where;
        Vec3 at;
        bool moves;
    };
    // At x = 60 and z = 5 the rig is about 85 degrees off the view axis. In the last case y = -1
    // brings the hips, 1 unit above the root, level with the camera.
    const Case cases[] = {{"behind the camera", {0, 0, -10}, false},
                          {"far to the side", {60, 0, 5}, false},
                          {"in front", {0, -1, 8}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        culled.root->transform().setPosition(c.at);
        // Read after the root has moved and just before the step, so a difference can only come
        // from that one frame.
        Quat before = leg->localRotation();
        w.step();
        EXPECT_EQ(leg->localRotation() != before, c.moves);
    }
    EXPECT_TRUE(w.traced("log").empty());
}

// In a run that draws nothing a culled rig is no longer visited each frame,
// yet its clock, speed, flags and time disabled come out as if it were.
TEST(Animator, CulledRigsLeftUnvisitedKeepTheSameClock) {
    TestWorld w; // draws nothing
    Rig culled = makeRig(w);
    Rig always = makeRig(w);
    culled.anim->setCullingMode(AnimatorCulling::CullUpdateTransforms);
    // Each call goes to both rigs at the same moment, so culling is the one difference between
    // their histories.
    auto both = [&](auto&& f) {
        for (Rig* r : {&culled, &always})
            f(*r->anim);
    };
    // The tolerance of 0.001 s is far below a frame of 1/60 s, so a single frame lost or counted
    // twice fails the comparison.
    auto same = [&](const char* when) {
        EXPECT_NEAR(culled.anim->stateTime(), always.anim->stateTime(), 1e-3f) << when;
        EXPECT_EQ(culled.anim->currentState(), always.anim->currentState()) << when;
    };
    both([](Animator& a) { a.play("run"); });
    w.simulate(0.5f);
    same("running");
    both([](Animator& a) { a.setSpeed(2); });
    w.simulate(0.5f);
    same("at twice the speed");
    both([](Animator& a) { a.setBool("jump", true); });
    w.step();
    same("after a flag");
    EXPECT_EQ(culled.anim->currentState(), "jump");
    w.simulate(0.25f);
    both([](Animator& a) { a.setEnabled(false); });
    w.simulate(0.5f);
    both([](Animator& a) { a.setEnabled(true); });
    w.simulate(0.25f);
    same("after a time disabled");

    culled.anim->play("run");
    w.step();
    culled.anim->setCullingMode(AnimatorCulling::AlwaysAnimate);
    Transform* leg = culled.bone("Hips/LegL");
    // No step has run since the mode changed, so this is still the pose left from the culled time.
    const Quat before = leg->localRotation();
    w.simulate(0.1f);
    EXPECT_NE(leg->localRotation(), before) << "no longer culled, it moves its bones again";
}

TEST(AnimatorController, BadEntriesLogOneLineEachAndFallBack) {
    TestWorld w;
    Log::setQuiet(true);
    // "float" names an unknown clip and is dropped, which leaves two states and a default that no
    // longer exists, so idle1 plays instead. The transition to "swim" is dropped too. The one
    // waiting for "stop" is logged but kept, which is why two transitions remain.
    auto c = AnimatorController::parse(Json::parse(R"({
        "default": "float",
        "parameters": {"go": false},
        "states": [{"name": "idle1"}, {"name": "float", "clip": "levitate"}, {"name": "run"}],
        "transitions": [{"from": "any", "to": "swim", "when": {"go": true}},
                        {"from": "idle1", "to": "run", "when": {"go": true}},
                        {"from": "run", "to": "idle1", "when": {"stop": true}}]})"),
                                       "test.json");
    Log::setQuiet(false);
    auto logs = w.traced("log");
    ASSERT_EQ(logs.size(), 4u); // the clip, the transition, the flag, the default
    EXPECT_NE(logs[0]["msg"].get<std::string>().find("levitate"), std::string::npos);
    EXPECT_NE(logs[1]["msg"].get<std::string>().find("swim"), std::string::npos);
    EXPECT_NE(logs[2]["msg"].get<std::string>().find("'stop'"), std::string::npos);
    EXPECT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->transitions.size(), 2u);

    GameObject* go = w.create("Bot");
    auto* anim = go->addComponent<Animator>();
    anim->setController(c);
    EXPECT_EQ(anim->currentState(), "idle1");
    // The dropped "any" transition waited for this same flag, so reaching "run" also shows that it
    // no longer takes part.
    anim->setBool("go", true);
    w.step();
    EXPECT_EQ(anim->currentState(), "run");
    w.step(); // the unknown flag reads false: no way back
    EXPECT_EQ(anim->currentState(), "run");
}

TEST(AnimatorController, MissingAssetGivesOneErrorAndAQuietAnimator) {
    TestWorld w;
    // Quiet mode has to cover building the object as well as playing, because the two expected
    // lines come from those two steps.
    Log::setQuiet(true);
    GameObject* go = w.fromJson(R"({"name": "Ghost", "components": [
        {"type": "Animator", "controller": "no_such_controller"}]})");
    auto* anim = go->getComponent<Animator>();
    anim->play("run");
    w.step();
    Log::setQuiet(false);
    // With no controller loaded there is no state to be in, so the name is empty even after play
    // and a step.
    EXPECT_EQ(anim->currentState(), "");
    EXPECT_EQ(w.traced("log").size(), 2u); // the file, then the state asked for
}

} // namespace
} // namespace ls

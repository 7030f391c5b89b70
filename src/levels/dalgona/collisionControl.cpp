/*
 * Runs a whole carving round on the cutting tip, from the random shape to the scene change. start
 * shows a shape and counts the pieces tagged "toCut"; update runs the clock, checks for a result
 * and moves the tip, and onTriggerEnter lowers the count or loses the round. The two sides meet in
 * totalobj and in attempt, whose first settled result stops both. The buttons then leave the scene
 * through one shared guard.
 */
#include "levels/dalgona/collisionControl.h"

#include <algorithm>
#include <cmath>

#include "core/show.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/analytics.h"
#include "platform/ui/image.h"
#include "services/ads_manager_new.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(collisionControl)

void collisionControl::reflect(Reflector<collisionControl>& r) {
    r.field("smg", &collisionControl::smg);
    r.field("shapes", &collisionControl::shapes);
    r.field("levelComplete", &collisionControl::levelComplete);
    r.field("levvelFailed", &collisionControl::levvelFailed);
    r.field("needle", &collisionControl::needle);
    r.field("totalobj", &collisionControl::totalobj);
    r.field("success", &collisionControl::success);
    r.field("t", &collisionControl::t);
    r.field("timershow", &collisionControl::timershow);
    r.field("crack", &collisionControl::crack);
    r.method("TapTOplayButton", &collisionControl::TapTOplayButton);
    r.method("nextButtoon", &collisionControl::nextButtoon);
    r.method("RetryButton", &collisionControl::RetryButton);
    r.method("HomeButton", &collisionControl::HomeButton);
    r.requireSet("smg", &collisionControl::smg);
    r.requireSet("levelComplete", &collisionControl::levelComplete);
    r.requireSet("levvelFailed", &collisionControl::levvelFailed);
    r.requireSet("timershow", &collisionControl::timershow);
    r.requireSet("crack", &collisionControl::crack);
    // startLeaving looks this object up by name, so renaming it in the scene would lose the
    // loading picture.
    r.requireObjectNamed("loading");
    r.require([](const Component& c) -> std::string {
        auto& cc = static_cast<const collisionControl&>(c);
        if (!cc.shapes) return "field 'shapes' must be set";
        if (cc.shapes->transform().childCount() == 0)
            return "field 'shapes': '" + cc.shapes->path() + "' holds no shape";
        return {};
    });
}

// The fraction is cut off, not rounded: 29.98 reads "00:29" and 0.9 reads "00:00". Seconds are not
// carried into minutes, so 75 would read "00:75"; the label relies on kSeconds staying below 60.
std::string collisionControl::label(float t) {
    // Two digits always, as a clock reads: "00:03", not "00:3".
    int n = std::max(static_cast<int>(std::trunc(t)), 0);
    return (n < 10 ? "00:0" : "00:") + std::to_string(n);
}

// With five children the draw gives 0 to 3, since the upper bound is exclusive and is already one
// less than the count. start calls this only when there is at least one child.
int collisionControl::pickRange(int childCount) {
    // The last child is never drawn; a single child is drawn all the same.
    return Random::range(0, childCount - 1);
}

void collisionControl::start() {
    Analytics::customEvent("Cookie Game ");
    t = kSeconds;
    if (shapes && shapes->transform().childCount() > 0) {
        int r = pickRange(shapes->transform().childCount());
        shapes->transform().child(r)->gameObject().setActive(true);
    }
    // Counted once, after the shape has been switched on. From here on the number changes only in
    // onTriggerEnter, so pieces tagged "toCut" later would not be part of the goal.
    totalobj = static_cast<int>(world().findAllWithTag("toCut").size());
    if (AdsManagerNew::instance) {
        AdsManagerNew::instance->LoadAds();
        AdsManagerNew::instance->ShowTopBanner();
    }
}

void collisionControl::update() {
    // The first result ends the carving: the clock stops where it was and
    // the tip no longer cuts.
    if (over()) return;
    t = std::max(0.0f, t - Time::deltaTime());
    if (timershow) timershow->text = label(t);
    // The win is tested before the clock, so a last piece cut in time still wins if the clock
    // reaches zero in this same frame.
    if (!success && totalobj == 0) {
        success = true;
        if (attempt.settle(Result::Won)) startRoutine(LevelCompleted());
        return;
    }
    // settle stands last in the condition because it records the result; it must not be reached
    // while time is left.
    if (t <= 0 && attempt.settle(Result::Lost)) {
        startRoutine(GameOver());
        return;
    }
    Camera* cam = Camera::main();
    if (!cam || !Input::pointerHeld()) return;
    Vec3 tip = transform().position();
    // screenToWorldPoint needs a distance from the camera. Using the gap in z between camera and
    // tip puts the point on the tip's own plane, given a camera that looks along z.
    float depth = std::fabs(cam->transform().position().z - tip.z);
    Vec2 p = Input::pointerPosition();
    Vec3 w = cam->screenToWorldPoint({p.x, p.y, depth});
    // The tip sits one unit above the finger, so the finger does not cover the cut. Its z is kept,
    // so it stays in the plane of the pieces.
    transform().setPosition({w.x, w.y + 1, tip.z});
}

void collisionControl::onTriggerEnter(Collider& other) {
    if (over()) return;
    GameObject& piece = other.gameObject();
    if (piece.compareTag("toCut")) {
        Log::info("extra");
        // The new tag marks the piece as used. If the tip leaves and touches it again, neither
        // branch matches and it is not counted twice.
        piece.setTag("Finish");
        --totalobj;
        if (smg) smg->playAudioJump();
        // Adding a Rigidbody hands the piece to the physics, which lets it drop, and destroyObj
        // removes it a second later. A piece that already has a body is counted but not removed
        // here.
        if (!piece.getComponent<Rigidbody>()) {
            piece.addComponent<Rigidbody>();
            startRoutine(destroyObj(Ref<GameObject>(&piece)));
        }
    } else if (piece.compareTag("inner")) {
        piece.setTag("Finish");
        if (auto* mr = piece.getComponent<MeshRenderer>()) mr->material().color = Color(1, 0, 0, 1);
        if (!piece.getComponent<Rigidbody>()) {
            piece.addComponent<Rigidbody>();
            if (smg) smg->playAudioFire();
            startRoutine(destroyObj(Ref<GameObject>(&piece)));
            if (attempt.settle(Result::Lost)) startRoutine(GameOver());
        }
    }
}

Routine collisionControl::LevelCompleted() {
    // The lambda runs later, so it captures a copy of the reference and tests it at that moment.
    Ref<SoundManagerGlass> sounds = smg;
    return attempt.conclude(Result::Won, {.delay = kPanelDelay,
                                          .reveal =
                                              [sounds] {
                                                  if (sounds) sounds->playAudioWin();
                                              },
                                          .panel = levelComplete});
}

Routine collisionControl::GameOver() {
    Ref<SoundManagerGlass> sounds = smg;
    Ref<GameObject> cracked = crack;
    // Not a coroutine itself: it only fills in the options and returns the routine made by
    // conclude. update and onTriggerEnter both settle the loss first and start this only if that
    // succeeds.
    return attempt.conclude(Result::Lost, {.cue =
                                               [sounds, cracked] {
                                                   if (sounds) sounds->playAudioShatter();
                                                   show(cracked, true);
                                               },
                                           .delay = kPanelDelay,
                                           .reveal =
                                               [sounds] {
                                                   if (sounds) sounds->playAudioLose();
                                               },
                                           .panel = levvelFailed});
}

// The Ref is taken by value because the coroutine outlives the call that started it. It is tested
// after the wait, as the piece may be gone by then.
Routine collisionControl::destroyObj(Ref<GameObject> obj) {
    co_await wait(1.0f);
    if (obj) destroy(obj.get());
}

void collisionControl::TapTOplayButton() {
    show(needle, true);
    // This is the tip's own object, so it can stay inactive in the scene until the button is
    // pressed.
    gameObject().setActive(true);
}

// The flag is set on the first call and not cleared again, so a second tap, on the same button or
// another, cannot start another load.
bool collisionControl::startLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    if (GameObject* loading = world().find("loading")) {
        if (auto* img = loading->getComponent<Image>()) img->setEnabled(true);
        if (loading->transform().childCount() > 0)
            loading->transform().child(0)->gameObject().setActive(true);
    }
    return true;
}

void collisionControl::nextButtoon() {
    if (!startLeaving()) return;
    // Comes after the guard, so tapping twice raises the saved level by one and not by two. The
    // scene loaded is the next by build index: from 4 it is 5.
    Prefs::addInt("level", 1);
    sceneManager().loadSceneAsync(sceneManager().activeScene().buildIndex + 1);
    if (AdsManagerNew::instance) AdsManagerNew::instance->showInterstitial();
}

void collisionControl::RetryButton() {
    if (!startLeaving()) return;
    sceneManager().loadSceneAsync(sceneManager().activeScene().name);
    if (AdsManagerNew::instance) AdsManagerNew::instance->showInterstitial();
}

void collisionControl::HomeButton() {
    if (!startLeaving()) return;
    sceneManager().loadSceneAsync(0);
    if (AdsManagerNew::instance) AdsManagerNew::instance->showInterstitial();
}

} // namespace game

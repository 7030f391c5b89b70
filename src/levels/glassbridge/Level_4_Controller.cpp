/*
 * Runs the bridge from its random layout to a single result. After start, manage_glasses draws and
 * shows the path, the camera moves in, and get_next_step opens one pair at a time. A tap starts a
 * jump whose landing either opens the next pair through on_success or ends play through
 * on_player_fall; after the last pair the finish appears, and landing there calls on_final. The
 * flag flying_ blocks taps in mid-air, game_run stops play altogether, and attempt accepts one
 * result, so a late landing cannot overturn it.
 */
#include "levels/glassbridge/Level_4_Controller.h"

#include "core/SoundManagerGlass.h"
#include "core/show.h"
#include "levels/glassbridge/BridgeProgress.h"
#include "levels/glassbridge/Level_4_Glass.h"
#include "levels/glassbridge/Level_4_Timer.h"
#include "levels/glassbridge/Level_4_cam.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/services/service_hub.h"
#include "platform/services/settings.h"
#include "platform/tween/tweens.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_4_Controller)

namespace glassjump_controller {

// Whether the scene of `c` holds a component of type T (dormant scenes too,
// so the scene check sees it).
template <class T> bool sceneHolds(const Component& c) {
    // Comparing scene ids keeps a component in another loaded scene from satisfying the check.
    for (auto* g : c.gameObject().world().objects())
        if (g && g->sceneId() == c.gameObject().sceneId() && g->getComponent<T>()) return true;
    return false;
}

// Returns the first problem found, or empty text when the bridge is usable. Parity is tested
// before the exact count because an odd list fails both and the first message is the more
// specific.
std::string checkBridge(const Level_4_Controller& self) {
    const size_t n = self.list_glasses.size();
    if (n % 2 != 0)
        return "list_glasses: the panels come in pairs, so the count must be even (has " +
               std::to_string(n) + ")";
    if (n != 2 * Level_4_Controller::kPairs)
        return "list_glasses: the finish opens after " +
               std::to_string(Level_4_Controller::kPairs) + " pairs, so it must hold " +
               std::to_string(2 * Level_4_Controller::kPairs) + " panels (has " +
               std::to_string(n) + ")";
    for (size_t i = 0; i < n; ++i)
        if (!self.list_glasses[i])
            return "list_glasses: element " + std::to_string(i) + " is not set";
    // The code picks materials by position: 0 is plain, 1 marks the open pair and 2 lights the
    // path.
    if (self.mats.size() < 3)
        return "mats: needs 3 materials (plain, selectable, lit), has " +
               std::to_string(self.mats.size());
    for (size_t i = 0; i < self.mats.size(); ++i)
        if (!self.mats[i]) return "mats: element " + std::to_string(i) + " is not set";
    return {};
}

std::string checkFinish(const Level_4_Controller& self) {
    if (!self.finish_pos) return "field 'finish_pos' must be set";
    // The landing point is the first child of the object whose collider is hit.
    for (auto* c : self.finish_pos->getComponentsInChildren<Collider>(true))
        return c->transform().childCount() > 0
                   ? ""
                   : "finish_pos: the finish target '" + c->gameObject().path() +
                         "' needs a child as its landing point";
    return "finish_pos: the finish target needs a collider";
}

std::string checkContestant(const Level_4_Controller& self) {
    if (!self.getComponent<Rigidbody>()) return "needs a Rigidbody on the contestant";
    if (!self.gameObject().getComponentInChildren<Animator>(true))
        return "needs an Animator on the contestant";
    // Both update and get_next_step return at once when this is false, so the first pair would
    // never open.
    if (!self.game_run) return "game_run: must be true when the scene starts";
    if (!sceneHolds<Level_4_cam>(self))
        return "needs a Level_4_cam (the camera follower) in the scene";
    return {};
}

} // namespace glassjump_controller

void Level_4_Controller::reflect(Reflector<Level_4_Controller>& r) {
    r.field("list_glasses", &Level_4_Controller::list_glasses);
    r.field("glass_layer", &Level_4_Controller::glass_layer);
    r.field("finish_layer", &Level_4_Controller::finish_layer);
    r.field("list_true_glasses", &Level_4_Controller::list_true_glasses);
    r.field("mats", &Level_4_Controller::mats);
    r.field("tm", &Level_4_Controller::tm);
    r.field("cam", &Level_4_Controller::cam);
    r.field("actual_step", &Level_4_Controller::actual_step);
    r.field("game_run", &Level_4_Controller::game_run);
    r.field("active_finish", &Level_4_Controller::active_finish);
    r.field("show_start", &Level_4_Controller::show_start);
    r.field("start_game", &Level_4_Controller::start_game);
    r.field("power_jump", &Level_4_Controller::power_jump);
    r.field("duration", &Level_4_Controller::duration);
    r.field("fall_power", &Level_4_Controller::fall_power);
    r.field("mypos", &Level_4_Controller::mypos);
    r.field("rb", &Level_4_Controller::rb);
    r.field("anim", &Level_4_Controller::anim);
    r.field("finish_pos", &Level_4_Controller::finish_pos);
    r.field("my_cam", &Level_4_Controller::my_cam);
    r.field("cam_pos_1", &Level_4_Controller::cam_pos_1);
    r.field("cam_pos_finish", &Level_4_Controller::cam_pos_finish);
    r.field("ease", &Level_4_Controller::ease);
    r.field("cam_follow", &Level_4_Controller::cam_follow);
    r.field("Level_4_start_panel", &Level_4_Controller::Level_4_start_panel);
    r.field("win_panel", &Level_4_Controller::win_panel);
    r.field("InGame_Panel", &Level_4_Controller::InGame_Panel);
    r.field("lose_panel", &Level_4_Controller::lose_panel);
    r.field("confetti", &Level_4_Controller::confetti);
    r.method("get_next_step", &Level_4_Controller::get_next_step);
    r.method("on_final", &Level_4_Controller::on_final);
    r.method("ShowHint", &Level_4_Controller::ShowHint);
    r.routine("hintButtonReward", &Level_4_Controller::hintButtonReward);
    r.requireSet("cam", &Level_4_Controller::cam);
    r.requireSet("my_cam", &Level_4_Controller::my_cam);
    r.requireSet("cam_pos_1", &Level_4_Controller::cam_pos_1);
    r.requireSet("cam_pos_finish", &Level_4_Controller::cam_pos_finish);
    r.require([](const Component& c) {
        return glassjump_controller::checkBridge(static_cast<const Level_4_Controller&>(c));
    });
    r.require([](const Component& c) {
        return glassjump_controller::checkFinish(static_cast<const Level_4_Controller&>(c));
    });
    r.require([](const Component& c) {
        return glassjump_controller::checkContestant(static_cast<const Level_4_Controller&>(c));
    });
}

// May return null; callers test the result before stopping the clock.
Level_4_Timer* Level_4_Controller::timer() {
    return world().findObjectOfType<Level_4_Timer>(true);
}

// The bridge's one-shot sounds are optional scene content.
SoundManagerGlass* Level_4_Controller::sounds() {
    return world().findObjectOfType<SoundManagerGlass>(true);
}

void Level_4_Controller::start() {
    cam_follow = Ref<Level_4_cam>(world().findObjectOfType<Level_4_cam>(true));
    rb = Ref<Rigidbody>(getComponent<Rigidbody>());
    // The animator sits on the shown character model, which may be a child.
    anim = Ref<Animator>(gameObject().getComponentInChildren<Animator>());
    mypos = transform().position();
    // The finish stays hidden until get_next_step has run out of pairs, so it cannot be tapped
    // early.
    show(finish_pos, false);
    startRoutine(manage_glasses(tm));
}

// Swaps a panel's material by its index in mats; a null renderer or an index past the end is
// ignored.
void Level_4_Controller::look(MeshRenderer* r, size_t material) {
    if (r && material < mats.size()) r->setMaterial(mats[material]);
}

// Draws which panel of each pair holds, then shows the path twice: panel by panel for tm seconds
// each, then all together for one second. Running it again draws a new path and resets
// actual_step.
Routine Level_4_Controller::manage_glasses(float tm) {
    actual_step = 0;
    list_true_glasses.clear();
    // Neighbours in the list form a pair: six panels give the pairs 0 and 1, 2 and 3, 4 and 5. The
    // i + 1 bound keeps the second index inside the list.
    for (size_t i = 0; i + 1 < list_glasses.size(); i += 2) {
        Level_4_Glass* a = list_glasses[i].get();
        Level_4_Glass* b = list_glasses[i + 1].get();
        if (!a || !b) continue;
        bool second = Random::range(0, 2) == 1;
        a->type = second ? glass_type::wrong_glass : glass_type::true_glass;
        b->type = second ? glass_type::true_glass : glass_type::wrong_glass;
        Level_4_Glass* holds = second ? b : a;
        list_true_glasses.push_back(Ref<MeshRenderer>(holds->getComponent<MeshRenderer>()));
    }
    // Each step lights its panel and turns the previous one plain, so one is lit at a time. With
    // three pairs, panel 0 goes out as panel 1 lights, panel 1 as panel 2 lights, and the last
    // one, having no successor, is put out after its own wait.
    for (size_t j = 0; j < list_true_glasses.size(); ++j) {
        look(list_true_glasses[j].get(), 2);
        if (j > 0) look(list_true_glasses[j - 1].get(), 0);
        co_await wait(tm);
        if (j + 1 == list_true_glasses.size()) look(list_true_glasses[j].get(), 0);
    }
    for (auto& r : list_true_glasses)
        look(r.get(), 2);
    co_await wait(1.0f);
    for (auto& r : list_true_glasses)
        look(r.get(), 0);
    // Play opens only after the path has gone dark, because the camera move ends by calling
    // get_next_step.
    cam_to_player_pos();
}

// Moves and turns the camera together over one second, then opens the first pair. Without the
// camera or its target place it returns early and get_next_step is not called from here.
void Level_4_Controller::cam_to_player_pos() {
    if (!my_cam || !cam_pos_1) return;
    sequence = Tweens::sequence();
    sequence.append(Tweens::move(*my_cam, cam_pos_1->position(), 1).setEase(ease))
        .join(Tweens::rotate(*my_cam, cam_pos_1->eulerAngles(), 1).setEase(ease))
        .onComplete([this] { get_next_step(); });
    sequence.setLink(gameObject());
}

// Returns all panels to the plain look and closes them to taps, so that the caller can open just
// the pair it wants.
void Level_4_Controller::clearPairs() {
    for (auto& g : list_glasses) {
        if (!g) continue;
        look(g->getComponent<MeshRenderer>(), 0);
        g->is_active = false;
    }
}

// Opens the next pair, or the finish when none is left. Here actual_step counts the pairs opened
// so far: at 0 it opens panels 0 and 1 and becomes 1, at 1 it opens panels 2 and 3 and becomes 2.
void Level_4_Controller::get_next_step() {
    if (!game_run) return;
    // The flag makes the start panel appear on the first call only, not again after each landing.
    if (!show_start) {
        show_start = true;
        show(Level_4_start_panel, true);
    }
    if (cam_follow && !cam_follow->is_active) cam_follow->start_follow();
    // Reached on the call after the last pair was opened, which in normal play is the landing on
    // that pair. The pairs are closed, leaving the finish as the only target.
    if (actual_step == kPairs) {
        active_finish = true;
        show(finish_pos, true);
        clearPairs();
        return;
    }
    if (anim) anim->play("idle_glass");
    clearPairs();
    for (size_t i :
         {2 * static_cast<size_t>(actual_step), 2 * static_cast<size_t>(actual_step) + 1})
        if (i < list_glasses.size() && list_glasses[i]) {
            look(list_glasses[i]->getComponent<MeshRenderer>(), 1);
            list_glasses[i]->is_active = true;
        }
    actual_step += 1;
}

void Level_4_Controller::update() {
    // Taps count only once start_game is also set; the first pair may already be open and marked
    // before that.
    if (!game_run || !start_game) return;
    // Development shortcuts, only where the settings switch them on.
    if (Services::settings().debugKeys) {
        if (Input::keyUp("z")) on_final();
        if (Input::keyUp("g")) startRoutine(manage_glasses(tm));
        if (Input::keyUp("k")) get_next_step();
        // The shortcuts above can end the game within this same frame, so the flag is tested again
        // before a tap is read.
        if (!game_run) return;
    }
    // A press on a button (Hint, Start) is the button's, not the panel's behind it.
    if (Input::pointerDown() && !Input::state().pointerTakenByUi) choose_glass();
}

// Turns a tap into a jump by casting a ray from the camera, first at the panels and then at the
// finish. A tap in mid-air is ignored, so one jump is under way at a time.
void Level_4_Controller::choose_glass() {
    if (flying_ || !cam) return;
    Ray ray = cam->screenPointToRay(Input::pointerPosition());
    RaycastHit hit;
    if (Physics::raycast(ray, Physics::kInfinity, glass_layer, hit)) {
        Level_4_Glass* glass = hit.collider->gameObject().getComponent<Level_4_Glass>();
        // A panel that is closed or has no landing point still uses up the tap, so the finish
        // behind it is not tried.
        if (!glass || !glass->is_active || !glass->pos_jumping) return;
        Vec3 target = glass->pos_jumping->transform().position();
        // The outcome is known before take-off but acted on only at landing; the wrong panel is
        // passed along so that it can be shattered then.
        if (glass->type == glass_type::true_glass)
            jumping(target, true, nullptr);
        else
            jumping(target, false, glass);
        return;
    }
    if (!Physics::raycast(ray, Physics::kInfinity, finish_layer, hit)) return;
    // The landing point is the first child of the object that was hit, which the scene check also
    // looks for.
    Transform* landing = hit.collider->transform().child(0);
    if (!landing) return;
    // The finish is hidden as the jump begins, and the result is settled by on_final only when the
    // contestant lands.
    show(finish_pos, false);
    if (anim) anim->play("jump");
    if (auto* s = sounds()) s->playAudioJump();
    flying_ = true;
    jump_ =
        Tweens::jump(transform(), landing->position(), power_jump, 1, duration).onComplete([this] {
            flying_ = false;
            on_final();
        });
}

// Starts the jump and leaves the result to its completion, duration seconds later. For a panel
// that holds, glass_sc is null, as nothing will break.
void Level_4_Controller::jumping(Vec3 vec, bool bl, Level_4_Glass* glass_sc) {
    if (anim) anim->play("jump");
    if (auto* s = sounds()) s->playAudioJump();
    flying_ = true;
    Ref<Level_4_Glass> breaking(glass_sc);
    jump_ =
        Tweens::jump(transform(), vec, power_jump, 1, duration).onComplete([this, bl, breaking] {
            flying_ = false;
            if (bl)
                on_success();
            else
                on_player_fall(breaking.get());
        });
}

void Level_4_Controller::on_success() {
    if (auto* s = sounds()) s->playAudioChime();
    // Must come before get_next_step, which raises actual_step. After the first landing the value
    // is 1 and one dot lights; read afterwards it would be 2 and light a dot too many.
    BridgeProgress::markInScene(actual_step);
    get_next_step();
}

// Drops the contestant off the bridge: it stops being carried by tweens and
// physics takes it down, through whatever it stands on (a time-out may find
// it still on the start platform).
void Level_4_Controller::drop() {
    // Killing the jump keeps its landing callback from reporting a result, so flying_ has to be
    // cleared here instead.
    jump_.kill();
    flying_ = false;
    game_run = false;
    if (anim) anim->play("fall");
    for (Collider* c : gameObject().getComponents<Collider>())
        c->setTrigger(true);
    if (rb) {
        // A kinematic body does not respond to forces, so this has to come before the downward
        // push.
        rb->setKinematic(false);
        rb->addForce(Vec3(0, -1, 0) * fall_power, ForceMode::Impulse);
    }
}

// Ends the attempt after landing on a wrong panel. Everything below depends on settle accepting
// the loss; if a result already stands, no panel breaks and no second closing routine starts.
void Level_4_Controller::on_player_fall(Level_4_Glass* glass_sc) {
    // The clock may have run out while the contestant was in the air.
    if (!attempt.settle(Result::Lost, "lose worng")) return;
    startRoutine(lose_panel_wait());
    if (Level_4_Timer* t = timer()) t->active = false;
    clearPairs();
    // The drop itself does not need the panel, so a null one only skips the shattering.
    if (glass_sc) glass_sc->shatter();
    if (auto* s = sounds()) {
        s->playAudioShatter();
        s->playAudioFall();
    }
    drop();
}

Routine Level_4_Controller::lose_panel_wait() {
    return attempt.conclude(
        Result::Lost,
        {.delay = kLosePanelDelay, .reveal = playLose, .panel = lose_panel, .hide = InGame_Panel});
}

void Level_4_Controller::playLose() {
    if (auto* s = sounds()) s->playAudioLose();
}

// Ends the attempt as won, from the landing on the finish or the debug key. Once settled it stops
// play, frees the camera from its follower and starts the closing view and the win panel.
void Level_4_Controller::on_final() {
    // One result per attempt: nothing after a fall or the time-out.
    if (!attempt.settle(Result::Won)) return;
    if (confetti) confetti->play();
    game_run = false;
    if (cam_follow) {
        cam_follow->is_active = false;
        // Its last run would drag the camera off the closing view.
        cam_follow->tween.kill();
    }
    if (anim) anim->play("happy");
    if (auto* s = sounds()) s->playAudioWin();
    Tweens::rotate(transform(), {0, -180, 0}, 0.5f).setEase(ease);
    // The camera moves for 0.6 seconds and then turns for 0.5, so the bridge shatters about 1.1
    // seconds after the win. Without a camera or closing place that shattering is skipped, but the
    // win panel still follows.
    if (my_cam && cam_pos_finish) {
        sequence = Tweens::sequence();
        sequence.append(Tweens::move(*my_cam, cam_pos_finish->position(), 0.6f).setEase(ease))
            .append(Tweens::rotate(*my_cam, cam_pos_finish->eulerAngles(), 0.5f).setEase(ease))
            .onComplete([this] { break_all_glasses_finish(); });
        sequence.setLink(gameObject());
    }
    // Runs on its own delay beside the camera sequence and does not wait for it to finish.
    startRoutine(win_panel_wait());
}

Routine Level_4_Controller::win_panel_wait() {
    Log::info("wiin");
    // Stops the clock before the wait for the panel begins.
    if (Level_4_Timer* t = timer()) t->active = false;
    co_await attempt.conclude(Result::Won,
                              {.delay = kWinPanelDelay, .panel = win_panel, .hide = InGame_Panel});
}

// The shatter sound is played once for the whole bridge rather than once per panel.
void Level_4_Controller::shatterAll() {
    for (Level_4_Glass* g : world().findObjectsOfType<Level_4_Glass>())
        g->shatter();
    if (auto* s = sounds()) s->playAudioShatter();
}

void Level_4_Controller::break_all_glasses_finish() {
    shatterAll();
}

// Stages the collapse when time runs out: all panels close and shatter, and the contestant falls.
// It neither settles the attempt nor starts a closing panel itself.
void Level_4_Controller::break_all_glasses_and_player_fall_timeOut() {
    clearPairs();
    shatterAll();
    if (auto* s = sounds()) s->playAudioFall();
    // The time-out ends play: no tap, finish or landing counts after it.
    drop();
}

void Level_4_Controller::ShowHint() {
    startRoutine(hintButtonReward());
}

// Lights the holding panel of every pair for three seconds. Only materials change, not types or
// is_active, so panels can still be tapped while the hint is showing.
Routine Level_4_Controller::hintButtonReward() {
    for (auto& r : list_true_glasses)
        look(r.get(), 2);
    co_await wait(3.0f);
    for (auto& r : list_true_glasses)
        look(r.get(), 0);
}

} // namespace game

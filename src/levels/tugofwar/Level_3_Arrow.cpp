/*
 * Turns taps into a balance between an arrow and a moving marker. Each frame update() first moves
 * the arrow, forward on a tap and back otherwise, then derives the bar's fill from its position,
 * compares it with the marker, and last moves the marker. The comparison sets both the gauge's
 * look and can_pull on the Level_3_Conroller found in start(), which is how the gauge steers the
 * rope. Since the marker moves last, the comparison uses the place it had reached in the frame
 * before.
 */
#include "levels/tugofwar/Level_3_Arrow.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_3_Arrow)

namespace level_3_arrow {
Vec2 localXY(const Transform& t) {
    Vec3 p = t.localPosition();
    return {p.x, p.y};
}
void showImage(const Ref<Image>& image, bool on) {
    if (image) image->gameObject().setActive(on);
}
} // namespace level_3_arrow

void Level_3_Arrow::reflect(Reflector<Level_3_Arrow>& r) {
    r.field("arrow_back_speed", &Level_3_Arrow::arrow_back_speed);
    r.field("arrow_forward_speed", &Level_3_Arrow::arrow_forward_speed);
    r.field("max_dist_arrow", &Level_3_Arrow::max_dist_arrow);
    r.field("min_dist_arrow", &Level_3_Arrow::min_dist_arrow);
    r.field("dist_between_arrows", &Level_3_Arrow::dist_between_arrows);
    r.field("pos_min_arrow", &Level_3_Arrow::pos_min_arrow);
    r.field("filled_bg", &Level_3_Arrow::filled_bg);
    r.field("target", &Level_3_Arrow::target);
    r.field("clrs", &Level_3_Arrow::clrs);
    r.field("list_target_positions", &Level_3_Arrow::list_target_positions);
    r.field("red_bg", &Level_3_Arrow::red_bg);
    r.field("white_bg", &Level_3_Arrow::white_bg);
    r.field("actual_pos", &Level_3_Arrow::actual_pos);
    r.field("timer", &Level_3_Arrow::timer);
    r.field("max_time", &Level_3_Arrow::max_time);
    r.field("speed_target", &Level_3_Arrow::speed_target);
    r.field("can_move", &Level_3_Arrow::can_move);
    r.requireSet("pos_min_arrow", &Level_3_Arrow::pos_min_arrow);
    r.requireSet("filled_bg", &Level_3_Arrow::filled_bg);
    r.requireSet("target", &Level_3_Arrow::target);
    r.requireSet("red_bg", &Level_3_Arrow::red_bg);
    r.requireSet("white_bg", &Level_3_Arrow::white_bg);
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const Level_3_Arrow&>(c);
        if (self.clrs.size() < 2)
            return "field 'clrs' needs two colours (outside, inside), has " +
                   std::to_string(self.clrs.size());
        return {};
    });
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const Level_3_Arrow&>(c);
        const auto& places = self.list_target_positions;
        if (places.empty()) return "field 'list_target_positions' must not be empty";
        for (size_t i = 0; i < places.size(); ++i)
            if (!places[i])
                return "field 'list_target_positions' element " + std::to_string(i) +
                       " must be set";
        if (self.actual_pos < 0 || self.actual_pos >= static_cast<int>(places.size()))
            return "field 'actual_pos' (" + std::to_string(self.actual_pos) +
                   ") is past the end of 'list_target_positions' (" +
                   std::to_string(places.size()) + " entries)";
        return {};
    });
    // setArrowX() passes these two to std::clamp, whose behaviour is undefined when the lower
    // bound exceeds the upper.
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const Level_3_Arrow&>(c);
        return self.max_dist_arrow > self.min_dist_arrow
                   ? ""
                   : "field 'max_dist_arrow' must be larger than 'min_dist_arrow'";
    });
    r.require([](const Component& c) -> std::string {
        for (auto* g : c.gameObject().world().objects())
            if (g && g->sceneId() == c.gameObject().sceneId() &&
                g->getComponent<Level_3_Conroller>())
                return {};
        return "needs a Level_3_Conroller in the scene";
    });
}

void Level_3_Arrow::start() {
    control_script = Ref<Level_3_Conroller>(world().findObjectOfType<Level_3_Conroller>(true));
}

// Taps and sinking both go through here, so neither can push the arrow out of its range; y and z
// are kept.
void Level_3_Arrow::setArrowX(float x) {
    Vec3 p = transform().localPosition();
    p.x = std::clamp(x, min_dist_arrow, max_dist_arrow);
    transform().setLocalPosition(p);
}

void Level_3_Arrow::update() {
    // Only the frame a press begins counts; holding adds nothing.
    if (Input::pointerDown()) {
        // With a forward speed of 600 a tap is worth 600 / 60 = 10 units. Sinking is skipped in
        // this frame.
        setArrowX(transform().localPosition().x + arrow_forward_speed * kTapTime);
        SoundManager::play("click");
    } else {
        decrease_on_x_arrow();
    }
    filled_bar();
    check_between_arrows();
    change_target_position();
}

void Level_3_Arrow::decrease_on_x_arrow() {
    setArrowX(transform().localPosition().x - arrow_back_speed * Time::deltaTime());
}

void Level_3_Arrow::filled_bar() {
    if (!filled_bg || !pos_min_arrow) return;
    // z is left out of the distance. An arrow 250 units from the start of the bar gives 250 / 500,
    // a half-filled bar.
    float d =
        glm::distance(level_3_arrow::localXY(*pos_min_arrow), level_3_arrow::localXY(transform()));
    filled_bg->setFillAmount(d / kFullBar);
}

void Level_3_Arrow::check_between_arrows() {
    if (!target) return;
    float ax = transform().localPosition().x, tx = target->localPosition().x;
    // The edges count as inside: with the marker at 100 and a reach of 20, the arrow pulls from 80
    // to 120 and no longer at 121.
    bool outside = ax < tx - dist_between_arrows || ax > tx + dist_between_arrows;
    level_3_arrow::showImage(red_bg, outside);
    level_3_arrow::showImage(white_bg, !outside);
    if (filled_bg && clrs.size() >= 2) filled_bg->color = clrs[outside ? 0 : 1];
    if (control_script) control_script->can_pull = !outside;
}

void Level_3_Arrow::change_target_position() {
    const int count = static_cast<int>(list_target_positions.size());
    // A new place is picked by time, not by arrival, so a marker that arrives early rests until
    // max_time is up. With four entries the index runs 0, 1, 2, 0; the marker itself does not move
    // in the frame of the switch.
    if (timer >= max_time) {
        actual_pos += 1;
        can_move = true;
        timer = 0;
        // The last entry is never headed for.
        if (actual_pos >= count - 1) actual_pos = 0;
        return;
    }
    timer += Time::deltaTime();
    // The timer has already advanced, so an unset place is waited out and the next one gets its
    // turn.
    if (!target || actual_pos < 0 || actual_pos >= count || !list_target_positions[actual_pos])
        return;
    Vec2 goal = level_3_arrow::localXY(*list_target_positions[actual_pos]);
    Vec2 at = level_3_arrow::localXY(*target);
    Vec2 gap = goal - at;
    float d = glm::length(gap);
    if (d <= kArrived) {
        if (can_move) {
            can_move = false;
            target->setLocalPosition({goal.x, goal.y, 0});
        }
    } else if (can_move) {
        float step = speed_target * Time::deltaTime();
        // A step that would overshoot lands on the goal. Otherwise the gap is scaled to the step's
        // length: gap (30, 40) has d = 50, and a step of 5 adds (3, 4). d exceeds kArrived here,
        // so the division is never by zero.
        Vec2 next = step >= d ? goal : at + gap * (step / d);
        target->setLocalPosition({next.x, next.y, 0});
    }
}

} // namespace game

/*
 * Moves a focus from button to button with the d-pad and turns the south button into pointer
 * presses at a button's centre. A frame's update drops a focus that is out of reach, then moves
 * it, then presses, so a direction and a press in one frame act on the new button. With nothing
 * focused, a direction and a press both fall back to the largest button.
 */
#include "platform/ui/gamepad_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace ls {

Button* GamepadFocus::main(const std::vector<Button*>& reachable) {
    Button* best = nullptr;
    float area = 0;
    for (Button* b : reachable) {
        Rect r = b->rect();
        // Starting from 0 with a strict comparison leaves out buttons without area, and the first
        // of two equal ones wins.
        if (r.w * r.h > area) {
            area = r.w * r.h;
            best = b;
        }
    }
    return best;
}

Button* GamepadFocus::next(const std::vector<Button*>& reachable, const Button* from, Vec2 dir) {
    if (!from) return main(reachable);
    Vec2 c = from->rect().center();
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : reachable) {
        if (b == from) continue;
        Vec2 d = b->rect().center() - c;
        float along = d.x * dir.x + d.y * dir.y;
        // Buttons behind, level with or at most 1 unit ahead of the start don't count as lying
        // that way.
        if (along <= 1) continue;
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Straight ahead wins over a closer button off to the side.
        float score = along + 2 * across;
        // One 300 straight ahead scores 300 and beats one 100 ahead and 120 aside, at 100 + 240 =
        // 340.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

void GamepadFocus::clear() {
    focused_.reset();
    pressing_ = false;
}

bool GamepadFocus::wants(const InputState& in) const {
    if (focused_ || pressing_) return true;
    for (const std::string& k : in.keysDown)
        if (k.rfind("gamepad ", 0) == 0) return true;
    return false;
}

void GamepadFocus::update(InputState& in, const std::vector<Button*>& reachable) {
    if (focused_ &&
        std::find(reachable.begin(), reachable.end(), focused_.get()) == reachable.end())
        focused_.reset(); // hidden, covered or no longer interactable
    struct Step {
        const char* key;
        Vec2 dir;
    };
    for (Step s : {Step{"gamepad up", {0, 1}}, Step{"gamepad down", {0, -1}},
                   Step{"gamepad left", {-1, 0}}, Step{"gamepad right", {1, 0}}})
        if (in.keysDown.count(s.key))
            if (Button* b = next(reachable, focused_.get(), s.dir)) focused_ = Ref<Button>(b);

    if (in.keysDown.count("gamepad south") && !pressing_) {
        Button* target = focused_ ? focused_.get() : main(reachable);
        if (target) {
            // The point is kept so that the release lands where the press did, even if the button
            // has moved or gone by then.
            pressedAt_ = target->rect().center();
            in.press(pressedAt_);
            pressing_ = true;
        }
    }
    if (pressing_ && !in.keysHeld.count("gamepad south")) {
        in.release(pressedAt_);
        pressing_ = false;
    }
}

void GamepadFocus::draw(Draw2DList& list) const {
    Button* b = focused_.get();
    if (!b) return;
    Rect r = b->rect();
    float pad = std::max(6.0f, 0.06f * std::min(r.w, r.h));
    Draw2DItem& ring =
        list.image({r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad}, Color::clear());
    ring.shape = ImageShape::Rounded;
    // Half the ring's own short side, so its ends are fully round: a 200 by 100 button has pad 6,
    // a 212 by 112 ring and radius 56.
    ring.cornerRadius = 0.5f * std::min(r.w, r.h) + pad;
    ring.outline = {1.0f, 0.84f, 0.1f, 1};
    ring.outlineWidth = std::max(4.0f, pad * 0.8f);
}

} // namespace ls

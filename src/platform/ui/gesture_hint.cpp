/*
 * Draws a looping gesture demonstration on a card. The engine's unscaled time divided by the
 * period gives a phase, pose turns that into a finger position, a pressed flag and a progress, and
 * emit draws the card, the gesture's own props, the fingertip and the caption in that order, so
 * later items cover earlier ones. Since pose depends on nothing but its arguments, emit can also
 * ask it for past moments to draw a trail.
 */
#include "platform/ui/gesture_hint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/ui_style.h"

namespace ls {
namespace gesture_hint {
const Color kCard{1, 1, 1, 0.94f};
const Color kFinger{1.0f, 0.80f, 0.62f, 1};
const Color kFingerEdge{0.55f, 0.36f, 0.22f, 1};
const Color kTarget{0.82f, 0.86f, 0.93f, 1};
const Color kAccent{0.13f, 0.72f, 0.44f, 1};

// Eases in and out between 0 and 1: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp lets
// callers pass values past either end of their time window.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
} // namespace gesture_hint

void GestureHint::reflect(Reflector<GestureHint>& r) {
    reflectGraphic(r);
    r.field("gesture", &GestureHint::gesture, {"stick", "tap", "hold", "swipe", "drag"});
    r.field("period", &GestureHint::period);
}

const char* GestureHint::caption(Gesture g) {
    switch (g) {
    case Gesture::Stick:
        return "Push the stick";
    case Gesture::Tap:
        return "Tap";
    case Gesture::Hold:
        return "Press and hold";
    case Gesture::Swipe:
        return "Swipe up";
    case Gesture::Drag:
        return "Drag to steer";
    }
    return "";
}

GestureHint::Pose GestureHint::pose(Gesture g, float phase) {
    using gesture_hint::smooth;
    // Keeps the fraction only, so any phase works; a trail's phase of -0.04 wraps to 0.96.
    float p = phase - std::floor(phase);
    switch (g) {
    case Gesture::Stick: {
        // Push up, hold, let go back to the middle.
        float push = p < 0.35f ? smooth(p / 0.35f) : p < 0.7f ? 1 : 1 - smooth((p - 0.7f) / 0.2f);
        // The finger rises from 0.5 to 0.7 of the height by p = 0.35, holds, and is back in the
        // middle at 0.9, just as the press ends.
        return {{0.5f, 0.5f + 0.2f * push}, p < 0.9f, push};
    }
    case Gesture::Tap:
        // Progress starts with the press at 0.3 but runs on to 0.8, well after the finger lifts at
        // 0.45, so the ripple spreads on its own.
        return {{0.5f, 0.5f}, p > 0.3f && p<0.45f, p> 0.3f ? smooth((p - 0.3f) / 0.5f) : 0};
    case Gesture::Hold:
        // The ring is full at 0.1 + 0.75 = 0.85, the moment of release, and stays full until the
        // loop restarts.
        return {{0.5f, 0.5f}, p > 0.1f && p<0.85f, p> 0.1f ? smooth((p - 0.1f) / 0.75f) : 0};
    case Gesture::Swipe: {
        // The finger climbs from 0.3 to 0.7 of the height while pressed, then rests at the top
        // until the loop restarts.
        float s = p > 0.15f && p < 0.65f ? smooth((p - 0.15f) / 0.5f) : p >= 0.65f ? 1 : 0;
        return {{0.5f, 0.3f + 0.4f * s}, p > 0.15f && p < 0.65f, s};
    }
    case Gesture::Drag: {
        // Swings between 0.25 and 0.75 of the width. The sine ends a loop where it began, so there
        // is no jump at the wrap.
        float x = 0.5f + 0.25f * std::sin(p * 2 * 3.14159265f);
        return {{x, 0.5f}, true, p};
    }
    }
    return {{0.5f, 0.5f}, false, 0};
}

void GestureHint::emit(Draw2DList& list, const UiFrame& frame) const {
    using namespace gesture_hint;
    Rect r = frame.rect();
    float unit = frame.unit();
    float a = drawColor().a;
    // Only the alpha of the graphic's colour and tint is used; the hint keeps its own hues.
    auto fade = [a](Color c) { return Color{c.r, c.g, c.b, c.a * a}; };
    Draw2DItem& card = list.image(r, fade(kCard));
    card.shape = ImageShape::Rounded;
    card.cornerRadius = std::min(36 * unit, 0.5f * std::min(r.w, r.h));
    card.outline = fade(ui_style::kOutline);
    card.outlineWidth = 3 * unit;

    // The animation keeps the top of the card; the word sits under it.
    Rect stage{r.x, r.y + r.h * 0.22f, r.w, r.h * 0.78f};
    float size = std::min(stage.w, stage.h);
    auto at = [&](Vec2 f) { return Vec2{stage.x + f.x * stage.w, stage.y + f.y * stage.h}; };
    // Centres a circle of diameter d on c and fades the colour itself, so callers pass unfaded
    // colours. Each returned item is finished before the next one is added, so no reference is
    // used after the list grows.
    auto circle = [&](Vec2 c, float d, Color col) -> Draw2DItem& {
        Draw2DItem& it = list.image({c.x - d / 2, c.y - d / 2, d, d}, fade(col));
        it.shape = ImageShape::Circle;
        return it;
    };

    // A period that is tiny, negative or NaN falls back to 1.6 seconds, which also keeps the
    // division below from zero.
    float cycle = period > 0.05f ? period : 1.6f;
    float phase = static_cast<float>(Time::state().unscaledTime / cycle);
    Pose ps = pose(gesture, phase);
    Vec2 centre = at({0.5f, 0.5f});
    switch (gesture) {
    case Gesture::Stick: {
        Draw2DItem& base = circle(centre, size * 0.62f, kTarget);
        base.outline = fade(ui_style::kOutline);
        base.outlineWidth = 4 * unit;
        // An arrow's head over the base: which way to push.
        Draw2DItem& arrow = list.image(
            {centre.x - size * 0.06f, centre.y + size * 0.3f, size * 0.12f, size * 0.12f},
            fade(kAccent));
        // Turned by 45 degrees, the square shows a corner at the top, which reads as an arrowhead.
        arrow.rotation = 45;
        circle(at(ps.finger), size * 0.3f, ui_style::kInk);
        break;
    }
    case Gesture::Tap: {
        Draw2DItem& target =
            list.image({centre.x - size * 0.3f, centre.y - size * 0.3f, size * 0.6f, size * 0.6f},
                       fade(kTarget));
        target.shape = ImageShape::Rounded;
        target.cornerRadius = size * 0.08f;
        if (ps.progress > 0) {
            // The ripple of the tap.
            float d = size * (0.25f + 0.5f * ps.progress);
            Draw2DItem& ring = circle(centre, d, Color::clear());
            // The ring fades as it grows: at progress 0.5 it is half the stage size across and
            // half opaque.
            ring.outline = fade({kAccent.r, kAccent.g, kAccent.b, 1 - ps.progress});
            ring.outlineWidth = 6 * unit;
        }
        break;
    }
    case Gesture::Hold: {
        Draw2DItem& ring = circle(centre, size * 0.7f, kAccent);
        ring.filled = true;
        ring.fillMethod = FillMethod::Radial360;
        ring.fillAmount = ps.progress;
        // A smaller disc in the card's colour covers the middle of the filled one, leaving a band
        // 0.07 of the stage size wide as the ring.
        circle(centre, size * 0.56f, kCard);
        break;
    }
    case Gesture::Swipe:
    case Gesture::Drag: {
        // A trail of fading dots behind the finger.
        for (int i = 1; i <= 4; ++i) {
            // Each dot is the pose 0.04 of a loop further back. Moments without a press are
            // skipped, so a swipe's trail starts only where the finger touched down. The first dot
            // is 0.14 of the stage size at alpha 0.4, the last 0.08 at 0.1.
            Pose back = pose(gesture, phase - 0.04f * static_cast<float>(i));
            if (!back.pressing) continue;
            circle(at(back.finger), size * (0.16f - 0.02f * static_cast<float>(i)),
                   {kAccent.r, kAccent.g, kAccent.b, 0.5f - 0.1f * static_cast<float>(i)});
        }
        break;
    }
    }
    // The fingertip: smaller while it presses.
    if (gesture != Gesture::Stick) {
        float d = size * (ps.pressing ? 0.24f : 0.28f);
        Draw2DItem& tip = circle(at(ps.finger), d, kFinger);
        tip.outline = fade(kFingerEdge);
        tip.outlineWidth = 4 * unit;
    }
    Draw2DItem& word =
        list.text({r.x + 8 * unit, r.y + 6 * unit, r.w - 16 * unit, r.h * 0.2f}, caption(gesture),
                  std::min(34 * unit, r.h * 0.12f), fade(ui_style::kInk));
    word.bold = true;
}

LS_COMPONENT_TYPE(GestureHint)

} // namespace ls

/*
 * Maps a pointer position or a number to a constrained value and shows it through the anchors of
 * the fill and handle. Pointer input becomes a fraction of the travel area, then a value in the
 * range, and ends in setValue, which raises the event only on a real change. On the way back,
 * refresh turns the value into anchors before the children are laid out, so a change shows in the
 * next layout walk.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace ls {

void Slider::reflect(Reflector<Slider>& r) {
    reflectSelectable(r);
    r.field("minValue", &Slider::minValue);
    r.field("maxValue", &Slider::maxValue);
    r.field("wholeNumbers", &Slider::wholeNumbers);
    r.field("direction", &Slider::direction,
            {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"});
    r.field("fillRect", &Slider::fillRect);
    r.field("handleRect", &Slider::handleRect);
    r.field("onValueChanged", &Slider::onValueChanged);
    // Writing the value through reflection takes the silent setter, so it does not invoke
    // onValueChanged.
    r.property("value", &Slider::value, &Slider::setValueWithoutNotify);
    r.method("setValue", &Slider::setValue);
}

// Repairs the range once at start. The fields stay public and may change later, so the methods
// below still order the two limits themselves.
void Slider::awake() {
    Selectable::awake();
    const std::string where = gameObject().path() + ": Slider ";
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::error(where + "range is not a number; set to 0…1");
        minValue = 0;
        maxValue = 1;
    } else if (minValue > maxValue) {
        Log::error(where + "minValue " + std::to_string(minValue) + " is above maxValue " +
                   std::to_string(maxValue) + "; swapped");
        std::swap(minValue, maxValue);
    }
}

// Works on reading as well as on storing, so limits changed after a value was stored still hold.
// With wholeNumbers and a range of 0.5 to 2.5, an input of 2.5 rounds to 3 and is brought back to
// 2, the last whole number inside. The inner max keeps the upper bound from falling below the
// lower one, which std::clamp requires.
float Slider::constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
    return v;
}

float Slider::value() const {
    return constrain(value_);
}

void Slider::setValueWithoutNotify(float v) {
    if (std::isnan(v)) {
        Log::error(gameObject().path() + ": Slider value is not a number; kept " +
                   std::to_string(value()));
        return;
    }
    value_ = constrain(v);
}

// Compares constrained values, so a drag within one whole step stays silent: at 3 with
// wholeNumbers, setting 3.4 gives 3 again and no event.
void Slider::setValue(float v) {
    float before = value();
    setValueWithoutNotify(v);
    if (value() != before) onValueChanged.invoke();
}

float Slider::normalizedValue() const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // An empty range would divide by zero; the negated test also catches a NaN limit.
    if (!(hi > lo)) return 0;
    return std::clamp((value() - lo) / (hi - lo), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(t)) t = 0;
    setValue(lo + std::clamp(t, 0.0f, 1.0f) * (hi - lo));
}

void Slider::setFromPointer(Vec2 at) {
    // The area the handle (or the fill) moves over; else the slider itself.
    Rect area = rect();
    // The handle's parent is preferred to the fill's. The rectangles are those of the last layout.
    for (RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (!part) continue;
        if (Transform* p = part->transform().parent())
            if (auto* prt = p->gameObject().getComponent<RectTransform>()) {
                area = prt->rect();
                break;
            }
    }
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float len = horizontal ? area.w : area.h;
    // An area without length has no fraction to work out, so the value stays as it is.
    if (len <= 0) return;
    // With an area starting at x 100 and 200 wide, a pointer at 150 gives 0.25, which RightToLeft
    // turns into 0.75. Positions beyond the ends are clamped in setNormalizedValue.
    float t = horizontal ? (at.x - area.x) / len : (at.y - area.y) / len;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    setNormalizedValue(t);
}

void Slider::pointerDown(Vec2 at) {
    Selectable::pointerDown(at);
    setFromPointer(at);
}

void Slider::pointerDrag(Vec2 at, bool over) {
    Selectable::pointerDrag(at, over);
    // A slider keeps following its drag off its own rectangle.
    if (pressed_) setFromPointer(at);
}

void Slider::refresh() {
    Selectable::refresh();
    float t = normalizedValue();
    // Places the stretch from…to along the slider's direction and spans the full parent across it.
    // For RightToLeft at 0.3 the fill gets x anchors 0.7 and 1.
    auto axis = [&](Vec2& lo, Vec2& hi, float from, float to) {
        switch (direction) {
        case SliderDirection::LeftToRight:
            lo = {from, 0}, hi = {to, 1};
            break;
        case SliderDirection::RightToLeft:
            lo = {1 - to, 0}, hi = {1 - from, 1};
            break;
        case SliderDirection::BottomToTop:
            lo = {0, from}, hi = {1, to};
            break;
        case SliderDirection::TopToBottom:
            lo = {0, 1 - to}, hi = {1, 1 - from};
            break;
        }
    };
    if (fillRect) axis(fillRect->anchorMin, fillRect->anchorMax, 0, t);
    // Equal ends collapse the anchors to one point along the direction, so the handle's length
    // there comes from its sizeDelta alone.
    if (handleRect) axis(handleRect->anchorMin, handleRect->anchorMax, t, t);
}

LS_COMPONENT_TYPE(Slider)

} // namespace ls

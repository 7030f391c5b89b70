// Slider: a value between minValue and maxValue, set by dragging along the
// slider (or by code), shown by stretching fillRect and moving handleRect.
// fillRect and handleRect are laid out by anchors, so their parents are the
// "fill area" and "handle slide area" of the level design.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace ls {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
    LS_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged; // after each change by the pointer or setValue
    static void reflect(Reflector<Slider>& r);

    // Always inside minValue…maxValue, whole when wholeNumbers.
    float value() const;
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0…1 along the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void awake() override;
    void pointerDown(Vec2 at) override;
    void pointerDrag(Vec2 at, bool over) override;
    void refresh() override;

private:
    float constrain(float v) const;
    void setFromPointer(Vec2 at);
    float value_ = 0;
};

} // namespace ls

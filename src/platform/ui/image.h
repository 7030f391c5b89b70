// Image: a coloured rectangle, rounded rectangle or circle, optionally shown
// only in part (a filled image: progress, health and strength bars) with a
// soft drop shadow and an outline for the finished look.
#pragma once

#include "platform/ui/graphic.h"

namespace ls {

enum class ImageType { Simple, Filled };

class Image final : public Graphic {
    LS_COMPONENT(Image)
public:
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 24; // canvas units, for Rounded
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0; // 0: left / bottom / top for radial; 1: right / top
    Color outlineColor = Color::clear();
    float outlineWidth = 0; // canvas units
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.28f};
    Vec2 shadowOffset{0, -8}; // canvas units
    static void reflect(Reflector<Image>& r);

    // The shown part, 0…1; every write is clamped (not a number: 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void emit(Draw2DList& list, const UiFrame& frame) const override;

private:
    float fillAmount_ = 1;
};

} // namespace ls

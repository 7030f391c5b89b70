/*
 * Turns an image's settings into draw items: an optional shadow first, then the image itself with
 * its outline. Both go through the same shaping step, so the shadow has the same corners, rotation
 * and fill as the image it lies under. Lengths set in canvas units are multiplied by the frame's
 * unit before they reach the list.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace ls {

void Image::reflect(Reflector<Image>& r) {
    reflectGraphic(r);
    r.field("shape", &Image::shape, {"rect", "rounded", "circle"});
    r.field("cornerRadius", &Image::cornerRadius);
    r.field("imageType", &Image::type, {"simple", "filled"});
    r.field("fillMethod", &Image::fillMethod, {"horizontal", "vertical", "radial"});
    r.field("fillOrigin", &Image::fillOrigin);
    // Registered as a property with its setter, unlike the plain fields, because the value has to
    // stay within 0 to 1.
    r.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    r.field("outlineColor", &Image::outlineColor);
    r.field("outlineWidth", &Image::outlineWidth);
    r.field("shadow", &Image::shadow);
    r.field("shadowColor", &Image::shadowColor);
    r.field("shadowOffset", &Image::shadowOffset);
}

void Image::setFillAmount(float amount) {
    // Tested first because clamp would let NaN through.
    if (std::isnan(amount)) {
        Log::error(gameObject().path() + ": Image fill amount is not a number; set to 0");
        amount = 0;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::emit(Draw2DList& list, const UiFrame& frame) const {
    Rect r = frame.rect();
    float unit = frame.unit();
    auto shaped = [&](Draw2DItem& it) {
        it.shape = shape;
        // The radius stops at half the shorter side: a 40×20 rectangle gets at most 10.
        it.cornerRadius = shape == ImageShape::Rounded
                              ? std::min(cornerRadius * unit, 0.5f * std::min(r.w, r.h))
                              : 0;
        it.rotation = frame.rotation;
        if (type == ImageType::Filled) {
            it.filled = true;
            it.fillMethod = fillMethod;
            it.fillAmount = fillAmount_;
            it.fillOrigin = fillOrigin;
        }
    };
    Color c = drawColor();
    if (shadow && shadowColor.a > 0 && c.a > 0) {
        Rect sr = r;
        sr.x += shadowOffset.x * unit;
        sr.y += shadowOffset.y * unit;
        Color sc = shadowColor;
        // The shadow fades along with the image; at half alpha both ways it is drawn at a quarter.
        sc.a *= c.a;
        shaped(list.image(sr, sc));
    }
    Draw2DItem& it = list.image(r, c);
    shaped(it);
    if (outlineWidth > 0 && outlineColor.a > 0) {
        it.outline = outlineColor;
        // Follows the tint's alpha but not the image's own, so an image with a transparent colour
        // can still show its outline.
        it.outline.a *= tint.a;
        it.outlineWidth = outlineWidth * unit;
    }
}

LS_COMPONENT_TYPE(Image)

} // namespace ls

// Graphic: the common part of everything a canvas draws (Image, Text): a
// colour, whether it catches the pointer, and the tint a widget's state
// (pressed, disabled) lays over it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/render/draw2d.h"
#include "platform/ui/ui_frame.h"

namespace ls {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true; // catches the pointer (and blocks what lies below)
    // Set each frame by the widget that owns this graphic; not level design.
    Color tint = Color::white();

    // Adds this graphic's items for an element laid out in `frame`.
    virtual void emit(Draw2DList& list, const UiFrame& frame) const = 0;

    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

protected:
    template <class T> static void reflectGraphic(Reflector<T>& r) {
        r.field("color", static_cast<Color T::*>(&T::color));
        r.field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
    }
};

} // namespace ls

// Canvas: the root of a UI tree. A screen canvas covers the window and lays
// out in a 1080×1920 portrait reference, scaled to fit the window; a world
// canvas is a rectangle in the 3D scene (its RectTransform's size in canvas
// units, mapped to the world by its Transform), for health bars over
// characters. Screen canvases draw in rising sortOrder; later siblings draw
// over earlier ones and take the pointer first.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui_frame.h"

namespace ls {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas final : public Component {
    LS_COMPONENT(Canvas)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    int sortOrder = 0;
    Vec2 referenceResolution{1080, 1920}; // canvas units
    static void reflect(Reflector<Canvas>& r);

    // Screen pixels per canvas unit (1 for world canvases: list pixels are
    // canvas units there).
    float scaleFactor() const;
    // The canvas's own frame in its list's space.
    UiFrame rootFrame() const;
    // World canvases: list pixels to world units.
    Mat4 listToWorld() const;
    // No enabled canvas above it: it draws its own list.
    bool isRoot() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace ls

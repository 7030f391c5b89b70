// RectTransform: a UI element's rectangle, laid out inside its parent's.
//
// Anchors (0…1 of the parent's size) fix the reference corners; the size is
// the anchors' span plus sizeDelta; anchoredPosition moves the pivot away
// from the anchor reference point. All lengths are canvas units (1080×1920
// reference for screen canvases).
//
// The Transform's local position is kept equal to the pivot's place relative
// to the parent's pivot, so game code and tweens may move UI elements through
// either: a changed local position is read back into anchoredPosition at the
// next layout.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui_frame.h"

namespace ls {

class RectTransform final : public Component {
    LS_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    static void reflect(Reflector<RectTransform>& r);

    void awake() override;

    // Results of the last layout.
    const Rect& rect() const { return rect_; } // list pixels, origin bottom-left
    Vec2 size() const { return size_; }        // canvas units
    const UiFrame& frame() const { return frame_; }

    // Lays this element out in its parent's frame, syncing the Transform's
    // local position (see above). Returns the element's own frame.
    UiFrame place(const UiFrame& parent);
    // Stores a layout result computed elsewhere (the canvas root).
    void keep(const UiFrame& f);

    // Anchor reference point of the pivot, in the parent's local space.
    Vec2 anchorReference(const UiFrame& parent) const;

private:
    UiFrame frame_;
    Rect rect_;
    Vec2 size_{0};
    Vec2 writtenLocal_{0}; // the local position the last layout wrote
    bool synced_ = false;
};

} // namespace ls

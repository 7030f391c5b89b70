/*
 * Computes a UI element's place and size inside its parent's frame and keeps the Transform and
 * anchoredPosition in agreement. Non-finite level values are replaced once in awake; after that
 * each layout calls place with the parent's finished frame, so parents must be placed before their
 * children. The result goes through keep, which fills what rect(), size() and frame() return until
 * the next layout.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace ls {

void RectTransform::reflect(Reflector<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("anchoredPosition", &RectTransform::anchoredPosition);
    r.field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

void RectTransform::awake() {
    // Bad level-design values: one line each, then a value that lays out.
    struct Check {
        const char* name;
        Vec2* value;
        Vec2 fallback;
    } checks[] = {{"anchorMin", &anchorMin, {0.5f, 0.5f}},
                  {"anchorMax", &anchorMax, {0.5f, 0.5f}},
                  {"pivot", &pivot, {0.5f, 0.5f}},
                  {"anchoredPosition", &anchoredPosition, {0, 0}},
                  {"sizeDelta", &sizeDelta, {100, 100}}};
    for (auto& c : checks)
        if (!finite(*c.value)) {
            Log::error(gameObject().path() + ": RectTransform." + c.name +
                       " is not a number; reset");
            *c.value = c.fallback;
        }
}

// The element's own pivot picks the point between the two anchor corners. With a parent 200 wide
// and pivot 0.5, anchors 0 and 1 lie at -100 and 100, so an own pivot of 0.25 gives -50.
Vec2 RectTransform::anchorReference(const UiFrame& parent) const {
    Vec2 lo = parent.localMin() + anchorMin * parent.size;
    Vec2 hi = parent.localMin() + anchorMax * parent.size;
    return lo + (hi - lo) * pivot;
}

UiFrame RectTransform::place(const UiFrame& parent) {
    Transform& t = transform();
    Vec3 local = t.localPosition();
    Vec2 ref = anchorReference(parent);
    // Moved through the Transform since the last layout (or placed only by
    // its position in the level design): the Transform wins.
    bool movedByTransform = synced_ ? Vec2(local) != writtenLocal_
                                    : (Vec2(local) != Vec2(0) && anchoredPosition == Vec2(0));
    // A non-finite local position is not read back; the write below replaces it with one worked
    // out from anchoredPosition.
    if (movedByTransform && finite(Vec2(local))) anchoredPosition = Vec2(local) - ref;
    if (!finite(anchoredPosition)) anchoredPosition = Vec2(0);

    Vec2 pos = ref + anchoredPosition;
    if (Vec2(local) != pos) t.setLocalPosition({pos.x, pos.y, local.z});
    // Remembered even when nothing was written, so the next layout can tell a move by game code
    // from its own result.
    writtenLocal_ = pos;
    synced_ = true;

    Vec3 s = t.localScale();
    UiFrame f;
    f.origin = parent.toList(pos);
    f.scale = parent.scale * Vec2(s.x, s.y);
    // Anchors 0 and 1 on a parent 300 wide with sizeDelta -20 give 280; equal anchors leave
    // sizeDelta alone as the size.
    f.size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    f.pivot = pivot;
    // Most widgets are not turned: no angles to work out.
    const Quat q = t.localRotation();
    f.rotation =
        parent.rotation + (q == Quat(1, 0, 0, 0) ? 0.0f : deltaAngle(0, t.localEulerAngles().z));
    keep(f);
    return f;
}

void RectTransform::keep(const UiFrame& f) {
    frame_ = f;
    rect_ = f.rect();
    size_ = f.size;
}

LS_COMPONENT_TYPE(RectTransform)

} // namespace ls

#include "platform/ui/layout_check.h"

#include <algorithm>
#include <set>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/module.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/camera_subject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

namespace ls {
namespace {

// Rounding of glyph rasters and layouts: a pixel or two is no collision.
constexpr float kSlack = 2;

bool isText(const Draw2DItem& it) {
    return it.kind == Draw2DItem::Kind::Text && !it.text.empty() && it.color.a > 0.05f;
}

GameObject* ownerOf(const Draw2DItem& it) {
    return static_cast<GameObject*>(Object::lookup(it.ownerSlot, it.ownerGeneration));
}

bool isControl(GameObject& go) {
    for (auto* s : go.getComponents<Selectable>())
        if (s->enabled()) return true;
    return false;
}

// `a` is `b` or holds it: the one is the other's backing.
bool holds(GameObject& a, GameObject& b) {
    for (Transform* t = &b.transform(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

Rect clipped(Rect r, const Rect& clip) {
    if (clip.w <= 0) return r;
    float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    float x1 = std::min(r.x + r.w, clip.x + clip.w), y1 = std::min(r.y + r.h, clip.y + clip.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool meet(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

// How much of `a` `b` lies over, 0…1.
float shareOf(const Rect& a, const Rect& b) {
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 && a.w * a.h > 0 ? w * h / (a.w * a.h) : 0;
}

bool holdsRect(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

Vec2 textSize(const Draw2DItem& it) {
    return it.wrap && it.rect.w > 1
               ? Draw2D::measureWrapped(it.text, it.fontSize, it.bold, it.rect.w)
               : Draw2D::measureText(it.text, it.fontSize, it.bold);
}

struct Element {
    Rect box;
    GameObject* owner;
    const Draw2DItem* item;
};

class LayoutCheckModule final : public Module {
public:
    unsigned phases() const override { return phaseBit(FramePhase::Render); }
    void sceneActivated() override { seen_.clear(); }
    void run(FramePhase) override {
        const std::string scene = sceneManager().activeScene().name;
        if (seen_.insert("").second) trace().emit("layoutChecked", {{"scene", scene}});
        for (LayoutFault& f : LayoutCheck::faults()) {
            // A subject moves and a text shrinks: once per element.
            std::string key = f.fault + "|" + f.a + "|" +
                              (f.fault == "overlap" || f.fault == "covered" ? f.b : "");
            if (!seen_.insert(key).second) continue;
            trace().emit(
                "layout",
                {{"fault", f.fault}, {"scene", scene}, {"a", f.a}, {"b", f.b}, {"text", f.text}});
        }
    }

private:
    std::set<std::string> seen_;
};

} // namespace

Rect LayoutCheck::inkOf(const Draw2DItem& it) {
    Vec2 s = textSize(it);
    float x = it.align == TextAlign::Left    ? it.rect.x
              : it.align == TextAlign::Right ? it.rect.x + it.rect.w - s.x
                                             : it.rect.x + (it.rect.w - s.x) * 0.5f;
    return {x, it.rect.y + (it.rect.h - s.y) * 0.5f, s.x, s.y};
}

std::vector<LayoutFault> LayoutCheck::faults() {
    std::vector<LayoutFault> out;
    std::vector<Element> elements;
    std::vector<Rect> backings; // opaque enough to read a text on, on any floor
    bool covered = false;
    const Vec2 screen = Input::screenSize();
    for (Draw2DList* list : Draw2D::screenLists()) {
        if (list->order != 0) continue;
        for (const Draw2DItem& it : list->items) {
            GameObject* owner = ownerOf(it);
            if (!owner || it.rect.w <= 0 || it.rect.h <= 0) continue;
            // A dim or a loading screen over the whole screen: what lies
            // below is out of play, and what comes above is a modal card.
            if (it.kind == Draw2DItem::Kind::Image && it.color.a >= 0.5f &&
                it.rect.w * it.rect.h >= 0.9f * screen.x * screen.y) {
                elements.clear();
                backings = {it.rect};
                covered = true;
                continue;
            }
            if (it.kind == Draw2DItem::Kind::Image && it.color.a >= 0.3f) {
                // Drawn over a text or control it is no backing of. A faint
                // sweep (a gauge's fill) or a sliver (its moving marker)
                // leaves them readable.
                Rect r = clipped(it.rect, it.clip);
                for (const Element& e : elements)
                    if (meet(e.box, r) && shareOf(e.box, r) >= 0.25f && !holds(*e.owner, *owner) &&
                        !holds(*owner, *e.owner))
                        out.push_back({"covered", e.owner->path(), owner->path(), e.item->text});
                if (it.color.a >= 0.5f) backings.push_back(r);
            }
            if (isText(it)) {
                Vec2 s = textSize(it);
                // The font's line height holds room above and below the
                // letters; a quarter of it may reach past the rectangle.
                if (s.x > it.rect.w + kSlack || s.y * 0.75f > it.rect.h + kSlack)
                    out.push_back({"overflow", owner->path(),
                                   std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)) +
                                       " in " + std::to_string(int(it.rect.w)) + "x" +
                                       std::to_string(int(it.rect.h)),
                                   it.text});
                Rect ink = clipped(inkOf(it), it.clip);
                if (ink.w <= 0 || ink.h <= 0) continue;
                elements.push_back({ink, owner, &it});
                // The letters, without the line's room above and below.
                Rect letters{ink.x + kSlack, ink.y + ink.h * 0.2f, ink.w - 2 * kSlack,
                             ink.h * 0.6f};
                if (std::none_of(backings.begin(), backings.end(),
                                 [&](const Rect& b) { return holdsRect(b, letters); }))
                    out.push_back({"backing", owner->path(), "", it.text});
            } else if (it.color.a > 0.05f && isControl(*owner) &&
                       it.rect.w * it.rect.h < 0.5f * screen.x * screen.y) {
                // (A tap-anywhere area is a backdrop to what it holds.)
                elements.push_back({clipped(it.rect, it.clip), owner, &it});
            }
        }
    }
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element &a = elements[i], &b = elements[j];
            if (a.owner == b.owner || holds(*a.owner, *b.owner) || holds(*b.owner, *a.owner))
                continue;
            if (!meet(a.box, b.box)) continue;
            std::string text = a.item->text.empty() ? b.item->text : a.item->text;
            out.push_back({"overlap", a.owner->path(), b.owner->path(), text});
        }
    if (Camera* cam = Camera::main(); cam && !covered)
        for (CameraSubject* subject : world().findObjectsOfType<CameraSubject>()) {
            // A subject switched off is not on show (a result screen's own
            // stage covers the scene).
            if (!subject->enabled() || subject->falling()) continue;
            GameObject& go = subject->gameObject();
            Vec3 p = cam->worldToScreenPoint(go.transform().position());
            if (p.z <= 0) continue;
            for (const Element& e : elements)
                if (e.box.contains(Vec2(p)))
                    out.push_back({"subject", e.owner->path(),
                                   go.path() + " at " + std::to_string(int(p.x)) + ", " +
                                       std::to_string(int(p.y)),
                                   e.item->text});
        }
    return out;
}

std::unique_ptr<Module> LayoutCheck::makeModule() {
    return std::make_unique<LayoutCheckModule>();
}

} // namespace ls

/*
 * Answers requests for what is drawn at an object's screen point. Requests queue up as paths until
 * the module runs in the Render phase, where each path is located on screen, tested against the
 * items of the 2D lists and written to the trace. The queue is then emptied, so a request is
 * answered once.
 */
#include "platform/ui/drawn_text_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/input/screen_locator.h"
#include "platform/render/draw2d.h"

namespace ls {
namespace drawn_text_probe {

// Shared by request and the module; being a local static, it is built on first use.
std::vector<std::string>& pending() {
    static std::vector<std::string> paths;
    return paths;
}

// Channels are clamped and rounded, so 0.5 becomes 128 and prints as 80. Alpha is left out. The
// buffer holds the hash sign, six digits and the terminator.
std::string hex(const Color& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return s;
}

struct Seen {
    std::string text;
    Color color = Color::clear(); // the topmost text's
    Color fill = Color::clear();  // the topmost image's
};

// A text shadow is the same text drawn once more: each text counts once,
// in the colour drawn last.
Seen seenAt(Vec2 at) {
    std::vector<std::string> seen;
    Seen out;
    for (Draw2DList* list : Draw2D::screenLists())
        for (const Draw2DItem& it : list->items) {
            // A clip of zero width means the item is not clipped.
            if (!it.rect.contains(at) || (it.clip.w != 0 && !it.clip.contains(at))) continue;
            if (it.kind == Draw2DItem::Kind::Image) {
                // Fully transparent images leave the fill of what lies below them.
                if (it.color.a > 0) out.fill = it.color;
                continue;
            }
            if (it.text.empty()) continue;
            out.color = it.color;
            // The colour is already taken above, so a repeat still updates it. Repeats are matched
            // by their words alone across all lists, so two separate labels with the same text
            // also count once.
            if (std::find(seen.begin(), seen.end(), it.text) != seen.end()) continue;
            seen.push_back(it.text);
            out.text += (out.text.empty() ? "" : " ") + it.text;
        }
    return out;
}

// After every module that fills the screen lists, before the renderer.
class Probe final : public Module {
public:
    unsigned phases() const override { return phaseBit(FramePhase::Render); }
    void run(FramePhase phase) override {
        if (phase != FramePhase::Render || pending().empty()) return;
        for (const std::string& path : pending()) {
            // Stays empty when the object is missing, inactive or has no screen point; the trace
            // line is still written, so a waiting script gets its answer.
            Seen s;
            if (GameObject* go = world().findPath(path); go && go->activeInHierarchy())
                if (auto at = ScreenLocators::locate(*go)) s = seenAt(*at);
            trace().emit(
                "drawn",
                {{"path", path}, {"text", s.text}, {"color", hex(s.color)}, {"fill", hex(s.fill)}});
        }
        pending().clear();
    }
};

} // namespace drawn_text_probe

void DrawnTextProbe::request(const std::string& path) {
    drawn_text_probe::pending().push_back(path);
}

std::unique_ptr<Module> DrawnTextProbe::makeModule() {
    return std::make_unique<drawn_text_probe::Probe>();
}

} // namespace ls

#include "platform/ui/drawn_text_probe.h"

#include <algorithm>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/input/screen_locator.h"
#include "platform/render/draw2d.h"

namespace ls {
namespace drawn_text_probe {

std::vector<std::string>& pending() {
    static std::vector<std::string> paths;
    return paths;
}

// A text shadow is the same text drawn once more: each text counts once.
std::string textsAt(Vec2 at) {
    std::vector<std::string> seen;
    std::string out;
    for (Draw2DList* list : Draw2D::screenLists())
        for (const Draw2DItem& it : list->items)
            if (it.kind == Draw2DItem::Kind::Text && !it.text.empty() && it.rect.contains(at) &&
                (it.clip.w == 0 || it.clip.contains(at)) &&
                std::find(seen.begin(), seen.end(), it.text) == seen.end()) {
                seen.push_back(it.text);
                out += (out.empty() ? "" : " ") + it.text;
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
            std::string text;
            if (GameObject* go = world().findPath(path); go && go->activeInHierarchy())
                if (auto at = ScreenLocators::locate(*go)) text = textsAt(*at);
            trace().emit("drawn", {{"path", path}, {"text", text}});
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

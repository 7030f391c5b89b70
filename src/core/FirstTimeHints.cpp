/*
 * Reads a table of gesture hints when the module is built and, at each scene activation, hangs at
 * most one hint under the card the table names. A stored preference per scene decides whether it
 * still shows: the module only checks that key, and the mark component on the hint writes it when
 * enabled.
 */
#include "core/FirstTimeHints.h"

#include <cmath>
#include <filesystem>

#include "platform/app/module_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/rect_transform.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(FirstTimeHintMark)

std::string FirstTimeHints::key(const std::string& scene) {
    return "hint." + scene;
}

std::vector<FirstTimeHint> FirstTimeHints::load(const std::string& path,
                                                std::vector<std::string>& errors) {
    std::vector<FirstTimeHint> out;
    nlohmann::json doc;
    std::string error;
    if (!readJsonFile(path, doc, error)) {
        errors.push_back("hints " + error);
        return out;
    }
    if (!doc.is_object() || !doc.contains("hints") || !doc["hints"].is_array()) {
        errors.push_back(path + ": expected an object with a list \"hints\"");
        return out;
    }
    // The order must match the Gesture enum, since the index found here is cast straight to it.
    const char* names[] = {"stick", "tap", "hold", "swipe", "drag"};
    size_t i = 0;
    for (auto& e : doc["hints"]) {
        // Bad entries are counted too, so the number in a message is the entry's place in the
        // list, from 0.
        std::string where = path + ": hints[" + std::to_string(i++) + "]";
        auto text = [&](const char* field, std::string& v) {
            if (e.is_object() && e.contains(field) && e[field].is_string() &&
                !e[field].get<std::string>().empty()) {
                v = e[field].get<std::string>();
                return true;
            }
            errors.push_back(where + ": field \"" + field + "\": expected a non-empty string");
            return false;
        };
        FirstTimeHint h;
        std::string gesture;
        // Stops at the first bad field, so an entry adds one error here at most. An entry that is
        // not an object fails on "scene", which is why the code below can treat e as an object.
        if (!text("scene", h.scene) || !text("panel", h.panel) || !text("gesture", gesture))
            continue;
        bool known = false;
        for (int g = 0; g < 5; ++g)
            if (gesture == names[g]) {
                h.gesture = static_cast<Gesture>(g);
                known = true;
            }
        if (!known) {
            errors.push_back(where + ": field \"gesture\": '" + gesture +
                             "' is not one of stick, tap, hold, swipe, drag");
            continue;
        }
        if (e.contains("offset")) {
            const auto& o = e["offset"];
            // Reference units: a hint further off than this is on no screen.
            const double limit = 10000;
            // The tests run left to right, so the size and types are known before a number is
            // read. [0, -10000] passes and [0, -10001] is refused. An entry without an offset
            // never gets here and keeps the default.
            if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number() ||
                !(std::abs(o[0].get<double>()) <= limit) ||
                !(std::abs(o[1].get<double>()) <= limit)) {
                errors.push_back(where + ": field \"offset\": expected [x, y], each from -10000 to "
                                         "10000");
                continue;
            }
            h.offset = {o[0].get<float>(), o[1].get<float>()};
        }
        out.push_back(std::move(h));
    }
    return out;
}

void FirstTimeHintMark::onEnable() {
    // An existing key is left as it is, and a mark that was given no key stores nothing.
    if (!key.empty() && !Prefs::hasKey(key)) Prefs::setInt(key, 1);
}

namespace first_time_hints {

// Hangs the hint under its card when a challenge that has one comes in,
// unless it was seen.
class FirstTimeHintsModule final : public Module {
public:
    explicit FirstTimeHintsModule(const std::string& assetRoot) {
        std::string path = assetRoot + "/" + FirstTimeHints::kFile;
        std::error_code ec;
        // With an error_code the call does not throw; a path that cannot be checked counts as
        // missing.
        if (!std::filesystem::exists(path, ec)) return; // a build without hints
        std::vector<std::string> errors;
        hints_ = FirstTimeHints::load(path, errors);
        for (auto& e : errors)
            Log::error(e);
    }
    void run(FramePhase) override {}
    unsigned phases() const override { return 0; } // works on scene activation only
    void sceneActivated() override {
        const std::string& scene = sceneManager().activeScene().name;
        for (const FirstTimeHint& h : hints_) {
            if (h.scene != scene) continue;
            std::string key = FirstTimeHints::key(scene);
            // Returns rather than going on: the first entry for a scene decides, so a second one
            // for the same scene is not used even after the first was seen.
            if (Prefs::hasKey(key)) return;
            GameObject* card = world().findPath(h.panel);
            if (!card) {
                Log::info("first-time hint: " + scene + " has no " + h.panel);
                return;
            }
            GameObject* g = world().createObject("FirstTimeHint", &card->transform());
            g->setActive(false); // the mark learns its key before it can be enabled
            auto* rt = g->addComponent<RectTransform>();
            // Anchored to the middle of the card's bottom edge and held by its own top middle, so
            // the default offset of (0, -24) leaves a gap of 24 units under the card.
            rt->anchorMin = rt->anchorMax = {0.5f, 0};
            rt->pivot = {0.5f, 1};
            rt->anchoredPosition = h.offset;
            rt->sizeDelta = {300, 300};
            g->addComponent<GestureHint>()->gesture = h.gesture;
            g->addComponent<FirstTimeHintMark>()->key = key;
            g->setActive(true);
            return;
        }
    }

private:
    std::vector<FirstTimeHint> hints_;
};

} // namespace first_time_hints

std::unique_ptr<Module> makeFirstTimeHintsModule(const std::string& assetRoot) {
    return std::make_unique<first_time_hints::FirstTimeHintsModule>(assetRoot);
}

} // namespace game

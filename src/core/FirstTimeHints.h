// First-time hints: the first time a challenge is played, its start card
// shows a short animated hint of the gesture it needs. Which card and which
// gesture is level design, in assets/hints.json; whether a challenge's hint
// was seen is stored under "hint." + the scene's name, so it shows once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/module.h"
#include "platform/core/reflect.h"
#include "platform/ui/gesture_hint.h"

namespace game {

struct FirstTimeHint {
    std::string scene; // build-list name
    std::string panel; // the card the hint hangs under
    ls::Gesture gesture = ls::Gesture::Tap;
    // Where it hangs from the card's bottom edge, reference units: scenes
    // whose play area sits under the card move it aside.
    ls::Vec2 offset{0, -24};
};

namespace FirstTimeHints {
constexpr const char* kFile = "hints.json";
std::string key(const std::string& scene);
// Reads the table; each bad entry is one error naming the file, the entry
// and the field, and is left out.
std::vector<FirstTimeHint> load(const std::string& path, std::vector<std::string>& errors);
} // namespace FirstTimeHints

// On the hint: marks it seen when it first comes on screen.
class FirstTimeHintMark : public ls::Behaviour {
    LS_COMPONENT(FirstTimeHintMark)
public:
    std::string key;
    static void reflect(ls::Reflector<FirstTimeHintMark>& r) {
        r.field("key", &FirstTimeHintMark::key);
    }
    void onEnable() override;
};

// Hangs each challenge's first-time hint under its card until it is seen.
std::unique_ptr<ls::Module> makeFirstTimeHintsModule(const std::string& assetRoot);

} // namespace game

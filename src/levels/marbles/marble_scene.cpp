#include "levels/marbles/marble_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace game::marble_scene {
using namespace ls;

namespace {
// Objects of the component's own scene, dormant ones included: checks run
// before the scene is activated.
template <class F> bool anyInScene(const Component& c, F match) {
    int scene = c.gameObject().sceneId();
    for (auto* g : c.gameObject().world().objects())
        if (g && g->sceneId() == scene && match(*g)) return true;
    return false;
}
} // namespace

std::string needsTagged(const Component& c, const std::string& tag, const char* what) {
    if (anyInScene(c, [&](GameObject& g) { return g.compareTag(tag); })) return {};
    return std::string("needs ") + what + " tagged '" + tag + "' in the scene";
}

} // namespace game::marble_scene

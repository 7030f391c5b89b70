/*
 * Each frame, late, maps the animator's current state to a mesh name and swaps the mouth's mesh
 * when that name changes.
 */
#include "core/Face.h"

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace game {
LS_COMPONENT_TYPE(Face)

namespace {
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
} // namespace

const char* Face::mouthFor(const std::string& state) {
    if (state == "win" || state == "happy") return "mouth grin";
    // A prefix match, so "die" and "die2" both frown, while "fall" must match whole.
    if (startsWith(state, "die") || state == "fall") return "mouth frown";
    if (startsWith(state, "kick")) return "mouth open";
    return "mouth smile";
}

void Face::lateUpdate() {
    auto* animator = getComponent<ls::Animator>();
    if (!animator) return;
    const char* want = mouthFor(animator->currentState());
    if (shown_ == want) return;
    ls::Transform* t = transform().find(mouth);
    auto* r = t ? t->gameObject().getComponent<ls::MeshRenderer>() : nullptr;
    if (!r) return;
    // Recorded only once a renderer is found, so a missing mouth is looked for again next frame.
    shown_ = want;
    r->mesh = ls::Meshes::get(want);
}

} // namespace game

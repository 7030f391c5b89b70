/*
 * Gives a bridge panel the two objects it spawns and its way of breaking. At scene start the panel
 * copies its templates beneath itself and keeps handles to the copies. A later shatter shows the
 * broken copy and switches off the panel's own renderer and collider; the panel object stays
 * active, because the copy is its child and would vanish with it.
 */
#include "levels/glassbridge/Level_4_Glass.h"

#include "levels/glassbridge/Level_4_Controller.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_4_Glass)

void Level_4_Glass::reflect(Reflector<Level_4_Glass>& r) {
    r.field("type", &Level_4_Glass::type, {"true_glass", "wrong_glass"});
    r.field("is_active", &Level_4_Glass::is_active);
    r.field("controller_script", &Level_4_Glass::controller_script);
    r.field("pref_glass", &Level_4_Glass::pref_glass);
    r.field("pref_pos_jump", &Level_4_Glass::pref_pos_jump);
    r.field("break_glass", &Level_4_Glass::break_glass);
    r.field("pos_jumping", &Level_4_Glass::pos_jumping);
    r.requireSet("pref_glass", &Level_4_Glass::pref_glass);
    r.requireSet("pref_pos_jump", &Level_4_Glass::pref_pos_jump);
    // An empty string means the panel passes; otherwise the text names the missing part. shatter
    // switches off both of these components.
    r.require([](const Component& c) -> std::string {
        if (!c.getComponent<MeshRenderer>()) return "needs a MeshRenderer on the panel";
        if (!c.getComponent<Collider>()) return "needs a collider on the panel";
        return {};
    });
}

void Level_4_Glass::start() {
    controller_script = Ref<Level_4_Controller>(getComponent<Level_4_Controller>());
    instantiate_breakGlass();
}

void Level_4_Glass::instantiate_breakGlass() {
    if (pref_glass) {
        GameObject* copy = instantiate(*pref_glass, &transform());
        // Local to the panel, so the copy follows wherever the panel is placed.
        copy->transform().setLocalPosition({0, -1, 0});
        break_glass = Ref<GameObject>(copy);
    }
    if (pref_pos_jump) {
        GameObject* copy = instantiate(*pref_pos_jump, &transform());
        copy->transform().setLocalPosition({0, -0.48f, 0});
        pos_jumping = Ref<GameObject>(copy);
    }
}

void Level_4_Glass::shatter() {
    // A repeated call finds the copy already active and merely repeats the switching off.
    if (break_glass && !break_glass->activeSelf()) break_glass->setActive(true);
    if (auto* look = getComponent<MeshRenderer>()) look->setEnabled(false);
    if (auto* body = getComponent<Collider>()) body->setEnabled(false);
}

} // namespace game

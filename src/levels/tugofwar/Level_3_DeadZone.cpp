/*
 * Turns a trigger contact into a fall: the contest's controller is looked up at start, and a
 * contact must pass the running contest, the team tag and the contestant's active flag before the
 * controller's fall gets the object and its side.
 */
#include "levels/tugofwar/Level_3_DeadZone.h"

#include "levels/tugofwar/Level_3_Character.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_3_DeadZone)

void Level_3_DeadZone::reflect(Reflector<Level_3_DeadZone>& r) {
    r.field("control_script", &Level_3_DeadZone::control_script);
    r.require([](const Component& c) -> std::string {
        const Collider* col = c.gameObject().getComponent<Collider>();
        return col && col->isTrigger() ? "" : "needs a trigger collider on its object";
    });
}

void Level_3_DeadZone::start() {
    control_script = Ref<Level_3_Conroller>(world().findObjectOfType<Level_3_Conroller>(true));
}

void Level_3_DeadZone::onTriggerEnter(Collider& other) {
    if (!control_script || !control_script->game_run) return;
    GameObject& g = other.gameObject();
    bool playersTeam = g.compareTag("lvl3_pl");
    if (!playersTeam && !g.compareTag("lvl3_enm")) return;
    // The tag alone is not enough: a tagged object with no character component, or an inactive
    // one, is ignored.
    auto* who = g.getComponent<Level_3_Character>();
    if (!who || !who->active) return;
    control_script->fall(g, playersTeam);
}

} // namespace game

/*
 * Adds a zone's points to the shared Soccer score when a ball enters its trigger. The zone's
 * setting picks both the points and the effect to spawn, and a flag kept on the ball, not on the
 * zone, stops later zones from counting it again.
 */
#include "bonus/Target.h"

#include "bonus/BonusMenus.h"
#include "bonus/Soccer.h"
#include "bonus/SoccerBall.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Target)

void Target::reflect(Reflector<Target>& r) {
    r.field("addScore", &Target::addScore,
            {"ninetyPoints", "sixtyPoints", "thirtyPoints", "tenPoints"});
    r.field("effect1", &Target::effect1);
    r.field("effect2", &Target::effect2);
    r.field("effect3", &Target::effect3);
    r.require(needsTriggerCollider);
}

int Target::points(OptionsList zone) {
    switch (zone) {
    case OptionsList::ninetyPoints:
        return 90;
    case OptionsList::sixtyPoints:
        return 60;
    case OptionsList::thirtyPoints:
        return 30;
    case OptionsList::tenPoints:
        return 10;
    }
    return 0;
}

const Ref<GameObject>* Target::effectOf(OptionsList zone) const {
    switch (zone) {
    case OptionsList::ninetyPoints:
        return &effect1;
    case OptionsList::sixtyPoints:
        return &effect2;
    case OptionsList::thirtyPoints:
        return &effect3;
    case OptionsList::tenPoints:
        return nullptr;
    }
    return nullptr;
}

void Target::onTriggerEnter(Collider& other) {
    // Only balls score, and nothing counts once the time is up.
    auto* ball = other.gameObject().getComponent<SoccerBall>();
    // A ball that enters the 60 zone and then the 30 zone adds 60, not 90.
    if (!ball || ball->hasTriggered || Soccer::gameOver) return;
    Soccer::score += points(addScore);
    const Ref<GameObject>* fx = effectOf(addScore);
    // Two cases spawn nothing: a zone without an effect slot gives a null pointer, and a slot left
    // unassigned gives an empty reference.
    if (fx && *fx) {
        GameObject* copy = instantiate(*fx->get(), ball->transform().position(),
                                       glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
        // The copy is switched on explicitly, so the template itself can stay inactive in the
        // scene.
        copy->setActive(true);
    }
    ball->hasTriggered = true;
}

} // namespace game

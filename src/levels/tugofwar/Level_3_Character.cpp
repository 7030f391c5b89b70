/*
 * Validates a tug-of-war contestant, marks it active on start and forwards animation names to its
 * Animator.
 */
#include "levels/tugofwar/Level_3_Character.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_3_Character)

void Level_3_Character::reflect(Reflector<Level_3_Character>& r) {
    r.field("active", &Level_3_Character::active);
    r.field("anim", &Level_3_Character::anim);
    r.require([](const Component& c) -> std::string {
        return c.gameObject().getComponent<Animator>() ? "" : "needs an Animator on its object";
    });
    r.require([](const Component& c) -> std::string {
        const GameObject& g = c.gameObject();
        return g.compareTag("lvl3_pl") || g.compareTag("lvl3_enm")
                   ? ""
                   : "needs the tag lvl3_pl or lvl3_enm";
    });
}

void Level_3_Character::start() {
    active = true;
    // Replaces whatever the reflected anim field held; the check in reflect() requires an Animator
    // on this object.
    anim = Ref<Animator>(getComponent<Animator>());
}

void Level_3_Character::play(const char* state) {
    // Without an Animator the request is dropped silently.
    if (anim) anim->play(state);
}

} // namespace game

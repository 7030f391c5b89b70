// Shows the active character: enables child n of a parent of nine models.
#pragma once

#include "core/gamemanager.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class PlayerSelection : public ls::Behaviour {
    LS_COMPONENT(PlayerSelection)
public:
    ls::Ref<ls::GameObject> playersParent;
    ls::Ref<gamemanager> manager; // the one on this object, found on creation
    static void reflect(ls::Reflector<PlayerSelection>& r) {
        r.field("playersParent", &PlayerSelection::playersParent);
        r.requireSet("playersParent", &PlayerSelection::playersParent);
    }
    void awake() override;
    void SelectedPlayer();

private:
    void showActive();
};

} // namespace game

/*
 * Enables the child model whose index is the active skin; a new choice first disables every child,
 * because showActive() only switches one on.
 */
#include "shop/PlayerSelection.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(PlayerSelection)

void PlayerSelection::awake() {
    // Set first: showActive() does nothing without it.
    manager = Ref<gamemanager>(getComponent<gamemanager>());
    showActive();
}

void PlayerSelection::showActive() {
    if (!playersParent || !manager) return;
    if (Transform* c = playersParent->transform().child(manager->getactivSkin()))
        c->gameObject().setActive(true);
}

void PlayerSelection::SelectedPlayer() {
    if (!playersParent) return;
    for (Transform* c : playersParent->transform().children())
        c->gameObject().setActive(false);
    showActive();
}

} // namespace game

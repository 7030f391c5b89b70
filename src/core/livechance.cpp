/*
 * Fills in the lives label once, when the scene starts. At level 0 the used lives are cleared
 * first, so the label reads 3; without a gamemanager the label keeps its text.
 */
#include "core/livechance.h"

#include "core/gamemanager.h"
#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(livechance)

void livechance::start() {
    gamemanager* g = gamemanager::instance.get();
    if (!g) return;
    if (g->getLevel() == 0) g->setlive(0);
    if (Transform* first = transform().child(0))
        if (auto* label = first->gameObject().getComponent<Text>())
            label->text = std::to_string(clampToInt(3LL - g->getlive()));
}

} // namespace game

#include "core/PanelSwitch.h"

namespace game {
LS_REGISTER_COMPONENT(PanelSwitch)
} // namespace game

#include "core/PanelSwitch.h"

namespace game {
LS_COMPONENT_TYPE(PanelSwitch)
} // namespace game

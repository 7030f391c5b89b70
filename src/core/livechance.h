// The lives label: 3 minus the lives used, on its first child's text.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class livechance : public ls::Behaviour {
    LS_COMPONENT(livechance)
public:
    static void reflect(ls::Reflector<livechance>&) {}
    void start() override;
};

} // namespace game

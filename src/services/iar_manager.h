// IARManager: asks for a store review when its scene starts (store builds).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class IARManager : public ls::Behaviour {
    LS_COMPONENT(IARManager)
public:
    static void reflect(ls::Reflector<IARManager>&) {}
    void start() override;
};

} // namespace game

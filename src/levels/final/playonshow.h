// Plays a named sound each time its object is shown: the gong that opens
// the final duel when its panel appears.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class playonshow : public ls::Behaviour {
    LS_COMPONENT(playonshow)
public:
    std::string sound; // a name in the sound registry
    static void reflect(ls::Reflector<playonshow>& r);

    void onEnable() override;
};

} // namespace game

// The tug of war start panel: its button starts the contest and shows the
// gauge.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Level_3_Conroller;

class Level_3_Start : public ls::Behaviour {
    LS_COMPONENT(Level_3_Start)
public:
    ls::Ref<ls::GameObject> panel_arrow, panel_start;
    ls::Ref<Level_3_Conroller> control_script; // found on start
    static void reflect(ls::Reflector<Level_3_Start>& r);

    void start() override;
    void btn_start();
};

} // namespace game

// One glass panel of the jump bridge. The controller decides whether it holds
// or breaks at every reveal; the panel spawns its broken copy and its landing
// point when the scene starts.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Level_4_Controller;

enum class glass_type : int32_t { true_glass = 0, wrong_glass = 1 };

class Level_4_Glass : public ls::Behaviour {
    LS_COMPONENT(Level_4_Glass)
public:
    glass_type type = glass_type::true_glass;
    bool is_active = false; // the panel belongs to the current pair and may be tapped
    ls::Ref<Level_4_Controller> controller_script;
    ls::Ref<ls::GameObject> pref_glass;    // inactive template of the broken panel
    ls::Ref<ls::GameObject> pref_pos_jump; // template of the landing point
    ls::Ref<ls::GameObject> break_glass;   // the broken copy under this panel
    ls::Ref<ls::GameObject> pos_jumping;   // the landing point under this panel
    static void reflect(ls::Reflector<Level_4_Glass>& r);

    void start() override;
    void instantiate_breakGlass();
    // Shows the broken copy and takes the whole panel away (look and collider).
    void shatter();
};

} // namespace game

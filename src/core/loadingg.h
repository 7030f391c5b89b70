// Holds a reference to a loading slider; it has no behaviour of its own.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/slider.h"

namespace game {

class loadingg : public ls::Behaviour {
    LS_COMPONENT(loadingg)
public:
    ls::Ref<ls::Slider> slid;
    static void reflect(ls::Reflector<loadingg>& r) { r.field("slid", &loadingg::slid); }
};

} // namespace game

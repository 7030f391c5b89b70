// A development switch: wipes every stored preference when the scene starts.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/prefs/prefs_store.h"

namespace game {

class DestroyPlayerprefs : public ls::Behaviour {
    LS_COMPONENT(DestroyPlayerprefs)
public:
    bool destroyPlayerPrefs = false;
    static void reflect(ls::Reflector<DestroyPlayerprefs>& r) {
        r.field("destroyPlayerPrefs", &DestroyPlayerprefs::destroyPlayerPrefs);
    }
    void start() override {
        if (destroyPlayerPrefs) ls::Prefs::deleteAll();
    }
};

} // namespace game

// Target: one scoring zone of the goal wall. A ball scores once, in the first
// zone it enters; the 90, 60 and 30 zones burst their effect on it.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Target : public ls::Behaviour {
    LS_COMPONENT(Target)
public:
    enum class OptionsList : int32_t { ninetyPoints, sixtyPoints, thirtyPoints, tenPoints };

    OptionsList addScore = OptionsList::tenPoints;
    ls::Ref<ls::GameObject> effect1, effect2, effect3; // for 90, 60 and 30
    static void reflect(ls::Reflector<Target>& r);

    void onTriggerEnter(ls::Collider& other) override;

    static int points(OptionsList zone);
    // The zone's effect template, or null (the 10 zone has none).
    const ls::Ref<ls::GameObject>* effectOf(OptionsList zone) const;
};

} // namespace game

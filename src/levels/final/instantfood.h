// A food item of the final game: takes a random place across the table when
// the scene starts, so every run lays the food out anew.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class instantfood : public ls::Behaviour {
    LS_COMPONENT(instantfood)
public:
    ls::Vec3 v{0};
    static void reflect(ls::Reflector<instantfood>& r);

    // The x range the items are scattered over (units).
    static constexpr float kMinX = -4.5f, kMaxX = 2.0f;

    void start() override;
};

} // namespace game

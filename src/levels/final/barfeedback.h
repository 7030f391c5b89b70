// Feedback for a strength bar of the final game: whenever its fill rises
// (food eaten) or falls (a kick taken) it plays a named sound, fires a
// particle burst and briefly swells, so every bite and every blow shows.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"

namespace game {

class barfeedback : public ls::Behaviour {
    LS_COMPONENT(barfeedback)
public:
    ls::Ref<ls::Image> fill;          // the bar watched
    std::string riseSound, dropSound; // named sounds; "" for none
    ls::Ref<ls::ParticleSystem> riseBurst, dropBurst;
    float swell = 1.3f;         // scale at the peak of a swell
    float swellSeconds = 0.25f; // length of a swell
    static void reflect(ls::Reflector<barfeedback>& r);

    void start() override;
    void update() override;

private:
    float last_ = 0;
    float swellLeft_ = 0; // seconds
    ls::Vec3 baseScale_{1};
};

} // namespace game

// Face: the character's mouth follows its mood, read from the animator's
// state: a grin on a win, a frown on a fall or a loss, an open mouth on a
// kick, the resting smile otherwise. Looks only: nothing else reads it.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/mesh.h"

namespace game {

class Face : public ls::Behaviour {
    LS_COMPONENT(Face)
public:
    std::string mouth = "Hips/Torso/Head/Mouth"; // the mouth's renderer, below this object
    static void reflect(ls::Reflector<Face>& r) { r.field("mouth", &Face::mouth); }

    // The mouth mesh for an animator state ("win", "die2", "kick1" …).
    static const char* mouthFor(const std::string& state);
    void lateUpdate() override;

private:
    std::string shown_;
};

} // namespace game

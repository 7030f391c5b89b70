// CameraSubject: marks what the camera is there to show (the player's
// contestant, its team), which the HUD must keep off on screen. Level
// design puts it on the objects; the layout check reads it at their feet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace ls {

class CameraSubject final : public Component {
    LS_COMPONENT(CameraSubject)
public:
    static void reflect(Reflector<CameraSubject>&) {}
};

} // namespace ls

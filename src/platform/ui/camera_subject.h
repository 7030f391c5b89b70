// CameraSubject: marks what the camera is there to show (the player's
// contestant, its team), which the HUD must keep off on screen. Level
// design puts it on the objects; the layout check reads it at their feet.
// A subject that has dropped below where it stood at the start is falling
// out of view (into a pit, through the glass), which the HUD may not wait
// for.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace ls {

class CameraSubject final : public Component {
    LS_COMPONENT(CameraSubject)
public:
    static void reflect(Reflector<CameraSubject>&) {}

    void awake() override;
    bool falling() const;

private:
    float startHeight_ = 0; // world units
};

} // namespace ls

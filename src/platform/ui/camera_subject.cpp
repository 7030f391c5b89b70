/*
 * Stores the object's height on awake and reports falling once it is more than one world unit
 * lower.
 */
#include "platform/ui/camera_subject.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace ls {

void CameraSubject::awake() {
    startHeight_ = transform().position().y;
}

bool CameraSubject::falling() const {
    return transform().position().y < startHeight_ - 1;
}

LS_COMPONENT_TYPE(CameraSubject)

} // namespace ls

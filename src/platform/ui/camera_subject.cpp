#include "platform/ui/camera_subject.h"

namespace ls {

LS_REGISTER_COMPONENT(CameraSubject)

} // namespace ls

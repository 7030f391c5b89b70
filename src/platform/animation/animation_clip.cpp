/*
 * Supplies bone names for finding the rig's transforms and mixes two poses bone by bone.
 */
#include "platform/animation/animation_clip.h"

namespace ls {

const char* boneName(Bone b) {
    // Indexed by the enum value, so the order must follow Bone.
    static const char* names[kBoneCount] = {"",     "Hips", "Torso", "Head",  "ArmL",
                                            "ArmR", "LegL", "LegR",  "Knife", "Needle"};
    return names[static_cast<size_t>(b)];
}

Pose blendPoses(const Pose& a, const Pose& b, float w) {
    Pose out;
    for (size_t i = 0; i < a.bones.size(); ++i) {
        // Slerp keeps the result a unit rotation; offsets mix linearly, so 0 and 4 at w 0.25 give
        // 1.
        out.bones[i].rotation = glm::slerp(a.bones[i].rotation, b.bones[i].rotation, w);
        out.bones[i].offset = glm::mix(a.bones[i].offset, b.bones[i].offset, w);
    }
    return out;
}

} // namespace ls

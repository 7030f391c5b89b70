// AnimationClip: a procedural motion. A clip fills a Pose (per bone, a
// rotation and an offset from the bone's rest pose) for a time in seconds.
// Bones are the humanoid rig's transforms, found by name beneath the
// Animator, plus Self (the Animator's own object, for props that animate
// themselves: a knife, a needle).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace ls {

enum class Bone : uint8_t { Self, Hips, Torso, Head, ArmL, ArmR, LegL, LegR, Knife, Needle };
inline constexpr int kBoneCount = 10;
// The rig's transform names, by Bone ("" for Self).
const char* boneName(Bone b);

// Props (bones shown only while a state uses them).
enum PropMask : uint32_t { kPropKnife = 1, kPropNeedle = 2 };

struct BonePose {
    Quat rotation{1, 0, 0, 0}; // applied after the rest rotation
    Vec3 offset{0};            // added to the rest position, parent space
};

struct Pose {
    std::array<BonePose, kBoneCount> bones{};
    BonePose& operator[](Bone b) { return bones[static_cast<size_t>(b)]; }
    const BonePose& operator[](Bone b) const { return bones[static_cast<size_t>(b)]; }
};

// Blends a toward b by w (0…1).
Pose blendPoses(const Pose& a, const Pose& b, float w);

struct AnimationClip {
    std::string name;
    float length = 1; // seconds at speed 1
    bool loop = true; // else it holds its last pose
    uint32_t props = 0;
    void (*sample)(float seconds, Pose& out) = nullptr;
};

// The clip library; null for a name it does not hold.
const AnimationClip* findClip(const std::string& name);

} // namespace ls

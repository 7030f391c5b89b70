// The procedural clips: the humanoid rig's motions and the props' own.
//
// Angles in degrees. Limbs hang down from their joints (arms from the
// shoulders, legs from the hips); torso and head point up from theirs.
// Forward is +Z, up +Y, right +X.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "platform/animation/animation_clip.h"

namespace ls {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A hanging limb swung forward (negative: backward).
Quat swing(float deg, float sideways = 0) {
    // A positive X rotation tips an upright part towards +Z but moves a hanging one towards −Z,
    // hence the minus sign.
    return quatFromEuler(Vec3(-deg, 0, sideways));
}
// An upright part leaned forward, turned (yaw) and tilted (roll).
Quat lean(float deg, float yaw = 0, float roll = 0) {
    return quatFromEuler(Vec3(deg, yaw, roll));
}
// Arms raised out to the side: positive lifts the right arm to +X, the left to −X.
Quat raiseR(float deg, float fwd = 0) {
    // 0 hangs down, 90 points straight out to the side and 180 straight up. `fwd` has the same
    // sign as in swing().
    return quatFromEuler(Vec3(-fwd, 0, deg));
}
// Mirror of raiseR: only the roll changes sign, so equal arguments give a symmetric pose.
Quat raiseL(float deg, float fwd = 0) {
    return quatFromEuler(Vec3(-fwd, 0, -deg));
}

// Sine between -1 and 1. Phase counts in whole cycles, not radians: 0.5 is the exact opposite and
// 0.25 a quarter cycle ahead. A looped motion joins up without a jump where clip length times hz
// is a whole number.
float wave(float t, float hz, float phase = 0) {
    return std::sin(kTau * (hz * t + phase));
}
// 0 → 1 smoothly over [a, b] seconds.
float ramp(float t, float a, float b) {
    // Needs b greater than a, since equal bounds divide by zero. Clamping holds 0 before a and 1
    // after b, which lets motions freeze in their last pose. Example: ramp(0.3, 0.25, 0.45) has u
    // = 0.25 and gives 0.0625 * 2.5, about 0.16.
    float u = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

// Base layer for the idles and some other clips. Callers run it first and then assign their own
// bones; assignment replaces the value, so calling it last would wipe out their torso and arms.
void breathe(float t, Pose& p, float hz = 0.35f) {
    p[Bone::Torso].rotation = lean(1.5f * wave(t, hz));
    p[Bone::Hips].offset.y = 0.008f * wave(t, hz);
    p[Bone::ArmL].rotation = raiseL(4 + 2 * wave(t, hz));
    p[Bone::ArmR].rotation = raiseR(4 + 2 * wave(t, hz));
}

// --- idles --------------------------------------------------------------
void idle1(float t, Pose& p) {
    breathe(t, p);
}
void idle2(float t, Pose& p) { // hands on the hips, bored sway
    breathe(t, p);
    p[Bone::ArmL].rotation = raiseL(35, -20);
    p[Bone::ArmR].rotation = raiseR(35, -20);
    p[Bone::Hips].rotation = lean(0, 0, 3 * wave(t, 0.25f));
}
void idle3(float t, Pose& p) { // looks around
    breathe(t, p);
    p[Bone::Head].rotation = lean(0, 35 * wave(t, 0.2f));
}
void idle4(float t, Pose& p) { // shifts weight from foot to foot
    breathe(t, p);
    float s = wave(t, 0.3f);
    p[Bone::Hips].offset.x = 0.05f * s;
    p[Bone::Hips].rotation = lean(0, 0, -4 * s);
    // Replaces the torso rotation set by breathe(), so the breathing term is written out again.
    // The roll runs against the hips' -4 * s, leaving the upper body nearly upright over the
    // shifted weight.
    p[Bone::Torso].rotation = lean(1.5f * wave(t, 0.35f), 0, 5 * s);
}
void idle5(float t, Pose& p) { // arms folded in front, tapping a foot
    breathe(t, p);
    p[Bone::ArmL].rotation = swing(55, 25);
    p[Bone::ArmR].rotation = swing(55, -25);
    // Cutting off the negative half of the wave rests the foot at 8 degrees for half of each tap,
    // then lifts it to 14.
    p[Bone::LegR].rotation = swing(8 + 6 * std::max(0.0f, wave(t, 1.6f)));
}
void idleGlass(float t, Pose& p) { // nervous balance on a glass panel
    breathe(t, p, 0.9f);
    p[Bone::Head].rotation = lean(22, 10 * wave(t, 0.4f));
    p[Bone::ArmL].rotation = raiseL(40 + 6 * wave(t, 0.8f));
    // The half-cycle phase makes the arms seesaw: when the left is at 46 degrees the right is at
    // 34.
    p[Bone::ArmR].rotation = raiseR(40 + 6 * wave(t, 0.8f, 0.5f));
    p[Bone::Torso].rotation = lean(8, 0, 3 * wave(t, 0.6f));
}

// --- moves --------------------------------------------------------------
void run(float t, Pose& p) {
    float s = wave(t, 1.5f);
    p[Bone::LegL].rotation = swing(38 * s);
    p[Bone::LegR].rotation = swing(-38 * s);
    // Each arm swings against the leg on its own side, as in a natural stride.
    p[Bone::ArmL].rotation = swing(-35 * s, -6);
    p[Bone::ArmR].rotation = swing(35 * s, 6);
    p[Bone::Torso].rotation = lean(12, 6 * s);
    // The absolute value peaks twice per cycle, at s = 1 and s = -1, so the body rises once for
    // each step.
    p[Bone::Hips].offset.y = 0.05f * std::abs(s);
    p[Bone::Head].rotation = lean(-6);
}
void jump(float t, Pose& p) { // crouch, spring, tuck, reach for the landing
    // A rising ramp times one minus a later ramp makes a pulse: crouch is 0 at the start, 1 at
    // 0.15 s and 0 again from 0.3 s. Tuck is built the same way and holds full from 0.45 to 0.6 s.
    float crouch = ramp(t, 0, 0.15f) * (1 - ramp(t, 0.15f, 0.3f));
    float tuck = ramp(t, 0.25f, 0.45f) * (1 - ramp(t, 0.6f, 0.8f));
    p[Bone::Hips].offset.y = -0.2f * crouch;
    p[Bone::Torso].rotation = lean(25 * crouch + 10 * tuck);
    p[Bone::LegL].rotation = swing(45 * tuck + 20 * crouch);
    p[Bone::LegR].rotation = swing(25 * tuck + 20 * crouch);
    float reach = ramp(t, 0.15f, 0.3f);
    // The arms go back 30 degrees in the crouch, reach 150 forward by 0.3 s, hold until 0.6 s and
    // come down by 0.8 s, the clip's end. By then only the 20 degree sideways spread is left.
    p[Bone::ArmL].rotation = raiseL(20, -30 * crouch + 150 * reach * (1 - ramp(t, 0.6f, 0.8f)));
    p[Bone::ArmR].rotation = raiseR(20, -30 * crouch + 150 * reach * (1 - ramp(t, 0.6f, 0.8f)));
}
void fall(float t, Pose& p) { // flailing on the way down
    p[Bone::ArmL].rotation = raiseL(150 + 25 * wave(t, 3));
    // Half a cycle apart from the left arm, so the flailing does not look mirrored.
    p[Bone::ArmR].rotation = raiseR(150 + 25 * wave(t, 3, 0.5f));
    p[Bone::LegL].rotation = swing(30 * wave(t, 2.5f));
    p[Bone::LegR].rotation = swing(-30 * wave(t, 2.5f));
    p[Bone::Torso].rotation = lean(-15 + 5 * wave(t, 1.5f));
    p[Bone::Head].rotation = lean(-20);
}

// --- fights: one kick every 1.2 s at speed 1 (0.6 s at the game's speed 2)
void kick(float t, Pose& p, Bone leg, Bone otherArm, float height, float lean_) {
    // The kick repeats by itself, however large t grows.
    float u = std::fmod(t, 1.2f);
    // The leg rises from 0.1 to 0.45 s, holds until 0.55 s and is down at 1.0 s. The still time at
    // both ends of the 1.2 s lets one kick follow another without a jump.
    float up = ramp(u, 0.1f, 0.45f) * (1 - ramp(u, 0.55f, 1.0f));
    p[leg].rotation = swing(height * up);
    p[Bone::Torso].rotation = lean(-lean_ * up);
    p[otherArm].rotation = swing(40 * up, otherArm == Bone::ArmL ? -20.0f : 20.0f);
    // The remaining arm, on the kicking leg's side, swings back as a counterweight. `otherArm`
    // must be ArmL or ArmR; any other bone would make this pick ArmL.
    Bone arm = otherArm == Bone::ArmL ? Bone::ArmR : Bone::ArmL;
    p[arm].rotation = swing(-30 * up);
    p[Bone::Hips].offset.y = -0.04f * up;
}
void kick1(float t, Pose& p) {
    kick(t, p, Bone::LegR, Bone::ArmL, 85, 12);
}
void kick2(float t, Pose& p) {
    kick(t, p, Bone::LegL, Bone::ArmR, 85, 12);
}
void kick3(float t, Pose& p) { // high kick with a twist
    kick(t, p, Bone::LegR, Bone::ArmL, 110, 25);
    float u = std::fmod(t, 1.2f);
    // Repeats the timing of kick() so that the twist peaks with the leg; change the numbers in
    // both places together.
    p[Bone::Hips].rotation = lean(0, -25 * ramp(u, 0.1f, 0.45f) * (1 - ramp(u, 0.55f, 1.0f)));
}

// --- deaths: 1.2 s, then the body lies still
void die1(float t, Pose& p) { // thrown backwards
    // The ramp stays at 1 after 0.7 s, so the body lies still for the rest of the clip and at any
    // later time.
    float d = ramp(t, 0, 0.7f);
    p[Bone::Hips].rotation = lean(-90 * d);
    p[Bone::Hips].offset = Vec3(0, -0.8f * d, -0.3f * d);
    p[Bone::ArmL].rotation = raiseL(40 + 60 * d);
    p[Bone::ArmR].rotation = raiseR(40 + 60 * d);
    p[Bone::Head].rotation = lean(-20 * d);
}
void die2(float t, Pose& p) { // face down
    float d = ramp(t, 0, 0.8f);
    p[Bone::Hips].rotation = lean(88 * d);
    p[Bone::Hips].offset = Vec3(0, -0.8f * d, 0.35f * d);
    p[Bone::ArmL].rotation = swing(160 * d, -15);
    p[Bone::ArmR].rotation = swing(160 * d, 15);
}
void die3(float t, Pose& p) { // spins and drops on its side
    float d = ramp(t, 0, 0.9f);
    // The spin starts at once, while the roll and the drop wait until 0.3 s, so the body turns
    // before it falls.
    p[Bone::Hips].rotation = lean(0, 70 * d, 88 * ramp(t, 0.3f, 0.9f));
    p[Bone::Hips].offset = Vec3(0.3f * d, -0.8f * ramp(t, 0.3f, 0.9f), 0);
    p[Bone::ArmR].rotation = raiseR(80 * d);
    p[Bone::LegL].rotation = swing(25 * d);
}
void die4(float t, Pose& p) { // crumples to the knees, then forward
    // The gap between the ramps, 0.4 to 0.5 s, is a short pause on the knees.
    float knees = ramp(t, 0, 0.4f), over = ramp(t, 0.5f, 1.1f);
    // The legs go to 90 degrees while kneeling and straighten to 10 as the body tips over.
    p[Bone::LegL].rotation = swing(90 * knees * (1 - over) + 10 * over);
    p[Bone::LegR].rotation = swing(90 * knees * (1 - over) + 10 * over);
    // Two drops, 0.45 to the knees and 0.35 more to the ground, add up to the 0.8 that the other
    // deaths use.
    p[Bone::Hips].offset = Vec3(0, -0.45f * knees - 0.35f * over, 0.3f * over);
    p[Bone::Hips].rotation = lean(85 * over);
    p[Bone::Torso].rotation = lean(30 * knees * (1 - over));
    p[Bone::ArmL].rotation = swing(30 * knees + 40 * over);
    p[Bone::ArmR].rotation = swing(30 * knees + 40 * over);
    p[Bone::Head].rotation = lean(30 * knees);
}

// --- results
void win(float t, Pose& p) { // both arms up, waving, little hops
    p[Bone::ArmL].rotation = raiseL(160 + 12 * wave(t, 1.6f));
    p[Bone::ArmR].rotation = raiseR(160 + 12 * wave(t, 1.6f, 0.5f));
    p[Bone::Hips].offset.y = 0.12f * std::abs(wave(t, 1.0f));
    p[Bone::Head].rotation = lean(-10);
}
void happy(float t, Pose& p) { // jumping for joy, clapping overhead
    float hop = std::abs(wave(t, 1.25f));
    p[Bone::Hips].offset.y = 0.18f * hop;
    // Shifts the wave to the range 0 to 1, so the arms move between 150 and 170 degrees. In the
    // 1.6 s clip this gives four claps, matching the four hops.
    float clap = 0.5f + 0.5f * wave(t, 2.5f);
    p[Bone::ArmL].rotation = raiseL(150 + 20 * clap, 10);
    p[Bone::ArmR].rotation = raiseR(150 + 20 * clap, 10);
    p[Bone::LegL].rotation = swing(15 * hop);
    p[Bone::LegR].rotation = swing(15 * hop);
    p[Bone::Head].rotation = lean(-12, 10 * wave(t, 0.6f));
}
void dance(float t, Pose& p) { // side steps with the hips, fists pumping in turn
    float beat = wave(t, 1.0f);
    p[Bone::Hips].offset = Vec3(0.08f * beat, 0.05f * std::abs(wave(t, 2.0f)), 0);
    p[Bone::Hips].rotation = lean(0, 12 * beat, 6 * beat);
    p[Bone::Torso].rotation = lean(-4, -8 * beat, -5 * beat);
    // Each arm takes one half of the beat: at beat = 1 the left is at 165 and the right at 120, at
    // beat = -1 the other way round. The legs below split it in the same way.
    p[Bone::ArmL].rotation = raiseL(120 + 45 * std::max(0.0f, beat), 20);
    p[Bone::ArmR].rotation = raiseR(120 + 45 * std::max(0.0f, -beat), 20);
    p[Bone::LegL].rotation = swing(18 * std::max(0.0f, beat), -6);
    p[Bone::LegR].rotation = swing(18 * std::max(0.0f, -beat), 6);
    p[Bone::Head].rotation = lean(-8, 10 * beat, 8 * wave(t, 2.0f));
}
void slump(float t, Pose& p) { // shoulders down, head hung, a slow sigh
    // Runs from 0 to 1. The 6.667 s clip holds two sighs and one slow turn of the head, so all
    // three motions meet at the loop.
    float sigh = 0.5f + 0.5f * wave(t, 0.3f);
    p[Bone::Torso].rotation = lean(24 + 6 * sigh);
    p[Bone::Head].rotation = lean(30 + 5 * sigh, 6 * wave(t, 0.15f));
    p[Bone::Hips].offset.y = -0.03f - 0.02f * sigh;
    p[Bone::ArmL].rotation = swing(8, -2);
    p[Bone::ArmR].rotation = swing(8, 2);
    p[Bone::LegL].rotation = swing(4);
    p[Bone::LegR].rotation = swing(-2);
}
void pistol(float t, Pose& p) { // the guard aims and the gun kicks once a second
    breathe(t, p);
    // Jumps to 1 at each whole second and dies away fast: about 0.3 after 0.1 s and nearly 0 after
    // half a second. The gun arm thus snaps from 88 to 100 degrees and settles back.
    float kickBack = std::exp(-std::fmod(t, 1.0f) * 12);
    // The arms and torso below replace what breathe() set; of its motion only the slight rise of
    // the hips remains.
    p[Bone::ArmR].rotation = swing(88 + 12 * kickBack);
    p[Bone::ArmL].rotation = swing(70, 20);
    p[Bone::Torso].rotation = lean(-3 * kickBack, 10);
    p[Bone::Head].rotation = lean(5, 8);
}
void pull(float t, Pose& p) { // leaning back on a rope held in front, heaving
    float heave = 0.5f + 0.5f * wave(t, 1.1f);
    p[Bone::Hips].rotation = lean(-18 - 6 * heave);
    p[Bone::Hips].offset = Vec3(0, -0.12f - 0.03f * heave, -0.05f * heave);
    p[Bone::Torso].rotation = lean(6);
    p[Bone::ArmL].rotation = swing(58 + 6 * heave, 6);
    p[Bone::ArmR].rotation = swing(58 + 6 * heave, -6);
    p[Bone::LegL].rotation = swing(38 + 4 * heave);
    p[Bone::LegR].rotation = swing(8 - 4 * heave);
    p[Bone::Head].rotation = lean(8);
}
void knifeDown(float t, Pose& p) { // raise the knife, chop down, hold
    float up = ramp(t, 0, 0.35f), down = ramp(t, 0.4f, 0.55f);
    // Up to 160 degrees by 0.35 s, a brief pause, then down by 110 to rest at 50 from 0.55 s on.
    p[Bone::ArmR].rotation = swing(160 * up - 110 * down);
    p[Bone::Torso].rotation = lean(-8 * up + 25 * down);
}
void needleHand(float t, Pose& p, float hz, float amount) { // carving with the needle
    breathe(t, p);
    // The sideways part runs a quarter cycle ahead, so the hand traces a small loop and not a
    // straight line. `amount` scales only the forward swing; the sideways 8 degrees stay the same
    // for every caller.
    p[Bone::ArmR].rotation = swing(60 + amount * wave(t, hz), 8 * wave(t, hz, 0.25f));
    p[Bone::Head].rotation = lean(25);
}
void needleIdle(float t, Pose& p) {
    needleHand(t, p, 0.5f, 1);
}
void needleZigzag(float t, Pose& p) {
    needleHand(t, p, 5, 6);
}
void needleTimeout(float t, Pose& p) {
    needleHand(t, p, 12, 10);
}

// --- props that animate themselves
void knifePropDown(float t, Pose& p) {
    // Same shape as knifeDown but 0.05 s ahead in the chop: it ends at 0.5 s, turned to 90 degrees
    // (-50 + 140) and 0.2 below its start (0.3 - 0.5).
    float up = ramp(t, 0, 0.3f), down = ramp(t, 0.35f, 0.5f);
    p[Bone::Self].rotation = quatFromEuler(Vec3(-50 * up + 140 * down, 0, 0));
    p[Bone::Self].offset.y = 0.3f * up - 0.5f * down;
}
void needlePropIdle(float t, Pose& p) {
    p[Bone::Self].offset.y = 0.01f * wave(t, 0.6f);
    p[Bone::Self].rotation = quatFromEuler(Vec3(0, 0, 2 * wave(t, 0.4f)));
}
void needlePropZigzag(float t, Pose& p) { // scratching along the outline
    // Roll and sideways shift share 6 Hz and phase, so the needle tilts into each stroke, while
    // the pitch rocks at half that rate.
    p[Bone::Self].rotation = quatFromEuler(Vec3(4 * wave(t, 3), 0, 9 * wave(t, 6)));
    p[Bone::Self].offset.x = 0.012f * wave(t, 6);
}
void needlePropTimeout(float t, Pose& p) { // shaking: the press has lasted too long
    // The rates 9, 14 and 11 share no common factor, so the shake does not repeat within the
    // second, yet each completes whole cycles and the 1 s loop closes cleanly.
    p[Bone::Self].rotation = quatFromEuler(Vec3(8 * wave(t, 9), 0, 16 * wave(t, 14)));
    p[Bone::Self].offset.x = 0.02f * wave(t, 14);
    p[Bone::Self].offset.y = 0.008f * wave(t, 11);
}

const std::unordered_map<std::string, AnimationClip>& library() {
    // Built once on the first call and const from then on, so pointers to its entries stay valid
    // until the program shuts down.
    static const std::unordered_map<std::string, AnimationClip> clips = [] {
        std::unordered_map<std::string, AnimationClip> m;
        // `f` is a plain function pointer: a function or a lambda without captures fits, so a
        // motion can depend only on t and the pose it is given.
        auto add = [&m](const char* n, float len, bool loop, void (*f)(float, Pose&),
                        uint32_t props = 0) {
            m[n] = AnimationClip{n, len, loop, props, f};
        };
        add("idle1", 2.86f, true, idle1);
        add("idle2", 4.0f, true, idle2);
        add("idle3", 5.0f, true, idle3);
        add("idle4", 3.33f, true, idle4);
        add("idle5", 2.5f, true, idle5);
        add("idle_glass", 2.5f, true, idleGlass);
        // One cycle of run's 1.5 Hz stride lasts 0.667 s; change the length and the rate together
        // or the legs jump at the loop.
        add("run", 0.667f, true, run);
        add("jump", 0.8f, false, jump);
        add("fall", 2.0f, true, fall);
        add("kick1", 1.2f, true, kick1);
        add("kick2", 1.2f, true, kick2);
        add("kick3", 1.2f, true, kick3);
        add("die1", 1.2f, false, die1);
        add("die2", 1.2f, false, die2);
        add("die3", 1.2f, false, die3);
        add("die4", 1.2f, false, die4);
        add("win", 2.0f, true, win);
        add("happy", 1.6f, true, happy);
        add("dance", 2.0f, true, dance);
        add("slump", 6.667f, true, slump);
        add("pistol", 2.0f, true, pistol);
        add("pull", 0.9f, true, pull);
        add("knife_down", 0.8f, false, knifeDown, kPropKnife);
        add("needle_idle", 2.0f, true, needleIdle, kPropNeedle);
        add("needle_zigzag_simple", 1.0f, true, needleZigzag, kPropNeedle);
        add("needle_zigzag_timeout", 1.0f, true, needleTimeout, kPropNeedle);
        // Writes nothing, so the pose stays just as it was passed in.
        add("still", 1.0f, true, [](float, Pose&) {});
        // The prop clips move Bone::Self and no limbs. They carry no prop bits; those belong to
        // the hand clips above.
        add("knife_prop_down", 0.7f, false, knifePropDown);
        add("needle_prop_idle", 5.0f, true, needlePropIdle);
        add("needle_prop_zigzag", 1.0f, true, needlePropZigzag);
        add("needle_prop_timeout", 1.0f, true, needlePropTimeout);
        return m;
    }();
    return clips;
}

} // namespace

// Names must match exactly. Null means no such clip, and AnimatorController::parse relies on that
// to leave the state out. The caller must not delete the result.
const AnimationClip* findClip(const std::string& name) {
    auto& lib = library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : &it->second;
}

} // namespace ls

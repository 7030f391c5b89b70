/*
 * Builds a small world from JSON with a target, a hidden play panel and a camera, then checks
 * where the camera stands before, during and after play. The rig owns the world and keeps raw
 * pointers into it, so they live as long as the rig. The test moves only the target and the panel,
 * steps the world, and reads back the camera's position and pitch.
 */
#include <gtest/gtest.h>

#include "levels/glassbridge/GlassTapCamera.h"
#include "support/test_world.h"

namespace game::glass_tap_camera_test {
namespace {
using namespace ls;

struct CameraRig {
    test::TestWorld w;
    GlassTapCamera* cam = nullptr;
    GameObject* target = nullptr;
    GameObject* panel = nullptr;
    CameraRig() {
        w.fromJson(R"({"objects": [
            {"name": "Target"},
            {"name": "Play", "active": false},
            {"name": "Cam", "position": [0, 17, -9], "rotation": [42, 0, 0], "components": [
                {"type": "GlassTapCamera", "target": "/Target", "playPanel": "/Play",
                 "playOffset": [0, 8, -9], "playPitch": 32, "speed": 3}]}]})");
        cam = w.world().find("Cam")->getComponent<GlassTapCamera>();
        target = w.world().find("Target");
        panel = w.world().findPath("/Play");
        w.step(1);
    }
    Vec3 pos() const { return cam->transform().position(); }
    float pitch() const { return cam->transform().eulerAngles().x; }
};

TEST(GlassTapCamera, HoldsTheHighViewUntilPlayThenTrailsAlongTheBridgeOnly) {
    CameraRig r;
    r.w.simulate(2);
    EXPECT_NEAR(r.pos().y, 17, 1e-3) << "the whole path stays in view before play";
    EXPECT_NEAR(r.pitch(), 42, 0.1);

    r.panel->setActive(true);
    // A single frame tells a cut from a glide: an eased move from 17 down to 8 would still be well
    // above 8 here.
    r.w.step(1);
    EXPECT_NEAR(r.pos().y, 8, 1e-3) << "cuts to the play view: no glide past the buttons";
    EXPECT_NEAR(r.pitch(), 32, 0.1);
    r.w.simulate(4);
    EXPECT_NEAR(r.pos().y, 8, 0.05);
    EXPECT_NEAR(r.pos().z, -9, 0.05);
    EXPECT_NEAR(r.pitch(), 32, 0.1);
    r.panel->setActive(false);
    // Target z 10 plus the offset's -9 gives the expected camera z of 1, while the target's x of 1
    // must not reach the camera.
    r.target->transform().setPosition({1, 0, 10});
    r.w.simulate(4);
    EXPECT_NEAR(r.pos().z, 1, 0.05) << "follows along the bridge, down or not";
    EXPECT_NEAR(r.pos().x, 0, 1e-4) << "square to the bridge when the column changes";
    EXPECT_NEAR(r.pos().y, 8, 0.05) << "stays down once play has started";

    // A camera that kept its offset of 8 in height too would end at -7.
    r.target->transform().setPosition({1, -15, 10});
    r.w.simulate(2);
    EXPECT_NEAR(r.pos().y, 8, 0.05) << "a fall is watched from above";
}

} // namespace
} // namespace game::glass_tap_camera_test

/*
 * Builds small worlds from JSON, advances them a known number of frames or seconds, and checks
 * what four components did to their objects. Each test makes its own TestWorld, creates its
 * objects with fromJson, then steps and reads back transforms, fields, preferences or whether the
 * object still exists. The stepping has to come between creation and the checks, because the
 * effects under test appear as frames run.
 */
#include <gtest/gtest.h>

#include "core/CameraRotateCanvas.h"
#include "core/PropMovementScript.h"
#include "platform/core/camera.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

namespace game {
namespace {
using namespace ls;
using ls::test::TestWorld;

TEST(CameraRotateCanvas, FacesTheCameraDirection) {
    struct Case {
        const char* flags;
        Vec3 cameraEuler;
        Vec3 expectEuler;
    };
    const Case cases[] = {
        {R"("BillboardX": true, "BillboardY": true, "BillboardZ": true)", {20, 30, 0}, {20, 30, 0}},
        {R"("BillboardX": false, "BillboardY": true, "BillboardZ": false)",
         {20, 30, 0},
         {0, 30, 0}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.fromJson(
             R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})")
            ->transform()
            .setEulerAngles(c.cameraEuler);
        // The literal stops after a comma so that the case's flags can follow as further members
        // of the component object.
        GameObject* label = w.fromJson(std::string(R"({"name": "Label", "position": [1, 2, 3],
            "components": [{"type": "CameraRotateCanvas", )") +
                                       c.flags + "}]}");
        w.step(2);
        Vec3 e = label->transform().eulerAngles();
        // In the second case the Y flag alone is on, so the label takes the camera's 30 and keeps
        // its own 0 on X, not the camera's 20.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(e[i], c.expectEuler[i], 0.05) << c.flags << " axis " << i;
        Vec3 p = label->transform().position();
        EXPECT_NEAR(glm::distance(p, Vec3(1, 2, 3)), 0, 1e-4)
            << "offset 0 keeps the start position";
    }
}

TEST(PropMovementScript, SnapsBackWithinTheRaisedThreshold) {
    TestWorld w;
    GameObject* prop = w.fromJson(R"({"name": "Prop", "position": [0, 0, 0], "components": [
        {"type": "PropMovementScript", "TrahsHold": 0.05, "isMoving": true, "targetPosition": [0, 0, 3], "speed": 1}]})");
    w.step(1);
    EXPECT_FLOAT_EQ(prop->getComponent<PropMovementScript>()->TrahsHold, 0.15f);
    float last = 0;
    int snappedAt = -1;
    for (int f = 2; f < 240; ++f) {
        w.step(1);
        float z = prop->transform().position().z;
        // z climbs until the snap, so the first drop marks it; -1 means the prop never went back.
        if (z < last) {
            snappedAt = f;
            break;
        }
        last = z;
    }
    ASSERT_NE(snappedAt, -1);
    EXPECT_EQ(prop->transform().position().z, 0.0f);
    // The last z before the snap must lie between about 2.8332 and 2.8501: the 2.85 limit, less
    // one 1/60 step, with a small float margin.
    EXPECT_GT(last, 3 - 0.15f - 1.0f / 60 - 1e-4f);
    EXPECT_LT(last, 3 - 0.15f + 1e-4f) << "it snaps on the frame it comes within 0.15";
}

TEST(DestroyPlayerprefs, WipesOnlyWhenSet) {
    for (bool flag : {false, true}) {
        TestWorld w;
        Prefs::setInt("coin", 5);
        w.fromJson(
            std::string(
                R"({"name": "Wipe", "components": [{"type": "DestroyPlayerprefs", "destroyPlayerPrefs": )") +
            (flag ? "true" : "false") + "}]}");
        w.step(1);
        EXPECT_EQ(Prefs::hasKey("coin"), !flag);
    }
}

TEST(DestroyParticles, RemovesItsObjectAfterItsLifetime) {
    TestWorld w;
    // A Ref can be asked whether its object is gone, which a plain pointer could not tell.
    Ref<GameObject> fx(w.fromJson(
        R"({"name": "Fx", "components": [{"type": "DestroyParticles", "lifetime": 1.0}]})"));
    w.simulate(0.9f);
    EXPECT_TRUE(fx);
    w.simulate(0.2f);
    EXPECT_FALSE(fx);
}

} // namespace
} // namespace game

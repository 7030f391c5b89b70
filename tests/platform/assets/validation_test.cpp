#include <gtest/gtest.h>

#include "support/test_world.h"

namespace ls::test {
namespace {

// Each kind of bad content gives one message that names the file, the
// object path and the field.
TEST(SceneValidation, BadContentGivesOneClearMessage) {
    struct Case {
        const char* what;
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {"malformed JSON", R"({"name": "A", "components": [})", "<text>:1:"},
        {"unknown component", R"({"name": "A", "components": [{"type": "NoSuchThing"}]})",
         "<text>: /A: unknown component 'NoSuchThing'"},
        {"unknown field",
         R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Camera", "fov": 3}]}]})",
         "<text>: /A/B: Camera: unknown field 'fov'"},
        {"wrong type",
         R"({"name": "A", "components": [{"type": "Camera", "fieldOfView": "wide"}]})",
         "<text>: /A: Camera.fieldOfView: expected float, got string"},
        {"dangling path",
         R"({"name": "A", "components": [{"type": "SandboxDirector", "hidden": "/Nope/Gone"}]})",
         "<text>: /A: SandboxDirector.hidden: '/Nope/Gone' names no object"},
        {"unknown object key", R"({"name": "A", "colour": 3})", "<text>: /A: unknown key 'colour'"},
        {"bad layer", R"({"name": "A", "layer": 40})",
         "<text>: /A: layer: expected an integer 0 to 31"},
        {"unknown prefab", R"({"prefab": "nothing_here"})", "prefab 'nothing_here'"},
        {"bad override", R"({"prefab": "sandbox_probe", "override": {"Camera": {"depth": 1}}})",
         "override 'Camera' names no component in the prefab"},
        {"object override with a field of a component",
         R"({"prefab": "humanoid", "override": {"Hips/Torso": {"material": "red"}}})",
         "override 'Hips/Torso': an object takes only \"active\""},
    };
    TestWorld w;
    for (const Case& c : cases) {
        std::string err = w.loadError(c.json);
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": got \"" << err << "\"";
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.what << ": more than one line: " << err;
    }
}

TEST(SceneValidation, CrowdsExpandFromOnePrefab) {
    TestWorld w;
    GameObject* first = w.fromJson(R"({"objects": [{"prefab": "sandbox_probe", "name": "AI",
        "position": [0, 0, 10], "repeat": {"count": 6, "columns": 3, "spacing": [2, 0, 3]},
        "vary": [{"LifecycleProbe": {"label": "woman"}}, {"LifecycleProbe": {"label": "man"}}]}]})");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "AI (0)");
    GameObject* last = w.world().find("AI (5)");
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->transform().position().x, 4, 1e-5);
    EXPECT_NEAR(last->transform().position().z, 13, 1e-5);
    EXPECT_EQ(w.world().find("AI (6)"), nullptr);
}

// A scene hides a part of a prefab and adds objects of its own beneath
// another part, without copying the prefab.
TEST(SceneValidation, OverridesHideAndAddToAPrefabsObjects) {
    TestWorld w;
    GameObject* rig = w.fromJson(R"({"prefab": "humanoid", "name": "Rig", "override": {
        "Hips/Torso/Head/Hair": {"active": false},
        "Hips/Torso/ArmR": {"children": [{"name": "Sword", "position": [0, -0.6, 0]},
                                         {"prefab": "sandbox_probe", "name": "Charm"}]}}})");
    ASSERT_NE(rig, nullptr);
    Transform* hair = rig->transform().find("Hips/Torso/Head/Hair");
    ASSERT_NE(hair, nullptr);
    EXPECT_FALSE(hair->gameObject().activeSelf());
    Transform* sword = rig->transform().find("Hips/Torso/ArmR/Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_NEAR(sword->localPosition().y, -0.6f, 1e-6);
    EXPECT_NE(rig->transform().find("Hips/Torso/ArmR/Charm"), nullptr) << "prefabs too";
    EXPECT_NE(rig->transform().find("Hips/Torso/ArmR/Mesh"), nullptr) << "its own children stay";
}

} // namespace
} // namespace ls::test

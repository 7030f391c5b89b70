/*
 * Loads small scene texts through TestWorld and checks both outcomes: bad content comes back as a
 * one-line error, good content becomes live objects. The first two tests read loadError, where an
 * empty string means the load succeeded; the last two use fromJson and then look the objects up by
 * name or path. Scenes name components and prefabs as strings, so a test that uses the sandbox's
 * own must call registerSandbox before it loads.
 */
#include <gtest/gtest.h>

#include "sandbox/register_sandbox.h"
#include "support/test_world.h"

namespace ls::test {
namespace {

// Each kind of bad content gives one message that names the file, the
// object path and the field.
TEST(SceneValidation, BadContentGivesOneClearMessage) {
    sandbox::registerSandbox(); // the scenes below name its components
    struct Case {
        // Only labels the failure output; the loader never sees it.
        const char* what;
        const char* json;
        // Matched as a substring, so a case can pin a whole message or just the part that matters.
        const char* expect;
    };
    // The numeric cases sit just past a type's limit. 4294967297 is 2^32 + 1 and would become 1, a
    // legal count, if it were cut to 32 bits before the range check. 1e400 does not fit a double,
    // so it fails as JSON, while 1e300 fits a double but not a float and fails only at the field.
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
        // Values of the wrong type where the loader once trusted them.
        {"name not a string", R"({"name": 5})", "<text>: /GameObject: name: expected a string"},
        {"prefab not a string", R"({"prefab": 5})", "prefab: expected a prefab name"},
        {"crowd seed a string",
         R"({"prefab": "sandbox_probe", "repeat": {"count": 2, "seed": "x"}})",
         "repeat.seed: expected a whole number"},
        {"crowd columns a string",
         R"({"prefab": "sandbox_probe", "repeat": {"count": 2, "columns": "x"}})",
         "repeat.columns: expected a whole number"},
        {"crowd position of strings",
         R"({"prefab": "sandbox_probe", "position": ["a", "b", "c"], "repeat": {"count": 2}})",
         "position: expected [x, y, z]"},
        {"crowd too large", R"({"prefab": "sandbox_probe", "repeat": {"count": 200000}})",
         "repeat.count: expected a whole number 0 to 10000"},
        {"count past 32 bits", R"({"prefab": "sandbox_probe", "repeat": {"count": 4294967297}})",
         "repeat.count"},
        {"number past double range", R"({"name": "A", "position": [1e400, 0, 0]})",
         "<text>: malformed JSON"},
        {"integer field out of range",
         R"({"name": "A", "components": [{"type": "Camera", "depth": 4294967297}]})",
         "got a value out of range"},
        {"float field out of range",
         R"({"name": "A", "components": [{"type": "Camera", "fieldOfView": 1e300}]})",
         "got a value out of range"},
        {"object override with a field of a component",
         R"({"prefab": "humanoid", "override": {"Hips/Torso": {"material": "red"}}})",
         "override 'Hips/Torso': an object takes only \"active\""},
    };
    // All cases share this world, so a refused scene must leave it able to load the next one.
    TestWorld w;
    for (const Case& c : cases) {
        std::string err = w.loadError(c.json);
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": got \"" << err << "\"";
        // A message that quotes parser output or content could bring a line break with it.
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.what << ": more than one line: " << err;
    }
}

// Nesting: real trees load, runaway ones are refused with one line.
TEST(SceneValidation, NestingIsBoundedByKind) {
    // Wraps one leaf in the given number of objects: nested(2) is N, N, Leaf. Each wrapper opens
    // an object and an array, so the text nests 2 * levels + 1 deep while the tree is levels + 1
    // objects deep.
    auto nested = [](int levels) {
        std::string j;
        for (int i = 0; i < levels; ++i)
            j += R"({"name": "N", "children": [)";
        j += R"({"name": "Leaf"})";
        for (int i = 0; i < levels; ++i)
            j += "]}";
        return j;
    };
    TestWorld w;
    EXPECT_EQ(w.loadError(nested(18)), "") << "18 levels of plain children are fine";
    // The two sizes reach different limits. 80 wrappers nest the text 161 deep, under 512, but
    // make 81 nested objects, over 64. 100000 wrappers nest the text 200001 deep and meet the text
    // limit.
    for (auto [levels, expect] : {std::pair{80, "objects nested more than 64 deep: refused"},
                                  std::pair{100000, "nested more than 512 levels deep: refused"}}) {
        std::string deep = w.loadError(nested(levels));
        EXPECT_NE(deep.find(expect), std::string::npos) << levels << ": " << deep;
        EXPECT_EQ(deep.find('\n'), std::string::npos) << deep;
    }
}

TEST(SceneValidation, CrowdsExpandFromOnePrefab) {
    sandbox::registerSandbox(); // the scenes below name its components
    TestWorld w;
    // The copies fill rows of three and are numbered from 0; fromJson returns the first of them.
    GameObject* first = w.fromJson(R"({"objects": [{"prefab": "sandbox_probe", "name": "AI",
        "position": [0, 0, 10], "repeat": {"count": 6, "columns": 3, "spacing": [2, 0, 3]},
        "vary": [{"LifecycleProbe": {"label": "woman"}}, {"LifecycleProbe": {"label": "man"}}]}]})");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "AI (0)");
    GameObject* last = w.world().find("AI (5)");
    ASSERT_NE(last, nullptr);
    // Copy 5 stands in column 5 % 3 = 2 and row 5 / 3 = 1, so x = 0 + 2 * 2 = 4 and z = 10 + 1 * 3
    // = 13. The grid starts at the given position and is not centred on it.
    EXPECT_NEAR(last->transform().position().x, 4, 1e-5);
    EXPECT_NEAR(last->transform().position().z, 13, 1e-5);
    EXPECT_EQ(w.world().find("AI (6)"), nullptr);
}

// A scene hides a part of a prefab and adds objects of its own beneath
// another part, without copying the prefab.
TEST(SceneValidation, OverridesHideAndAddToAPrefabsObjects) {
    sandbox::registerSandbox(); // the scenes below name its components
    TestWorld w;
    // Override keys are paths below the prefab's root, so they leave out the root's name and still
    // match when the scene renames it to Rig.
    GameObject* rig = w.fromJson(R"({"prefab": "humanoid", "name": "Rig", "override": {
        "Hips/Torso/Head/Hair": {"active": false},
        "Hips/Torso/ArmR": {"children": [{"name": "Sword", "position": [0, -0.6, 0]},
                                         {"prefab": "sandbox_probe", "name": "Charm"}]}}})");
    ASSERT_NE(rig, nullptr);
    // This lookup reaches inactive objects, so the hidden part is still there to be found.
    Transform* hair = rig->transform().find("Hips/Torso/Head/Hair");
    ASSERT_NE(hair, nullptr);
    EXPECT_FALSE(hair->gameObject().activeSelf());
    Transform* sword = rig->transform().find("Hips/Torso/ArmR/Sword");
    ASSERT_NE(sword, nullptr);
    // The position written in the override is relative to ArmR, the new parent, hence the local
    // position.
    EXPECT_NEAR(sword->localPosition().y, -0.6f, 1e-6);
    EXPECT_NE(rig->transform().find("Hips/Torso/ArmR/Charm"), nullptr) << "prefabs too";
    EXPECT_NE(rig->transform().find("Hips/Torso/ArmR/Mesh"), nullptr) << "its own children stay";
}

} // namespace
} // namespace ls::test

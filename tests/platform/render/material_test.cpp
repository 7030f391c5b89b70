/*
 * Checks how materials are looked up by name, copied for a renderer and read from the asset
 * folder's table. Lookups give shared materials; a renderer draws those until its own copy is
 * asked for, and from then on the copy hides the shared one in that slot. Setting a slot or the
 * whole list drops the copies it replaces. The tests that need the table or scene objects keep a
 * test world alive while they use them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace ls {
namespace {

TEST(Materials, TableModesAndQueues) {
    test::TestWorld tw;
    struct Case {
        const char* name;
        RenderMode mode;
        int queue;
        float alpha;
    } cases[] = {
        {"glass", RenderMode::Fade, 3000, 0.45f},
        {"glass 1", RenderMode::Fade, 3000, 0.45f},
        {"skin", RenderMode::Opaque, 2000, 1.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialPtr m = Materials::find(c.name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->mode(), c.mode);
        EXPECT_EQ(m->renderQueue, c.queue);
        EXPECT_NEAR(m->color.a, c.alpha, 1e-3);
    }
    // A plain find gives null for an unknown name, unlike get, which falls back to a default.
    EXPECT_FALSE(Materials::find("no such material"));
}

TEST(Materials, RendererCopyIsNamedAfterItsMaterialAndStaysOwn) {
    test::TestWorld tw;
    GameObject* a = tw.fromJson(
        R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "glass"}]})");
    GameObject* b = tw.fromJson(
        R"({"name": "B", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "glass 1"}]})");
    auto* ra = a->getComponent<MeshRenderer>();
    auto* rb = b->getComponent<MeshRenderer>();
    // This first call to material() makes the copy. Later calls return it, so the suffix is added
    // once and references to it stay equal.
    EXPECT_EQ(ra->material().name, "glass (Instance)");
    EXPECT_EQ(rb->material().name, "glass 1 (Instance)");
    // The same copy every time, not a copy of a copy.
    EXPECT_EQ(&ra->material(), &ra->material());
    EXPECT_EQ(ra->material().name, "glass (Instance)");

    // The write goes to the renderer's copy, so drawing shows it while other users of the shared
    // glass keep their colour.
    ra->material().color = Color(0, 1, 0, 1);
    EXPECT_EQ(ra->drawnMaterial().color, Color(0, 1, 0, 1));
    EXPECT_NE(ra->sharedMaterial()->color, Color(0, 1, 0, 1))
        << "the shared material must not change";

    // A swap replaces the look; the next copy is of the new material.
    ra->setMaterial(Materials::find("skin"));
    // No suffix here: the swap dropped the old copy, and reading the drawn material does not make
    // a new one. The call on the next line does.
    EXPECT_EQ(ra->drawnMaterial().name, "skin");
    EXPECT_EQ(ra->material().name, "skin (Instance)");
}

// Several materials, one per sub-mesh: each slot has its own copy, and
// sub-meshes past the last material take the last one.
TEST(Materials, RendererSlotsHaveTheirOwnCopies) {
    test::TestWorld tw;
    GameObject* g = tw.fromJson(
        R"({"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "sphere",
            "materials": ["red", "green"]}]})");
    auto* r = g->getComponent<MeshRenderer>();
    ASSERT_EQ(r->materialCount(), 2u);
    struct Case {
        size_t subMesh;
        const char* drawn;
    } cases[] = {{0, "red"}, {1, "green"}, {2, "green"}, {7, "green"}};
    // An index past the end is held to the last slot, so sub-mesh 7 with two materials draws slot
    // 1. These checks come before materials(), which creates the copies and would change the
    // names.
    for (auto& c : cases)
        EXPECT_EQ(r->subMeshMaterial(c.subMesh).name, c.drawn) << c.subMesh;

    // The pointers lead to the renderer's own copies. Replacing a slot drops its copy, so they are
    // not used after the swaps below.
    std::vector<Material*> own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "red (Instance)");
    EXPECT_EQ(own[1]->name, "green (Instance)");
    EXPECT_EQ(own[1], &r->material(1)) << "the same copy every time";
    own[1]->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(r->subMeshMaterial(1).color.a, 0.25f);
    EXPECT_FLOAT_EQ(r->subMeshMaterial(0).color.a, 1.0f) << "the other slot keeps its look";
    EXPECT_FLOAT_EQ(Materials::find("green")->color.a, 1.0f) << "the shared one too";

    // A copy of the object draws the same materials, without the own copies.
    GameObject* copy = instantiate(*g);
    auto* rc = copy->getComponent<MeshRenderer>();
    ASSERT_EQ(rc->materialCount(), 2u);
    // The name without a suffix shows that the new object took the shared material and not the
    // faded copy.
    EXPECT_EQ(rc->subMeshMaterial(1).name, "green");

    // Swapping slot 0 keeps slot 1; replacing the list drops every copy.
    r->setMaterial(Materials::find("blue"));
    EXPECT_EQ(r->subMeshMaterial(0).name, "blue");
    // The alpha of 0.25 exists only in the copy for slot 1, so it proves that this copy outlived
    // the change to slot 0.
    EXPECT_FLOAT_EQ(r->subMeshMaterial(1).color.a, 0.25f);
    r->setMaterials({Materials::find("skin")});
    EXPECT_EQ(r->materialCount(), 1u);
    // With one material left, sub-mesh 1 falls back to slot 0.
    EXPECT_EQ(r->subMeshMaterial(1).name, "skin");

    // One unknown name in the list is enough for an error, even though the other one is valid.
    std::string e = tw.loadError(
        R"({"name": "Bad", "components": [{"type": "MeshRenderer", "materials": ["red", "nope"]}]})");
    EXPECT_NE(e.find("materials"), std::string::npos) << e;
    EXPECT_NE(e.find("unknown material 'nope'"), std::string::npos) << e;
}

TEST(Materials, FadeModeSwitchesTheQueue) {
    // Built directly and not looked up, so no world or table is needed. Changing the mode also
    // moves the queue, which callers need not set themselves.
    Material m("ball", Color(1, 1, 1, 1));
    EXPECT_FALSE(m.transparent());
    m.setMode(RenderMode::Fade);
    EXPECT_TRUE(m.transparent());
    EXPECT_EQ(m.renderQueue, Material::kTransparentQueue);
    m.setAlpha(0.25f);
    EXPECT_FLOAT_EQ(m.color.a, 0.25f);
}

TEST(Materials, UnknownNameInASceneIsAnErrorNamingTheField) {
    test::TestWorld tw;
    std::string e = tw.loadError(
        R"({"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "unobtainium"}]})");
    EXPECT_NE(e.find("unknown material 'unobtainium'"), std::string::npos) << e;
    EXPECT_NE(e.find("material"), std::string::npos);
}

TEST(Materials, BadEntriesOfTheTableAreSkippedWithOneLineEach) {
    auto dir = std::filesystem::temp_directory_path() / "ls_materials_test";
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the world reads it.
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": []})";
    std::ofstream(dir / "materials.json") << R"({"materials": [
        {"name": "ok", "color": "#ff0000"},
        {"name": "badcolour", "color": "#zz0000"},
        {"name": "badmode", "mode": "shiny"},
        {"color": "#ffffff"}
    ]})";
    // Set before the world exists, because errors about the table are expected. They still reach
    // the trace, where they are counted.
    Log::setQuiet(true);
    {
        // The inner scope ends this world before its asset folder is deleted.
        test::TestWorld tw([&](EngineOptions& o) { o.assetRoot = dir.string(); });
        ASSERT_TRUE(Materials::find("ok"));
        // The colour string has no alpha part, which gives an alpha of 1.
        EXPECT_EQ(Materials::find("ok")->color, Color(1, 0, 0, 1));
        EXPECT_FALSE(Materials::find("badcolour"));
        EXPECT_FALSE(Materials::find("badmode"));
        // Of the four entries one is good. The bad colour, the unknown mode and the missing name
        // make three errors; lines that do not mention the table are left out.
        int errors = 0;
        for (auto& r : tw.traced("log"))
            if (r["level"] == "error" &&
                r["msg"].get<std::string>().find("materials.json") != std::string::npos)
                ++errors;
        EXPECT_EQ(errors, 3);
        // An unknown name at run time falls back to the plain material.
        EXPECT_EQ(Materials::get("missing")->name, "Default");
    }
    Log::setQuiet(false);
    // The table is reached through static calls and outlives the world, so entries from this
    // temporary folder must not stay for later tests.
    Materials::reset();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace ls

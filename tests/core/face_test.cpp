#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace game {
namespace {
using namespace ls;
using ls::test::TestWorld;

// A shop character's mouth follows what its animator plays: the resting
// smile, a grin on a win, a frown on a fall or a loss, open on a kick.
TEST(Face, TheMouthFollowsTheMood) {
    TestWorld w;
    GameObject* c = w.fromJson(R"({"prefab": "character4", "name": "Contestant"})");
    ASSERT_TRUE(c);
    auto* animator = c->getComponent<Animator>();
    ASSERT_TRUE(animator);
    Transform* mouth = c->transform().find("Hips/Torso/Head/Mouth");
    ASSERT_TRUE(mouth);
    auto* r = mouth->gameObject().getComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    const struct {
        const char* state;
        const char* mesh;
    } cases[] = {{"run", "mouth smile"},  {"win", "mouth grin"},   {"die2", "mouth frown"},
                 {"kick1", "mouth open"}, {"happy", "mouth grin"}, {"idle1", "mouth smile"}};
    for (auto& k : cases) {
        animator->play(k.state);
        w.step(2);
        ASSERT_TRUE(r->mesh);
        EXPECT_EQ(r->mesh->name, k.mesh) << k.state;
    }
}

} // namespace
} // namespace game

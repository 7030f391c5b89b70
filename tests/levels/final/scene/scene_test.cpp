#include <gtest/gtest.h>

#include "levels/final/endplayerctr.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

namespace game {
namespace final_scene_test {
using namespace ls;

// The shipped scene: the number shows over the contestant, and the food
// waits on the table where it was scattered until it is eaten (a solid item
// sunk into the table would be pushed out and fly off).
TEST(FinalScene, FoodWaitsOnTheTableAndTheNumberShows) {
    test::TestWorld w;
    Prefs::setString("cNumber", "218");
    ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[7]));
    w.step(2);
    auto* pc = w.world().findObjectOfType<endplayerctr>();
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->num->text, "218");
    auto foods = w.world().findAllWithTag("food");
    ASSERT_GE(foods.size(), 20u);
    std::vector<Vec3> placed;
    for (auto* f : foods)
        placed.push_back(f->transform().position());
    w.simulate(3); // no press: the run has not started
    for (size_t k = 0; k < foods.size(); ++k)
        EXPECT_LT(glm::distance(foods[k]->transform().position(), placed[k]), 1e-3f)
            << foods[k]->name();
    EXPECT_EQ(pc->ownBar(), pc->powerbar.get()) << "food fills the bar the duel reads";
}

} // namespace final_scene_test
} // namespace game

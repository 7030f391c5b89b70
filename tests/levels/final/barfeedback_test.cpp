/*
 * Writes a new fill to a bar and checks how barfeedback answers: a sound, a particle burst and a
 * brief swell of the bar. The component is only given references and names in the scene, and the
 * test never calls it, so it has to notice the change of fill by itself. Every case runs in a
 * fresh world, which keeps sounds and bursts of one case out of the next.
 */
#include <gtest/gtest.h>

#include "levels/final/barfeedback.h"
#include "platform/render/particle_system.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::final_test {
namespace {
using namespace ls;

TEST(FinalBarFeedback, ARiseAndADropEachSoundBurstAndSwell) {
    struct Case {
        const char* name;
        float to; // the fill written (it starts at 0.5)
        const char* sound;
        const char* burst;
    };
    const Case cases[] = {
        {"food eaten", 0.55f, "win", "Rise"},
        {"a kick taken", 0.4f, "lose", "Drop"},
        {"no change", 0.5f, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        // With playOnAwake off, a system found playing later was started by the feedback and not
        // by the scene load.
        const test::SceneComponent burst("ParticleSystem", {{"playOnAwake", false}});
        test::SceneBuilder scene;
        scene.add(test::soundRegistry({"win", "lose"}));
        scene.add(test::SceneObject("Bar")
                      .with(test::SceneComponent("barfeedback", {{"fill", "./Fill"},
                                                                 {"riseSound", "win"},
                                                                 {"dropSound", "lose"},
                                                                 {"riseBurst", "./Rise"},
                                                                 {"dropBurst", "./Drop"}}))
                      .child(test::SceneObject("Fill")
                                 .with(test::SceneComponent("RectTransform"))
                                 .with(test::SceneComponent(
                                     "Image", {{"imageType", "filled"}, {"fillAmount", 0.5}})))
                      .child(test::SceneObject("Rise").with(burst))
                      .child(test::SceneObject("Drop").with(burst)));
        w.fromJson(scene.text());
        // These frames let the component see the starting fill of 0.5, against which the next
        // value is a rise or a drop.
        w.step(2);
        GameObject* bar = w.world().find("Bar");
        // Child 0 is Fill, the first child added to the bar.
        bar->transform().child(0)->gameObject().getComponent<Image>()->setFillAmount(c.to);
        w.step(6);
        std::vector<std::string> played;
        for (auto& r : w.traced("sound"))
            if (r["op"] == "play") played.push_back(r["name"]);
        // The whole list is compared, so a sound played twice fails as well, and a null sound
        // expects silence.
        EXPECT_EQ(played, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{})
            << c.name;
        for (const char* b : {"Rise", "Drop"}) {
            auto* ps = w.world().findPath(std::string("/Bar/") + b)->getComponent<ParticleSystem>();
            // Both systems are checked, so the wrong burst fails too. The null test comes first
            // because a std::string cannot be built from a null pointer.
            EXPECT_EQ(ps->isPlaying(), c.burst && std::string(c.burst) == b) << c.name << " " << b;
        }
        // Six frames after the change the swell must still be visible, and after thirty more the
        // scale must be exactly 1 again.
        EXPECT_EQ(bar->transform().localScale().x > 1.01f, c.sound != nullptr) << c.name;
        w.step(30);
        EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1) << c.name << ": back to its size";
    }
}

} // namespace
} // namespace game::final_test

/*
 * Calls the sound manager's six play methods in turn in a test world and checks, through the sound
 * trace and the voice count, that each starts its own clip as a one-shot while the earlier ones go
 * on.
 */
#include <gtest/gtest.h>

#include "core/SoundManagerGlass.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::sound_manager_glass_test {
namespace {
using namespace ls;

TEST(SoundManagerGlass, EachOperationPlaysItsOwnClipOverWhatSoundsAlready) {
    test::TestWorld w;
    w.fromJson(test::SceneObject("Sounds")
                   .with(test::oneShotSounds({"jump", "fall", "shatter", "win", "lose", "fire"}))
                   .text());
    // The scene holds no separate audio source, and ass must be set once this step has run.
    w.step(1);
    auto* smg = w.world().find("Sounds")->getComponent<SoundManagerGlass>();
    ASSERT_TRUE(smg->ass) << "takes an audio source of its own when there is none";
    struct Case {
        void (SoundManagerGlass::*play)();
        const char* clip;
    };
    const Case cases[] = {
        {&SoundManagerGlass::playAudioJump, "jump"},
        {&SoundManagerGlass::playAudioFall, "fall"},
        {&SoundManagerGlass::playAudioShatter, "shatter"},
        {&SoundManagerGlass::playAudioWin, "win"},
        {&SoundManagerGlass::playAudioLose, "lose"},
        {&SoundManagerGlass::playAudioFire, "fire"},
    };
    // The world is not stepped inside the loop, so voices add up: 1 after the jump, 6 after the
    // fire.
    int voices = 0;
    for (const Case& c : cases) {
        (smg->*c.play)();
        auto sounds = w.traced("sound");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back()["op"], "oneshot") << c.clip;
        EXPECT_EQ(sounds.back()["name"], c.clip);
        EXPECT_EQ(smg->ass->voiceCount(), ++voices) << "no sound cuts another off";
    }
}

} // namespace
} // namespace game::sound_manager_glass_test

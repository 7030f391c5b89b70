/*
 * Loads a sound registry from kRegistry, drives it through SoundManager::instance, and reads the
 * outcome from the audio source behind an entry: its playing state, pitch or time. The tests reach
 * entries by position, so reordering kRegistry breaks them.
 */
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "support/test_world.h"

namespace game {
namespace {
using namespace ls;
using ls::test::TestWorld;

const char* kRegistry = R"({"name": "Sounds", "components": [{"type": "SoundManager", "sounds": [
    {"name": "enem", "clip": "enem", "volume": 0.8},
    {"name": "click", "clip": "click", "pitch": 1.5},
    {"name": "click", "clip": "fire1", "pitch": 0.5},
    {"name": "collect_cube", "clip": "collect_cube"}]}]})";

TEST(SoundRegistry, FirstOfTwoEqualNamesWinsAndPitchStays) {
    TestWorld w;
    w.fromJson(kRegistry);
    SoundManager& sm = *SoundManager::instance;
    // Comparing addresses tells the two click entries apart, which comparing names could not.
    ASSERT_EQ(sm.find("click"), &sm.sounds[1]);
    sm.Play("click");
    EXPECT_TRUE(sm.sounds[1].audio->isPlaying());
    EXPECT_FALSE(sm.sounds[2].audio->isPlaying());
    sm.sPlay("enem", 1.2f);
    w.simulate(0.5f);
    // Play must leave the 1.2 set by sPlay alone.
    sm.Play("enem");
    EXPECT_FLOAT_EQ(sm.sounds[0].audio->pitch, 1.2f);
    sm.Play("nobody"); // ignored silently
    sm.stop("click");
    EXPECT_FALSE(sm.sounds[1].audio->isPlaying());
}

TEST(SoundRegistry, PlayRestartsTheVoice) {
    TestWorld w;
    w.fromJson(kRegistry);
    AudioSource& enem = *SoundManager::instance->sounds[0].audio;
    SoundManager::instance->Play("enem");
    w.simulate(1.0f);
    EXPECT_GT(enem.time(), 0.9f);
    // Without a restart the time would stay near 1 s here.
    SoundManager::instance->Play("enem");
    EXPECT_LT(enem.time(), 0.05f);
}

TEST(SoundRegistry, CollectStreakRaisesPitchThenStartsOver) {
    TestWorld w;
    w.fromJson(kRegistry);
    SoundManager& sm = *SoundManager::instance;
    AudioSource& src = *sm.sounds[3].audio;
    std::vector<float> pitches;
    // Each gap is the pause before a pick-up: the two 0.3 s gaps add 0.01 each to the starting
    // pitch of 1, and the 1.5 s gap breaks the streak.
    for (float gap : {0.0f, 0.3f, 0.3f, 1.5f}) {
        w.simulate(gap);
        sm.Play("collect_cube");
        pitches.push_back(src.pitch);
    }
    ASSERT_EQ(pitches.size(), 4u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_NEAR(pitches[1], 1.01f, 1e-5);
    EXPECT_NEAR(pitches[2], 1.02f, 1e-5);
    EXPECT_FLOAT_EQ(pitches[3], 1.0f);
}

TEST(SoundRegistry, ASecondRegistryRemovesItselfAndChangesNothing) {
    TestWorld w;
    w.fromJson(kRegistry);
    Ref<SoundManager> first = SoundManager::instance;
    // The odd pitch serves as a marker: it would be lost if the second registry rebuilt or
    // replaced the first one's sounds.
    first->sPlay("enem", 1.4f);
    Ref<GameObject> second(w.fromJson(kRegistry));
    // The duplicate is checked after a frame has run, not straight after creation.
    w.step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::instance.get(), first.get());
    EXPECT_FLOAT_EQ(first->sounds[0].audio->pitch, 1.4f);
    EXPECT_TRUE(first->gameObject().persistent());
}

} // namespace
} // namespace game

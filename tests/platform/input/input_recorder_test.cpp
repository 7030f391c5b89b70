// What the recorder writes, read back by the script, gives each frame the
// input state the recorded frame had: edges, held flags, position, keys,
// stick and typed text, even when a frame holds several changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/input/input_recorder.h"
#include "platform/input/script_source.h"
#include "support/test_world.h"

namespace ls::test {
namespace input_recorder_test {

// A copy of one frame's input state, kept so that the recorded and the replayed frame can be
// compared after the live state has moved on.
struct Seen {
    bool down, up, held;
    Vec2 at, stick;
    std::set<std::string> keysDown, keysUp, keysHeld;
    std::string typed;
    // The defaulted comparison goes member by member with exact float equality, so a position or
    // stick value rounded on its way through the file fails the test.
    bool operator==(const Seen&) const = default;
};

// The values fill Seen by position, so their order must follow its declaration; two swapped bools
// would still compile.
Seen seen(const InputState& in) {
    return {in.pointerDown, in.pointerUp, in.pointerHeld, in.pointerPosition, in.stick,
            in.keysDown,    in.keysUp,    in.keysHeld,    in.typedText};
}

TEST(InputRecorder, ReplayGivesEveryFrameItsRecordedState) {
    using Frame = std::function<void(InputState&)>;
    // The frames build on one another, because one input state runs through them all. A frame that
    // starts with a release relies on the press left held by an earlier one.
    const Frame frames[] = {
        [](InputState&) {},
        [](InputState& in) {
            in.press({10, 10});
        },
        [](InputState& in) {
            in.move({20.25f, 30.5f});
        },
        [](InputState& in) {
            in.release({21, 31});
        },
        [](InputState& in) {
            in.press({5, 5}), in.release({5, 5});
        }, // a tap in one frame
        [](InputState& in) {
            in.press({6, 6});
        },
        [](InputState& in) {
            // Held is true before and after this frame, so only the edges tell it from a frame
            // with no change.
            in.release({6, 6}), in.press({7, 7});
        }, // held to held
        [](InputState& in) {
            // This starts held and ends released, with a whole extra press in between.
            in.release({7, 7}), in.press({7, 7}), in.release({8, 8});
        },
        [](InputState& in) {
            // This starts released and ends held; the pointer then stays down until the last frame
            // lets it go.
            in.press({9, 9}), in.release({9, 9}), in.press({9, 9});
        },
        [](InputState& in) { in.keyPress("left shift"); },
        [](InputState& in) { in.keyRelease("left shift"), in.keyPress("left shift"); },
        [](InputState& in) { in.keyPress("a"), in.keyRelease("a"), in.keyRelease("left shift"); },
        [](InputState& in) {
            in.stick = {0.5f, -0.25f};
        },
        [](InputState& in) { in.typedText = " 7 8"; },
        [](InputState& in) {
            in.stick = {0, 0}, in.release({1, 1});
        },
    };
    TestWorld w;
    std::string path =
        (std::filesystem::temp_directory_path() / "ls_input_recorder_test.txt").string();
    std::vector<Seen> recorded;
    {
        // The recorder lives in this block and is closed at its end, so the file is finished
        // before the script loads it.
        InputRecorder rec;
        std::string error;
        // The store the run began with, values of every kind.
        std::vector<PrefsEntry> start(3);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int
        // before the minus sign is applied.
        start[0].key = "coin", start[0].i = -2147483647 - 1;
        // 0.1f has no exact decimal short form, so reading back the same float needs enough digits
        // in the file.
        start[1].key = "PositionX1", start[1].kind = PrefsEntry::Kind::Float, start[1].f = 0.1f;
        // Blanks inside the key and at both ends of the value would be lost if the line were
        // simply split into words.
        start[2].key = "c Number", start[2].kind = PrefsEntry::Kind::String, start[2].s = " 4 2 ";
        ASSERT_TRUE(rec.open(path, 5, "", start, error)) << error;
        for (const Frame& f : frames) {
            // The frame begins before its changes, so edges from the previous frame are not
            // recorded again.
            w.input().beginFrame();
            f(w.input());
            rec.run(FramePhase::Input);
            recorded.push_back(seen(w.input()));
        }
        rec.close(0);
    }
    ScriptSource script;
    std::string error;
    ASSERT_TRUE(script.load(path, error)) << error;
    EXPECT_EQ(script.seed(), 5u);
    ASSERT_EQ(script.prefs().size(), 3u);
    EXPECT_EQ(script.prefs()[0].i, -2147483647 - 1);
    EXPECT_EQ(script.prefs()[1].f, 0.1f);
    EXPECT_EQ(script.prefs()[2].key, "c Number");
    EXPECT_EQ(script.prefs()[2].s, " 4 2 ");
    // Replay starts from an empty state, so nothing left by the recording can make a frame match.
    w.input() = InputState{};
    for (size_t i = 0; i < recorded.size(); ++i) {
        w.input().beginFrame();
        script.run(FramePhase::Input);
        EXPECT_TRUE(seen(w.input()) == recorded[i]) << "frame " << i;
    }
    std::filesystem::remove(path);
}

} // namespace input_recorder_test
} // namespace ls::test

/*
 * Loads scenes from a temporary asset folder and checks when the swap becomes visible and what a
 * refused or failed load leaves behind. The fixture writes the scene files, builds a world over
 * them and loads build index 0, so a test begins with InFirst alive. A test then asks the shared
 * scene manager for a load, steps the world to let it happen, and reads the outcome from the
 * objects it can find, the active build index or the trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "recorder.h"
#include "support/test_world.h"

namespace ls::test {
namespace {
namespace fs = std::filesystem;

// A throwaway asset folder with three scenes in the build list; scene "big"
// has enough objects for its load to be spread over frames.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of one another's
        // folders.
        root_ = fs::temp_directory_path() /
                ("ls_scenes_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "scenes");
        // The position in this list is the build index: first is 0, second is 1 and big is 2.
        write("scenes/build.json", R"({"scenes": ["first.json", "second.json", "big.json"]})");
        write("scenes/first.json", R"({"name": "first", "objects": [{"name": "InFirst"}]})");
        write("scenes/second.json", R"({"name": "second", "objects": [{"name": "InSecond"}]})");
        std::string big = R"({"name": "big", "objects": [)";
        for (int i = 0; i < 40; ++i)
            big += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) + "\"}";
        write("scenes/big.json", big + "]}");
        hookLog().clear();
        // The files are written before this point because the load below reads them through this
        // asset root.
        w_ =
            std::make_unique<TestWorld>([this](EngineOptions& o) { o.assetRoot = root_.string(); });
        ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[0]));
    }
    void TearDown() override {
        // The world goes first, so nothing in it can still be using the folder when it is removed.
        w_.reset();
        fs::remove_all(root_);
    }
    void write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a load reads it.
        std::ofstream(root_ / rel) << text;
    }
    fs::path root_;
    std::unique_ptr<TestWorld> w_;
};

TEST_F(Scenes, AsyncLoadReportsProgressAndHoldsActivation) {
    auto op = sceneManager().loadSceneAsync(2);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    // The cap of 20 frames ends the loop if progress sticks below 0.9.
    for (int i = 0; i < 20 && op->progress() < 0.9f; ++i) {
        w_->step(1);
        seen.push_back(op->progress());
    }
    ASSERT_GE(seen.size(), 4u) << "a load spreads over several frames";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    w_->step(10);
    EXPECT_FALSE(op->isDone()) << "held back at 0.9 until allowed";
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(w_->world().find("InFirst"), nullptr);
    EXPECT_EQ(w_->world().find("B0"), nullptr) << "the loaded scene stays hidden";
    op->allowSceneActivation = true;
    w_->step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(w_->world().find("InFirst"), nullptr);
    // B39 is the last of the 40 objects written, so finding it shows the end of the list was
    // loaded too.
    EXPECT_NE(w_->world().find("B39"), nullptr);
    EXPECT_EQ(sceneManager().activeScene().buildIndex, 2);
}

TEST_F(Scenes, ImmediateLoadSwapsAtEndOfFrameAndPersistentObjectsSurvive) {
    GameObject* keep = w_->create("Keeper");
    w_->world().dontDestroyOnLoad(*keep);
    ASSERT_TRUE(sceneManager().loadScene("second"));
    EXPECT_NE(w_->world().find("InFirst"), nullptr) << "nothing changes before the frame ends";
    w_->step(1);
    EXPECT_EQ(w_->world().find("InFirst"), nullptr);
    EXPECT_NE(w_->world().find("InSecond"), nullptr);
    EXPECT_EQ(w_->world().find("Keeper"), keep);
    // Other scene records may come earlier in the trace, so the two for this load are counted from
    // the end.
    auto scenes = w_->traced("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2]["event"], "load");
    EXPECT_EQ(scenes.back()["event"], "active");
    EXPECT_EQ(scenes.back()["index"], 1);
}

TEST_F(Scenes, OutOfRangeIndexIsRefusedAndChangesNothing) {
    Log::setQuiet(true);
    // Three scenes make 0 to 2 valid, so 3 is the first index past the end.
    for (int index : {-1, 3, 99}) {
        EXPECT_FALSE(sceneManager().loadScene(index));
        EXPECT_EQ(sceneManager().loadSceneAsync(index), nullptr);
    }
    Log::setQuiet(false);
    w_->step(2);
    EXPECT_NE(w_->world().find("InFirst"), nullptr);
    EXPECT_EQ(sceneManager().activeScene().buildIndex, 0);
    int errors = 0;
    for (auto& r : w_->traced("log"))
        if (r["level"] == "error") ++errors;
    // Three bad indices, each passed to both calls, give 3 * 2 = 6 errors.
    EXPECT_EQ(errors, 6);
}

TEST_F(Scenes, MissingSceneFileKeepsTheCurrentScene) {
    Log::setQuiet(true);
    // The result is not checked here; the failure is looked for in the log once the frame has run.
    sceneManager().loadScene("nowhere");
    w_->step(1);
    Log::setQuiet(false);
    EXPECT_NE(w_->world().find("InFirst"), nullptr);
    bool named = false;
    for (auto& r : w_->traced("log"))
        if (r["level"] == "error" &&
            r["msg"].get<std::string>().find("nowhere.json") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
}

} // namespace
} // namespace ls::test

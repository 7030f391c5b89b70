// Mutation fuzzing of every kind of content file the game reads: the shipped
// files with values swapped for hostile ones (other types, numbers past any
// range, deep nesting, removed keys). Nothing may throw past a loader or
// crash; the sanitizer build runs this too. LS_FUZZ_ITERATIONS raises the
// count for a long run (see tools/fuzz_content.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/animation/animator_controller.h"
#include "platform/assets/scene_loader.h"
#include "platform/input/script_source.h"
#include "platform/services/settings.h"
#include "support/test_world.h"

namespace ls::test {
namespace content_fuzz_test {

using nlohmann::json;
namespace fs = std::filesystem;

// Text that isn't a number reads as 0, so an unset, unreadable, zero or negative value falls back
// to the test's own count.
int iterations(int ciDefault) {
    const char* env = std::getenv("LS_FUZZ_ITERATIONS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : ciDefault;
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json" && e.path().filename() != "build.json")
            out.push_back(e.path().string());
    // Directory order is not specified. Sorting makes a given seed and index pick the same file on
    // every machine.
    std::sort(out.begin(), out.end());
    return out;
}

json readJson(const std::string& path) {
    json j;
    std::string error;
    // EXPECT is used because ASSERT can't return from a function with a result; a file that fails
    // to read is reported and the test goes on.
    EXPECT_TRUE(readJsonFile(path, j, error)) << error;
    return j;
}

// Every value's place in a document, for picking one to spoil.
void places(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // A value is listed before its children, so the root's empty pointer comes first: {"a": [1]}
    // gives "", "/a" and "/a/0".
    out.push_back(at);
    if (j.is_object())
        for (auto& [k, v] : j.items())
            places(v, at / k, out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            places(j[i], at / i, out);
}

json hostileValue(std::mt19937& rng) {
    // 4294967297 is 2^32 + 1, which turns into a harmless-looking 1 if it is cut to 32 bits. The
    // string with a zero byte is given its length of 3, or it would end after the "a".
    static const json kValues[] = {json(nullptr),
                                   json(true),
                                   json(-1),
                                   json(4294967297LL),
                                   json(-9223372036854775807LL),
                                   json(1e300),
                                   json(-1e300),
                                   json(0.5),
                                   json(""),
                                   json("x"),
                                   json("../../etc/passwd"),
                                   json(std::string("a\0b", 3)),
                                   json::array(),
                                   json::array({"a", "b", "c"}),
                                   json::array({1, 2}),
                                   json::object(),
                                   json::object({{"type", 5}}),
                                   json::object({{"name", json::array()}}),
                                   json::array({json::object()})};
    return kValues[std::uniform_int_distribution<size_t>(0, std::size(kValues) - 1)(rng)];
}

// One to three spoilt places: replaced, removed, or the whole value wrapped.
json mutate(json doc, std::mt19937& rng) {
    int n = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < n; ++k) {
        // Listed afresh each round, because the round before may have removed or replaced values,
        // and looking up a place that is gone would throw here instead of in the loader.
        std::vector<json::json_pointer> all;
        places(doc, json::json_pointer(), all);
        const json::json_pointer& at =
            all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
        // Of the ten outcomes, 0 to 5 replace the value, 6 and 7 remove it, and 8 and 9 wrap it.
        int how = std::uniform_int_distribution<int>(0, 9)(rng);
        // The root has no parent to be removed from. It is replaced one time in ten and otherwise
        // left alone, so most documents keep enough shape to get deep into the loader.
        if (at.empty()) {
            if (how == 0) doc = hostileValue(rng);
            continue;
        }
        json& parent = doc.at(at.parent_pointer());
        if (how <= 5) {
            doc.at(at) = hostileValue(rng);
        } else if (how <= 7) {
            // The last part of the pointer is a key in an object but an index written as text in
            // an array, so "/objects/3" has to be converted before the fourth entry can be erased.
            if (parent.is_object())
                parent.erase(at.back());
            else if (parent.is_array())
                parent.erase(parent.begin() + static_cast<long>(std::stoul(at.back())));
        } else {
            // Copied first, since the assignment overwrites the value it is built from: 5 becomes
            // [5, 5].
            json inner = doc.at(at);
            doc.at(at) = json::array({inner, inner});
        }
    }
    return doc;
}

// The process id in the name keeps test runs going on at the same time out of each other's files.
std::string tempFile(const std::string& tag) {
    return (fs::temp_directory_path() / ("ls-fuzz-" + std::to_string(::getpid()) + "-" + tag))
        .string();
}

// Scenes, and prefabs as scene entries, through the scene check: expansion,
// building, references and requirements, with no hooks run.
TEST(ContentFuzz, ScenesAndPrefabsNeverThrowPastTheLoader) {
    TestWorld w;
    SceneLoader loader(assetRoot());
    std::vector<json> docs;
    for (auto& f : filesIn(assetRoot() + "/scenes"))
        docs.push_back(readJson(f));
    // A prefab is a single object, so it is wrapped as the one entry of a made-up scene to take
    // the same route as the scenes.
    for (auto& f : filesIn(assetRoot() + "/prefabs"))
        docs.push_back(json{{"name", "fuzz"}, {"objects", json::array({readJson(f)})}});
    ASSERT_FALSE(docs.empty());
    // A fixed seed repeats the same mutations each run, so the index in a failure message leads
    // back to the same document.
    std::mt19937 rng(12345);
    std::string path = tempFile("scene.json");
    int n = iterations(150);
    for (int i = 0; i < n; ++i) {
        json m = mutate(docs[static_cast<size_t>(i) % docs.size()], rng);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the loader opens it.
        std::ofstream(path) << m.dump();
        SceneInfo info{99, "fuzz", path};
        // Whatever check reports is ignored, since a spoilt scene may well be refused; throwing is
        // the one failure.
        EXPECT_NO_THROW(loader.check(info, w.world())) << "mutation " << i << ": " << m.dump();
    }
    fs::remove(path);
}

TEST(ContentFuzz, AnimationControllersNeverThrow) {
    std::vector<json> docs;
    for (auto& f : filesIn(assetRoot() + "/animations"))
        docs.push_back(readJson(f));
    ASSERT_FALSE(docs.empty());
    std::mt19937 rng(777);
    for (int i = 0, n = iterations(300); i < n; ++i) {
        json m = mutate(docs[static_cast<size_t>(i) % docs.size()], rng);
        EXPECT_NO_THROW(AnimatorController::parse(m, "fuzz")) << m.dump();
    }
}

TEST(ContentFuzz, SettingsFilesNeverThrow) {
    json base = {{"masterVolume", 0.8}, {"mute", false},      {"adsPolicy", "finish"},
                 {"isPlayStore", true}, {"debugKeys", false}, {"gameId", "123"}};
    std::mt19937 rng(99);
    std::string path = tempFile("settings.json");
    for (int i = 0, n = iterations(300); i < n; ++i) {
        json m = mutate(base, rng);
        std::ofstream(path) << m.dump();
        Settings s;
        EXPECT_NO_THROW(loadSettingsFile(path, s)) << m.dump();
    }
    // Beyond JSON's numbers, and a folder in the file's place.
    std::ofstream(path) << R"({"masterVolume": 1e400})";
    Settings s;
    // 1e400 is more than a double can hold, so the file must be refused as a whole, by a false
    // result and not an exception.
    EXPECT_FALSE(loadSettingsFile(path, s));
    fs::remove(path);
    // The file had to be removed first, because a folder can't be created under a name that a file
    // already has.
    fs::create_directories(path);
    EXPECT_FALSE(loadSettingsFile(path, s));
    fs::remove(path);
}

TEST(ContentFuzz, ScriptsNeverThrow) {
    // Real commands are mixed with bad arguments so that some lines get past the command name.
    // 2147483648 is one more than a 32-bit int holds, and the lone quote opens a string that may
    // never close.
    const std::string words[] = {
        "wait",       "until",  "active",    "click",      "tap",  "pointer",
        "down",       "move",   "up",        "joystick",   "key",  "text",
        "screenshot", "drawn",  "quit",      "nan",        "inf",  "-5",
        "1e400",      "0.5",    "/Canvas/A", "\"",         "#",    "99999999999999999999",
        "seed",       "frame",  "screen",    "typed",      "pref", "int",
        "float",      "string", "objects",   "2147483648", "\"\"", "255"};
    std::mt19937 rng(5);
    for (int i = 0, n = iterations(2000); i < n; ++i) {
        std::string text;
        int lines = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int l = 0; l < lines; ++l) {
            int count = std::uniform_int_distribution<int>(1, 5)(rng);
            for (int k = 0; k < count; ++k)
                text += words[std::uniform_int_distribution<size_t>(0, std::size(words) - 1)(rng)] +
                        " ";
            text += "\n";
        }
        // A new source for each text, so nothing left by one failed parse can affect the next.
        ScriptSource s;
        std::string error;
        EXPECT_NO_THROW(s.parse(text, error)) << text;
    }
}

} // namespace content_fuzz_test
} // namespace ls::test

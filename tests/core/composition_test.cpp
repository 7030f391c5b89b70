#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace game::composition_test {
namespace {

// Every "type" under a "components" list, anywhere in the document.
void componentTypes(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        auto it = j.find("components");
        if (it != j.end() && it->is_array())
            for (const nlohmann::json& c : *it)
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    out.insert(c["type"].get<std::string>());
        for (const auto& [key, value] : j.items())
            componentTypes(value, out);
    } else if (j.is_array()) {
        for (const nlohmann::json& v : j)
            componentTypes(v, out);
    }
}

// The program is composed as the game's main composes it: a component type a
// scene or prefab names but no list registers would load as an unknown type.
TEST(Composition, EveryComponentAnAssetNamesIsRegistered) {
    std::map<std::string, std::string> named; // type -> first file naming it
    for (const auto& e : std::filesystem::recursive_directory_iterator(ls::test::assetRoot())) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << e.path();
        std::set<std::string> types;
        componentTypes(doc, types);
        for (const std::string& t : types)
            named.emplace(t, e.path().string());
    }
    ASSERT_TRUE(named.count("Canvas") && named.count("UiManager")); // the walk found the scenes
    for (const auto& [type, file] : named)
        EXPECT_NE(ls::TypeRegistry::find(type), nullptr) << type << " (named in " << file << ")";
}

} // namespace
} // namespace game::composition_test

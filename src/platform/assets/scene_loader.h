// Scene and prefab files (JSON) turned into objects.
//
// A scene file: {"name": "...", "objects": [ENTRY, ...]}. An ENTRY:
//   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
//    "scale", "components": [{"type": "X", "enabled": true, FIELD: VALUE...}],
//    "children": [ENTRY...]}
// or a prefab use: {"prefab": "NAME", root keys to change, "override":
//   {"[Child/Path/]Component": {FIELD: VALUE}}, "children": [...]}
//   An override key that names a child object instead takes
//   {"active": BOOL, "children": [ENTRY...]}: hides or shows that object,
//   or adds objects under it.
// A crowd: a prefab use with "repeat": {"count", "columns", "spacing":
//   [x, y, z], "jitter": [x, y, z], "seed"} and "vary": [OVERRIDE, ...]
//   (copy i takes vary[i % size]), named "NAME (i)".
// References are paths: "/Root/Child", "./Child", "../Sibling", or
// "prefab:NAME" for a template copy of a prefab.
// Errors name the file, the object path and the field.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene_manager.h"

namespace ls {

class GameObject;
class World;

class SceneLoader final : public SceneSource {
public:
    explicit SceneLoader(std::string assetRoot);

    // assets/scenes/build.json: {"scenes": ["menu.json", ...]}.
    bool loadBuildList(std::vector<SceneInfo>& out, std::string& error) const;

    std::unique_ptr<PreparedScene> prepare(const SceneInfo& info, World& world, int sceneId,
                                           std::string& error) override;

    // Builds a scene dormant, resolves it, checks every component's needs,
    // then removes it. Returns one line per problem.
    std::vector<std::string> check(const SceneInfo& info, World& world);

    // Builds a tree from JSON text (tests), active in the current scene.
    // Null with `error` set on bad content.
    GameObject* buildFromText(const std::string& json, World& world, std::string& error,
                              const std::string& fileLabel = "<text>");

    const std::string& assetRoot() const { return root_; }
    // The prefab's expanded JSON (cached), or null with `error` set. A
    // prefab that fails is read once; its error is given the first time in
    // each scene prepared, and "" after.
    const nlohmann::json* prefab(const std::string& name, std::string& error);

private:
    const nlohmann::json* readPrefab(const std::string& name, std::string& error);
    std::string root_;
    // A deque: expanding a prefab may load another while references into
    // the cache are held.
    std::deque<std::pair<std::string, nlohmann::json>> prefabCache_;
    struct Failure {
        std::string error;
        bool said = false; // in the scene being prepared
    };
    std::map<std::string, Failure> prefabFailures_;
};

// Reads a JSON file; on a syntax error, `error` names the file, line and column.
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error);
// A string member of an object, or `def` when absent or not a string
// (callers that care report the wrong type themselves).
std::string jsonStringOr(const nlohmann::json& o, const char* key, const std::string& def);
// The same for text, with `label` standing for the file name.
bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out,
                   std::string& error);

} // namespace ls

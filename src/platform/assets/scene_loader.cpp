/*
 * Turns scene and prefab JSON into game objects in two stages. Expander first rewrites the entries
 * into plain nodes, with prefabs put in place, overrides applied and crowds multiplied, and
 * touches no world. Builder then makes a dormant object for each node, loads its components and
 * keeps references to other objects for resolveAll, which must run after the roots are built.
 * prepare, check and buildFromText drive these stages in that order; problems are gathered as
 * lines of text, so one pass can report many. The loader keeps the prefabs it has read, and the
 * failures, for later uses.
 */
#include "platform/assets/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "platform/core/file_identity.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace ls {
using nlohmann::json;

// ---- JSON files --------------------------------------------------------------

namespace {
// Deeper JSON than any content needs is refused while it is read: copying or
// walking a tree nested thousands deep would overflow the stack.
constexpr int kMaxJsonDepth = 512;

// Counted on the text before parsing: the parser's callback, which could
// count it, walks the whole parent array at each element's end (minutes for
// a prefab of a few megabytes).
bool nestedDeeperThan(const std::string& text, int limit) {
    // A text scan that follows only strings and brackets. With a limit of 2, [[1]] passes and
    // [[[1]]] stops at its third bracket.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string and a
            // bracket after it is not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            // Can fall below zero on text such as ]], which is left for the parser to refuse.
            --depth;
        }
    }
    return false;
}
} // namespace

bool parseJsonText(const std::string& text, const std::string& label, json& out,
                   std::string& error) {
    // Comes before the parse, so a tree too deep is not built at all and a recursive walk such as
    // markFile goes at most 512 levels down.
    if (nestedDeeperThan(text, kMaxJsonDepth)) {
        error =
            label + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep: refused";
        return false;
    }
    try {
        out = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        // Byte offset to line and column, for a message a designer can use.
        size_t at = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        int line = 1, col = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        // The library's text opens with its own error id and position; keeping what follows from
        // "syntax error" avoids a second position beside the one worked out above. A message
        // without those words is kept whole.
        size_t cut = what.find("syntax error");
        error = label + ":" + std::to_string(line) + ":" + std::to_string(col) +
                ": malformed JSON: " + (cut == std::string::npos ? what : what.substr(cut));
        return false;
    } catch (const json::exception& e) {
        // A number beyond double range, for one.
        error = label + ": malformed JSON: " + e.what();
        return false;
    }
}

// A value that is no object, a missing key and a member of another type all give def without an
// exception. Code that must tell a wrong type from a missing key has to test for it itself, as
// expandEntry does for name.
std::string jsonStringOr(const json& o, const char* key, const std::string& def) {
    if (o.is_object())
        if (auto it = o.find(key); it != o.end() && it->is_string()) return it->get<std::string>();
    return def;
}

bool readJsonFile(const std::string& path, json& out, std::string& error) {
    // Asked before the open, since opening a named pipe would wait for a writer.
    if (existsButNotRegular(path)) {
        error = path + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": file not found";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseJsonText(ss.str(), path, out, error);
}

namespace {

// "$file" is not written by designers: markFile puts it into prefab trees before they are
// expanded, and without it here those nodes would be reported for an unknown key.
const std::set<std::string> kEntryKeys = {
    "name",       "tag",      "layer",  "active",   "position", "rotation", "scale",
    "components", "children", "prefab", "override", "repeat",   "vary",     "$file"};
// On an entry that uses a prefab these replace the value on the prefab's root. Components and
// children are not among them because they are added to the prefab's own.
const std::set<std::string> kRootOverridable = {"name",     "tag",      "layer", "active",
                                                "position", "rotation", "scale"};

// Level design has no use for more; a file past these is refused, not
// expanded until memory runs out.
constexpr int kMaxCrowd = 10000;
constexpr size_t kMaxObjects = 100000;
// Top-level entries have depth 0; an entry at depth 64 is accepted and one at 65 refused.
constexpr int kMaxChildDepth = 64;
constexpr int kMaxPrefabDepth = 16;
// Level design places nothing this far out (metres, degrees, times); past
// it a crowd's sums and a transform's products leave float range.
constexpr double kMaxCoordinate = 1e6;

// [x, y, z] within ±kMaxCoordinate; "" or what is wrong with it.
std::string readVec3(const json& a, Vec3& out) {
    if (!a.is_array() || a.size() != 3 || !a[0].is_number() || !a[1].is_number() ||
        !a[2].is_number())
        return "expected [x, y, z]";
    for (int i = 0; i < 3; ++i) {
        double d = a[static_cast<size_t>(i)].get<double>();
        // Written as a negated <= so that a NaN, which fails such a comparison, would be refused
        // too. On a refusal out may already hold the first numbers, so a caller must not use it.
        if (!(std::abs(d) <= kMaxCoordinate))
            return "expected [x, y, z], each from -1000000 to 1000000, got " + a.dump();
        out[i] = static_cast<float>(d);
    }
    return {};
}

std::string stringOr(const json& o, const char* key, const std::string& def) {
    return jsonStringOr(o, key, def);
}

// An integer member in [lo, hi]; false when present with another type or
// out of range.
bool intIn(const json& o, const char* key, long long lo, long long hi, long long& out) {
    // A missing key is success and leaves out alone, so the caller's starting value is the
    // default.
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number_integer()) return false;
    // Compared as a double before it is converted: 18446744073709551615 would become -1 as a long
    // long, but as a double it is plainly above hi.
    double d = it->get<double>();
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return false;
    out = it->get<long long>();
    return true;
}

// Also given whole error messages, which works because they open with the path: with root assets,
// "assets/prefabs/Tree.json: file not found" loses "assets/".
std::string relativeLabel(const std::string& root, const std::string& path) {
    if (path.rfind(root + "/", 0) == 0) return path.substr(root.size() + 1);
    return path;
}

// Marks every node of a prefab's tree with the file it came from, so errors
// in its content name that file.
void markFile(json& node, const std::string& file) {
    if (!node.is_object()) return; // reported when the entry is expanded
    if (!node.contains("$file")) node["$file"] = file;
    if (node.contains("children") && node["children"].is_array())
        for (auto& c : node["children"])
            markFile(c, file);
}

// Finds the component entry "Child/Path/Type" inside an expanded tree.
json* findOverrideTarget(json& node, const std::string& key) {
    // The last part of the key is a component type, the parts before it are child names:
    // "Door/Handle/Light" goes to the child Door, its child Handle, then the component of type
    // Light. The first match wins at each step, so of two siblings with one name only the first
    // can be reached.
    size_t slash = key.find('/');
    if (slash == std::string::npos) {
        if (!node.contains("components")) return nullptr;
        for (auto& c : node["components"])
            if (stringOr(c, "type", "") == key) return &c;
        return nullptr;
    }
    std::string child = key.substr(0, slash);
    if (!node.contains("children")) return nullptr;
    for (auto& c : node["children"])
        if (stringOr(c, "name", "") == child) return findOverrideTarget(c, key.substr(slash + 1));
    return nullptr;
}

// Finds the object "Child/Path" inside an expanded tree.
json* findOverrideObject(json& node, const std::string& key) {
    size_t slash = key.find('/');
    std::string child = key.substr(0, slash);
    if (!node.contains("children") || !node["children"].is_array()) return nullptr;
    for (auto& c : node["children"])
        if (c.is_object() && c.value("name", "") == child)
            return slash == std::string::npos ? &c : findOverrideObject(c, key.substr(slash + 1));
    return nullptr;
}

} // namespace

// ---- the loader ----------------------------------------------------------------

SceneLoader::SceneLoader(std::string assetRoot) : root_(std::move(assetRoot)) {}

bool SceneLoader::loadBuildList(std::vector<SceneInfo>& out, std::string& error) const {
    std::string path = root_ + "/scenes/build.json";
    json j;
    if (!readJsonFile(path, j, error)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        error = path + ": expected {\"scenes\": [file, ...]}";
        return false;
    }
    // Cleared only once the file's outline has proved right. A bad entry further on still ends the
    // load, with the scenes before it left in out.
    out.clear();
    int index = 0;
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) {
            error = path + ": scenes[" + std::to_string(index) + "]: expected a file name";
            return false;
        }
        std::string file = s.get<std::string>();
        // "Town.json" gives the name Town and the path scenes/Town.json under the root; a file
        // listed without the ending is used as written. The index is the place in the list, from
        // 0.
        std::string name = file.ends_with(".json") ? file.substr(0, file.size() - 5) : file;
        out.push_back({index++, name, root_ + "/scenes/" + file});
    }
    return true;
}

namespace {

class Expander {
public:
    // The loader supplies the prefabs and the error list belongs to the caller, so both must
    // outlive the Expander. Its object count, prefab path and over-bound flag carry on from one
    // expand call to the next, which makes the limits hold for a scene as a whole.
    Expander(SceneLoader& loader, std::vector<std::string>& errors)
        : loader_(loader), errors_(errors) {}

    // One entry to one or more expanded nodes (a crowd gives many).
    std::vector<json> expand(const json& entry, const std::string& file,
                             const std::string& parentPath, int depth = 0) {
        // Each level has its own catch, so a bad child drops only itself and its siblings are
        // still expanded and checked.
        try {
            return expandEntry(entry, file, parentPath, depth);
        } catch (const json::exception& e) {
            // A value of a type no check above foresaw: one line, not an abort.
            err(file, parentPath, std::string("malformed entry: ") + e.what());
            return {};
        }
    }

    // Set once a bound is passed, so a runaway file gives one line.
    bool overBound() const { return overBound_; }

private:
    std::vector<json> expandEntry(const json& entry, const std::string& file,
                                  const std::string& parentPath, int depth) {
        std::vector<json> out;
        if (overBound_) return out;
        if (!entry.is_object()) {
            err(file, parentPath, "expected an object entry");
            return out;
        }
        std::string name = stringOr(entry, "name", stringOr(entry, "prefab", "GameObject"));
        std::string here = parentPath + "/" + name;
        if (entry.contains("name") && !entry["name"].is_string()) {
            err(file, here, "name: expected a string");
            return out;
        }
        // Reported without stopping, so several misspelt keys show in one pass.
        for (auto& [k, v] : entry.items())
            if (!kEntryKeys.count(k)) err(file, here, "unknown key '" + k + "'");
        if (depth > kMaxChildDepth) {
            bound(file, here,
                  "objects nested more than " + std::to_string(kMaxChildDepth) + " deep");
            return out;
        }
        const size_t before = objects_;
        if (++objects_ > kMaxObjects) {
            bound(file, here, "more than " + std::to_string(kMaxObjects) + " objects");
            return out;
        }
        json node;
        if (entry.contains("prefab")) {
            if (!entry["prefab"].is_string()) {
                err(file, here, "prefab: expected a prefab name");
                return out;
            }
            std::string prefabName = entry["prefab"].get<std::string>();
            // A prefab already being expanded on this path contains itself.
            if (std::find(prefabPath_.begin(), prefabPath_.end(), prefabName) !=
                prefabPath_.end()) {
                // For a prefab A that holds B that holds A, the path is A, B when A comes up
                // again. Only names on the current path count, so two uses of B side by side are
                // fine.
                bound(file, here, "prefab '" + prefabName + "' contains itself");
                return out;
            }
            if (prefabPath_.size() >= static_cast<size_t>(kMaxPrefabDepth)) {
                bound(file, here,
                      "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
                return out;
            }
            std::string perr;
            const json* base = loader_.prefab(prefabName, perr);
            if (!base) {
                // An empty message means this prefab's failure has been said already during this
                // load; the entry is dropped without a second line.
                if (!perr.empty()) err(file, here, perr);
                return out;
            }
            std::string pfile = "prefabs/" + prefabName + ".json";
            // Pushed for the expansion of the base alone. expand catches the json exceptions
            // itself, so the pop is reached; children given by the entry are expanded later and
            // may use the same prefab.
            prefabPath_.push_back(prefabName);
            // Same parent path and depth, because the prefab's root takes this entry's place and
            // is not a child of it.
            std::vector<json> b = expand(*base, pfile, parentPath, depth);
            prefabPath_.pop_back();
            if (b.size() != 1) return out;
            node = std::move(b[0]);
            for (auto& k : kRootOverridable)
                if (entry.contains(k)) node[k] = entry[k];
            // From here the root is reported under the file that uses the prefab, since its values
            // may now come from there; its children keep the prefab's file.
            node["$file"] = file;
            // Overrides go first, so a key reaches what the prefab holds and not the components
            // and children this entry adds next.
            if (entry.contains("override") && !applyOverrides(node, entry["override"], file, here))
                return out;
            if (entry.contains("components")) {
                if (!entry["components"].is_array()) {
                    err(file, here, "components: expected a list");
                    return out;
                }
                // Added, not merged: a type the prefab already has becomes a second component.
                // Changing the first takes an override.
                if (!node.contains("components")) node["components"] = json::array();
                for (auto& c : entry["components"])
                    node["components"].push_back(c);
            }
            if (entry.contains("children")) {
                if (!entry["children"].is_array())
                    err(file, here, "children: expected a list");
                else {
                    if (!node.contains("children")) node["children"] = json::array();
                    for (auto& c : entry["children"])
                        for (auto& e : expand(c, file, here, depth + 1))
                            node["children"].push_back(std::move(e));
                }
            }
        } else {
            if (entry.contains("override") || entry.contains("repeat") || entry.contains("vary"))
                err(file, here, "override, repeat and vary go with a prefab");
            // Children are expanded one by one below: copying them here would
            // copy the whole tree at every level (and recurse as deep as it).
            node = json::object();
            for (auto& [k, v] : entry.items())
                if (k != "children") node[k] = v;
            if (!node.contains("$file")) node["$file"] = file;
            if (entry.contains("children")) {
                if (!entry["children"].is_array()) {
                    err(file, here, "children: expected a list");
                    node.erase("children");
                } else {
                    json kids = json::array();
                    for (auto& c : entry["children"])
                        for (auto& e : expand(c, file, here, depth + 1))
                            kids.push_back(std::move(e));
                    node["children"] = std::move(kids);
                }
            }
        }
        // A prefab use without a name keeps the prefab's own root name.
        if (entry.contains("name") || !entry.contains("prefab"))
            node["name"] = name;
        else if (!node.contains("name"))
            node["name"] = name;
        // A crowd needs the finished node as its pattern, so the copies are made last.
        if (!entry.contains("repeat")) {
            out.push_back(std::move(node));
            return out;
        }
        // Everything counted since this entry began is one copy of it.
        return repeatCrowd(node, entry, file, here, objects_ - before);
    }

    // Only the first bound passed is said. The flag makes expandEntry return at once for whatever
    // is left.
    void bound(const std::string& file, const std::string& here, const std::string& what) {
        if (overBound_) return;
        overBound_ = true;
        err(file, here, what + ": refused");
    }

    bool applyOverrides(json& node, const json& ov, const std::string& file,
                        const std::string& here) {
        if (!ov.is_object()) {
            err(file, here, "override: expected {\"[Child/]Component\": {field: value}}");
            return false;
        }
        for (auto& [key, fields] : ov.items()) {
            if (!fields.is_object()) {
                err(file, here, "override '" + key + "': expected an object of fields");
                return false;
            }
            // A component is looked for first, so a key that fits both a component type on the
            // root and a child's name means the component.
            json* target = findOverrideTarget(node, key);
            if (!target) {
                if (json* obj = findOverrideObject(node, key)) {
                    if (!overrideObject(*obj, key, fields, file, here)) return false;
                    continue;
                }
                err(file, here, "override '" + key + "' names no component in the prefab");
                return false;
            }
            // Each field is replaced whole or added, not merged: changing one item of a list takes
            // the full list. A misspelt field passes here and is reported by Builder::addComponent
            // as unknown.
            for (auto& [f, v] : fields.items())
                (*target)[f] = v;
        }
        return true;
    }

    // An object of the prefab, named by its path: it can be shown or hidden
    // and given children of the scene's own.
    bool overrideObject(json& obj, const std::string& key, const json& fields,
                        const std::string& file, const std::string& here) {
        for (auto& [f, v] : fields.items()) {
            if (f == "active" && v.is_boolean()) {
                obj["active"] = v;
            } else if (f == "children" && v.is_array()) {
                if (!obj.contains("children")) obj["children"] = json::array();
                // Depth starts again from 1 and the message path takes in the override's key.
                // Under vary this runs for each copy, so the children are expanded and counted
                // each time.
                for (auto& c : v)
                    for (auto& e : expand(c, file, here + "/" + key, 1))
                        obj["children"].push_back(e);
            } else {
                err(file, here,
                    "override '" + key +
                        "': an object takes only \"active\" (true or false) "
                        "and \"children\" (a list), not '" +
                        f + "'");
                return false;
            }
        }
        return true;
    }

    // `size` is the objects of one copy, its children and their crowds
    // included: the bound counts what the copies will build.
    std::vector<json> repeatCrowd(const json& node, const json& entry, const std::string& file,
                                  const std::string& here, size_t size) {
        std::vector<json> out;
        const json& r = entry["repeat"];
        auto vec3 = [&](const char* key, Vec3 def) -> Vec3 {
            if (!r.contains(key)) return def;
            Vec3 v;
            std::string why = readVec3(r[key], v);
            if (!why.empty()) {
                err(file, here, std::string("repeat.") + key + ": " + why);
                return def;
            }
            return v;
        };
        long long count = -1, columns = 0, seedValue = 1;
        // A count of 0 is valid and gives no object at all.
        if (!r.is_object() || !r.contains("count") || !intIn(r, "count", 0, kMaxCrowd, count) ||
            count < 0) {
            err(file, here,
                "repeat.count: expected a whole number 0 to " + std::to_string(kMaxCrowd));
            return out;
        }
        if (!intIn(r, "columns", 1, kMaxCrowd, columns)) {
            err(file, here, "repeat.columns: expected a whole number 1 or more");
            return out;
        }
        // Zero stands for not given: the copies then form one row. The result is at least 1, since
        // the loop divides by it.
        if (columns < 1) columns = count > 0 ? count : 1;
        if (!intIn(r, "seed", 0, 4294967295LL, seedValue)) {
            err(file, here, "repeat.seed: expected a whole number 0 to 4294967295");
            return out;
        }
        Vec3 spacing = vec3("spacing", {1, 0, 1});
        Vec3 jitter = vec3("jitter", {0, 0, 0});
        auto seed = static_cast<unsigned>(seedValue);
        const json* vary = entry.contains("vary") ? &entry["vary"] : nullptr;
        if (vary && (!vary->is_array() || vary->empty())) {
            err(file, here, "vary: expected a non-empty list of overrides");
            vary = nullptr;
        }
        Vec3 base{0};
        if (node.contains("position")) {
            std::string why = readVec3(node["position"], base);
            if (!why.empty()) {
                err(file, here, "position: " + why);
                return out;
            }
        }
        // One copy is counted already. Checked before any copy is made.
        const size_t others = objects_ - size;
        // With 100 other objects and a size of 20, a count of 4995 makes 99900 and just fits; 4996
        // is refused. The min keeps the unsigned subtraction from wrapping when others is already
        // past the limit.
        if (static_cast<size_t>(count) * size > kMaxObjects - std::min(others, kMaxObjects)) {
            bound(file, here,
                  "more than " + std::to_string(kMaxObjects) + " objects (" +
                      std::to_string(count) + " copies of " + std::to_string(size) + ")");
            return out;
        }
        objects_ = others + static_cast<size_t>(count) * size;
        std::string name = stringOr(node, "name", "GameObject");
        // A fixed seed gives the same crowd at each load. Three numbers are drawn for each copy
        // even with zero jitter, so changing the jitter on one axis leaves the other two as they
        // were.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (long long i = 0; i < count; ++i) {
            json copy = node;
            // Columns run along x and rows along z, climbing by spacing.y a row. With 2 columns
            // and spacing [3, 0, 4], copy 3 is column 1, row 1, at +3 on x and +4 on z; copy 4
            // starts row 2 at +8 on z.
            int col = i % columns, row = i / columns;
            Vec3 p = base + Vec3(col * spacing.x, row * spacing.y, row * spacing.z);
            // One draw a statement, z first: a call's arguments are evaluated
            // in the compiler's own order (GCC's right to left, the browser
            // build's left to right), and the copies must stand where they
            // always stood.
            float jz = u(rng), jy = u(rng), jx = u(rng);
            p += Vec3(jx * jitter.x, jy * jitter.y, jz * jitter.z);
            // Builder::fill reads this back through readVec3, so a copy that lands past the
            // coordinate limit is reported there.
            copy["position"] = {p.x, p.y, p.z};
            copy["name"] = name + " (" + std::to_string(i) + ")";
            // The variants go round: with three, copies 0, 3 and 6 take the first. One that fails
            // drops the whole crowd instead of repeating its error for each copy.
            if (vary &&
                !applyOverrides(copy, (*vary)[static_cast<size_t>(i) % vary->size()], file, here))
                return {};
            out.push_back(std::move(copy));
        }
        return out;
    }

    void err(const std::string& file, const std::string& path, const std::string& msg) {
        errors_.push_back(file + ": " + (path.empty() ? "/" : path) + ": " + msg);
    }

    SceneLoader& loader_;
    std::vector<std::string>& errors_;
    std::vector<std::string> prefabPath_; // prefabs being expanded, outermost first
    size_t objects_ = 0;
    bool overBound_ = false;
};

// Builds expanded nodes as dormant objects and resolves their references.
class Builder final : public PathResolver {
public:
    Builder(SceneLoader& loader, World& world, int sceneId, std::vector<std::string>& errors)
        : loader_(loader), world_(world), sceneId_(sceneId), errors_(errors) {}

    // Problems that leave the scene playable (see FieldLoad::note).
    std::vector<std::string> notes;

    // The object is made before its node is read, and a value that throws leaves it half filled
    // but still returned, with an error line recorded. Children go through build too, so each has
    // its own catch.
    GameObject* build(const json& node, Transform* parent) {
        std::string file = stringOr(node, "$file", "?");
        std::string name = stringOr(node, "name", "GameObject");
        GameObject* go = world_.createDormant(name, parent, sceneId_);
        std::string path = go->path();
        try {
            fill(*go, node, file, path);
        } catch (const json::exception& e) {
            err(file, path, std::string("malformed value: ") + e.what());
        }
        return go;
    }

    void fill(GameObject& object, const json& node, const std::string& file,
              const std::string& path) {
        GameObject* go = &object;
        if (node.contains("tag")) {
            if (node["tag"].is_string())
                go->setTag(node["tag"].get<std::string>());
            else
                err(file, path, "tag: expected a string");
        }
        if (node.contains("layer")) {
            const json& l = node["layer"];
            if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() <= 31)
                go->setLayer(l.get<int>());
            else
                err(file, path, "layer: expected an integer 0 to 31");
        }
        // True only for a key that is present and valid, so an absent or bad one leaves the
        // Transform as it was. A single number for scale serves all three axes: 2 means [2, 2, 2].
        auto vec = [&](const char* key, Vec3& out) {
            if (!node.contains(key)) return false;
            const json& a = node[key];
            std::string why;
            if (a.is_number() && std::string(key) == "scale")
                why = readVec3(json::array({a, a, a}), out);
            else
                why = readVec3(a, out);
            if (!why.empty()) err(file, path, std::string(key) + ": " + why);
            return why.empty();
        };
        Vec3 v;
        if (vec("position", v)) go->transform().setLocalPosition(v);
        if (vec("rotation", v)) go->transform().setLocalEulerAngles(v);
        if (vec("scale", v)) go->transform().setLocalScale(v);
        if (node.contains("active")) {
            if (node["active"].is_boolean())
                go->setActive(node["active"].get<bool>());
            else
                err(file, path, "active: expected true or false");
        }
        if (node.contains("components")) {
            if (!node["components"].is_array())
                err(file, path, "components: expected a list");
            else
                for (auto& c : node["components"])
                    addComponent(*go, c, file, path);
        }
        if (node.contains("children") && node["children"].is_array())
            for (auto& c : node["children"])
                build(c, &go->transform());
    }

    void addComponent(GameObject& go, const json& c, const std::string& file,
                      const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            err(file, path, "a component needs a \"type\"");
            return;
        }
        std::string type = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::find(type);
        if (!info) {
            err(file, path, "unknown component '" + type + "'");
            return;
        }
        if (type == "Transform") {
            err(file, path, "Transform: position, rotation and scale go on the object itself");
            return;
        }
        // Attached before its fields load, since the load context carries the object. A bad field
        // is reported and the rest still load.
        Component* comp = go.attachQuiet(info->create());
        FieldLoad ctx{go, deferred_, {}};
        for (auto& [key, value] : c.items()) {
            if (key == "type") continue;
            // Handled apart, as enabled is set on the Component itself and not looked up among the
            // type's fields.
            if (key == "enabled") {
                if (value.is_boolean())
                    comp->setEnabled(value.get<bool>());
                else
                    err(file, path, type + ".enabled: expected true or false");
                continue;
            }
            const FieldInfo* f = info->field(key);
            if (!f) {
                err(file, path, type + ": unknown field '" + key + "'");
                continue;
            }
            // One field may add several deferred references. If the list grows from 4 to 6, two
            // labels are pushed, which keeps where_ as long as deferred_ so that one index fits
            // both.
            size_t before = deferred_.size();
            std::string e = f->load(*comp, value, ctx);
            if (!e.empty()) err(file, path, type + "." + key + ": " + e);
            if (!ctx.note.empty())
                notes.push_back(file + ": " + path + ": " + type + "." + key + ": " + ctx.note);
            // The context is shared by the fields of the component; a note left in it would be
            // repeated for the next field.
            ctx.note.clear();
            for (size_t i = before; i < deferred_.size(); ++i)
                where_.push_back(file + ": " + path + ": " + type + "." + key + ": ");
        }
    }

    // Resolves every reference gathered so far.
    void resolveAll() {
        // The size is read anew each turn: resolving a "prefab:" path can build a template, whose
        // own references join the end of the list.
        for (size_t i = 0; i < deferred_.size(); ++i) {
            std::string e = deferred_[i](*this);
            if (!e.empty()) errors_.push_back(where_[i] + e);
        }
        deferred_.clear();
        where_.clear();
    }

    // Takes three kinds of path. "prefab:Tree" gives the shared template of that prefab; a path
    // starting with a dot is followed from the owner; any other starts at a root, with or without
    // a leading slash.
    GameObject* resolve(const std::string& path, GameObject& owner, std::string& error) override {
        if (path.rfind("prefab:", 0) == 0) return templateFor(path.substr(7), error);
        if (path.empty()) {
            error = "empty path";
            return nullptr;
        }
        Transform* t = nullptr;
        if (path[0] == '.') {
            t = owner.transform().find(path);
        } else {
            std::string_view p = path;
            if (p[0] == '/') p.remove_prefix(1);
            size_t slash = p.find('/');
            std::string_view first = p.substr(0, slash);
            // The roots built here are tried before the world, so a name here wins over the same
            // name elsewhere. Of several roots with one name the first that holds the rest of the
            // path is taken: for "/Town/Well" a Town without a Well is passed over.
            for (GameObject* r : roots)
                if (r->name() == first) {
                    t = slash == std::string_view::npos ? &r->transform()
                                                        : r->transform().find(p.substr(slash + 1));
                    if (t) break;
                }
            if (!t)
                if (GameObject* g = world_.findPath(path)) t = &g->transform();
        }
        if (!t) {
            error = "'" + path + "' names no object";
            return nullptr;
        }
        return &t->gameObject();
    }

    // A dormant copy of a prefab, shared by every reference to it in the scene.
    GameObject* templateFor(const std::string& name, std::string& error) {
        for (auto& [n, g] : templates_)
            if (n == name && Ref<GameObject>(g)) return g;
        const json* base = loader_.prefab(name, error);
        if (!base) return nullptr;
        // A new Expander, so a template has its own object count and does not use up the scene's.
        Expander ex(loader_, errors_);
        auto nodes = ex.expand(*base, "prefabs/" + name + ".json", "");
        if (nodes.size() != 1) {
            error = "prefab '" + name + "' cannot be built";
            return nullptr;
        }
        // build only defers the references inside the prefab. One that names this same prefab is
        // therefore resolved after the template is on the list, and finds it instead of building
        // another without end.
        GameObject* g = build(nodes[0], nullptr);
        templates_.emplace_back(name, g);
        return g;
    }

    // Filled by the caller with what build returns; resolve searches it, so the roots need to be
    // here before resolveAll.
    std::vector<GameObject*> roots;
    const std::vector<std::pair<std::string, GameObject*>>& templates() const { return templates_; }

private:
    void err(const std::string& file, const std::string& path, const std::string& msg) {
        errors_.push_back(file + ": " + path + ": " + msg);
    }

    SceneLoader& loader_;
    World& world_;
    int sceneId_;
    std::vector<std::string>& errors_;
    std::vector<std::function<std::string(PathResolver&)>> deferred_;
    std::vector<std::string> where_;
    std::vector<std::pair<std::string, GameObject*>> templates_;
};

void collectRequirementErrors(GameObject& go, std::vector<std::string>& out,
                              const std::string& file) {
    // Walks the object and everything below it. Callers resolve the references first, so a
    // requirement sees the fields in their final state.
    for (auto& c : go.components())
        for (auto& req : c->typeInfo()->requirements) {
            std::string e = req(*c);
            if (!e.empty())
                out.push_back(file + ": " + go.path() + ": " + c->typeName() + ": " + e);
        }
    for (Transform* ch : go.transform().children())
        collectRequirementErrors(ch->gameObject(), out, file);
}

class JsonPreparedScene final : public PreparedScene {
public:
    // The builder keeps a reference to errors_, which is declared before it and so exists first.
    // The scene must stay where it was made, because a copy's builder would still write to the
    // first one's list.
    JsonPreparedScene(SceneLoader& loader, World& world, int sceneId, std::string label)
        : builder_(loader, world, sceneId, errors_), label_(std::move(label)) {}

    std::vector<json> nodes;
    std::vector<std::string> errors_;

    int pieceCount() const override { return static_cast<int>(nodes.size()); }
    // One piece is a root with everything below it. Pieces can be spread over several calls
    // because no reference is resolved until finish.
    bool buildPiece(int i) override {
        builder_.roots.push_back(builder_.build(nodes[static_cast<size_t>(i)], nullptr));
        return true; // errors are gathered and reported by finish
    }
    bool finish() override {
        // Needs every piece built: a reference may point to an object of a later one.
        builder_.resolveAll();
        if (!errors_.empty()) {
            error_.clear();
            for (auto& e : errors_)
                error_ += (error_.empty() ? "" : "\n") + e;
            return false;
        }
        // Missing scene content a component needs: reported, not fatal at run
        // time (--check-scenes makes it fatal).
        std::vector<std::string> needs;
        for (GameObject* r : builder_.roots)
            collectRequirementErrors(*r, needs, label_);
        needs.insert(needs.end(), builder_.notes.begin(), builder_.notes.end());
        for (auto& e : needs)
            Log::error(e);
        return true;
    }
    // Includes the templates, so that check can destroy them with the rest.
    std::vector<GameObject*> roots() const override {
        std::vector<GameObject*> all = builder_.roots;
        for (auto& [n, g] : builder_.templates())
            all.push_back(g);
        return all;
    }
    // Roots to wake; templates stay dormant.
    const std::vector<GameObject*>& sceneRoots() const { return builder_.roots; }
    Builder& builder() { return builder_; }

private:
    Builder builder_;
    std::string label_;
};

// Templates must stay dormant when the scene wakes: SceneManager wakes every
// root it is given, so hand it only the scene's own roots plus templates kept
// dormant by a marker.
class ActivationSafeScene final : public PreparedScene {
public:
    explicit ActivationSafeScene(std::unique_ptr<JsonPreparedScene> s) : s_(std::move(s)) {}
    int pieceCount() const override { return s_->pieceCount(); }
    bool buildPiece(int i) override { return s_->buildPiece(i); }
    bool finish() override {
        bool ok = s_->finish();
        // The wrapper has its own error text, so the inner scene's has to be copied over.
        error_ = s_->error();
        return ok;
    }
    std::vector<GameObject*> roots() const override { return s_->sceneRoots(); }
    JsonPreparedScene& inner() { return *s_; }

private:
    std::unique_ptr<JsonPreparedScene> s_;
};

} // namespace

const json* SceneLoader::prefab(const std::string& name, std::string& error) {
    for (auto& [n, j] : prefabCache_)
        if (n == name) return &j;
    // A file that failed fails again: a large one used many times was read,
    // and its error said, once per use.
    if (auto f = prefabFailures_.find(name); f != prefabFailures_.end()) {
        // The first to ask in a load gets the message, later ones an empty text, which expandEntry
        // takes as already said.
        error = f->second.said ? "" : f->second.error;
        f->second.said = true;
        return nullptr;
    }
    const json* loaded = readPrefab(name, error);
    // Stored as said, because the caller is being handed the message now.
    if (!loaded) prefabFailures_[name] = {error, true};
    return loaded;
}

const json* SceneLoader::readPrefab(const std::string& name, std::string& error) {
    // Keeps the path under the prefabs folder. A subfolder such as "Trees/Oak" is accepted, while
    // two dots together are refused anywhere in the name.
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
        error = "bad prefab name '" + name + "'";
        return nullptr;
    }
    std::string path = root_ + "/prefabs/" + name + ".json";
    json j;
    if (!readJsonFile(path, j, error)) {
        error = "prefab '" + name + "': " + relativeLabel(root_, error);
        return nullptr;
    }
    if (!j.is_object()) {
        error = "prefabs/" + name + ".json: expected one object entry";
        return nullptr;
    }
    markFile(j, "prefabs/" + name + ".json");
    // expandEntry holds the pointer to one prefab while the prefabs inside it are read and added
    // here, so the cache has to be a container that does not move its elements as it grows.
    prefabCache_.emplace_back(name, std::move(j));
    return &prefabCache_.back().second;
}

std::unique_ptr<PreparedScene> SceneLoader::prepare(const SceneInfo& info, World& world,
                                                    int sceneId, std::string& error) {
    // Lets each load say a known failure once more, without reading the file again.
    for (auto& [name, f] : prefabFailures_)
        f.said = false;
    std::string label = relativeLabel(root_, info.path);
    json doc;
    if (!readJsonFile(info.path, doc, error)) {
        error = relativeLabel(root_, error);
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = label + ": expected {\"name\": ..., \"objects\": [...]}";
        return nullptr;
    }
    for (auto& [k, v] : doc.items())
        if (k != "name" && k != "objects") {
            error = label + ": unknown key '" + k + "'";
            return nullptr;
        }
    auto scene = std::make_unique<JsonPreparedScene>(*this, world, sceneId, label);
    Expander ex(*this, scene->errors_);
    for (auto& e : doc["objects"])
        for (auto& n : ex.expand(e, label, ""))
            scene->nodes.push_back(std::move(n));
    // Nothing has been built in the world yet, so a refusal here needs no clean-up.
    if (!scene->errors_.empty()) {
        error.clear();
        for (auto& e : scene->errors_)
            error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    return std::make_unique<ActivationSafeScene>(std::move(scene));
}

std::vector<std::string> SceneLoader::check(const SceneInfo& info, World& world) {
    std::vector<std::string> out;
    std::string err;
    int id = world.newSceneId();
    auto prepared = prepare(info, world, id, err);
    if (!prepared) {
        // prepare joins its errors with line breaks; they are split again so that each line is an
        // entry of its own.
        std::istringstream lines(err);
        for (std::string l; std::getline(lines, l);)
            out.push_back(l);
        return out;
    }
    auto& scene = static_cast<ActivationSafeScene&>(*prepared).inner();
    for (int i = 0; i < scene.pieceCount(); ++i)
        scene.buildPiece(i);
    // Called in place of finish, which would log the unmet requirements instead of returning them.
    scene.builder().resolveAll();
    for (auto& e : scene.errors_)
        out.push_back(e);
    // Looked at only in a scene without errors, where a gap is not just the result of an earlier
    // problem.
    if (out.empty())
        for (GameObject* r : scene.sceneRoots())
            collectRequirementErrors(*r, out, relativeLabel(root_, info.path));
    for (auto& e : scene.builder().notes)
        out.push_back(e);
    // The inner scene lists its templates as roots too, so they go as well; nothing was woken.
    for (GameObject* r : scene.roots())
        world.destroyImmediate(r);
    return out;
}

GameObject* SceneLoader::buildFromText(const std::string& text, World& world, std::string& error,
                                       const std::string& fileLabel) {
    json doc;
    if (!parseJsonText(text, fileLabel, doc, error)) return nullptr;
    for (auto& [name, f] : prefabFailures_)
        f.said = false;
    std::vector<std::string> errors;
    Builder b(*this, world, world.currentSceneId(), errors);
    Expander ex(*this, errors);
    std::vector<json> nodes;
    // One entry is moved, not copied: a deep tree would copy recursively.
    json list = json::array();
    // Accepts a whole scene document or one bare entry. Unlike prepare, it does not refuse other
    // top-level keys beside objects.
    if (doc.is_object() && doc.contains("objects"))
        list = std::move(doc["objects"]);
    else
        list.push_back(std::move(doc));
    for (auto& e : list)
        for (auto& n : ex.expand(e, fileLabel, ""))
            nodes.push_back(std::move(n));
    // Nothing is built after a failed expansion; resolveAll then has no references and the errors
    // go out through the shared exit below.
    if (errors.empty())
        for (auto& n : nodes)
            b.roots.push_back(b.build(n, nullptr));
    b.resolveAll();
    if (!errors.empty()) {
        error.clear();
        for (auto& e : errors)
            error += (error.empty() ? "" : "\n") + e;
        // References can fail after objects were made, so roots and templates are both removed.
        for (GameObject* r : b.roots)
            world.destroyImmediate(r);
        for (auto& [n, g] : b.templates())
            world.destroyImmediate(g);
        return nullptr;
    }
    for (auto& n : b.notes)
        Log::error(n);
    world.activateDormant(b.roots);
    // The first of possibly several live roots. An empty list, or a crowd of 0, gives null with
    // error left as it came in.
    return b.roots.empty() ? nullptr : b.roots.front();
}

} // namespace ls

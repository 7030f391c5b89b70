/*
 * Looks up shared materials by name in a table that is read from the asset folder on first use.
 * find(), names() and loadError() first go through ensureLoaded(), which reads the file again only
 * when the asset root has changed or reset() was called. All state sits in one static Library.
 * Renderers and scene fields get shared pointers into it, or the single grey fallback when a name
 * is not found.
 */
#include "platform/render/material.h"

#include <map>
#include <set>

#include "platform/assets/scene_loader.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"

namespace ls {

Material::Material(std::string n, Color c, RenderMode m) : name(std::move(n)), color(c) {
    setMode(m);
}

void Material::setMode(RenderMode m) {
    mode_ = m;
    // Replaces a renderQueue set by hand, so a custom queue has to be assigned after the mode.
    renderQueue = m == RenderMode::Fade ? kTransparentQueue : kOpaqueQueue;
}

namespace Materials {
namespace {

struct Library {
    std::string root; // asset folder the table was read from
    std::map<std::string, MaterialPtr> byName;
    // Names get() has already logged as unknown, so each is logged once per table.
    std::set<std::string> reported;
    bool read = false; // tried for `root`, whatever came of it
    std::string error; // why the file gave no table ("" when it did)
};

Library& library() {
    static Library lib;
    return lib;
}

std::string assetRoot() {
    return hasContext() ? context().assetRoot : std::string("assets");
}

// One entry of the table; false with `error` naming the field.
bool readEntry(const Json& e, Material& m, std::string& error) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
        error = "expected {\"name\": ..., \"color\": ...}";
        return false;
    }
    // Taken before the other fields so that their errors can quote it, as in "skin: mode: expected
    // ...".
    m.name = e["name"].get<std::string>();
    // Fields left out of the entry keep the defaults of Material.
    for (auto& [key, value] : e.items()) {
        std::string err;
        if (key == "name") continue;
        if (key == "color")
            err = parseColor(m.color, value);
        else if (key == "emission")
            err = parseColor(m.emission, value);
        else if (key == "mode") {
            // A value that is not a string equals neither word and ends in the error below.
            if (value == "opaque")
                m.setMode(RenderMode::Opaque);
            else if (value == "fade")
                m.setMode(RenderMode::Fade);
            else
                err = "expected \"opaque\" or \"fade\"";
        } else if (key == "smoothness") {
            if (value.is_number())
                m.smoothness = glm::clamp(value.get<float>(), 0.0f, 1.0f);
            else
                err = "expected a number 0…1";
        } else
            err = "unknown field";
        if (!err.empty()) {
            error = m.name + ": " + key + ": " + err;
            return false;
        }
    }
    return true;
}

void ensureLoaded() {
    Library& lib = library();
    std::string root = assetRoot();
    // Read once per folder: a missing or broken file is one line, not one
    // per material asked for.
    if (lib.root == root && lib.read) return;
    lib.root = root;
    // Set before the file is opened, so the early returns below also count as a finished read.
    lib.read = true;
    lib.error.clear();
    lib.byName.clear();
    lib.reported.clear();
    std::string path = root + "/materials.json", error;
    Json j;
    if (!readJsonFile(path, j, error)) {
        lib.error = "materials: " + error + "; every material draws as plain grey";
        Log::error(lib.error);
        return;
    }
    if (!j.is_object() || !j.contains("materials") || !j["materials"].is_array()) {
        lib.error = "materials: " + path +
                    ": expected {\"materials\": [...]}; every material draws as plain grey";
        Log::error(lib.error);
        return;
    }
    for (auto& e : j["materials"]) {
        auto m = std::make_shared<Material>();
        // A bad entry is logged and dropped while the rest of the table still loads.
        if (!readEntry(e, *m, error)) {
            Log::error("materials: " + path + ": " + error);
            continue;
        }
        // When two entries share a name, the later one replaces the earlier.
        lib.byName[m->name] = m;
    }
}

} // namespace

MaterialPtr find(const std::string& name) {
    ensureLoaded();
    auto it = library().byName.find(name);
    return it == library().byName.end() ? nullptr : it->second;
}

const std::string& loadError() {
    ensureLoaded();
    return library().error;
}

MaterialPtr get(const std::string& name) {
    if (auto m = find(name)) return m;
    // Stays silent when the table failed to load, since that was logged already and every name
    // would be unknown. The insert succeeds only the first time a name is seen.
    if (library().error.empty() && library().reported.insert(name).second)
        Log::error("materials: unknown material '" + name + "' (not in materials.json)");
    return fallback();
}

MaterialPtr fallback() {
    // One instance serves all callers, so a change made through this pointer shows wherever the
    // fallback is used.
    static MaterialPtr m = std::make_shared<Material>("Default", Color(0.8f, 0.8f, 0.8f, 1));
    return m;
}

std::vector<std::string> names() {
    ensureLoaded();
    std::vector<std::string> out;
    for (auto& [n, m] : library().byName)
        out.push_back(n);
    return out;
}

void reset() {
    // Materials already handed out live on through their shared pointers; the next lookup reads
    // the file afresh.
    library() = Library{};
}

} // namespace Materials

std::string FieldTraits<MaterialPtr>::load(MaterialPtr& v, const Json& j, FieldLoad&) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return std::string("expected a material name, got ") + j.type_name();
    std::string n = j.get<std::string>();
    // Uses find() rather than get(), so an unknown name is reported through the returned text and
    // not logged here as well.
    v = Materials::find(n);
    if (!v) {
        v = Materials::fallback();
        // Without a table every name is unknown; the table's line says why.
        if (!Materials::loadError().empty()) return {};
        return "unknown material '" + n + "' (not in materials.json)";
    }
    return {};
}

Json FieldTraits<MaterialPtr>::save(const MaterialPtr& v) {
    if (!v) return nullptr;
    return v->name;
}

} // namespace ls

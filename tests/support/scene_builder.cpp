/*
 * Builds scene JSON for tests from chained calls, then writes it as text. Components, objects and
 * children are copied into their parent's JSON as they are added, so each must be complete by
 * then; text() hands the finished tree to sceneText, whose recursive write prints floats in their
 * shortest form. The functions at the end assemble ready-made sound, HUD and loading pieces.
 */
#include "support/scene_builder.h"

#include <charconv>

#include "support/test_world.h"

namespace ls::test {

// The fields are copied after type, so a type among them replaces the argument.
SceneComponent::SceneComponent(const std::string& type, const SceneJson& fields) {
    json_["type"] = type;
    for (auto& [k, v] : fields.items())
        json_[k] = v;
}

SceneComponent& SceneComponent::set(const std::string& field, SceneJson value) {
    json_[field] = std::move(value);
    return *this;
}

SceneObject::SceneObject(const std::string& name) {
    json_["name"] = name;
}

SceneObject& SceneObject::prefab(const std::string& prefab) {
    return set("prefab", prefab);
}
SceneObject& SceneObject::tag(const std::string& tag) {
    return set("tag", tag);
}
SceneObject& SceneObject::layer(int layer) {
    return set("layer", layer);
}
SceneObject& SceneObject::active(bool active) {
    return set("active", active);
}
SceneObject& SceneObject::position(Vec3 p) {
    return set("position", {p.x, p.y, p.z});
}
SceneObject& SceneObject::rotation(Vec3 degrees) {
    return set("rotation", {degrees.x, degrees.y, degrees.z});
}
SceneObject& SceneObject::scale(Vec3 s) {
    return set("scale", {s.x, s.y, s.z});
}

SceneObject& SceneObject::set(const std::string& field, SceneJson value) {
    json_[field] = std::move(value);
    return *this;
}

SceneObject& SceneObject::with(const SceneComponent& c) {
    // The first push_back turns the missing entry into an array, so an object given no components
    // has no such key.
    json_["components"].push_back(c.json());
    return *this;
}

SceneObject& SceneObject::child(const SceneObject& o) {
    json_["children"].push_back(o.json());
    return *this;
}

std::string SceneObject::text() const {
    return sceneText(json_);
}

SceneBuilder& SceneBuilder::add(const SceneObject& o) {
    objects_.push_back(o.json());
    return *this;
}

std::string SceneBuilder::text() const {
    return sceneText(json());
}

namespace {

// The shortest text that reads back as `v`; as a float's when it is one.
std::string number(double v) {
    char buf[32];
    auto f = static_cast<float>(v);
    // A float widened to double would print extra digits: 0.1f is 0.10000000149011612 as a double.
    // When the cast to float loses nothing, the float is printed instead, giving 0.1.
    auto end = static_cast<double>(f) == v ? std::to_chars(buf, buf + sizeof buf, f).ptr
                                           : std::to_chars(buf, buf + sizeof buf, v).ptr;
    // For example, 3 becomes 3.0, while 1e+20 is left alone because of its e.
    std::string s(buf, end);
    // Stays a float when read back, as the value was.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

// Walks the tree itself because dump() on the whole would print floats as doubles; keys and other
// values still go through dump() for quoting and escaping.
void write(const SceneJson& j, std::string& out) {
    if (j.is_object()) {
        out += '{';
        const char* sep = "";
        for (auto& [k, v] : j.items()) {
            out += sep + SceneJson(k).dump() + ": ";
            write(v, out);
            sep = ", ";
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        const char* sep = "";
        for (auto& v : j) {
            out += sep;
            write(v, out);
            sep = ", ";
        }
        out += ']';
    } else if (j.is_number_float()) {
        out += number(j.get<double>());
    } else {
        out += j.dump();
    }
}

} // namespace

std::string sceneText(const SceneJson& j) {
    std::string out;
    write(j, out);
    return out;
}

SceneObject soundRegistry(const std::vector<std::string>& names) {
    // Starting from an explicit array makes an empty list of names come out as [] and not null.
    SceneJson sounds = SceneJson::array();
    for (const auto& n : names)
        sounds.push_back({{"name", n}, {"clip", soundFile(n)}});
    return SceneObject("Sounds").with(SceneComponent("SoundManager", {{"sounds", sounds}}));
}

// Here each name is a field of the component itself, where soundRegistry makes a list of name and
// clip pairs.
SceneComponent oneShotSounds(const std::vector<std::string>& names) {
    SceneComponent c("SoundManagerGlass");
    for (const auto& n : names)
        c.set(n, soundFile(n));
    return c;
}

// The /Canvas paths must match the objects hudCanvas makes; /GameManager lies outside the canvas
// and has to be added to the scene separately.
SceneComponent hudManager(float countdown) {
    return SceneComponent("UiManager", {{"t", countdown},
                                        {"startpanel", "/Canvas/StartPanel"},
                                        {"gameplaypanel", "/Canvas/Gameplay"},
                                        {"losepanel", "/Canvas/LosePanel"},
                                        {"winpanel", "/Canvas/WinPanel"},
                                        {"wineffet", "/Canvas/WinEffect"},
                                        {"_gamemanager", "/GameManager"}});
}

SceneObject hudCanvas(const SceneComponent& manager) {
    SceneObject canvas = SceneObject("Canvas").with(SceneComponent("Canvas")).with(manager);
    // StartPanel is the one panel that begins active.
    canvas.child(SceneObject("StartPanel"));
    for (const char* panel : {"Gameplay", "LosePanel", "WinPanel", "WinEffect"})
        canvas.child(SceneObject(panel).active(false));
    return canvas;
}

// The root object stays active; its Image and its Spinner are what start switched off.
SceneObject loadingOverlay() {
    return SceneObject("loading")
        .with(SceneComponent("RectTransform"))
        .with(SceneComponent("Image", {{"enabled", false}}))
        .child(SceneObject("Spinner").active(false));
}

} // namespace ls::test

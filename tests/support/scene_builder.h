// SceneBuilder: a fixture's scene built as values, not as text: objects with
// their fields, components and children, each kept in the order written, so
// its text reads like a scene file and a test can still damage it there.
//
//   SceneBuilder scene;
//   scene.add(SceneObject("Finish").tag("win").position({0, 0, 40})
//                 .with(SceneComponent("BoxCollider", {{"size", {20, 2, 1}}})));
//   w.fromJson(scene.text());
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace ls::test {

// Keys stay in the order they are set.
using SceneJson = nlohmann::ordered_json;

class SceneComponent {
public:
    // `fields`: an object of the component's fields, e.g. {{"speed", 5}}.
    explicit SceneComponent(const std::string& type, const SceneJson& fields = SceneJson::object());
    SceneComponent& set(const std::string& field, SceneJson value);
    const SceneJson& json() const { return json_; }

private:
    SceneJson json_;
};

class SceneObject {
public:
    explicit SceneObject(const std::string& name);
    // An instance of the prefab of that name.
    SceneObject& prefab(const std::string& prefab);
    SceneObject& tag(const std::string& tag);
    SceneObject& layer(int layer);
    SceneObject& active(bool active);
    SceneObject& position(Vec3 p);
    // Euler angles, degrees.
    SceneObject& rotation(Vec3 degrees);
    SceneObject& scale(Vec3 s);
    // Any other field of the object entry ("override", ...).
    SceneObject& set(const std::string& field, SceneJson value);
    SceneObject& with(const SceneComponent& c);
    SceneObject& child(const SceneObject& o);
    const SceneJson& json() const { return json_; }
    // The object alone, as one scene entry.
    std::string text() const;

private:
    SceneJson json_;
};

class SceneBuilder {
public:
    SceneBuilder& add(const SceneObject& o);
    SceneJson json() const { return {{"objects", objects_}}; }
    std::string text() const;

private:
    SceneJson objects_ = SceneJson::array();
};

// One line, `"key": value` as a scene file writes it; a number that came
// from a float is written at float precision, what the engine reads it in.
std::string sceneText(const SceneJson& j);

// The sound registry "Sounds" with a SoundManager holding `names`, their
// clips in the build by path, so scenes checked from a scratch asset
// folder still find them.
SceneObject soundRegistry(const std::vector<std::string>& names);
// A SoundManagerGlass whose field of each name holds that sound's clip.
SceneComponent oneShotSounds(const std::vector<std::string>& names);
// The HUD's UiManager, `countdown` its `t`, with the panels hudCanvas gives.
SceneComponent hudManager(float countdown);
// The HUD "Canvas" with `manager` and its panels: StartPanel, then Gameplay,
// LosePanel, WinPanel and WinEffect hidden.
SceneObject hudCanvas(const SceneComponent& manager);
// The overlay "loading" with its spinner, which a scene that loads another
// one shows meanwhile.
SceneObject loadingOverlay();

} // namespace ls::test

// Material: the look of a renderer (colour, opaque or fade, emission).
// Shared materials come from assets/materials.json by name; a renderer that
// changes its look works on its own copy, named "<name> (Instance)".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace ls {

// Opaque writes depth; Fade is alpha-blended (source alpha, one minus source
// alpha), no depth writes, sorted back to front with the other transparents.
enum class RenderMode { Opaque, Fade };

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    Material(std::string name, Color color, RenderMode mode = RenderMode::Opaque);

    std::string name;
    Color color;
    Color emission = Color::clear(); // added light, rgb; a = 0: none
    float smoothness = 0.3f;         // 0…1, size of the highlight
    int renderQueue = kOpaqueQueue;

    RenderMode mode() const { return mode_; }
    // Switches the blend mode and its render queue together.
    void setMode(RenderMode m);
    bool transparent() const { return mode_ == RenderMode::Fade; }
    void setAlpha(float a) { color.a = a; }

private:
    RenderMode mode_ = RenderMode::Opaque;
};

using MaterialPtr = std::shared_ptr<Material>;

// The shared materials of assets/materials.json:
//   {"materials": [{"name", "color", "mode": "opaque"|"fade", "emission",
//                   "smoothness"}]}
namespace Materials {
// The shared material of that name, or null (no error line).
MaterialPtr find(const std::string& name);
// The shared material, or the fallback with one error line per unknown name.
MaterialPtr get(const std::string& name);
// Plain light grey, for renderers without a material.
MaterialPtr fallback();
std::vector<std::string> names();
// Why materials.json gave no table, "" when it did (logged once when read).
const std::string& loadError();
// Forgets the loaded file (tests that switch asset folders).
void reset();
} // namespace Materials

// Scene fields hold a material by name: "material": "skin".
template <> struct FieldTraits<MaterialPtr> {
    static const char* name() { return "material"; }
    static std::string load(MaterialPtr& v, const Json& j, FieldLoad&);
    static Json save(const MaterialPtr& v);
    static void copy(const MaterialPtr& s, MaterialPtr& d, const Remap&) { d = s; }
};

} // namespace ls

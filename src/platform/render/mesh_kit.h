// MeshKit: builders for props made in code (lathes, extrusions, tubes along
// curves, rounded boxes) and the named kit meshes scene files use like the
// primitives ("mesh": "apple"). Kit meshes are shared and cached with the
// primitives, and each has coarser twins for objects shown small.
//
// Vertex tints multiply the material colour: a kit mesh shades itself
// (a darker foot, a lighter top, tiles) and leaves the hue to the material,
// so the palette stays in materials.json. Parts that need another material
// (icing on a cake, the drink in a cup) are sub-meshes: slot 1, 2 … of the
// renderer's "materials".
#pragma once

#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace ls::MeshKit {

// Multiplies the colour of the vertices from `first` on by `tint`.
void tint(Mesh& m, Color tint, size_t first = 0);
// Blends the tint from `bottom` at the mesh's lowest point to `top` at its
// highest, on the vertices from `first` on.
void gradient(Mesh& m, Color bottom, Color top, size_t first = 0);
// Appends `part` moved by `at`; its indices start a new sub-mesh when
// `newSubMesh` (the runs before it become sub-meshes as needed).
void append(Mesh& into, const Mesh& part, const Mat4& at, bool newSubMesh = false);

// A surface of revolution about Y through `profile` (radius, height), bottom
// to top; an end with a radius above zero is closed with a flat cap. A
// `sweep` below a full turn (radians) makes one slice of it, without caps.
Mesh lathe(const std::vector<Vec2>& profile, int segments, float sweep = 6.2831853f);
// A prism from y = 0 to `height` over `outline` (x, z, counter-clockwise seen
// from above, star-shaped about its centroid), its top edge bevelled inward
// by `bevel`.
Mesh extrude(const std::vector<Vec2>& outline, float height, float bevel);
// A box of `size` whose edges are rounded by `radius` in `rounding` steps
// (none: a plain box).
Mesh roundedBox(Vec3 size, float radius, int rounding = 2);
// A round tube of `radius` along `path`, scaled along it by `taper` (radius
// factor at the start and at the end); ends closed.
Mesh tube(const std::vector<Vec3>& path, float radius, int segments, Vec2 taper = Vec2(1));
// A sphere of diameter 1 whose surface is pushed in and out by a smooth
// seeded noise of amplitude `lumps` (foliage, bread crumb, rock).
Mesh lumpySphere(int segments, int rings, float lumps, unsigned seed);

// The kit mesh of that name at that detail, made anew; null for another name.
MeshPtr make(const std::string& name, Meshes::Detail detail);
const std::vector<std::string>& names();

} // namespace ls::MeshKit

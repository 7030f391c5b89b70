// BallPattern: gives a ball's renderer a sphere in two sub-meshes, so the
// renderer's two materials paint it: a football's black pentagons on white,
// or a basketball's black seams on orange. Sub-mesh 0 is the base colour,
// sub-mesh 1 the pattern.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/mesh.h"

namespace game {

class BallPattern : public ls::Behaviour {
    LS_COMPONENT(BallPattern)
public:
    enum class Kind { football, basketball };
    Kind pattern = Kind::football;
    static void reflect(ls::Reflector<BallPattern>& r);

    void awake() override;

    // The shared mesh of a pattern (diameter 1, like the sphere primitive).
    static ls::MeshPtr mesh(Kind kind);
    // Whether the surface point in direction `n` (unit) lies on the pattern.
    static bool onPattern(Kind kind, ls::Vec3 n);
};

} // namespace game

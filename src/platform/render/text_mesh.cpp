/*
 * Lays a label out in pixels at a fixed raster size, then scales it to world units by
 * characterSize / kRasterSize. The item's rectangle and the world size come from the same text
 * measurement, so they agree. Enabled labels sit in a shared registry.
 */
#include "platform/render/text_mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace ls {

LS_COMPONENT_TYPE(TextMesh)

void TextMesh::reflect(Reflector<TextMesh>& r) {
    r.field("text", &TextMesh::text);
    r.field("characterSize", &TextMesh::characterSize);
    r.field("color", &TextMesh::color);
    r.field("bold", &TextMesh::bold);
    r.field("alignment", &TextMesh::alignment, {"left", "center", "right"});
    r.field("outline", &TextMesh::outline);
}

TextMesh::~TextMesh() {
    // Harmless after onDisable, since removing an absent label does nothing.
    RenderRegistry<TextMesh>::remove(this);
}
void TextMesh::onEnable() {
    RenderRegistry<TextMesh>::add(this);
}
void TextMesh::onDisable() {
    RenderRegistry<TextMesh>::remove(this);
}

Draw2DItem TextMesh::item() const {
    Vec2 px = Draw2D::measureText(text, kRasterSize, bold);
    Draw2DItem it;
    it.kind = Draw2DItem::Kind::Text;
    it.text = text;
    it.fontSize = kRasterSize;
    it.bold = bold;
    it.color = color;
    it.outline = outline;
    it.outlineWidth = outline.a > 0 ? 3 : 0;
    it.align = alignment;
    // Text 200 pixels wide starts at 0, -200 or -100 for left, right or centre.
    float x = alignment == TextAlign::Left    ? 0
              : alignment == TextAlign::Right ? -px.x
                                              : -px.x * 0.5f;
    it.rect = {x, -px.y * 0.5f, px.x, px.y};
    return it;
}

Vec2 TextMesh::size() const {
    Vec2 px = Draw2D::measureText(text, kRasterSize, bold);
    float k = characterSize / kRasterSize;
    return px * k;
}

Mat4 TextMesh::toWorld() const {
    float k = characterSize / kRasterSize;
    // The scale applies before the object's own transform; by default k is 0.5 / 64, so 64 pixels
    // become 0.5 units.
    return transform().localToWorld() * glm::scale(Mat4(1), Vec3(k, k, k));
}

} // namespace ls

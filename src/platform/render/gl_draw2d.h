// GlDraw2D: draws 2D items (images with shapes, fills and outlines; text)
// with GL. One quad per item; shapes, fills and outlines are worked out per
// pixel, text comes from textures made with SDL2_ttf and cached by content.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/draw2d.h"
#include "platform/render/gl_shader.h"

namespace ls {

class GlDraw2D {
public:
    GlDraw2D() = default;
    ~GlDraw2D();
    bool init(std::string& error);

    // `toClip` maps the list's pixel space to clip space.
    void draw(const Draw2DItem& item, const Mat4& toClip);
    void drawList(const Draw2DList& list, const Mat4& toClip);
    // Drops text textures unused for a while; call once a frame.
    void endFrame();
    size_t cachedTexts() const { return texts_.size(); }

private:
    struct TextTexture {
        unsigned tex = 0;
        int w = 0, h = 0;       // pixels, outline included
        int texW = 0, texH = 0; // the texture's size: w, h, or one more
        int pad = 0;            // outline width, pixels
        uint64_t lastUsed = 0;
    };
    const TextTexture* text(const Draw2DItem& item);
    void quad(const Draw2DItem& item, const Rect& r, const Mat4& toClip, const TextTexture* t);

    GlShader shader_;
    unsigned vao_ = 0, vbo_ = 0;
    unsigned blank_ = 0; // bound for shapes, in place of a text's texture
    std::unordered_map<std::string, TextTexture> texts_;
    uint64_t frame_ = 0;
};

} // namespace ls

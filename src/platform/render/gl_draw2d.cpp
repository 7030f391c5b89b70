/*
 * Turns 2D items into rotated quads, one draw call each, with shape, outline, fill and clip
 * decided per pixel in a single shader. An image goes straight to quad(); a text first finds or
 * makes its coverage texture, which is then placed in the item's rect and coloured by uniforms.
 * init() must succeed before anything is drawn, and the GL context must be current, for the
 * destructor too. Drawing stamps a text with the frame counter that endFrame() advances, and texts
 * left unstamped too long are freed there. Blending, viewport and target are left to the caller.
 */
#include "platform/render/gl_draw2d.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <vector>

#include "platform/render/font.h"

namespace ls {

namespace {

// vLocal stays unrotated so that shapes and fills are measured in the item's own frame, while
// vList is rotated because the clip rect belongs to the list. The v coordinate is flipped: list y
// runs up but a text texture's first row is its top, so corner y = 1 reads v = 0.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner; // 0…1
uniform mat4 uToClip;
uniform vec4 uRect;     // x, y, w, h (list pixels)
uniform float uRotation; // radians, about the rect centre
uniform vec2 uUvScale;  // the part of the texture the rect shows
out vec2 vLocal;        // pixels from the rect centre, unrotated
out vec2 vList;         // list pixels, rotated
out vec2 vUv;
void main() {
    vec2 halfSize = uRect.zw * 0.5;
    vLocal = (aCorner - 0.5) * uRect.zw;
    float c = cos(uRotation), s = sin(uRotation);
    vec2 p = uRect.xy + halfSize + vec2(c * vLocal.x - s * vLocal.y, s * vLocal.x + c * vLocal.y);
    vList = p;
    vUv = vec2(aCorner.x, 1.0 - aCorner.y) * uUvScale;
    gl_Position = uToClip * vec4(p, 0.0, 1.0);
}
)";

// Distances to the shape's edge are negative inside, and dividing by their change per pixel gives
// about one pixel of smoothing. The outline lies inside the edge: with width 3, a point 1 pixel
// deep shows the outline and one 4 deep the fill colour. Fills drop pixels past the amount: a
// horizontal fill of 0.25 on a 200 wide rect keeps x from -100 to -50. A radial one from the top
// reaches t = 0.25 at the right-hand side. uClip carries the clip's width in z and its height in
// w.
const char* kFragment = R"(
in vec2 vLocal;
in vec2 vList;
in vec2 vUv;
uniform vec4 uRect;
uniform vec4 uColor;
uniform vec4 uOutline;
uniform float uOutlineWidth;
uniform int uShape;        // 0 rect, 1 rounded, 2 circle
uniform float uRadius;
uniform int uFilled;
uniform int uFillMethod;   // 0 horizontal, 1 vertical, 2 radial
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uText;
uniform sampler2D uTex;
uniform vec4 uClip;        // w = 0: none
out vec4 fragColor;

float sdBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    if (uClip.z > 0.0 && (vList.x < uClip.x || vList.y < uClip.y || vList.x > uClip.x + uClip.z ||
                          vList.y > uClip.y + uClip.w))
        discard;
    vec2 halfSize = uRect.zw * 0.5;
    if (uFilled == 1) {
        float t;
        if (uFillMethod == 0) t = (vLocal.x + halfSize.x) / max(uRect.z, 1e-4);
        else if (uFillMethod == 1) t = (vLocal.y + halfSize.y) / max(uRect.w, 1e-4);
        else {
            // Clockwise from the top (origin 0) or from the bottom (origin 1).
            float a = atan(vLocal.x, vLocal.y);
            if (uFillOrigin == 1) a = atan(-vLocal.x, -vLocal.y);
            t = fract(a / 6.2831853 + 1.0);
        }
        if (uFillMethod < 2 && uFillOrigin == 1) t = 1.0 - t;
        if (t > uFillAmount) discard;
    }
    if (uText == 1) {
        vec2 cov = texture(uTex, vUv).rg; // r: glyph, g: glyph with its outline
        float a = max(cov.r * uColor.a, cov.g * uOutline.a);
        vec3 rgb = mix(uOutline.rgb, uColor.rgb, a > 0.0 ? cov.r * uColor.a / a : 1.0);
        fragColor = vec4(rgb, a);
        if (fragColor.a <= 0.0) discard;
        return;
    }
    float d;
    if (uShape == 2) d = length(vLocal) - min(halfSize.x, halfSize.y);
    else d = sdBox(vLocal, halfSize, uShape == 1 ? min(uRadius, min(halfSize.x, halfSize.y)) : 0.0);
    float aa = max(fwidth(d), 1e-4);
    float inside = clamp(0.5 - d / aa, 0.0, 1.0);
    vec4 c = uColor;
    if (uOutlineWidth > 0.0) {
        float core = clamp(0.5 - (d + uOutlineWidth) / aa, 0.0, 1.0);
        c = mix(uOutline, uColor, core);
    }
    c.a *= inside;
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Holds what changes the raster and leaves out colours, which are uniforms at draw time, so
// recolouring a text reuses its texture. Sizes are rounded: 19.6 and 20.3 share an entry. Bold
// "Hi" at size 20 with outline 2, no wrap and an align value of 0 gives "20b20|Hi".
std::string textKey(const Draw2DItem& it) {
    return std::to_string(std::lround(it.fontSize)) + (it.bold ? "b" : "r") +
           std::to_string(std::lround(it.outlineWidth)) +
           (it.wrap ? "w" + std::to_string(std::lround(it.rect.w)) : "") +
           std::to_string(static_cast<int>(it.align)) + "|" + it.text;
}

// The coverage of a rendered glyph run, 0…255 per pixel (of an RGBA32 surface).
std::vector<uint8_t> coverage(SDL_Surface* s) {
    std::vector<uint8_t> out(static_cast<size_t>(s->w * s->h));
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // A failed conversion yields zero coverage of the right size, so callers can index the result
    // without a check.
    if (!c) return out;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        // Rows are stepped by pitch, which can be larger than four bytes times the width. Byte 3
        // of an RGBA32 pixel is alpha on either byte order.
        auto* row = static_cast<uint8_t*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x)
            out[static_cast<size_t>(y * c->w + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return out;
}

SDL_Surface* render(TTF_Font* f, const Draw2DItem& it) {
    // Only alpha is read from the result, so the colour does not matter. The caller frees the
    // surface, which is null when rendering fails.
    SDL_Color white{255, 255, 255, 255};
    if (it.wrap && it.rect.w > 1) {
        TTF_SetFontWrappedAlign(f, it.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : it.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        return TTF_RenderUTF8_Blended_Wrapped(f, it.text.c_str(), white,
                                              static_cast<Uint32>(it.rect.w));
    }
    return TTF_RenderUTF8_Blended(f, it.text.c_str(), white);
}

// A glyph-coverage texture: red the glyphs, green the glyphs with their outline.
void setUpTexture(unsigned tex, int w, int h, const uint8_t* rg) {
    glBindTexture(GL_TEXTURE_2D, tex);
    // Two bytes per pixel make rows that need not be a multiple of four: a width of 3 gives 6
    // bytes, which the default alignment of 4 would misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, rg);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

GlDraw2D::~GlDraw2D() {
    for (auto& [k, t] : texts_)
        glDeleteTextures(1, &t.tex);
    if (blank_) glDeleteTextures(1, &blank_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlDraw2D::init(std::string& error) {
    if (!shader_.build("draw2d", kVertex, kFragment, error)) return false;
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    // Not a power of two in size, as text rarely is.
    const uint8_t zero[3 * 3 * 2] = {};
    glGenTextures(1, &blank_);
    setUpTexture(blank_, 3, 3, zero);
    return true;
}

// The pointer stays valid until endFrame() drops the entry, since map growth does not move
// elements. Null means there is nothing to draw: empty text, no font or a failed render.
const GlDraw2D::TextTexture* GlDraw2D::text(const Draw2DItem& it) {
    if (it.text.empty()) return nullptr;
    std::string key = textKey(it);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.tex ? &found->second : nullptr;
    }
    TextTexture t;
    t.lastUsed = frame_;
    TTF_Font* f = Font::get(static_cast<int>(std::lround(it.fontSize)), it.bold);
    SDL_Surface* fill = f ? render(f, it) : nullptr;
    if (fill) {
        int pad = static_cast<int>(std::lround(std::max(0.0f, it.outlineWidth)));
        SDL_Surface* rim = nullptr;
        if (pad > 0) {
            TTF_SetFontOutline(f, pad);
            rim = render(f, it);
            TTF_SetFontOutline(f, 0); // the font is shared with text measuring
        }
        // The outlined surface is larger by the outline on each side, so the plain glyphs are
        // shifted by pad to line up with it. If the outlined render fails, pad is 0 and both
        // channels hold the plain glyphs.
        t.pad = rim ? pad : 0;
        t.w = rim ? rim->w : fill->w;
        t.h = rim ? rim->h : fill->h;
        std::vector<uint8_t> a = coverage(fill), b = rim ? coverage(rim) : a;
        std::vector<uint8_t> rg(static_cast<size_t>(t.w * t.h * 2), 0);
        for (int y = 0; y < fill->h; ++y)
            for (int x = 0; x < fill->w; ++x) {
                int tx = x + t.pad, ty = y + t.pad;
                if (tx < t.w && ty < t.h)
                    rg[static_cast<size_t>((ty * t.w + tx) * 2)] =
                        a[static_cast<size_t>(y * fill->w + x)];
            }
        for (int i = 0; i < t.w * t.h; ++i) {
            auto& g = rg[static_cast<size_t>(i * 2 + 1)];
            g = rim ? b[static_cast<size_t>(i)] : rg[static_cast<size_t>(i * 2)];
        }
        // Software GL builds a program variant for each of a power-of-two
        // width or height: a text never is one, its edge repeated as the
        // edge clamp would have read it.
        auto notPowerOfTwo = [](int n) {
            // 64 becomes 65 and 100 stays. 1 becomes 3, because 2 would be a power of two again.
            return n <= 0 || (n & (n - 1)) != 0 ? n : n == 1 ? 3 : n + 1;
        };
        t.texW = notPowerOfTwo(t.w);
        t.texH = notPowerOfTwo(t.h);
        if (t.texW != t.w || t.texH != t.h) {
            std::vector<uint8_t> padded(static_cast<size_t>(t.texW * t.texH * 2));
            for (int y = 0; y < t.texH; ++y)
                for (int x = 0; x < t.texW; ++x)
                    for (int c = 0; c < 2; ++c)
                        padded[static_cast<size_t>((y * t.texW + x) * 2 + c)] =
                            rg[static_cast<size_t>(
                                (std::min(y, t.h - 1) * t.w + std::min(x, t.w - 1)) * 2 + c)];
            rg.swap(padded);
        }
        glGenTextures(1, &t.tex);
        setUpTexture(t.tex, t.texW, t.texH, rg.data());
        SDL_FreeSurface(fill);
        if (rim) SDL_FreeSurface(rim);
    }
    // Failures are stored too, with tex 0, so a text that cannot be rendered is not tried again
    // each frame while it is still asked for.
    auto& slot = texts_[key] = t;
    return slot.tex ? &slot : nullptr;
}

void GlDraw2D::quad(const Draw2DItem& it, const Rect& r, const Mat4& toClip, const TextTexture* t) {
    shader_.set("uToClip", toClip);
    shader_.set("uRect", Vec4(r.x, r.y, r.w, r.h));
    shader_.set("uRotation", it.rotation * kDeg2Rad);
    shader_.set("uColor", it.color.vec());
    shader_.set("uOutline", it.outline.vec());
    // A text's outline is already in its green channel. Each uniform is set for each quad, so
    // nothing carries over from the item before.
    shader_.set("uOutlineWidth", t ? 0.0f : it.outlineWidth);
    shader_.set("uShape", static_cast<int>(it.shape));
    shader_.set("uRadius", it.cornerRadius);
    shader_.set("uFilled", it.filled && !t ? 1 : 0);
    shader_.set("uFillMethod", static_cast<int>(it.fillMethod));
    shader_.set("uFillAmount", glm::clamp(it.fillAmount, 0.0f, 1.0f));
    shader_.set("uFillOrigin", it.fillOrigin);
    shader_.set("uText", t ? 1 : 0);
    shader_.set("uClip", Vec4(it.clip.x, it.clip.y, it.clip.w, it.clip.h));
    // Leaves out the padding: a 64 wide text in a 65 wide texture shows 64/65 of it.
    shader_.set("uUvScale", t ? Vec2(static_cast<float>(t->w) / static_cast<float>(t->texW),
                                     static_cast<float>(t->h) / static_cast<float>(t->texH))
                              : Vec2(1, 1));
    // Shapes bind a blank texture of the same kind as text's: software GL
    // builds one program variant per kind of texture bound, not one per use.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? t->tex : blank_);
    shader_.set("uTex", 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlDraw2D::draw(const Draw2DItem& it, const Mat4& toClip) {
    shader_.use();
    glBindVertexArray(vao_);
    if (it.kind == Draw2DItem::Kind::Image) {
        if (it.rect.w <= 0 || it.rect.h <= 0) return;
        quad(it, it.rect, toClip, nullptr);
        return;
    }
    const TextTexture* t = text(it);
    if (!t) return;
    // Text keeps its raster size; the rect places it (aligned, centred vertically).
    float w = static_cast<float>(t->w), h = static_cast<float>(t->h),
          pad = static_cast<float>(t->pad);
    // The outline hangs over the rect so that the glyphs themselves meet its edge. For a rect at x
    // 100, 200 wide, and a texture 64 wide with pad 2, left gives 98, right 238 (glyphs end at
    // 300) and centre 168. Rotation then turns about this quad's centre, not the rect's.
    float x = it.align == TextAlign::Left    ? it.rect.x - pad
              : it.align == TextAlign::Right ? it.rect.x + it.rect.w - w + pad
                                             : it.rect.x + (it.rect.w - w) * 0.5f;
    float y = it.rect.y + (it.rect.h - h) * 0.5f;
    quad(it, {x, y, w, h}, toClip, t);
}

void GlDraw2D::drawList(const Draw2DList& list, const Mat4& toClip) {
    shader_.use();
    glBindVertexArray(vao_);
    for (auto& it : list.items)
        draw(it, toClip);
    glBindVertexArray(0);
}

void GlDraw2D::endFrame() {
    ++frame_;
    // Texts that change every frame (timers) must not pile up.
    std::erase_if(texts_, [this](auto& kv) {
        // At 60 frames per second this is two seconds without use.
        if (frame_ - kv.second.lastUsed < 120) return false;
        if (kv.second.tex) glDeleteTextures(1, &kv.second.tex);
        return true;
    });
}

} // namespace ls

// Sections: shaders · set-up and targets · gathering the scene · shadow map ·
// sky · opaque and transparent passes · frame · read-back.
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/camera.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/draw2d.h"
#include "platform/render/light.h"
#include "platform/render/mesh_explosion.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/text_mesh.h"

namespace ls {

// ---- shaders ---------------------------------------------------------------

namespace {

// Attributes 2 to 7 come from the instance and the others from the mesh; their numbers must match
// gpu() and bindInstances(). For a scale of (2, 1, 1) the normal's x is divided by 4 and then
// multiplied by 2, so it ends halved, as a normal on a stretched surface needs. Its length is
// restored per pixel.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vTint;          // per vertex: a kit mesh's own shading
flat out vec4 vColor;    // per instance: no interpolation needed
flat out vec4 vEmission;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Inverse-transpose for rotation times scale: divide by the squared scales.
    vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
    vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
    vWorld = w.xyz;
    vColor = iColor;
    vTint = aTint;
    vEmission = iEmission;
    gl_Position = uViewProj * w;
}
)";

// Wrapped diffuse is 0.2 where the light grazes the surface and reaches 0 at a dot product of
// -0.25. With strength 0.6 and a quarter of the taps lit, lit() gives 0.55. Points outside the
// shadow map count as lit. Direct light is scaled by the darker of the shadow and a facing term
// that does not fall below one half, so a surface turned away is not darkened twice. The exposure
// curve takes 0.5 to about 0.55 and 1 to about 0.8. Squared fog is only a quarter strong halfway.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTint;
flat in vec4 vColor;
flat in vec4 vEmission;
uniform mat4 uShadowMatrix; // per pixel: keeps the vertex stage light for big crowds
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
uniform vec2 uFog;          // start, end distance in units
out vec4 fragColor;

float lit() {
#ifndef SHADOWS
    return 1.0; // a separate program: software GL runs both sides of a branch
#else
    vec4 s = uShadowMatrix * vec4(vWorld, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float sum = 0.0;
    // 4×4 taps: soft edges.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 1.5) * uShadowTexel, p.z - 0.0015));
    return mix(1.0 - uShadowStrength, 1.0, sum / 16.0);
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 l = -normalize(uLightDir);
    vec3 v = normalize(uCameraPos - vWorld);
    float ndl = dot(n, l);
    float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0); // wrapped: soft, friendly shading
    float shade = min(lit(), smoothstep(-0.1, 0.2, ndl) * 0.5 + 0.5);
    vec3 sky = uAmbient;
    vec3 ground = uAmbient * vec3(0.75, 0.7, 0.65);
    vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5);
    float smoothness = vEmission.w;
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, smoothness)) * smoothness * 0.5;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec4 albedo = vColor * vTint;
    vec3 c = albedo.rgb * (ambient + uLightColor * diffuse * shade) + uLightColor * spec * shade +
             vec3(rim) + vEmission.rgb;
    // Gentle exposure curve: midtones keep their colour, highlights do not clip.
    c = vec3(1.0) - exp(-c * 1.6);
    float fog = clamp((length(uCameraPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(c, uFogColor, fog * fog), albedo.a);
}
)";

// Uses the mesh's own position and matrix attribute numbers, so the shadow pass can bind the same
// vertex arrays as the lit pass. Here uViewProj receives the light's matrix.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3): one triangle that covers the whole
// screen and needs no vertex buffer. It is drawn with an empty vertex array bound.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the pixel's near-plane point to its far-plane point, which works for
// perspective and orthographic cameras alike. Below the horizon the ground tone is complete at a
// direction y of -1/3. The 0.45 mix is repeated in setLighting(), and the two must agree or
// distant objects stand out against the sky.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = clamp(dir.y, -1.0, 1.0);
    vec3 horizon = mix(uColor, vec3(1.0), 0.45); // the fog colour of lit surfaces too
    vec3 top = uColor * 0.8;
    vec3 c = up > 0.0 ? mix(horizon, top, pow(up, 0.6)) : mix(horizon, uColor * 0.9, min(-up * 3.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// The quad is built from the camera's right and up vectors, so it faces the camera. The turn comes
// after the flake's narrowing, so the slip keeps its proportions at any angle. vCorner passes on
// the unturned corner, which lets the fragment stage measure distance to the edges.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;   // −0.5…0.5
layout(location = 1) in vec4 iPosSize;  // xyz, diameter
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iFlake;    // angle, width share, 1: flake
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vFlake;
void main() {
    // A flake is a paper slip: half as tall as wide, turned and foreshortened.
    vec2 c = iFlake.z > 0.5 ? vec2(aCorner.x * iFlake.y, aCorner.y * 0.5) : aCorner;
    float s = sin(iFlake.x), k = cos(iFlake.x);
    c = vec2(k * c.x - s * c.y, s * c.x + k * c.y);
    vec3 p = iPosSize.xyz + (uRight * c.x + uUp * c.y) * iPosSize.w;
    vCorner = aCorner;
    vColor = iColor;
    vFlake = iFlake.z;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// For flakes, edge is the distance to the nearest side on each axis, divided by the change per
// pixel: 0 on the border and 1 from one pixel inwards.
const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFlake;
out vec4 fragColor;
void main() {
    // Flakes fill their quad with one pixel of edge smoothing; dots are soft.
    vec2 edge = 0.5 - abs(vCorner);
    vec2 aa = clamp(edge / max(fwidth(vCorner), vec2(1e-4)), 0.0, 1.0);
    float a = vFlake > 0.5 ? aa.x * aa.y : smoothstep(0.5, 0.15, length(vCorner));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Desktop GL shows the multisampled frame by averaging its samples straight
// into the window: one pass, where a resolve blit and a copy took two (and
// software GL builds a program for each blit the first time). ES 3.0 has no
// multisampled textures, so it keeps the blits.
const char* kResolveVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Reads the one frame pixel under each window pixel. With a frame twice as wide as the window, the
// pixel centre 10.5 maps to 21. uSamples must equal the texture's sample count, or samples are
// left out or read beyond the last.
const char* kResolveFragment = R"(
uniform sampler2DMS uFrame;
uniform int uSamples;
uniform vec2 uScale; // frame pixels per window pixel
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy * uScale);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i)
        sum += texelFetch(uFrame, p, i);
    fragColor = vec4(sum.rgb / float(uSamples), 1.0);
}
)";

// A byte count, 96: sixteen floats of matrix, four of colour and four of emission with smoothness.
// It is the stride of the instance attributes and has to stay equal to sizeof(Instance), by which
// bindInstances() computes its offsets.
constexpr int kInstanceFloats = sizeof(float) * 24;

} // namespace

// ---- set-up and targets ----------------------------------------------------

GlRenderer::GlRenderer()
    : depth_("depth", kDepthVertex, kDepthFragment), sky_("sky", kSkyVertex, kSkyFragment),
      lit_("lit", kLitVertex, kLitFragment),
      litShadowed_("lit shadowed", kLitVertex, kLitFragment, "#define SHADOWS 1\n"),
      particles_("particles", kParticleVertex, kParticleFragment),
      resolve_("resolve", kResolveVertex, kResolveFragment) {}

// Needs the GL context current. Targets are made on demand and some belong to one GL flavour only,
// so several names here may still be 0; GL ignores those when deleting.
GlRenderer::~GlRenderer() {
    for (auto& [id, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    unsigned bufs[] = {instanceVbo_, particleQuad_, particleVbo_};
    glDeleteBuffers(3, bufs);
    unsigned vaos[] = {emptyVao_, particleVao_};
    glDeleteVertexArrays(2, vaos);
    unsigned fbos[] = {msFbo_, fbo_, shadowFbo_};
    glDeleteFramebuffers(3, fbos);
    unsigned rbs[] = {msColor_, msDepth_};
    glDeleteRenderbuffers(2, rbs);
    unsigned texs[] = {msColorTex_, colorTex_, shadowTex_};
    glDeleteTextures(3, texs);
}

// Sets up only what does not depend on the frame's size. The frame targets, the shadow map and the
// 3D programs follow on first use, so success here does not mean that those programs build.
bool GlRenderer::init(int samples, std::string& error) {
    int maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (epoxy_is_desktop_gl()) { // the frame's colour is a multisampled texture there
        int textureSamples = 1;
        glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &textureSamples);
        maxSamples = std::min(maxSamples, textureSamples);
    }
    // Asking for 8 where the driver allows 4 gives 4, and asking for 0 gives 1.
    samples_ = std::clamp(samples, 1, std::max(1, maxSamples));
    // The 3D programs are built on first use (see lazyProgram): the first
    // frame waits only for what it draws, and the loading card for none.
    if (!draw2d_.init(error)) return false;
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);

    // Particles: a quad plus per-particle position/size, colour and flake.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                          -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleQuad_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Twelve floats per particle, a stride of 48 bytes: position and size at 0, colour at 16,
    // flake data at 32. The divisor moves these on once per quad instead of once per corner.
    // drawParticles() has to write the same layout.
    for (unsigned a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(
            a, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
            reinterpret_cast<void*>(static_cast<uintptr_t>((a - 1) * 4 * sizeof(float))));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Made when first drawn into: a scene without shadows never holds it.
void GlRenderer::ensureShadowMap() {
    // The framebuffer name doubles as the "already made" mark, so an incomplete target is reported
    // once and not rebuilt. Making it leaves the shadow framebuffer bound.
    if (shadowFbo_) return;
    // Shadow map with hardware comparison (filtered: smoother edges).
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so drawing to and reading from colour are switched off for
    // this framebuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error("renderer: the shadow map target is incomplete");
}

// Reallocates storage only when the size changes; the GL names are kept. Desktop GL gets a
// multisampled colour texture that present() can sample, ES a renderbuffer. Just one of the two
// colour names is ever made, and present() tells the paths apart by that.
void GlRenderer::ensureTargets(int w, int h) {
    if (w == width_ && h == height_ && msFbo_) return;
    width_ = w;
    height_ = h;
    const bool texture = epoxy_is_desktop_gl();
    if (!msFbo_) {
        glGenFramebuffers(1, &msFbo_);
        glGenRenderbuffers(1, &msDepth_);
        if (texture)
            glGenTextures(1, &msColorTex_);
        else
            glGenRenderbuffers(1, &msColor_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    if (texture) {
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msColorTex_);
        // Fixed sample locations are required here: GL calls a framebuffer that mixes a texture
        // with a renderbuffer incomplete without them. Both attachments must also have the same
        // sample count.
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, w, h, GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                               msColorTex_, 0);
    } else {
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resolved_ = false;
}

// The single-sample copy of the frame: what screenshots read, and on ES
// what the window is shown from. Made when first needed.
void GlRenderer::resolveFrame() {
    if (resolved_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &colorTex_);
    }
    // Storage is checked apart from the frame's own size because this copy is made on demand:
    // after several resizes without a read-back it is reallocated once, at the size in force.
    if (colorSize_ != glm::ivec2(width_, height_)) {
        colorSize_ = {width_, height_};
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // A multisampled blit cannot scale, so source and destination have the same size; fitting to
    // the window is left to present().
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resolved_ = true;
}

// Buffers are kept per mesh id and refilled when the mesh's version changes, so code that edits
// vertices or indices must also change the version to be seen. The entry does not keep the mesh
// alive: render() frees the buffers once the owner has expired.
GlRenderer::GpuMesh& GlRenderer::gpu(const std::shared_ptr<Mesh>& m) {
    GpuMesh& g = meshes_[m->id()];
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        g.owner = m;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, tint)));
        // The index buffer binding is stored in the vertex array, so it has to be made while that
        // is bound. The instance attributes are only enabled here; bindInstances() gives them
        // their pointers before a draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        for (unsigned a = 2; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    if (g.version != m->version()) {
        // Binding the vertex array also selects this mesh's index buffer, which the second upload
        // relies on. Without it the indices would go into whichever mesh was bound last.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->vertices.size() * sizeof(Vertex)),
                     m->vertices.data(), GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)),
                     m->indices.data(), GL_DYNAMIC_DRAW);
        g.indexCount = static_cast<int>(m->indices.size());
        g.version = m->version();
    }
    return g;
}

// Points the bound mesh's instance attributes at `offset` instances into the
// instance buffer (GLES 3.0 has no base-instance draws).
void GlRenderer::bindInstances(size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Attribute pointers are stored in the bound vertex array, so the mesh must be bound first and
    // this has to be repeated for each batch. With 96-byte instances, offset 10 puts the matrix at
    // byte 960 and the colour, the fifth vector, at 1024.
    auto base = offset * sizeof(Instance);
    for (unsigned a = 0; a < 6; ++a)
        glVertexAttribPointer(
            2 + a, 4, GL_FLOAT, GL_FALSE, kInstanceFloats,
            reinterpret_cast<void*>(static_cast<uintptr_t>(base + a * 4 * sizeof(float))));
}

// Draws one sub-mesh of the bound mesh, `count` instances.
void GlRenderer::drawSubMesh(const Mesh& mesh, size_t subMesh, int count) {
    SubMesh run = mesh.subMesh(subMesh);
    if (run.indexCount == 0) return;
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)), count);
    ++stats_.drawCalls;
    // 36 indices drawn for 10 instances count as one draw call and 120 triangles.
    stats_.triangles += static_cast<long long>(run.indexCount / 3) * count;
}

// ---- gathering the scene ---------------------------------------------------

// Below these many pixels across its bounds a round primitive is drawn with
// a coarser twin: facets of the full one are a pixel or less there.
constexpr float kMiddleDetailPixels = 96;
// With a height of 1080 and a 60 degree view, one unit spans about 935 pixels at distance 1.
// Bounds with a diagonal of one unit are then about 94 pixels at distance 10, which takes the
// middle twin, and about 23 at distance 40, which takes the far one.
constexpr float kFarDetailPixels = 28;

// Finds or adds the batch for a mesh, a sub-mesh and a pass. Batches keep their place and their
// vectors' capacity between frames; gather() empties only their instances. The reference lasts
// until the next call, since adding a batch may move the vector, so use it at once.
GlRenderer::Batch& GlRenderer::batch(const Mesh* mesh, size_t subMesh, bool shadowPass) {
    auto [it, made] = batchIndex_.try_emplace({mesh, subMesh, shadowPass}, batches_.size());
    if (made) {
        batches_.push_back({});
        batches_.back().mesh = const_cast<Mesh*>(mesh);
        batches_.back().subMesh = subMesh;
        batches_.back().shadowPass = shadowPass;
    }
    return batches_[it->second];
}

// Sorts what this camera sees into opaque batches, shadow batches and a far-to-near transparent
// list, then uploads the instances. planShadows() must have run for the same camera, because the
// light's frustum, direction and depth come from it. The results belong to one camera: the next
// call replaces the lists and the buffer contents, so each camera has to be drawn before the next
// is gathered.
void GlRenderer::gather(const Camera& cam) {
    for (auto& b : batches_)
        b.instances.clear();
    transparents_.clear();
    Vec3 eye = cam.transform().position();
    Vec3 fwd = cam.transform().forward();
    auto depthOf = [&](Vec3 p) { return glm::dot(p - eye, fwd); };
    const Frustum view = cam.frustum();
    const Frustum lightView = Frustum::of(lightViewProj_);
    // Pixels one unit spans at one unit in front of the camera, to judge how
    // tall an object shows on screen.
    const float pixelsPerUnit =
        cam.orthographic
            ? static_cast<float>(height_) / (2 * cam.orthographicSize)
            : static_cast<float>(height_) / (2 * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
    auto shownPixels = [&](Vec3 mn, Vec3 mx) {
        float size = glm::length(mx - mn);
        if (cam.orthographic) return size * pixelsPerUnit;
        // The size measured is the diagonal of the bounds, so it errs on the large side. Depth is
        // held at the near plane or beyond, which avoids dividing by zero or a negative depth for
        // objects at or behind the eye.
        return size * pixelsPerUnit / std::max(depthOf((mn + mx) * 0.5f), cam.nearClip);
    };

    for (MeshRenderer* r : RenderRegistry<MeshRenderer>::all()) {
        if (!r->mesh) continue;
        Vec3 mn, mx;
        r->worldBounds(mn, mx);
        // With culling off, each renderer that has a mesh counts as in view, and each one set to
        // cast shadows also casts.
        const bool inView = !culling_ || view.seesBox(mn, mx);
        // A caster outside the camera's view can still throw its shadow into
        // it: it counts when it is in the light's view and its shadow, swept
        // along the light, can reach the camera's.
        const bool casts = shadowsOn_ && r->castShadows &&
                           (!culling_ || (lightView.seesBox(mn, mx) &&
                                          view.seesSweptBox(mn, mx, lightDir_, shadowDepth_)));
        if (!inView && !casts) {
            // These counters are per renderer, not per sub-mesh, and one renderer can count both
            // as drawn and as a caster.
            ++stats_.culled;
            continue;
        }
        if (inView) ++stats_.drawn;
        if (casts) ++stats_.shadowCasters;
        // A round primitive shown small (the crowd beyond the first rows) is
        // drawn with a coarser twin, in both passes: the outline is the same
        // at that size.
        const std::shared_ptr<Mesh>* drawn = &r->mesh;
        const float pixels = shownPixels(mn, mx);
        if (pixels < kMiddleDetailPixels) {
            const auto d = pixels < kFarDetailPixels ? Meshes::Detail::Far : Meshes::Detail::Middle;
            if (const auto& twin = Meshes::coarser(*r->mesh, d)) drawn = &twin;
        }
        const Mesh* key = drawn->get();
        const size_t subs = key->subMeshCount();
        for (size_t sub = 0; sub < subs; ++sub) {
            const Material& m = r->subMeshMaterial(sub);
            Instance inst{r->transform().localToWorld(), m.color.vec(),
                          Vec4(m.emission.r, m.emission.g, m.emission.b, m.smoothness)};
            // Transparent sub-meshes leave the loop here, before the batches, so they cast no
            // shadow. One mesh can have opaque and transparent sub-meshes, each going its own way.
            // Those with almost no alpha are dropped, as they would cost a draw and show nothing.
            if (m.transparent() || m.renderQueue >= Material::kTransparentQueue) {
                if (!inView || m.color.a <= 0.001f) continue;
                transparents_.push_back(
                    {depthOf((mn + mx) * 0.5f), 0, r, 0, inst, static_cast<int>(sub)});
                continue;
            }
            if (inView) batch(key, sub, false).instances.push_back(inst);
            if (casts) batch(key, sub, true).instances.push_back(inst);
        }
        (void)gpu(*drawn);
    }
    for (ParticleSystem* p : RenderRegistry<ParticleSystem>::all())
        if (p->particleCount())
            transparents_.push_back({depthOf(p->transform().position()), 1, p, 0, {}, 0});
    for (MeshExplosion* e : RenderRegistry<MeshExplosion>::all())
        for (size_t i = 0; i < e->pieces().size(); ++i) {
            const auto& piece = e->pieces()[i];
            if (piece.mesh->vertices.empty()) continue;
            // Pieces are in world space.
            if (culling_ && !view.seesBox(piece.mesh->boundsMin(), piece.mesh->boundsMax()))
                continue;
            const Material& m = piece.material;
            Instance inst{Mat4(1), m.color.vec(),
                          Vec4(m.emission.r, m.emission.g, m.emission.b, m.smoothness)};
            // Here the index picks the piece within its explosion. The matrix is the identity
            // because the vertices are already placed in the world.
            transparents_.push_back(
                {depthOf(piece.mesh->boundsCenter()), 2, e, static_cast<int>(i), inst, 0});
        }
    for (TextMesh* t : RenderRegistry<TextMesh>::all())
        if (!t->text.empty())
            transparents_.push_back({depthOf(t->transform().position()), 3, t, 0, {}, 0});
    auto& worlds = Draw2D::worldLists();
    for (size_t i = 0; i < worlds.size(); ++i)
        transparents_.push_back({depthOf(Vec3(worlds[i].toWorld[3])), 4, &worlds[i], 0, {}, 0});
    // Blending needs the farthest first. The stable sort keeps equal distances in gathering order,
    // so items at the same depth do not swap from frame to frame and flicker.
    std::stable_sort(
        transparents_.begin(), transparents_.end(),
        [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });

    // Pack every batch into one buffer upload.
    packed_.clear();
    for (auto& b : batches_) {
        // The batch remembers where its run starts, counted in instances: batches of 5 and 3 start
        // at 0 and 5. Both passes draw from this one buffer.
        b.offset = packed_.size();
        packed_.insert(packed_.end(), b.instances.begin(), b.instances.end());
    }
    for (auto& t : transparents_)
        if (t.kind == 0 || t.kind == 2) {
            // A transparent mesh's index becomes its place in the packed buffer, after all the
            // batches. For an explosion it stays the piece number, since drawSingle() takes its
            // instance straight from the list entry.
            t.index = t.kind == 0 ? static_cast<int>(packed_.size()) : t.index;
            if (t.kind == 0) packed_.push_back(t.instance);
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = std::max<size_t>(1, packed_.size()) * sizeof(Instance);
    // Grows to twice the need, so a scene that gains objects slowly does not reallocate each
    // frame: 100 instances of 96 bytes get 19200 bytes. The buffer does not shrink.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!packed_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(packed_.size() * sizeof(Instance)), packed_.data());
}

// ---- shadow map ------------------------------------------------------------

// The light's view for this camera, before gathering: shadow casters are
// culled against it.
void GlRenderer::planShadows(const Camera& cam) {
    Light* light = Light::main();
    // nextFramePrograms() repeats this condition to choose which programs to build ahead, so the
    // two must change together.
    shadowsOn_ = light && light->shadows && light->shadowStrength > 0;
    if (!shadowsOn_) return;
    float radius = std::max(1.0f, light->shadowDistance * 0.5f);
    Vec3 dir = glm::normalize(light->transform().forward());
    // The map covers a square with sides of twice the radius, centred ahead of the camera, where
    // more of it falls on visible ground. A shadow distance of 40 gives radius 20, a centre 16
    // units ahead, a light eye 40 units behind that and a far plane at 80.
    Vec3 centre = cam.transform().position() + cam.transform().forward() * radius * 0.8f;
    // A light pointing almost straight down or up would be parallel to the usual up vector, and
    // lookAt would then have no sideways axis.
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    // Snap to whole texels so shadows do not shimmer as the camera moves.
    float texel = 2 * radius / static_cast<float>(shadowSize_);
    // The world origin in light space shows how far the texel grid has slid. Removing the
    // remainder puts the origin on a whole texel: with texels of 0.02, an x of 1.013 moves back to
    // 1.00. Sub-texel camera moves then leave the grid fixed to the world.
    Vec4 o = view * Vec4(0, 0, 0, 1);
    Vec2 snap = Vec2(std::fmod(o.x, texel), std::fmod(o.y, texel));
    view = glm::translate(Mat4(1), Vec3(-snap, 0)) * view;
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    lightViewProj_ = proj * view;
    lightDir_ = dir;
    shadowDepth_ = radius * 4.0f;
    // Maps clip coordinates from -1…1 to the 0…1 that texture lookups and depth comparison use: -1
    // becomes 0 and 1 stays 1.
    Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    shadowMatrix_ = bias * lightViewProj_;
}

// Renders the casters' depth from the light. It needs the batches and the uploaded instances from
// gather(), and has to come before setLighting(), which binds the texture made here. It leaves its
// own framebuffer and viewport set, so render() restores both afterwards.
void GlRenderer::drawShadowMap() {
    if (!shadowsOn_) return;
    GlShader& depth = lazyProgram(depth_);
    ensureShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides of a surface cast, so open or one-sided meshes throw a full shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the light, more on steep slopes. Together with the small
    // offset in the lit shader this keeps surfaces from shadowing themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    depth.use();
    depth.set("uViewProj", lightViewProj_);
    for (auto& b : batches_) {
        if (!b.shadowPass || b.instances.empty()) continue;
        // The entry already exists with its data, because gather() called gpu() for each mesh it
        // put in a batch.
        glBindVertexArray(meshes_[b.mesh->id()].vao);
        bindInstances(b.offset);
        drawSubMesh(*b.mesh, b.subMesh, static_cast<int>(b.instances.size()));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// ---- sky -------------------------------------------------------------------

void GlRenderer::drawSky(const Camera& cam) {
    Color bg = cam.backgroundColor;
    if (!cam.clearWithSky) {
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Colour needs no clear, as the sky triangle covers each pixel. The depth clear has to come
    // before the mask is switched off, because the mask blocks clears too. drawOpaque() turns
    // depth testing and writing back on.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    GlShader& sky = lazyProgram(sky_);
    sky.use();
    sky.set("uInvViewProj", glm::inverse(cam.viewProjection()));
    sky.set("uColor", Vec3(bg.r, bg.g, bg.b));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// ---- opaque and transparent passes -----------------------------------------

GlShader& GlRenderer::lazyProgram(LazyProgram& p) {
    if (!p.tried) {
        // Marked before building, so a failed program is not compiled again on each use. The
        // program is handed back even then; callers that cannot do without it check its id.
        p.tried = true;
        std::string error;
        // A driver that refuses one of our shaders is a broken install: say
        // so once, and draw what the other programs can.
        if (!p.shader.build(p.name, p.vertex, p.fragment, error, p.defines))
            Log::error("renderer: " + error);
    }
    return p.shader;
}

void GlRenderer::setLighting(GlShader& s, const Camera& cam) {
    // Sets the whole lighting state and makes the program current. Without a light, a slanted
    // white one with grey ambient stands in and shadow strength is 0. drawTransparent() calls it
    // again for meshes and fragments, since particles, text and 2D lists switch programs in
    // between.
    Light* light = Light::main();
    Vec3 dir = light ? light->transform().forward() : glm::normalize(Vec3(0.3f, -1, 0.5f));
    Color lc = light ? light->color : Color(1, 1, 1, 1);
    float k = light ? light->intensity : 1;
    Color amb = light ? light->ambient : Color(0.5f, 0.5f, 0.55f, 1);
    s.use();
    s.set("uViewProj", cam.viewProjection());
    s.set("uShadowMatrix", shadowMatrix_);
    s.set("uLightDir", dir);
    s.set("uLightColor", Vec3(lc.r, lc.g, lc.b) * k);
    s.set("uAmbient", Vec3(amb.r, amb.g, amb.b));
    s.set("uCameraPos", cam.transform().position());
    s.set("uShadowStrength", light ? glm::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
    s.set("uShadowTexel", 1.0f / static_cast<float>(shadowSize_));
    // The shadow map sits on unit 1, away from the textures that 2D drawing and present() bind to
    // unit 0. Unit 1 stays active afterwards, so those select unit 0 themselves.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    s.set("uShadowMap", 1);
    Color bg = cam.backgroundColor;
    Vec3 sky(bg.r, bg.g, bg.b);
    s.set("uFogColor", cam.clearWithSky ? glm::mix(sky, Vec3(1), 0.45f) : sky);
    // Fog is complete at the far plane at the latest, so objects fade out before they are cut off.
    // With a far clip of 100, a start of 80 and an end of 300 become 50 and 100.
    s.set("uFog",
          Vec2(std::min(cam.fogStart, cam.farClip * 0.5f), std::min(cam.fogEnd, cam.farClip)));
}

void GlRenderer::drawOpaque(const Mat4&) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera's view mirrors Z, so outward (counter-clockwise) faces land
    // clockwise on screen.
    glFrontFace(GL_CW);
    for (auto& b : batches_) {
        if (b.shadowPass || b.instances.empty()) continue;
        glBindVertexArray(meshes_[b.mesh->id()].vao);
        bindInstances(b.offset);
        drawSubMesh(*b.mesh, b.subMesh, static_cast<int>(b.instances.size()));
        stats_.instances += static_cast<int>(b.instances.size());
    }
}

void GlRenderer::drawSingle(const std::shared_ptr<Mesh>& mesh, const Instance& inst) {
    GpuMesh& g = gpu(mesh);
    glBindVertexArray(g.vao);
    glDisableVertexAttribArray(2);
    // One instance from constant attributes: no buffer round trip.
    for (unsigned a = 2; a <= 7; ++a)
        glDisableVertexAttribArray(a);
    // With its array switched off, an attribute takes this constant value for all vertices.
    // Columns go to attributes 2 to 5, in the order the shader rebuilds the matrix.
    for (unsigned c = 0; c < 4; ++c)
        glVertexAttrib4fv(2 + c, &inst.model[static_cast<int>(c)][0]);
    glVertexAttrib4fv(6, &inst.color[0]);
    glVertexAttrib4fv(7, &inst.emission[0]);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    // The switches are stored in the mesh's vertex array and gpu() sets them only when it makes
    // one, so leaving them off would break a later instanced draw of this mesh.
    for (unsigned a = 2; a <= 7; ++a)
        glEnableVertexAttribArray(a);
    ++stats_.drawCalls;
    stats_.triangles += g.indexCount / 3;
}

void GlRenderer::drawParticles(const void* system, const Camera& cam) {
    auto* p = static_cast<const ParticleSystem*>(system);
    // One scratch vector serves all systems, refilled and uploaded for each. Twelve floats are
    // written per particle, the last as filler, to fit the layout set in init(). A flake's width
    // swings between 0.25 and 1 of its size, so it does not vanish when edge-on.
    particleData_.clear();
    const bool flake = p->shape == ParticleShape::Flake;
    for (auto& q : p->particles()) {
        Color c = p->colorAt(q);
        float s = p->drawnSize(q, cam);
        float angle = flake ? q.phase + q.spin * q.age : 0;
        // Tumbling: the slip turns edge-on and back.
        float width =
            flake ? 0.25f + 0.75f * std::abs(std::cos(q.phase * 1.7f + q.spin * 0.6f * q.age)) : 1;
        particleData_.insert(particleData_.end(),
                             {q.position.x, q.position.y, q.position.z, s, c.r, c.g, c.b, c.a,
                              angle, width, flake ? 1.0f : 0.0f, 0});
    }
    GlShader& shader = lazyProgram(particles_);
    if (!shader.id()) return;
    shader.use();
    shader.set("uViewProj", cam.viewProjection());
    shader.set("uRight", cam.transform().right());
    shader.set("uUp", cam.transform().up());
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
                 particleData_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(p->particleCount()));
    ++stats_.drawCalls;
    stats_.triangles += 2 * static_cast<long long>(p->particleCount());
}

// Draws the sorted list from far to near. Items are tested against opaque depth but do not write
// their own, so one behind another still shows through. Each kind sets its own culling and
// program, because the order is by distance and kinds alternate freely.
void GlRenderer::drawTransparent(const Camera& cam) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    Mat4 vp = cam.viewProjection();
    for (auto& t : transparents_) {
        ++stats_.transparents;
        switch (t.kind) {
        case 0: {
            auto* r = static_cast<const MeshRenderer*>(t.what);
            setLighting(litShader(), cam);
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            glBindVertexArray(gpu(r->mesh).vao);
            bindInstances(static_cast<size_t>(t.index));
            drawSubMesh(*r->mesh, static_cast<size_t>(t.subMesh), 1);
            break;
        }
        case 1:
            glDisable(GL_CULL_FACE);
            drawParticles(t.what, cam);
            break;
        case 2: {
            auto* e = static_cast<const MeshExplosion*>(t.what);
            setLighting(litShader(), cam);
            glDisable(GL_CULL_FACE); // fragments tumble: both sides show
            drawSingle(e->pieces()[static_cast<size_t>(t.index)].mesh, t.instance);
            break;
        }
        case 3: {
            auto* tm = static_cast<const TextMesh*>(t.what);
            glDisable(GL_CULL_FACE);
            draw2d_.draw(tm->item(), vp * tm->toWorld());
            ++stats_.drawCalls;
            break;
        }
        case 4: {
            auto* l = static_cast<const Draw2DList*>(t.what);
            glDisable(GL_CULL_FACE);
            draw2d_.drawList(*l, vp * l->toWorld);
            // Counts the items in the list, including any that draw() skips, such as empty texts.
            stats_.drawCalls += static_cast<int>(l->items.size());
            break;
        }
        default:
            break;
        }
    }
    // Clearing depth obeys this mask: left off, the next camera's or the next frame's depth clear
    // would do nothing.
    glDepthMask(GL_TRUE);
}

// ---- frame -----------------------------------------------------------------

// The enabled cameras in the order they draw.
std::vector<Camera*> GlRenderer::drawingCameras() {
    // Empty when there is no world yet, which lets a frame be drawn before a scene exists. Cameras
    // with a lower depth draw first, and equal depths keep the order in which they were found.
    std::vector<Camera*> cams;
    if (hasContext() && context().world)
        for (Camera* c : world().findObjectsOfType<Camera>())
            if (c->enabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

// Predicts from the scene which programs the next frame will use, in the order it uses them, so
// they can be built one at a time beforehand. A wrong guess costs only time, since lazyProgram()
// builds what is still needed. Only the front camera's sky counts, as render() draws the sky for
// the first camera alone.
std::vector<GlRenderer::LazyProgram*> GlRenderer::nextFramePrograms() {
    std::vector<LazyProgram*> used;
    const std::vector<Camera*> cams = drawingCameras();
    if (!cams.empty()) {
        Light* light = Light::main();
        const bool shadows = light && light->shadows && light->shadowStrength > 0;
        if (shadows) used.push_back(&depth_);
        if (cams.front()->clearWithSky) used.push_back(&sky_);
        used.push_back(shadows ? &litShadowed_ : &lit_);
        for (ParticleSystem* p : RenderRegistry<ParticleSystem>::all())
            if (p->enabled()) {
                used.push_back(&particles_);
                break;
            }
    }
    if (epoxy_is_desktop_gl() && samples_ > 0) used.push_back(&resolve_);
    return used;
}

int GlRenderer::programsToBuild() {
    int n = 0;
    // Counts programs not yet tried, so one that failed to build does not hold the count above
    // zero.
    for (LazyProgram* p : nextFramePrograms())
        n += p->tried ? 0 : 1;
    return n;
}

bool GlRenderer::buildNextProgram() {
    // Builds at most one program per call, so the caller can show progress between calls. False
    // means that none is left for the scene as it stands now.
    for (LazyProgram* p : nextFramePrograms())
        if (!p->tried) {
            lazyProgram(*p);
            return true;
        }
    return false;
}

// Draws straight into the window with the 2D program alone, which init() has already built, so it
// can show while the 3D programs are still missing. Neither the multisampled frame nor its
// read-back copy is touched.
void GlRenderer::drawCard(Vec2 windowPixels, const Draw2DList& card, Color background) {
    const float w = std::max(1.0f, windowPixels.x), h = std::max(1.0f, windowPixels.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<int>(w), static_cast<int>(h));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw2d_.drawList(card, glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    glDisable(GL_BLEND);
}

// Draws one whole frame into the multisampled target; present() shows it afterwards. For each
// camera the order is fixed: plan the light, gather against it, draw the shadow map, then go back
// to the frame's target for sky, opaque and transparent items. Later cameras clear only depth, so
// they draw over the earlier picture. Statistics start from zero here and add up over all cameras.
void GlRenderer::render(Vec2 size) {
    stats_ = {};
    int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    ensureTargets(w, h);
    // Meshes no renderer holds any more free their buffers.
    std::erase_if(meshes_, [](auto& kv) {
        if (!kv.second.owner.expired()) return false;
        glDeleteVertexArrays(1, &kv.second.vao);
        glDeleteBuffers(1, &kv.second.vbo);
        glDeleteBuffers(1, &kv.second.ebo);
        return true;
    });
    // Batches outlive the meshes they were made for, so the list is dropped once it gets long.
    // Both containers must be emptied together, since the index stores positions in the vector.
    if (batches_.size() > 256) {
        batches_.clear();
        batchIndex_.clear();
    }

    const std::vector<Camera*> cams = drawingCameras();
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    // This colour remains visible when no camera is enabled.
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool first = true;
    for (Camera* cam : cams) {
        planShadows(*cam);
        gather(*cam);
        drawShadowMap();
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glViewport(0, 0, w, h);
        if (first)
            drawSky(*cam);
        else
            glClear(GL_DEPTH_BUFFER_BIT);
        first = false;
        setLighting(litShader(), *cam);
        drawOpaque(cam->viewProjection());
        drawTransparent(*cam);
    }

    // Screen lists: pixels, origin bottom-left, over everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Mat4 ortho = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    for (Draw2DList* l : Draw2D::screenLists()) {
        draw2d_.drawList(*l, ortho);
        stats_.drawCalls += static_cast<int>(l->items.size());
    }
    glDisable(GL_BLEND);
    // Called once after all 2D drawing, so a text used by any camera or screen list this frame has
    // been stamped before old ones are dropped.
    draw2d_.endFrame();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    resolved_ = false; // a new frame: the single-sample copy is stale
}

void GlRenderer::present(Vec2 windowPixels) {
    if (!msFbo_) return;
    const int ww = static_cast<int>(windowPixels.x), wh = static_cast<int>(windowPixels.y);
    // True only where the frame's colour is a texture. If the resolve program did not build,
    // control falls through to the two blits used on ES: one to average the samples, one to scale
    // to the window.
    if (msColorTex_) {
        GlShader& resolve = lazyProgram(resolve_);
        if (resolve.id()) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, ww, wh);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            resolve.use();
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msColorTex_);
            resolve.set("uFrame", 0);
            resolve.set("uSamples", samples_);
            resolve.set("uScale", Vec2(static_cast<float>(width_) / std::max(1, ww),
                                       static_cast<float>(height_) / std::max(1, wh)));
            glBindVertexArray(emptyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindVertexArray(0);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
            return;
        }
    }
    resolveFrame();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- read-back -------------------------------------------------------------

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!msFbo_) return false;
    resolveFrame();
    w = width_;
    h = height_;
    std::vector<uint8_t> raw(static_cast<size_t>(w * h * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(w * 4);
    // With a height of 3, GL row 0 goes to row 2 and row 2 to row 0.
    for (int y = 0; y < h; ++y) // GL rows run bottom-up
        std::copy_n(raw.begin() + static_cast<long>(static_cast<size_t>(y) * row), row,
                    rgba.begin() + static_cast<long>(static_cast<size_t>(h - 1 - y) * row));
    // Alpha holds whatever the passes left there, so it is overwritten to make the image opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

} // namespace ls

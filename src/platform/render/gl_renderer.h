// GlRenderer: draws a frame with GL into a multisampled offscreen target,
// which is resolved into the window, and into a single-sample copy when a
// screenshot reads it.
//
// Order of a frame, per camera in rising depth: sky or clear colour, shadow
// map of the directional light, opaque meshes (one instanced draw per mesh
// and sub-mesh),
// then transparent things sorted back to front (fade materials, particles,
// mesh explosions, 3D text, world-space canvases); after the last camera the
// screen lists in rising order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl_draw2d.h"
#include "platform/render/gl_shader.h"

namespace ls {

class Camera;
class Mesh;

class GlRenderer {
public:
    // What the last frame cost. Renderers are counted once per camera.
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int transparents = 0;
        long long triangles = 0; // drawn, shadow map included
        int drawn = 0;           // mesh renderers in a camera's view
        int culled = 0;          // outside the view and not casting into it
        int shadowCasters = 0;   // drawn into the shadow map
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // `samples`: multisampling of the frame target (1 = none). Builds only
    // the 2D program: the 3D ones wait for the first frame that draws with
    // them (or buildNextProgram).
    bool init(int samples, std::string& error);
    // How many programs the next frame draws with are not built yet.
    int programsToBuild();
    // Builds the first of them in the order the frame draws with them;
    // false when none is left. A start builds them one at a time behind
    // the loading card.
    bool buildNextProgram();
    // Draws a 2D list straight into the window over `background`, outside
    // any frame (the loading card); present with the window's swap.
    void drawCard(Vec2 windowPixels, const Draw2DList& card, Color background);
    // Draws the scene and the 2D lists at `size` pixels.
    void render(Vec2 size);
    // Copies the finished frame to the window's framebuffer.
    void present(Vec2 windowPixels);
    // The last frame as RGBA, top row first.
    bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h);
    const Stats& stats() const { return stats_; }
    // Frustum culling (on by default): meshes outside the camera's view are
    // not drawn, and shadow casters outside the light's view not drawn into
    // the shadow map. Off draws everything (for comparison).
    void setCulling(bool on) { culling_ = on; }
    bool culling() const { return culling_; }
    int samples() const { return samples_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        uint64_t version = ~0ull;
        std::weak_ptr<Mesh> owner;
    };
    // Per-instance data of the lit shader: model matrix, colour, emission
    // (rgb) with smoothness in w.
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 emission;
    };
    // One instanced draw: the instances of one sub-mesh in one pass (the
    // camera's view, or the shadow map).
    struct Batch {
        Mesh* mesh = nullptr;
        size_t subMesh = 0;
        bool shadowPass = false;
        std::vector<Instance> instances;
        size_t offset = 0; // into the instance buffer, in instances
    };
    struct BatchKey {
        const Mesh* mesh;
        size_t subMesh;
        bool shadowPass;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const {
            return std::hash<const void*>()(k.mesh) ^
                   (k.subMesh * 2 + k.shadowPass) * 0x9e3779b97f4a7c15ull;
        }
    };
    struct Transparent {
        float distance;
        int kind; // 0 mesh, 1 particles, 2 explosion piece, 3 text, 4 world canvas
        const void* what;
        int index;
        Instance instance;
        int subMesh; // kind 0: which run of the mesh
    };

    void ensureTargets(int w, int h);
    void resolveFrame();
    GpuMesh& gpu(const std::shared_ptr<Mesh>& m);
    void bindInstances(size_t offset);
    void drawSubMesh(const Mesh& mesh, size_t subMesh, int count);
    Batch& batch(const Mesh* mesh, size_t subMesh, bool shadowPass);
    void planShadows(const Camera& cam);
    void gather(const Camera& cam);
    void drawShadowMap();
    void drawSky(const Camera& cam);
    void drawOpaque(const Mat4& viewProj);
    void drawTransparent(const Camera& cam);
    void drawParticles(const void* system, const Camera& cam);
    void setLighting(GlShader& s, const Camera& cam);
    // A program built the first time it is asked for (id 0 if it failed).
    struct LazyProgram {
        LazyProgram(const char* n, const char* v, const char* f, const char* d = "")
            : name(n), vertex(v), fragment(f), defines(d) {}
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* defines;
        GlShader shader;
        bool tried = false;
    };
    GlShader& lazyProgram(LazyProgram& p);
    LazyProgram& litProgram() { return shadowsOn_ ? litShadowed_ : lit_; }
    GlShader& litShader() { return lazyProgram(litProgram()); }
    // What the next frame draws with, in its order, built or not.
    std::vector<LazyProgram*> nextFramePrograms();
    std::vector<Camera*> drawingCameras();
    void ensureShadowMap();
    void drawSingle(const std::shared_ptr<Mesh>& mesh, const Instance& inst);

    int samples_ = 4;
    int width_ = 0, height_ = 0;
    // The frame is drawn multisampled: into a texture on desktop GL, shown
    // by the resolve program; into a renderbuffer on ES.
    unsigned msFbo_ = 0, msColorTex_ = 0, msColor_ = 0, msDepth_ = 0;
    unsigned fbo_ = 0, colorTex_ = 0;
    glm::ivec2 colorSize_{0, 0}; // of colorTex_
    bool resolved_ = false;      // colorTex_ holds the last frame
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    // A phone's budget: 4 MB to clear and fill each frame, where 2048 took
    // 16 MB; the 4×4 filtered taps keep the edges as soft.
    int shadowSize_ = 1024;
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned emptyVao_ = 0;
    unsigned particleVao_ = 0, particleQuad_ = 0, particleVbo_ = 0;

    LazyProgram depth_, sky_, lit_, litShadowed_, particles_, resolve_;
    GlDraw2D draw2d_;

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
    std::vector<Batch> batches_;
    std::vector<Instance> packed_;
    std::vector<Transparent> transparents_;
    std::vector<float> particleData_;
    Mat4 lightViewProj_{1};
    Vec3 lightDir_{0, -1, 0}; // unit, the way the light travels
    float shadowDepth_ = 0;   // units the shadow map reaches along it
    Mat4 shadowMatrix_{1};
    bool shadowsOn_ = false;
    bool culling_ = true;
    Stats stats_;
};

} // namespace ls

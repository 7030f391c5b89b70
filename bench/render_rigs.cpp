// 1,000 humanoid rigs (about 10,000 primitives) at 540×960: the engine's
// renderer against a bare instanced GL draw of the same meshes and
// transforms written here. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_render_rigs
// The engine benchmark reports `x_bare`: its time per frame over the bare
// draw's. The showcase benchmark reports frames per second of the whole
// frame (game loop, draw, present).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "bench_support.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "platform/render/render_registry.h"

namespace {

using namespace ls;

// Starts with no first scene, so each benchmark puts its own objects into the world before it
// times anything. The result can be null, which callers must check before they use the engine or
// GL.
std::unique_ptr<Engine> makeEngine() {
    EngineOptions o;
    o.noFirstScene = true;
    return bench::windowedEngine(o);
}

// 1,000 rigs in a 25 × 40 block, a camera that sees them all, no shadows
// (the bare draw has none either).
bool buildCrowd(Engine& e) {
    std::string error;
    // The block is centred across the view: 25 columns 1.2 apart span 24 * 1.2 = 28.8, so the
    // first stands at x = -14.4 and the last at 14.4. clearWithSky is off because the bare draw
    // clears to a plain colour too.
    const char* json = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 30, -22], "rotation": [50, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60, "clearWithSky": false}]},
      {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "shadows": false}]},
      {"prefab": "humanoid", "name": "Rig", "repeat": {"count": 1000, "columns": 25, "spacing": [1.2, 0, 1.0]},
       "position": [-14.4, 0, 0]}
    ]})";
    if (!e.loader().buildFromText(json, world(), error)) {
        Log::error("bench: " + error);
        return false;
    }
    // One frame runs before anyone measures or copies the scene. Bare::build reads the camera,
    // transforms and materials after it, and reads them only once.
    e.frame(1.0f / 60);
    return true;
}

// The locations here must match the attribute setup in Bare::build. A mat4 attribute takes four
// locations in a row, so iModel fills 2 to 5 and iColor comes at 6.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vNormal = mat3(iModel) * aNormal;
    vColor = iColor;
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";
// A face square to the light gets about 0.4 + 0.6 = 1.0 of its colour, one turned away keeps 0.4.
// uLight points the way the light travels, hence the minus sign.
const char* kFs = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    float d = max(dot(normalize(vNormal), -uLight), 0.0);
    fragColor = vec4(vColor.rgb * (0.4 + 0.6 * d), 1.0);
}
)";

// The same look as the engine's lit shading (wrapped diffuse, sky/ground
// ambient, highlight, rim, exposure curve, fog), for a like-for-like ratio.
const char* kFsFull = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLight;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal), l = -uLight, v = normalize(uEye - vWorld);
    float ndl = dot(n, l);
    float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    float shade = smoothstep(-0.1, 0.2, ndl) * 0.5 + 0.5;
    vec3 amb = mix(vec3(0.37, 0.36, 0.38), vec3(0.5, 0.52, 0.58), n.y * 0.5 + 0.5);
    float spec = pow(max(dot(n, normalize(l + v)), 0.0), 30.0) * 0.1;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 c = vColor.rgb * (amb + diffuse * shade) + vec3(spec * shade + rim);
    c = vec3(1.0) - exp(-c * 1.6);
    float fog = clamp((length(uEye - vWorld) - 18.0) / 57.0, 0.0, 1.0);
    fragColor = vec4(mix(c, vec3(0.8), fog * fog), vColor.a);
}
)";

unsigned compile(GLenum kind, const char* src) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// The bare draw: per mesh one VAO and one instanced draw, instance data
// (matrix and colour) uploaded every frame as a moving scene needs.
struct Bare {
    // A vao of 0 marks a group whose buffers are not made yet, since GL never hands out 0 as a
    // name. count is the number of indices in the mesh, not of instances; those follow from the
    // size of data.
    struct Group {
        unsigned vao = 0, vbo = 0, ebo = 0, inst = 0;
        int count = 0;
        std::vector<float> data; // 20 floats per instance
    };
    // Keyed by address, so renderers that share a Mesh object share one draw. The pointers are not
    // owned; draw() uses only the GL buffers and never reads the mesh again.
    std::map<const Mesh*, Group> groups;
    unsigned program = 0, fbo = 0, color = 0, depth = 0;
    Mat4 viewProj{1};
    Vec3 eye{0};

    // Needs a current GL context, a main camera and a filled world. Call it once per Bare:
    // instance data is appended, so a second call would draw each primitive twice.
    void build(int samples, bool fullShading) {
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, kVs));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, fullShading ? kFsFull : kFs));
        glLinkProgram(program);
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        // Colour and depth take the same sample count, which a complete framebuffer requires. The
        // caller passes the engine renderer's count.
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, 540, 960);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, 540, 960);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        viewProj = Camera::main()->viewProjection();
        eye = Camera::main()->transform().position();
        for (MeshRenderer* r : RenderRegistry<MeshRenderer>::all()) {
            Group& g = groups[r->mesh.get()];
            // The first renderer seen with a mesh sets up its buffers; later ones only add their
            // 20 floats below.
            if (!g.vao) {
                const Mesh& m = *r->mesh;
                glGenVertexArrays(1, &g.vao);
                glBindVertexArray(g.vao);
                glGenBuffers(1, &g.vbo);
                glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
                glBufferData(GL_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)),
                             m.vertices.data(), GL_STATIC_DRAW);
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
                glEnableVertexAttribArray(1);
                glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                      reinterpret_cast<void*>(offsetof(Vertex, normal)));
                glGenBuffers(1, &g.ebo);
                // The element buffer binding is stored in the bound VAO, so this must come while
                // g.vao is bound. draw() then needs only the VAO to find its indices.
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4),
                             m.indices.data(), GL_STATIC_DRAW);
                g.count = static_cast<int>(m.indices.size());
                glGenBuffers(1, &g.inst);
                glBindBuffer(GL_ARRAY_BUFFER, g.inst);
                // Attributes 0 to 3 are the matrix columns and 4 is the colour. Each is 16 bytes,
                // so the colour starts at byte 4 * 16 = 64 of an 80-byte instance and lands in
                // location 6.
                for (unsigned a = 0; a < 5; ++a) {
                    glEnableVertexAttribArray(2 + a);
                    glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                                          reinterpret_cast<void*>(static_cast<uintptr_t>(a * 16)));
                    // Steps once per instance; with the default of 0 these would advance per
                    // vertex.
                    glVertexAttribDivisor(2 + a, 1);
                }
            }
            const Mat4& m = r->transform().localToWorld();
            // Copies the 16 floats in memory order, four per column as the shader reads them.
            const float* p = &m[0][0];
            g.data.insert(g.data.end(), p, p + 16);
            Color c = r->drawnMaterial().color;
            g.data.insert(g.data.end(), {c.r, c.g, c.b, c.a});
        }
        // Unbinding keeps later element buffer binds from changing the last group's VAO.
        glBindVertexArray(0);
    }

    void draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, 540, 960);
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // Clockwise triangles count as front faces here, against GL's default, so face culling
        // drops the counterclockwise ones.
        glFrontFace(GL_CW);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE,
                           &viewProj[0][0]);
        // Close to unit length already (0.09 + 0.64 + 0.25 = 0.98), and the shaders use it without
        // normalizing.
        glUniform3f(glGetUniformLocation(program, "uLight"), 0.3f, -0.8f, 0.5f);
        // The plain shader has no uEye; its location is then -1, which GL silently ignores.
        glUniform3f(glGetUniformLocation(program, "uEye"), eye.x, eye.y, eye.z);
        for (auto& [mesh, g] : groups) {
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.inst);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.data.size() * sizeof(float)),
                         g.data.data(), GL_STREAM_DRAW);
            // The instance count comes from the data: 20,000 floats / 20 make 1,000 instances.
            glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(g.data.size() / 20));
        }
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// range(0): 0 = plain diffuse shading, 1 = the engine's look.
void BM_BareInstancedDraw(benchmark::State& state) {
    auto e = makeEngine();
    if (!e || !buildCrowd(*e)) {
        state.SkipWithError("no window");
        return;
    }
    Bare bare;
    bare.build(RenderModule::instance()->renderer().samples(), state.range(0) == 1);
    for (auto _ : state) {
        bare.draw();
        // Waits until the GPU is done, so the time covers the drawing and not just the queuing of
        // commands.
        glFinish();
    }
    // build() adds one instance per registered MeshRenderer, so this total can be compared with
    // the engine row's "primitives".
    size_t n = 0;
    for (auto& [m, g] : bare.groups)
        n += g.data.size() / 20;
    state.counters["primitives"] = static_cast<double>(n);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// Times the renderer's draw alone, with no game loop or present, to match what the bare loop does.
void BM_EngineRenderer(benchmark::State& state) {
    auto e = makeEngine();
    if (!e || !buildCrowd(*e)) {
        state.SkipWithError("no window");
        return;
    }
    RenderModule* rm = RenderModule::instance();
    for (auto _ : state) {
        rm->draw();
        glFinish();
    }
    state.counters["primitives"] = static_cast<double>(RenderRegistry<MeshRenderer>::all().size());
    state.counters["drawCalls"] = rm->renderer().stats().drawCalls;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_ShowcaseFrame(benchmark::State& state) {
    auto e = makeEngine();
    if (!e) {
        state.SkipWithError("no window");
        return;
    }
    SceneInfo info;
    context().scenes->lookup("showcase", info);
    context().scenes->loadNow(info);
    // The first frame after the load runs untimed.
    e->frame(1.0f / 60);
    for (auto _ : state) {
        e->frame(1.0f / 60); // the whole frame, without the limiter's wait
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Benchmarks run in the order they are registered. The bare rows must stay ahead of the engine's,
// or RatioReporter has nothing to divide by.
BENCHMARK(BM_BareInstancedDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// UseRealTime also makes the fps counter divide by wall time; by default a rate uses CPU time,
// which leaves out waiting.
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The ratios need both timings: a reporter keeps the bare times and adds
// x_bare (against the same look) and x_bare_plain (against plain diffuse)
// to the engine's row.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Runs arrive as const, so the counters go on a copy, and that copy is what gets printed.
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> out = runs;
        for (auto& r : out) {
            double perFrame = r.GetAdjustedRealTime();
            const std::string& n = r.benchmark_name();
            // Matches part of the name because the library appends settings such as the minimum
            // time to it.
            if (n.find("BM_BareInstancedDraw/0") != std::string::npos) plain_ = perFrame;
            if (n.find("BM_BareInstancedDraw/1") != std::string::npos) same_ = perFrame;
            if (n.find("BM_EngineRenderer") != std::string::npos) {
                // Both rows are in milliseconds per iteration, so the ratio has no unit: 3.9 over
                // 3.0 gives 1.3. A bare row left out by a filter keeps its time at 0 and the
                // counter is omitted.
                if (same_ > 0) r.counters["x_bare"] = perFrame / same_;
                if (plain_ > 0) r.counters["x_bare_plain"] = perFrame / plain_;
            }
        }
        ConsoleReporter::ReportRuns(out);
    }

private:
    double plain_ = 0, same_ = 0;
};

int main(int argc, char** argv) {
    ls::bench::compose();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only printed as a reminder: the exit code does not depend on the ratio.
    std::printf("\ngoal: x_bare at most 1.3\n");
    benchmark::Shutdown();
    return 0;
}

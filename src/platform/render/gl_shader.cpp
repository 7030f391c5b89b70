/*
 * Turns a vertex and a fragment body into one linked GL program, either from a binary saved by an
 * earlier run or by compiling both stages. build() completes the source, derives a cache key from
 * it and the driver's strings, tries the cache, and otherwise compiles, links and saves the
 * result. The cache folder is shared by all shaders and has to be set before build() to have an
 * effect. The set() calls write to whichever program is bound, so use() comes first. Building and
 * drawing need a current GL context.
 */
#include "platform/render/gl_shader.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/program_cache.h"

namespace ls {

namespace {
// One source for both APIs: the bodies keep to what GLSL ES 3.00 and GLSL
// 3.30 share, and only the version line differs. ES has no default
// precision for floats in fragment shaders nor for shadow samplers; desktop
// GL accepts the statements and ignores them.
const char* kPrecision = "precision highp float;\nprecision highp int;\n"
                         "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";

// A function-local static, so the folder exists at its first use whatever the order in which
// globals are initialised.
std::string& cacheFolder() {
    static std::string folder;
    return folder;
}

// GLSL wants the version line before anything else, and the defines have to precede the body for
// its #if lines to see them.
std::string source(const std::string& body, const std::string& defines) {
    return GlShader::versionLine() + kPrecision + defines + body;
}

// What a cached binary is good for: this driver, this program's source.
std::string cacheKey(const std::string& vertex, const std::string& fragment) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    auto str = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "");
    };
    // The zero bytes keep the parts apart: without them the bodies "ab" + "c" and "a" + "bc" would
    // share a key. A driver update that changes GL_VERSION gives a new key, so old binaries are
    // not looked up.
    return str(GL_VENDOR) + "\n" + str(GL_RENDERER) + "\n" + str(GL_VERSION) + "\n" +
           std::string(1, '\0') + vertex + std::string(1, '\0') + fragment;
}

bool driverSavesBinaries() {
#ifdef __EMSCRIPTEN__
    return false; // WebGL has no program binaries
#else
    // Asked once, on the first call, and kept for the whole process.
    static const bool offers = [] {
        int formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        return formats > 0;
    }();
    return offers;
#endif
}

// A program linked from the cache, or 0 (then it is compiled).
unsigned fromCache(const std::string& path, const std::string& key) {
#ifdef __EMSCRIPTEN__
    (void)path, (void)key;
    return 0;
#else
    ProgramCache::Entry e;
    if (!ProgramCache::read(path, key, e)) return 0;
    unsigned p = glCreateProgram();
    glProgramBinary(p, e.format, e.binary.data(), static_cast<GLsizei>(e.binary.size()));
    // A refused binary shows up as a failed link status, the same as a failed link.
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The driver took it back (its own checks differ from ours): compile.
        glDeleteProgram(p);
        return 0;
    }
    return p;
#endif
}

void toCache(unsigned program, const std::string& path, const std::string& key) {
#ifdef __EMSCRIPTEN__
    (void)program, (void)path, (void)key;
#else
    int size = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    // Length 0 means the driver has no binary to give for this program.
    if (size <= 0) return;
    ProgramCache::Entry e;
    e.binary.resize(static_cast<size_t>(size));
    GLenum format = 0;
    GLsizei got = 0;
    glGetProgramBinary(program, size, &got, &format, e.binary.data());
    if (got <= 0) return;
    // Cuts the buffer to the bytes really written, since the entry's size is what fromCache()
    // hands back to the driver.
    e.binary.resize(static_cast<size_t>(got));
    e.format = format;
    if (!ProgramCache::write(path, key, e))
        Log::info("renderer: the program cache " + path + " cannot be written");
#endif
}

// Returns the shader, or 0 with the driver's message in `log`, cut to 2047 characters. The caller
// owns the shader and has to delete it.
unsigned compile(GLenum kind, const std::string& src, std::string& log) {
    unsigned s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

std::string GlShader::versionLine() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

void GlShader::setCacheFolder(const std::string& folder) {
    cacheFolder() = folder;
}

bool GlShader::build(const std::string& name, const std::string& vertex,
                     const std::string& fragment, std::string& error, const std::string& defines) {
    const std::string vsSource = source(vertex, defines), fsSource = source(fragment, defines);
    // The folder is tested first, so without one the driver is not asked about formats.
    const bool cached = !cacheFolder().empty() && driverSavesBinaries();
    std::string key, path;
    if (cached) {
        key = cacheKey(vsSource, fsSource);
        path = ProgramCache::pathFor(cacheFolder(), key);
        program_ = fromCache(path, key);
        if (program_) {
            Log::info("renderer: program " + name + " from the cache");
            return true;
        }
    }
    std::string log;
    unsigned vs = compile(GL_VERTEX_SHADER, vsSource, log);
    if (!vs) {
        error = "shader " + name + " (vertex): " + log;
        return false;
    }
    unsigned fs = compile(GL_FRAGMENT_SHADER, fsSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + " (fragment): " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
#ifndef __EMSCRIPTEN__
    // The hint acts on the next link, so it has to be set before glLinkProgram.
    if (cached) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(program_);
    // An attached shader is only marked here; GL frees it when the program goes. This also covers
    // the failed link below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
        error = "shader " + name + " (link): " + buf;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    Log::info("renderer: program " + name + " compiled");
    if (cached) toCache(program_, path, key);
    return true;
}

void GlShader::use() const {
    glUseProgram(program_);
}

int GlShader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // An unknown or optimised-out uniform gives -1, which is cached as well; glUniform calls
    // silently ignore that location.
    int loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

void GlShader::set(const char* n, int v) {
    glUniform1i(location(n), v);
}
void GlShader::set(const char* n, float v) {
    glUniform1f(location(n), v);
}
void GlShader::set(const char* n, Vec2 v) {
    glUniform2fv(location(n), 1, glm::value_ptr(v));
}
void GlShader::set(const char* n, Vec3 v) {
    glUniform3fv(location(n), 1, glm::value_ptr(v));
}
void GlShader::set(const char* n, Vec4 v) {
    glUniform4fv(location(n), 1, glm::value_ptr(v));
}
void GlShader::set(const char* n, const Mat4& v) {
    // GL_FALSE because glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(v));
}

} // namespace ls

/*
 * Compiles a vertex and a fragment source into one GL program and sets its uniforms by name.
 * Building runs both stages through the same compile step, then links them, and any failure comes
 * back as text naming the shader and the stage. Uniform setters look their location up through a
 * per-object cache and write to whichever program is bound, so use() has to come before them.
 */
#include "platform/render/gl_shader.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace ls {

namespace {
// One source for both APIs: the bodies keep to what GLSL ES 3.00 and GLSL
// 3.30 share, and only the version line differs. ES has no default
// precision for floats in fragment shaders nor for shadow samplers; desktop
// GL accepts the statements and ignores them.
const char* kPrecision = "precision highp float;\nprecision highp int;\n"
                         "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";

unsigned compile(GLenum kind, const std::string& body, const std::string& defines,
                 std::string& log) {
    unsigned s = glCreateShader(kind);
    // GLSL wants the version directive ahead of everything else, and the defines must precede the
    // body so that its conditionals see them.
    std::string src = GlShader::versionLine() + kPrecision + defines + body;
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
    // Epoxy asks the current context which API it is, so one must be current here.
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const std::string& name, const std::string& vertex,
                     const std::string& fragment, std::string& error, const std::string& defines) {
    std::string log;
    unsigned vs = compile(GL_VERTEX_SHADER, vertex, defines, log);
    if (!vs) {
        error = "shader " + name + " (vertex): " + log;
        return false;
    }
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + " (fragment): " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only flagged for deletion; GL frees them together with the program,
    // whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
        error = "shader " + name + " (link): " + buf;
        glDeleteProgram(program_);
        // Back to 0 so that the destructor does not delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

void GlShader::use() const {
    glUseProgram(program_);
}

int GlShader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A name the program lacks is cached too, as -1, which the glUniform calls silently ignore;
    // uniforms compiled out by a define therefore need no check by the caller.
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
    // GL_FALSE because glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(v));
}

} // namespace ls

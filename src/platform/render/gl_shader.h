// GlShader: one linked GL program from vertex and fragment source, written
// once for desktop GL 3.3 core and OpenGL ES 3.0 (the version line of the
// current context and the precision statements are added here). Uniform
// locations are looked up once and cached.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/math.h"

namespace ls {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // False with `error` naming the shader and the driver's message.
    // `defines` ("#define X 1\n"...) goes after the version line of both stages.
    bool build(const std::string& name, const std::string& vertex, const std::string& fragment,
               std::string& error, const std::string& defines = "");
    // Where linked programs are kept for the next start (see ProgramCache);
    // empty keeps none. Only drivers that offer binary formats use it.
    static void setCacheFolder(const std::string& folder);
    void use() const;
    // "#version 330 core" or "#version 300 es", for the current context.
    static std::string versionLine();
    unsigned id() const { return program_; }

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, Vec2 v);
    void set(const char* name, Vec3 v);
    void set(const char* name, Vec4 v);
    void set(const char* name, const Mat4& v);

private:
    int location(const char* name);
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

} // namespace ls

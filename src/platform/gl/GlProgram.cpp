/*
 * Compiles vertex and fragment sources into a GL program and caches its uniform locations. The
 * same preamble goes before both stages, and the program handle is stored only after a successful
 * link. Ownership of that handle moves between objects and is never shared. The lazy wrapper keeps
 * the sources and makes a single build attempt, on an explicit request or on first use. Calls that
 * create or delete GL objects need a current context.
 */
#include "platform/gl/GlProgram.h"

#include "platform/Log.h"

#include <epoxy/gl.h>

#include <sstream>
#include <utility>
#include <vector>

namespace sk::platform {
namespace {

// Indexed by GlUniform, so the order must match the enum. The assertion below compares only the
// counts; two swapped names would still compile and give wrong locations.
constexpr const char* kUniformNames[] = {
    "uViewProjection", "uLightViewProjection", "uLightDir", "uLightColor", "uAmbientSky", "uAmbientGround",
    "uWrap", "uCameraPos", "uShadowMode", "uShadowMap", "uShadowStrength", "uShadowBias", "uShadowTexel",
    "uMainTex", "uTop", "uBottom", "uErase", "uCameraRight", "uCameraUp", "uFramebufferSize", "uEffect",
    "uEffectParams",
};
static_assert(std::size(kUniformNames) == static_cast<size_t>(GlUniform::Count));

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the terminator and can be 0. Keeping at least one zeroed char makes the
    // buffer a valid, possibly empty, C string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 after appending the stage and its messages to log.
GLuint Compile(GLenum stage, const std::string& source, std::string& log)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log += (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram()
{
    Destroy();
}

// Zeroing the source handle leaves one owner, so the program is not deleted twice. The copied
// locations remain in the source but belong to no program there.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : _program(std::exchange(other._program, 0u)), _locations(other._locations)
{
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    // Without this test a self-move would delete the program it is meant to keep.
    if (this != &other) {
        Destroy();
        _program = std::exchange(other._program, 0u);
        _locations = other._locations;
    }
    return *this;
}

std::string GlProgram::Preamble(bool gles, std::string_view defines)
{
    // GLSL requires the version directive to come first. ES fragment shaders have no default float
    // precision, and sampler2D defaults to low precision there.
    std::string out = gles ? "#version 300 es\n"
                             "precision highp float;\n"
                             "precision highp int;\n"
                             "precision highp sampler2D;\n"
                           : "#version 330 core\n";
    // Splits on whitespace, so extra spaces create no empty defines; "A B" gives two define lines.
    std::istringstream words{std::string(defines)};
    std::string word;
    while (words >> word) out += "#define " + word + "\n";
    // Restarts numbering so that compiler messages refer to lines of the source itself, not
    // counting the preamble.
    out += "#line 1\n";
    return out;
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, bool gles,
                      std::string_view defines, std::string& log)
{
    // The old program goes first, so a failed build leaves this object invalid rather than holding
    // the previous program.
    Destroy();
    const std::string preamble = Preamble(gles, defines);
    const GLuint vs = Compile(GL_VERTEX_SHADER, preamble + std::string(vertexSource), log);
    // Skipped when the vertex stage failed, so the log then covers that stage alone.
    const GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, preamble + std::string(fragmentSource), log) : 0;
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log += "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    // Names the linked program does not use give -1.
    for (size_t i = 0; i < _locations.size(); ++i) _locations[i] = glGetUniformLocation(program, kUniformNames[i]);
    return true;
}

void GlProgram::Destroy()
{
    if (_program != 0) {
        glDeleteProgram(_program);
        _program = 0;
    }
}

GlLazyProgram::GlLazyProgram(std::string name, std::string vertexSource, std::string fragmentSource, bool gles,
                             std::string defines)
    : _name(std::move(name)), _vertex(std::move(vertexSource)), _fragment(std::move(fragmentSource)),
      _defines(std::move(defines)), _gles(gles)
{
}

// Later calls report the first outcome without compiling again; the full log is given only by the
// attempt that failed.
bool GlLazyProgram::Build(std::string& error)
{
    if (_tried) {
        if (!_program.IsValid()) error = _name + ": does not build";
        return _program.IsValid();
    }
    // Set before compiling, so a broken shader is not recompiled each time it is requested.
    _tried = true;
    std::string log;
    if (_program.Build(_vertex, _fragment, _gles, _defines, log)) return true;
    error = _name + ": " + log;
    return false;
}

// Logs only if this call makes the first attempt; after a failed explicit Build it returns the
// invalid program silently.
const GlProgram& GlLazyProgram::Get()
{
    if (!_tried) {
        std::string error;
        if (!Build(error)) Log::Error("shader " + error);
    }
    return _program;
}

} // namespace sk::platform

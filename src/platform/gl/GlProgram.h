#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sk::platform {

// Uniforms the render device sets; locations are looked up once at link time.
enum class GlUniform : uint8_t {
    ViewProjection, LightViewProjection, LightDir, LightColor, AmbientSky, AmbientGround, Wrap,
    CameraPos, ShadowMode, ShadowMap, ShadowStrength, ShadowBias, ShadowTexel, MainTex,
    Top, Bottom, Erase, CameraRight, CameraUp, FramebufferSize, Effect, EffectParams,
    Count
};

// A linked GLSL program built from dialect-free sources: the version line and precision
// qualifiers of desktop GL 3.3 or GL ES 3.0 are prepended here.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // The text put before every shader source: version, precision, then the defines
    // (each "NAME" becomes "#define NAME"; separate several with spaces).
    static std::string Preamble(bool gles, std::string_view defines);
    // Compiles and links; on failure returns false with the compiler or linker log.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, bool gles,
               std::string_view defines, std::string& log);
    void Destroy();

    bool IsValid() const { return _program != 0; }
    unsigned int Handle() const { return _program; }
    // The uniform's location, -1 when the program does not use it.
    int Location(GlUniform uniform) const { return _locations[static_cast<size_t>(uniform)]; }

private:
    unsigned int _program = 0;
    std::array<int, static_cast<size_t>(GlUniform::Count)> _locations{};
};

// A program kept as its sources and compiled the first time it is asked for, so a start
// compiles only what its first frames draw.
class GlLazyProgram {
public:
    GlLazyProgram() = default;
    // name: for log lines ("mesh.vert + lit.frag").
    GlLazyProgram(std::string name, std::string vertexSource, std::string fragmentSource, bool gles,
                  std::string defines);

    // The program, compiled and linked on the first call; invalid (handle 0) when that
    // failed, which is logged once.
    const GlProgram& Get();
    // Compiles now unless done; false with the name and the log when it does not build.
    bool Build(std::string& error);
    bool IsBuilt() const { return _program.IsValid(); }
    void Destroy() { _program.Destroy(); }

private:
    std::string _name, _vertex, _fragment, _defines;
    bool _gles = false;
    bool _tried = false;
    GlProgram _program;
};

} // namespace sk::platform

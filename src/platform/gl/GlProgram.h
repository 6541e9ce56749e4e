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

} // namespace sk::platform

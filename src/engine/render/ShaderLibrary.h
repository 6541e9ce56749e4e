#pragma once

#include "engine/render/FrameSubmission.h"
#include "engine/render/ShaderLayout.h"

#include <string_view>
#include <vector>

namespace sk::engine {

// The instance layouts of the shaders the renderer knows, looked up by ShaderId.
// Built-in shaders (their GLSL lives in data/shaders/):
//   "Lit"        colours: _Color, _EmissionColor            floats: _Smoothness, _Rim
//   "Yarn"       colours: _ColorA, _ColorB, _ColorShadow01, _ColorShadow02
//                floats:  _AlphaOffset, _YarnDensity, _YarnTwist, _Pattern (first + 16 * second)
//   "YarnSingle" colours: _ColorA, _ColorShadow01           floats: _YarnDensity, _YarnTwist, _Pattern
//   "Rainbow"    floats:  _AlphaOffset, _YarnDensity, _HueScale
//   "Unlit"      colours: _Color
class ShaderLibrary {
public:
    // A library holding the built-in layouts.
    ShaderLibrary();

    // Adds or replaces the layout of a shader; called at load time.
    void Register(std::string_view shaderName, const ShaderLayout& layout);
    // The layout of a shader, or null when unknown.
    const ShaderLayout* Find(ShaderId shader) const;

private:
    struct Entry {
        ShaderId shader;
        ShaderLayout layout;
    };
    std::vector<Entry> _entries;
};

} // namespace sk::engine

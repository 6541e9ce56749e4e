/*
 * Keeps instance layouts in a flat list keyed by the hash of the shader's name and finds them by
 * linear scan. The constructor adds the built-in layouts through Register, so registering one of
 * their names again replaces the built-in entry.
 */
#include "engine/render/ShaderLibrary.h"

namespace sk::engine {

ShaderLibrary::ShaderLibrary()
{
    ShaderLayout lit;
    lit.colors[0] = PropertyId("_Color");
    lit.colors[1] = PropertyId("_EmissionColor");
    // Clears alpha as well; without this line a material lacking the property would pass white,
    // the struct's default.
    lit.colorDefaults[1] = glm::vec4(0.0f);
    lit.floats[0] = PropertyId("_Smoothness");
    lit.floats[1] = PropertyId("_Rim");
    // Values line up with the slots: 0.3 for _Smoothness, 0.25 for _Rim, and two unused slots.
    lit.floatDefaults = {0.3f, 0.25f, 0.0f, 0.0f};
    Register("Lit", lit);

    ShaderLayout yarn;
    yarn.colors[0] = PropertyId("_ColorA");
    yarn.colors[1] = PropertyId("_ColorB");
    yarn.colors[2] = PropertyId("_ColorShadow01");
    yarn.colors[3] = PropertyId("_ColorShadow02");
    yarn.colorDefaults[2] = glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    yarn.colorDefaults[3] = glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    yarn.floats[0] = PropertyId("_AlphaOffset");
    yarn.floats[1] = PropertyId("_YarnDensity");
    yarn.floats[2] = PropertyId("_YarnTwist");
    yarn.floats[3] = PropertyId("_Pattern");
    yarn.floatDefaults = {0.0f, 28.0f, 0.35f, 0.0f};
    Register("Yarn", yarn);

    ShaderLayout single;
    single.colors[0] = PropertyId("_ColorA");
    single.colors[1] = PropertyId("_ColorShadow01");
    single.colorDefaults[1] = glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    // Slot numbers are per shader: _YarnDensity is float 0 here but float 1 in "Yarn", so the
    // order of floatDefaults differs too.
    single.floats[0] = PropertyId("_YarnDensity");
    single.floats[1] = PropertyId("_YarnTwist");
    single.floats[2] = PropertyId("_Pattern");
    single.floatDefaults = {6.0f, 0.35f, 0.0f, 0.0f};
    Register("YarnSingle", single);

    ShaderLayout rainbow;
    rainbow.floats[0] = PropertyId("_AlphaOffset");
    rainbow.floats[1] = PropertyId("_YarnDensity");
    rainbow.floats[2] = PropertyId("_HueScale");
    rainbow.floatDefaults = {0.0f, 28.0f, 1.0f, 0.0f};
    Register("Rainbow", rainbow);

    ShaderLayout unlit;
    unlit.colors[0] = PropertyId("_Color");
    Register("Unlit", unlit);
}

void ShaderLibrary::Register(std::string_view shaderName, const ShaderLayout& layout)
{
    // Only the hash is stored, so two names with equal hashes would share one entry.
    const ShaderId id = PropertyId::Hash(shaderName);
    for (Entry& e : _entries) {
        if (e.shader == id) {
            e.layout = layout;
            return;
        }
    }
    _entries.push_back({id, layout});
}

// The pointer refers into _entries and holds only until Register adds a shader, which may move the
// vector's storage.
const ShaderLayout* ShaderLibrary::Find(ShaderId shader) const
{
    for (const Entry& e : _entries)
        if (e.shader == shader) return &e.layout;
    return nullptr;
}

} // namespace sk::engine

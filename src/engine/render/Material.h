#pragma once

#include "engine/render/FrameSubmission.h"
#include "engine/render/PropertyId.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {

// Which pass draws a material.
enum class RenderQueue : uint8_t {
    Opaque,        // depth-tested and written, any order
    Transparent,   // alpha blended after the opaque pass, back to front
};

// A shader name plus named properties (colours, floats, vectors, textures). A plain value:
// copying a material gives an independent one. Per-frame code reads properties through a
// PropertyId made once (`static constexpr PropertyId kColorA{"_ColorA"}`).
class Material {
public:
    Material() = default;
    // A material drawn with the named shader (e.g. "Lit", "Yarn").
    explicit Material(std::string_view shaderName);

    // The shader's name and its hashed id.
    const std::string& ShaderName() const { return _shaderName; }
    ShaderId Shader() const { return _shader; }
    void SetShader(std::string_view shaderName);

    RenderQueue Queue() const { return _queue; }
    void SetQueue(RenderQueue queue) { _queue = queue; }

    // Colour properties (RGBA 0..1).
    void SetColor(PropertyId id, const glm::vec4& value);
    void SetColor(std::string_view name, const glm::vec4& value) { SetColor(PropertyId(name), value); }
    // The colour, or fallback when the property is not set.
    glm::vec4 GetColor(PropertyId id, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    bool HasColor(PropertyId id) const;

    // Float properties.
    void SetFloat(PropertyId id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId(name), value); }
    float GetFloat(PropertyId id, float fallback = 0.0f) const;
    bool HasFloat(PropertyId id) const;

    // Vector properties.
    void SetVector(PropertyId id, const glm::vec4& value);
    void SetVector(std::string_view name, const glm::vec4& value) { SetVector(PropertyId(name), value); }
    glm::vec4 GetVector(PropertyId id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasVector(PropertyId id) const;

    // Texture properties; 0 means none.
    void SetTexture(PropertyId id, TextureId value);
    void SetTexture(std::string_view name, TextureId value) { SetTexture(PropertyId(name), value); }
    TextureId GetTexture(PropertyId id) const;

    // The texture drawn with the material ("_MainTex"), 0 when none.
    TextureId MainTexture() const;

    // Rises with every change, so renderers can cache values derived from the material.
    uint32_t Version() const { return _version; }

private:
    template <typename T>
    struct Entry {
        PropertyId id;
        T value;
    };
    template <typename T>
    static const T* Find(const std::vector<Entry<T>>& list, PropertyId id);
    template <typename T>
    void Put(std::vector<Entry<T>>& list, PropertyId id, const T& value);

    std::string _shaderName;
    ShaderId _shader = 0;
    RenderQueue _queue = RenderQueue::Opaque;
    std::vector<Entry<glm::vec4>> _colors;
    std::vector<Entry<float>> _floats;
    std::vector<Entry<glm::vec4>> _vectors;
    std::vector<Entry<TextureId>> _textures;
    uint32_t _version = 0;
};

} // namespace sk::engine

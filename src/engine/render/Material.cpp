/*
 * Stores shader properties in one small list per value type, searched by id. Setters go through
 * Put, which replaces or appends and raises the version, while getters go through Find and return
 * a fallback when nothing is set. Because the lists are separate, a colour and a vector under the
 * same id are independent values.
 */
#include "engine/render/Material.h"

namespace sk::engine {
namespace {
constexpr PropertyId kMainTex{"_MainTex"};
}

Material::Material(std::string_view shaderName)
{
    SetShader(shaderName);
}

void Material::SetShader(std::string_view shaderName)
{
    _shaderName.assign(shaderName);
    // The name and its hash are set together so that ShaderName and Shader always agree.
    _shader = PropertyId::Hash(shaderName);
    ++_version;
}

template <typename T>
const T* Material::Find(const std::vector<Entry<T>>& list, PropertyId id)
{
    // Materials hold a handful of properties: a linear scan beats any map here.
    for (const Entry<T>& e : list)
        if (e.id == id) return &e.value;
    // A found pointer refers into the vector and is valid only until the next append, so the
    // getters copy the value out at once.
    return nullptr;
}

template <typename T>
void Material::Put(std::vector<Entry<T>>& list, PropertyId id, const T& value)
{
    // Raised before the search because the replacing branch returns early. Setting an equal value
    // also counts as a change.
    ++_version;
    for (Entry<T>& e : list) {
        if (e.id == id) {
            e.value = value;
            return;
        }
    }
    list.push_back({id, value});
}

void Material::SetColor(PropertyId id, const glm::vec4& value) { Put(_colors, id, value); }
glm::vec4 Material::GetColor(PropertyId id, const glm::vec4& fallback) const
{
    const glm::vec4* v = Find(_colors, id);
    return v ? *v : fallback;
}
bool Material::HasColor(PropertyId id) const { return Find(_colors, id) != nullptr; }

void Material::SetFloat(PropertyId id, float value) { Put(_floats, id, value); }
float Material::GetFloat(PropertyId id, float fallback) const
{
    const float* v = Find(_floats, id);
    return v ? *v : fallback;
}
bool Material::HasFloat(PropertyId id) const { return Find(_floats, id) != nullptr; }

void Material::SetVector(PropertyId id, const glm::vec4& value) { Put(_vectors, id, value); }
glm::vec4 Material::GetVector(PropertyId id, const glm::vec4& fallback) const
{
    const glm::vec4* v = Find(_vectors, id);
    return v ? *v : fallback;
}
bool Material::HasVector(PropertyId id) const { return Find(_vectors, id) != nullptr; }

void Material::SetTexture(PropertyId id, TextureId value) { Put(_textures, id, value); }
TextureId Material::GetTexture(PropertyId id) const
{
    const TextureId* v = Find(_textures, id);
    // Zero stands for both an unset texture and one explicitly set to none.
    return v ? *v : 0;
}

TextureId Material::MainTexture() const { return GetTexture(kMainTex); }

} // namespace sk::engine

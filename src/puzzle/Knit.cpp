/*
 * Gives each stitch a private material, so recolouring one leaves the others alone. Awake must run
 * first, because it caches the transform and builds the material that the colour and pattern calls
 * write to.
 */
#include "puzzle/Knit.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/KnitAnimation.h"

namespace sk {

namespace {
constexpr engine::PropertyId kColorA{"_ColorA"};
constexpr engine::PropertyId kColorShadow01{"_ColorShadow01"};
constexpr engine::PropertyId kPattern{"_Pattern"};
} // namespace

void Knit::Awake()
{
    _transform = &transform();
    _meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
    _knitAnimation = GetComponent<KnitAnimation>();
    const engine::Material* shared = _meshRenderer ? _meshRenderer->SharedMaterial() : nullptr;
    // Copying the shared material keeps colour writes off the template; without a renderer or
    // material a fresh one is made, so _mat is non-null after Awake.
    _mat = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>("YarnSingle");
    SetDefaultMaterial();
}

void Knit::SetMaterialColor(const glm::vec4& color, const glm::vec4& shadowColor, float pattern, bool showPattern)
{
    _mat->SetColor(kColorA, color);
    _mat->SetColor(kColorShadow01, shadowColor);
    // Stored before ShowPattern, which reads it.
    _pattern = pattern;
    ShowPattern(showPattern);
    SetDefaultMaterial();
}

// Hiding writes 0 but keeps _pattern, so a stitch with pattern 2 gets 2 back when shown again.
void Knit::ShowPattern(bool show) { _mat->SetFloat(kPattern, show ? _pattern : 0.0f); }

void Knit::SetDefaultMaterial()
{
    if (_meshRenderer && _meshRenderer->SharedMaterial() != _mat.get()) _meshRenderer->SetSharedMaterial(_mat);
}

void Knit::SetMaterial(std::shared_ptr<engine::Material> material)
{
    // _mat is left untouched, so SetDefaultMaterial can restore it later.
    if (_meshRenderer) _meshRenderer->SetSharedMaterial(std::move(material));
}

void Knit::StartAnimation()
{
    if (_knitAnimation) _knitAnimation->StartAnimation();
}

void Knit::SetPosition(const glm::vec3& pos) { _transform->SetPosition(pos); }

void Knit::SetParent(engine::Transform* parentTransform) { _transform->SetParent(parentTransform, true); }

glm::vec3 Knit::GetPosition() const { return _transform->Position(); }

} // namespace sk

#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace sk::engine {
class Material;
class MeshRenderer;
} // namespace sk::engine

namespace sk {

class KnitAnimation;

// One stitch of the knitted panel. Lives in the knit pool between uses; its material copy is
// made once, when the stitch object is created, and reused for its whole life.
class Knit : public engine::Component {
public:
    // Finds the renderer and the animation on its object and gives the renderer the stitch's
    // own copy of its material.
    void Awake() override;

    // Sets "_ColorA" and "_ColorShadow01" on the stitch's own material and puts it on; pattern
    // is the colour's pattern (0 none), drawn while showPattern.
    void SetMaterialColor(const glm::vec4& color, const glm::vec4& shadowColor, float pattern = 0.0f,
                          bool showPattern = false);
    // Shows or clears the stitch's pattern ("_Pattern" of its own material).
    void ShowPattern(bool show);
    // Puts the stitch's own material back (done whenever a stitch returns to the pool).
    void SetDefaultMaterial();
    // Puts any material on the renderer, e.g. the palette's rainbow material.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // Plays the appear animation.
    void StartAnimation();
    // World placement and parent (keeping the world placement).
    void SetPosition(const glm::vec3& pos);
    void SetParent(engine::Transform* parentTransform);
    glm::vec3 GetPosition() const;

    // The stitch's own material (never the rainbow one) and the renderer.
    const engine::Material& OwnMaterial() const { return *_mat; }
    engine::MeshRenderer* Renderer() const { return _meshRenderer; }

private:
    engine::MeshRenderer* _meshRenderer = nullptr;
    std::shared_ptr<engine::Material> _mat;
    float _pattern = 0.0f;
    engine::Transform* _transform = nullptr;
    KnitAnimation* _knitAnimation = nullptr;
};

} // namespace sk

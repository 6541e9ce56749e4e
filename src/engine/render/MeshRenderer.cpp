#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace sk::engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _shared = std::move(material);
    _own.reset();
}

Material& MeshRenderer::GetMaterial()
{
    if (!_own) _own = _shared ? std::make_unique<Material>(*_shared) : std::make_unique<Material>("Lit");
    return *_own;
}

void MeshRenderer::SetMaterial(const Material& material)
{
    _own = std::make_unique<Material>(material);
}

Aabb MeshRenderer::WorldAabb() const
{
    if (!_mesh) return Aabb{};
    return _mesh->Bounds().Transformed(transform().LocalToWorld());
}

Bounds MeshRenderer::WorldBounds() const
{
    const Aabb box = WorldAabb();
    if (box.IsEmpty()) return Bounds{transform().Position(), glm::vec3(0.0f)};
    return Bounds{box.Center(), box.Size()};
}

} // namespace sk::engine

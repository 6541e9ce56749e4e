/*
 * Holds a mesh and a material for drawing and reports changes to the scene's render grid, but only
 * while _gridProxy holds an entry there. An own material copy takes precedence over the shared one
 * until SetSharedMaterial drops it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace sk::engine {

void MeshRenderer::Changed()
{
    if (_gridProxy != ~std::uint32_t{0}) scene().renders().Grid().Refresh(*this);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh)
{
    // The grid watches the old mesh for edits until told.
    if (_gridProxy != ~std::uint32_t{0}) scene().renders().Grid().MeshChanging(*this);
    _mesh = std::move(mesh);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _shared = std::move(material);
    _own.reset();
    Changed();
}

Material& MeshRenderer::GetMaterial()
{
    // The copy is made once, so later edits of the shared material no longer show here.
    if (!_own) _own = _shared ? std::make_unique<Material>(*_shared) : std::make_unique<Material>("Lit");
    // The caller may change the queue.
    Changed();
    return *_own;
}

void MeshRenderer::SetMaterial(const Material& material)
{
    // The copy is finished before the old one is released, so passing this renderer's own material
    // works.
    _own = std::make_unique<Material>(material);
    Changed();
}

Aabb MeshRenderer::WorldAabb() const
{
    if (!_mesh) return Aabb{};
    return _mesh->Bounds().Transformed(transform().LocalToWorld());
}

Bounds MeshRenderer::WorldBounds() const
{
    const Aabb box = WorldAabb();
    // Without a box to report, the result is a zero-size one at the transform's position.
    if (box.IsEmpty()) return Bounds{transform().Position(), glm::vec3(0.0f)};
    return Bounds{box.Center(), box.Size()};
}

} // namespace sk::engine

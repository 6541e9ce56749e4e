#pragma once

#include "engine/physics/Bounds.h"
#include "engine/render/Aabb.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

#include <cstdint>
#include <memory>

namespace sk::engine {

// Draws a mesh with a material at its object's transform. The material is either shared
// (SetSharedMaterial; changing it shows on every renderer that shares it) or this
// renderer's own copy, made by the first GetMaterial() call.
class MeshRenderer : public RenderComponent {
public:
    RenderComponentKind RenderKind() const override { return RenderComponentKind::MeshRenderer; }

    // The mesh drawn; shared between renderers, may be null (nothing drawn).
    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }

    // Uses a shared material (drops any own copy).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The material drawn: the own copy when there is one, else the shared one (may be null).
    Material* SharedMaterial() const { return _own ? _own.get() : _shared.get(); }
    // This renderer's own material, copied from the shared one on the first call (an empty
    // "Lit" material when none is set); later calls return the same copy.
    Material& GetMaterial();
    // Replaces the own copy with a copy of `material`.
    void SetMaterial(const Material& material);
    // Whether GetMaterial() or SetMaterial() gave this renderer its own copy.
    bool HasOwnMaterial() const { return _own != nullptr; }

    // Whether the mesh casts shadows (default true).
    bool castShadows = true;

    // Whether the renderer was in the camera's view in the last rendered frame.
    bool IsVisible() const { return _visible; }
    // World-space bounds of the mesh at the transform's current pose (empty when no mesh).
    Aabb WorldAabb() const;
    Bounds WorldBounds() const;

private:
    friend class RenderSystem;
    friend class RenderGrid;
    friend class RenderRegistry;
    // Tells the scene's render grid that the mesh or material changed (when listed there).
    void Changed();

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _shared;
    std::unique_ptr<Material> _own;
    bool _visible = false;
    std::uint32_t _gridProxy = ~std::uint32_t{0};  // the render grid's entry while enabled
    std::uint32_t _mark = 0;                        // RenderRegistry::NewMark, set by a frame
};

} // namespace sk::engine

#include "engine/render/FrameBuilder.h"

#include "engine/render/CameraMath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderLibrary.h"

#include <algorithm>

namespace sk::engine {

FrameBuilder::FrameBuilder(const ShaderLibrary& shaders) : _shaders(shaders) {}

void FrameBuilder::Begin(FrameSubmission& frame, const CameraView& camera)
{
    _frame = &frame;
    frame.instances.clear();
    frame.opaqueItems.clear();
    frame.transparentItems.clear();
    frame.camera = camera;
    _frustum = Frustum::FromMatrix(camera.projection * camera.view);
    _cameraPos = camera.position;
    _cameraForward = -glm::vec3(camera.view[0][2], camera.view[1][2], camera.view[2][2]);
    _entries.clear();
    _staged.clear();
    _casterBounds = Aabb{};
    _added = 0;
    _culled = 0;
}

bool FrameBuilder::Add(const Mesh& mesh, const Material& material, const glm::mat4& model, const Aabb& worldBounds,
                       bool castShadows)
{
    ++_added;
    const bool transparent = material.Queue() == RenderQueue::Transparent;
    if (castShadows && !transparent) _casterBounds.Encapsulate(worldBounds);
    if (!_frustum.IsVisible(worldBounds)) {
        ++_culled;
        return false;
    }
    InstanceData& instance = _staged.emplace_back();
    instance.model = model;
    if (const ShaderLayout* layout = _shaders.Find(material.Shader())) layout->Fill(material, instance);
    const glm::vec3 center = worldBounds.Center();
    _entries.push_back({&mesh, material.Shader(), material.MainTexture(), castShadows && !transparent, transparent,
                        glm::dot(center - _cameraPos, _cameraForward), static_cast<uint32_t>(_staged.size() - 1)});
    return true;
}

void FrameBuilder::End()
{
    if (_frame == nullptr) return;
    FrameSubmission& frame = *_frame;
    // Opaque entries grouped by what they share, transparent ones after them, far to near.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.castShadows != b.castShadows) return a.castShadows < b.castShadows;
        return a.instance < b.instance;
    });
    frame.instances.resize(_entries.size());
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        frame.instances[i] = _staged[e.instance];
        auto& items = e.transparent ? frame.transparentItems : frame.opaqueItems;
        if (!e.transparent && !items.empty()) {
            DrawItem& last = items.back();
            if (last.mesh == e.mesh && last.shader == e.shader && last.texture == e.texture &&
                last.castShadows == e.castShadows) {
                ++last.instanceCount;
                continue;
            }
        }
        items.push_back({e.mesh, e.shader, e.texture, static_cast<uint32_t>(i), 1, e.castShadows});
    }
    if (!_casterBounds.IsEmpty())
        frame.shadows.lightViewProjection = CameraMath::DirectionalShadowMatrix(frame.light.direction, _casterBounds);
    _frame = nullptr;
}

} // namespace sk::engine

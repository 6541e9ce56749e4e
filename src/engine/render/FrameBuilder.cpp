/*
 * Collects renderers into scratch lists, then writes them out as instanced draws. Add and
 * AddInView stage instance data plus a small entry that refers to it by index; End sorts the
 * entries, copies the instances in that order and emits items covering consecutive ranges. Begin
 * must come first, as culling and depth use the frustum and view axis it sets. The frame must stay
 * alive until End, and its light direction must be set by then, because the shadow matrix is
 * fitted with it.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/render/CameraMath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderLibrary.h"

#include <algorithm>

namespace sk::engine {

FrameBuilder::FrameBuilder(const ShaderLibrary& shaders) : _shaders(shaders) {}

void FrameBuilder::Begin(FrameSubmission& frame, const CameraView& camera, bool countCasters)
{
    _countCasters = countCasters;
    _frame = &frame;
    // Sprites, particles and the UI pointer are not cleared here, so they keep what the caller put
    // there.
    frame.instances.clear();
    frame.opaqueItems.clear();
    frame.transparentItems.clear();
    frame.camera = camera;
    _frustum = Frustum::FromMatrix(camera.projection * camera.view);
    _cameraPos = camera.position;
    // The third row of the view matrix is the camera's backward axis in world space, hence the
    // minus; glm indexes by column first.
    _cameraForward = -glm::vec3(camera.view[0][2], camera.view[1][2], camera.view[2][2]);
    _entries.clear();
    _transparent.clear();
    _staged.clear();
    _casterBounds = Aabb{};
    _added = 0;
    _culled = 0;
    _sortedOpaque = false;
}

bool FrameBuilder::Add(const Mesh& mesh, const Material& material, const glm::mat4& model, const Aabb& worldBounds,
                       bool castShadows)
{
    ++_added;
    const bool transparent = material.Queue() == RenderQueue::Transparent;
    // Counted before the frustum test, because an object out of view can still throw its shadow
    // into it. Transparent materials never cast.
    if (_countCasters && castShadows && !transparent) _casterBounds.Encapsulate(worldBounds);
    if (!_frustum.IsVisible(worldBounds)) {
        ++_culled;
        return false;
    }
    Stage(mesh, material, model, worldBounds, castShadows, transparent);
    return true;
}

void FrameBuilder::AddInView(const Mesh& mesh, const Material& material, const glm::mat4& model, const Aabb& worldBounds,
                             bool castShadows)
{
    ++_added;
    const bool transparent = material.Queue() == RenderQueue::Transparent;
    if (_countCasters && castShadows && !transparent) _casterBounds.Encapsulate(worldBounds);
    Stage(mesh, material, model, worldBounds, castShadows, transparent);
}

void FrameBuilder::Stage(const Mesh& mesh, const Material& material, const glm::mat4& model, const Aabb& worldBounds,
                         bool castShadows, bool transparent)
{
    // Entries keep an index and not a pointer, since growing this vector may move its elements.
    InstanceData& instance = _staged.emplace_back();
    instance.model = model;
    // A shader without a layout leaves the colours and floats at their defaults.
    if (const ShaderLayout* layout = _shaders.Find(material.Shader())) layout->Fill(material, instance);
    // Depth is taken at the centre of the bounds, so large overlapping transparent meshes are
    // ordered by their centres alone.
    const glm::vec3 center = worldBounds.Center();
    (transparent ? _transparent : _entries).push_back({&mesh, material.Shader(), material.MainTexture(), castShadows && !transparent, transparent,
                        glm::dot(center - _cameraPos, _cameraForward), static_cast<uint32_t>(_staged.size() - 1)});
}

void FrameBuilder::End()
{
    // A second End, or one without Begin, does nothing.
    if (_frame == nullptr) return;
    FrameSubmission& frame = *_frame;
    // Opaque entries grouped by what they share, transparent ones after them, far to near.
    // Entries mostly arrive in order already (the render system keeps its renderers so);
    // each part is sorted only when it is not.
    const auto opaqueLess = [](const Entry& a, const Entry& b) {
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.castShadows != b.castShadows) return a.castShadows < b.castShadows;
        // The staging index breaks the last tie, which makes the order total and keeps equal
        // entries in the order added even though std::sort is not stable.
        return a.instance < b.instance;
    };
    const auto farFirst = [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.instance < b.instance;
    };
    // Records whether the opaque entries came out of order; sorting the transparent ones does not
    // affect this flag.
    _sortedOpaque = !std::is_sorted(_entries.begin(), _entries.end(), opaqueLess);
    if (_sortedOpaque) std::sort(_entries.begin(), _entries.end(), opaqueLess);
    if (!std::is_sorted(_transparent.begin(), _transparent.end(), farFirst))
        std::sort(_transparent.begin(), _transparent.end(), farFirst);

    frame.instances.resize(_entries.size() + _transparent.size());
    uint32_t next = 0;
    for (const Entry& e : _entries) {
        const uint32_t i = next++;
        frame.instances[i] = _staged[e.instance];
        if (!frame.opaqueItems.empty()) {
            DrawItem& last = frame.opaqueItems.back();
            // Entries A, A, B become two items: first instance 0 with count 2, then first instance
            // 2 with count 1. This relies on the sort having put equal keys side by side.
            if (last.mesh == e.mesh && last.shader == e.shader && last.texture == e.texture &&
                last.castShadows == e.castShadows) {
                ++last.instanceCount;
                continue;
            }
        }
        frame.opaqueItems.push_back({e.mesh, e.shader, e.texture, i, 1, e.castShadows});
    }
    for (const Entry& e : _transparent) {
        const uint32_t i = next++;
        frame.instances[i] = _staged[e.instance];
        // One item per entry, even when neighbours match, so the items follow the depth order one
        // to one.
        frame.transparentItems.push_back({e.mesh, e.shader, e.texture, i, 1, e.castShadows});
    }
    // Without casters the frame keeps the light matrix it already had.
    if (!_casterBounds.IsEmpty())
        frame.shadows.lightViewProjection = CameraMath::DirectionalShadowMatrix(frame.light.direction, _casterBounds);
    _frame = nullptr;
}

} // namespace sk::engine

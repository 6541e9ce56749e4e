#pragma once

#include "engine/render/Aabb.h"
#include "engine/render/FrameSubmission.h"
#include "engine/render/Frustum.h"

#include <glm/glm.hpp>

#include <vector>

namespace sk::engine {

class Material;
class Mesh;
class ShaderLibrary;

// Turns a frame's renderers into a FrameSubmission: culls each against the camera frustum,
// groups opaque ones sharing mesh, shader, texture and shadow flag into one instanced item,
// and orders transparent ones back to front. Keeps its buffers between frames, so a steady
// scene allocates nothing.
class FrameBuilder {
public:
    explicit FrameBuilder(const ShaderLibrary& shaders);

    // Starts a frame: clears the frame's item lists and sets its camera. The frame's
    // background, light and shadow mode are left for the caller.
    // With countCasters false the added renderers do not count toward the shadow casters'
    // bounds; the caller gives those with IncludeCasters.
    void Begin(FrameSubmission& frame, const CameraView& camera, bool countCasters = true);
    // Adds one renderer with its world matrix and world bounds; returns whether it is in view
    // (culled renderers still count toward the shadow casters' bounds).
    bool Add(const Mesh& mesh, const Material& material, const glm::mat4& model, const Aabb& worldBounds,
             bool castShadows = true);
    // The same for a renderer already known to be in view (it passed the frustum test).
    void AddInView(const Mesh& mesh, const Material& material, const glm::mat4& model, const Aabb& worldBounds,
                   bool castShadows = true);
    // Widens the shadow casters' bounds (before End).
    void IncludeCasters(const Aabb& bounds) { _casterBounds.Encapsulate(bounds); }
    // The camera's frustum since Begin.
    const Frustum& CameraFrustum() const { return _frustum; }
    // Finishes the frame: writes instances and items, and fits the shadow map to the casters.
    void End();

    // Renderers added and culled since Begin.
    int AddedCount() const { return _added; }
    int CulledCount() const { return _culled; }
    // Whether End had to sort the opaque renderers (they were not added in drawing order:
    // by shader, mesh, texture and shadow flag, then in the order added).
    bool SortedOpaque() const { return _sortedOpaque; }

private:
    void Stage(const Mesh& mesh, const Material& material, const glm::mat4& model, const Aabb& worldBounds,
               bool castShadows, bool transparent);

    struct Entry {
        const Mesh* mesh;
        ShaderId shader;
        TextureId texture;
        bool castShadows;
        bool transparent;
        float depth;         // distance along the view axis, for the transparent order
        uint32_t instance;   // index into _staged
    };

    const ShaderLibrary& _shaders;
    FrameSubmission* _frame = nullptr;
    Frustum _frustum;
    glm::vec3 _cameraPos{0.0f};
    glm::vec3 _cameraForward{0.0f, 0.0f, -1.0f};
    std::vector<Entry> _entries;      // opaque
    std::vector<Entry> _transparent;
    std::vector<InstanceData> _staged;
    Aabb _casterBounds;
    int _added = 0;
    int _culled = 0;
    bool _sortedOpaque = false;
    bool _countCasters = true;
};

} // namespace sk::engine

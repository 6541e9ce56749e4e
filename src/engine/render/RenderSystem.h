#pragma once

#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameSubmission.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderLibrary.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace sk::engine {

class Camera;
class GameObject;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderRegistry;
class Scene;
class WorldSprite;

// Draws a scene each frame: reads its enabled cameras, lights, mesh renderers, particle
// systems and world sprites from the scene's RenderRegistry (no walk of the scene), culls
// renderers against the main camera's frustum through the registry's RenderGrid (setting
// their IsVisible; the renderers out of view are not visited), batches renderers sharing mesh and shader into instanced items, adds
// the UI batch and submits the frame to the device. Reuses its buffers, so a steady scene
// allocates nothing per frame. Install with scene.SetRenderHook or call Render each frame.
class RenderSystem {
public:
    explicit RenderSystem(IRenderDevice& device);

    // Gathers, builds and submits one frame of the scene.
    void Render(Scene& scene);
    // Builds the frame without submitting it (tools and tests).
    const FrameSubmission& BuildFrame(Scene& scene);

    // The UI drawn over the scene each frame; null for none. Not owned.
    void SetUiBatch(const UiBatch* ui) { _ui = ui; }
    // The shader layouts; register custom shaders here at load time.
    ShaderLibrary& Shaders() { return _shaders; }
    // The last frame built.
    const FrameSubmission& LastFrame() const { return _frame; }
    IRenderDevice& Device() { return _device; }

    // Counts of the last frame.
    int RenderersLastFrame() const { return _renderersDrawn; }
    int CulledLastFrame() const { return _culled; }

private:
    void Gather(Scene& scene);

    IRenderDevice& _device;
    ShaderLibrary _shaders;
    FrameBuilder _builder{_shaders};
    FrameSubmission _frame;
    const UiBatch* _ui = nullptr;

    std::vector<MeshRenderer*> _candidates;
    std::vector<MeshRenderer*> _leaving;
    std::vector<MeshRenderer*> _leavingOfObject;
    // The renderers marked visible by the last frame, with their grid entries.
    std::vector<std::pair<std::uint32_t, MeshRenderer*>> _visibleLast;
    const RenderRegistry* _visibleRegistry = nullptr;
    const RenderRegistry* _registry = nullptr;
    std::uint64_t _registryVersion = 0;
    int _renderersDrawn = 0;
    int _culled = 0;
};

} // namespace sk::engine

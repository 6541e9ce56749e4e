#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sk::engine {

class Mesh;
struct UiBatch;

using TextureId = uint32_t;   // also declared in RenderDevice.h; 0 = none (white)
using ShaderId = uint32_t;    // PropertyId hash of a shader name, e.g. "Lit", "Yarn"

// How the main light casts shadows.
enum class ShadowMode : uint8_t {
    Off,    // no shadow map
    Hard,   // one depth-map sample per pixel
    Soft,   // filtered (percentage-closer) depth-map samples
};

// How the colour buffer is cleared before the scene.
enum class BackgroundMode : uint8_t {
    SolidColor,   // clearColor
    Gradient,     // vertical gradient from gradientTop to gradientBottom
};

// Per-instance data of a batched draw: the model matrix plus the material values its shader
// reads, in the slots the shader's layout declares (see ShaderLayouts).
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 colors[4]{};
    glm::vec4 floats{0.0f};
};

// One instanced draw: a mesh with one shader and texture, drawn once per instance in
// FrameSubmission::instances[firstInstance, firstInstance + instanceCount).
struct DrawItem {
    const Mesh* mesh = nullptr;
    ShaderId shader = 0;
    TextureId texture = 0;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    bool castShadows = true;
};

// The camera of the frame.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
};

// One directional light with ambient; `wrap` softens the light/dark edge (0 = Lambert).
struct DirectionalLight {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};   // direction the light travels, normalised
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambientSky{0.45f};
    glm::vec3 ambientGround{0.3f};
    float wrap = 0.5f;
};

// Shadow map settings; lightViewProjection maps world space into the light's clip space.
struct ShadowSettings {
    ShadowMode mode = ShadowMode::Off;
    glm::mat4 lightViewProjection{1.0f};
    float strength = 0.5f;    // 0 = no darkening, 1 = black shadows
    float depthBias = 0.002f;
    int mapSize = 2048;
};

// A camera-facing textured quad in the world (e.g. the tutorial hand).
struct WorldSpriteItem {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f};            // point of the quad placed at position, 0..1 from bottom-left
    glm::vec4 uvRect{0, 0, 1, 1};     // u0, v0, u1, v1
    glm::vec4 color{1.0f};
    float rotation = 0.0f;            // radians, around the view axis
    TextureId texture = 0;
};

// Shapes a particle can be drawn as.
enum class ParticleShape : uint8_t {
    Square,   // flat confetti piece
    Dot,      // soft round spark
};

// One live particle, drawn as a camera-facing quad.
struct ParticleInstance {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f;                   // radians, around the view axis
    ParticleShape shape = ParticleShape::Square;
};

// Everything a render device needs to draw one frame. The front end (RenderSystem) fills it
// and reuses its vectors from frame to frame.
struct FrameSubmission {
    BackgroundMode background = BackgroundMode::Gradient;
    glm::vec4 clearColor{0.9f, 0.93f, 0.97f, 1.0f};
    glm::vec4 gradientTop{0.93f, 0.95f, 1.0f, 1.0f};
    glm::vec4 gradientBottom{0.78f, 0.84f, 0.95f, 1.0f};
    bool clearDepth = true;
    int msaaSamples = -1;   // samples the camera asks for; -1 = the device's own setting

    CameraView camera;
    DirectionalLight light;
    ShadowSettings shadows;

    std::vector<InstanceData> instances;      // shared by opaque and transparent items
    std::vector<DrawItem> opaqueItems;        // drawn first, any order
    std::vector<DrawItem> transparentItems;   // drawn after opaque ones, in order (back to front)
    std::vector<WorldSpriteItem> sprites;     // drawn after transparent items
    std::vector<ParticleInstance> particles;  // drawn last in the world, alpha blended

    const UiBatch* ui = nullptr;              // screen-space UI drawn on top, may be null

    // Empties the per-frame lists, keeping their capacity.
    void ClearItems()
    {
        instances.clear();
        opaqueItems.clear();
        transparentItems.clear();
        sprites.clear();
        particles.clear();
        ui = nullptr;
    }
};

} // namespace sk::engine

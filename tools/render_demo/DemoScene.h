#pragma once

#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderLibrary.h"

#include <glm/glm.hpp>

#include <vector>

// The render demo's scene: a stack of two-coloured spools on stands, a platform, a field of
// small instanced beads, confetti, a tutorial ring sprite and a small UI bar.
class DemoScene {
public:
    explicit DemoScene(int smallShapes);

    // Creates the scene's textures on the device.
    void CreateTextures(sk::engine::IRenderDevice& device);
    // Fills the frame for time t (seconds) and a framebuffer of the given size.
    void BuildFrame(float t, const glm::ivec2& framebuffer, sk::engine::ShadowMode shadows,
                    sk::engine::FrameSubmission& frame);

    int SmallShapeCount() const { return static_cast<int>(_beads.size()); }

private:
    struct Spool {
        glm::vec3 position;
        sk::engine::Material yarn;
        float erodeSpeed;
    };
    struct Bead {
        glm::mat4 model;
        sk::engine::Aabb bounds;
        int mesh;
        int material;
    };

    void BuildUi(const glm::ivec2& framebuffer, float t);

    sk::engine::ShaderLibrary _shaders;
    sk::engine::FrameBuilder _builder{_shaders};
    sk::engine::Mesh _spoolBody, _spoolYarn, _stand, _platform, _beadSphere, _beadBox;
    sk::engine::Material _bodyMaterial, _standMaterial, _platformMaterial;
    std::vector<sk::engine::Material> _beadMaterials;
    std::vector<Spool> _spools;
    std::vector<Bead> _beads;
    sk::engine::UiBatch _ui;
    sk::engine::TextureId _ringTexture = 0;
    sk::engine::TextureId _pillTexture = 0;
};

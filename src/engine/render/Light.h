#pragma once

#include "engine/render/FrameSubmission.h"
#include "engine/render/RenderComponent.h"

#include <glm/glm.hpp>

namespace sk::engine {

// The scene's directional light, shining along its transform's Forward(). Quality
// settings switch `shadows` between Off, Hard and Soft at run time.
class Light : public RenderComponent {
public:
    RenderComponentKind RenderKind() const override { return RenderComponentKind::Light; }

    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 0.8f;
    glm::vec3 ambientSky{0.52f, 0.55f, 0.66f};
    glm::vec3 ambientGround{0.40f, 0.36f, 0.40f};
    float wrap = 0.6f;                        // softness of the light/dark edge, 0 = plain Lambert
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.45f;             // 0 = invisible shadows, 1 = black
    int shadowResolution = 2048;              // shadow-map size in texels per side

    // The light's values for a frame.
    DirectionalLight ToFrameLight() const;
};

} // namespace sk::engine

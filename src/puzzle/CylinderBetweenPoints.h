#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace sk::engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace sk::engine

namespace sk {

// The yarn thread between the knitting spool and the newest stitch: one open tube rebuilt
// every frame from startPoint (on a helix around the spool) to the transform endPoint.
// Put it on an object with a MeshRenderer whose shared material has "_ColorA" and
// "_ColorShadow01" (the thread material of the look).
class CylinderBetweenPoints : public engine::Component {
public:
    glm::vec3 startPoint{0.0f};             // world position of the spool end
    engine::Transform* endPoint = nullptr;  // the newest stitch; null counts as startPoint
    float radius = 0.5f;
    int radialSegments = 16;
    bool updateContinuously = true;         // rebuild every frame
    engine::MeshRenderer* meshRenderer = nullptr;  // found on this object in Awake when null
    // Helix around the spool that the spool end follows (read by the knitting routine).
    glm::vec3 ropeOffset{0.0f};
    float radiusForHelixObject = 0.5f;
    float heightPerTurn = 0.05f;
    int turns = 10;
    int stepsPerTurn = 12;

    // Joins the scene's context and finds the renderer.
    void Awake() override;
    // Builds the tube, hides the renderer, and gives it a private copy of its material.
    void Start() override;
    // Rebuilds the tube while updateContinuously is set.
    void Update() override;
    void OnDestroy() override;

    // Empties the mesh, rebuilds it for the current ends and places this object at startPoint,
    // turned so the tube's local up runs toward endPoint.
    void CreateCylinder();
    // Empties the mesh (the thread disappears; the renderer stays enabled).
    void ClearMesh();
    // Colours the thread's own material ("_ColorA" and "_ColorShadow01").
    void SetColor(const glm::vec4& color, const glm::vec4& shadowColor);

    // The tube's mesh and the thread's own material (null before Start).
    const engine::Mesh& GetMesh() const { return *_mesh; }
    const engine::Material* GetOwnMaterial() const { return _mat.get(); }

private:
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _mat;
};

} // namespace sk

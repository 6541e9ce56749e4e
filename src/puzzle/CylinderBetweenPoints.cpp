/*
 * Stretches one tube mesh between two world points by building it upright along local +y, then
 * moving and turning the object. Awake makes the mesh, Start builds it and hands it to the
 * renderer, and Update refills that same shared mesh, so the renderer needs no new assignment.
 * Colours go to a private material that exists only once Start has run with a renderer.
 */
#include "puzzle/CylinderBetweenPoints.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/CylinderMeshGenerator.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sk {

namespace {
constexpr engine::PropertyId kColorA{"_ColorA"};
constexpr engine::PropertyId kColorShadow01{"_ColorShadow01"};
constexpr float kMinLength = 0.00001f;

// The shortest rotation turning unit vector `from` onto unit vector `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to)
{
    const float cosine = glm::dot(from, to);
    // For opposite vectors both 1 + cosine and the cross product approach zero, so the formula at
    // the end would have nothing to normalize.
    if (cosine < -0.999999f) {
        // Opposite: half a turn about any axis at right angles to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), from);
        // When `from` lies along x the first cross product vanishes, so z is crossed instead.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(from, to);
    // Normalizing (1 + cosine, cross) gives the half-angle quaternion without trigonometry: at a
    // right angle (1, axis) becomes w = 0.707, a turn of 90 degrees.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}
} // namespace

void CylinderBetweenPoints::Awake()
{
    sceneContext().Set(this);
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    _mesh = std::make_shared<engine::Mesh>();
}

void CylinderBetweenPoints::Start()
{
    CreateCylinder();
    if (!meshRenderer) return;
    meshRenderer->SetMesh(_mesh);
    // Stays hidden until other code enables it; the mesh is still rebuilt meanwhile.
    meshRenderer->SetEnabled(false);
    const engine::Material* shared = meshRenderer->SharedMaterial();
    _mat = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>("YarnSingle");
    meshRenderer->SetSharedMaterial(_mat);
}

void CylinderBetweenPoints::Update()
{
    if (updateContinuously) CreateCylinder();
}

void CylinderBetweenPoints::OnDestroy()
{
    sceneContext().Clear(this);
}

void CylinderBetweenPoints::CreateCylinder()
{
    ClearMesh();
    const glm::vec3 end = endPoint ? endPoint->Position() : startPoint;
    const glm::vec3 d = end - startPoint;
    const float height = glm::length(d);
    CylinderMeshGenerator::CreateCylinderMesh(*_mesh, radius, height, radialSegments);
    // With a null endPoint the height is 0, and dividing by it would give NaN, so short tubes keep
    // a zero direction and no rotation.
    const glm::vec3 direction = height > kMinLength ? d / height : glm::vec3(0.0f);
    const glm::quat rotation =
        height > kMinLength ? FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), direction) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    transform().SetPositionAndRotation(startPoint, rotation);
}

void CylinderBetweenPoints::ClearMesh()
{
    _mesh->positions.clear();
    _mesh->normals.clear();
    _mesh->uvs.clear();
    _mesh->colors.clear();
    _mesh->indices.clear();
    _mesh->MarkModified();
}

void CylinderBetweenPoints::SetColor(const glm::vec4& color, const glm::vec4& shadowColor)
{
    // Colours set before the private material exists are dropped, not kept for later.
    if (!_mat) return;
    _mat->SetColor(kColorA, color);
    _mat->SetColor(kColorShadow01, shadowColor);
}

} // namespace sk

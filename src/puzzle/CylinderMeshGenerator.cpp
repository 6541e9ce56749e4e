#include "puzzle/CylinderMeshGenerator.h"

#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

void CylinderMeshGenerator::CreateCylinderMesh(engine::Mesh& mesh, float radius, float height, int radialSegments)
{
    const int n = std::max(radialSegments, 3);
    const auto vertexCount = static_cast<size_t>(2 * n + 2);
    mesh.positions.resize(vertexCount);
    mesh.normals.assign(vertexCount, glm::vec3(0.0f));
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.resize(static_cast<size_t>(6 * n));

    for (int i = 0; i <= n; ++i) {
        const float a = static_cast<float>(i) * glm::two_pi<float>() / static_cast<float>(n);
        const float x = std::cos(a) * radius;
        const float z = std::sin(a) * radius;
        mesh.positions[static_cast<size_t>(2 * i)] = {x, 0.0f, z};
        mesh.positions[static_cast<size_t>(2 * i + 1)] = {x, height, z};
    }
    for (int j = 0; j < n; ++j) {
        const auto b = static_cast<uint32_t>(2 * j);
        uint32_t* tri = &mesh.indices[static_cast<size_t>(6 * j)];
        tri[0] = b;
        tri[1] = b + 1;
        tri[2] = b + 2;
        tri[3] = b + 2;
        tri[4] = b + 1;
        tri[5] = b + 3;
    }

    // Smooth normals: the sum of the face normals around each vertex. The seam's duplicated
    // vertices each see only their own side. A tube of no height has degenerate faces; its
    // vertices take the outward direction of their ring point instead.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const glm::vec3 face =
            glm::cross(mesh.positions[i1] - mesh.positions[i0], mesh.positions[i2] - mesh.positions[i0]);
        mesh.normals[i0] += face;
        mesh.normals[i1] += face;
        mesh.normals[i2] += face;
    }
    for (size_t v = 0; v < vertexCount; ++v) {
        glm::vec3& normal = mesh.normals[v];
        const float length = glm::length(normal);
        if (length > 1e-12f) {
            normal /= length;
        } else {
            const float a = static_cast<float>(v / 2) * glm::two_pi<float>() / static_cast<float>(n);
            normal = {std::cos(a), 0.0f, std::sin(a)};
        }
    }
    mesh.MarkModified();
}

} // namespace sk

/*
 * Builds tube meshes with the generator and checks their layout, winding and reuse. Each step
 * round the ring adds a bottom and a top vertex, so even indices lie at height 0 and odd ones at
 * the full height; there are no caps or texture coordinates.
 */
#include "puzzle/CylinderMeshGenerator.h"

#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace sk {
namespace {

TEST(CylinderMeshGeneratorTest, CountsFollowTheSegments)
{
    struct Case {
        int segments;
        size_t vertices;
        size_t triangles;
    };
    // n segments give 2 * (n + 1) vertices and 2 * n triangles: 16 gives 34 and 32. A count of 1
    // is raised to 3, hence 8 and 6.
    for (const Case c : {Case{16, 34, 32}, Case{3, 8, 6}, Case{8, 18, 16}, Case{1, 8, 6}}) {
        engine::Mesh mesh;
        CylinderMeshGenerator::CreateCylinderMesh(mesh, 0.5f, 2.0f, c.segments);
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.segments;
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.segments;
        EXPECT_TRUE(mesh.IsValid());
        EXPECT_TRUE(mesh.uvs.empty());
    }
}

TEST(CylinderMeshGeneratorTest, AnOpenTubeWithAnOwnSeamAndOutwardNormals)
{
    engine::Mesh mesh;
    CylinderMeshGenerator::CreateCylinderMesh(mesh, 0.5f, 3.0f, 16);
    // Bottom ring at 0, top ring at the height, every vertex on the radius.
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        const glm::vec3 p = mesh.positions[v];
        EXPECT_FLOAT_EQ(p.y, v % 2 == 0 ? 0.0f : 3.0f);
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.5f, 1e-5f);
        const glm::vec3 n = mesh.normals[v];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        // A limit of 0.9 lets a normal tilt up to about 25 degrees from the radial direction.
        EXPECT_GT(glm::dot(n, glm::normalize(glm::vec3(p.x, 0.0f, p.z))), 0.9f) << v;
    }
    // The seam is duplicated: first and last pair coincide but are separate vertices.
    EXPECT_EQ(mesh.positions[0].y, mesh.positions[32].y);
    // Index 32 is the bottom vertex of the seventeenth pair, which lies over the first.
    EXPECT_NEAR(glm::length(mesh.positions[0] - mesh.positions[32]), 0.0f, 1e-5f);
    // First quad as specified, wound to face outward.
    const uint32_t expected[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh.indices[static_cast<size_t>(i)], expected[i]);
    // The cross product of the edges, taken in index order, points to the side the triangle faces.
    const glm::vec3 face = glm::cross(mesh.positions[1] - mesh.positions[0], mesh.positions[2] - mesh.positions[0]);
    EXPECT_GT(face.x, 0.0f);
}

TEST(CylinderMeshGeneratorTest, ZeroHeightGivesFiniteNormals)
{
    engine::Mesh mesh;
    CylinderMeshGenerator::CreateCylinderMesh(mesh, 0.5f, 0.0f, 16);
    // At zero height the side triangles have no area, so their faces cannot supply a normal.
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    }
}

TEST(CylinderMeshGeneratorTest, RebuildingReusesTheArrays)
{
    engine::Mesh mesh;
    CylinderMeshGenerator::CreateCylinderMesh(mesh, 0.5f, 1.0f, 16);
    const glm::vec3* positions = mesh.positions.data();
    const uint32_t* indices = mesh.indices.data();
    const uint32_t version = mesh.Version();
    CylinderMeshGenerator::CreateCylinderMesh(mesh, 0.4f, 2.0f, 16);
    // Equal data pointers show that nothing was reallocated at the same segment count; the higher
    // version still marks the content as changed.
    EXPECT_EQ(mesh.positions.data(), positions);
    EXPECT_EQ(mesh.indices.data(), indices);
    EXPECT_GT(mesh.Version(), version);
    EXPECT_FLOAT_EQ(mesh.positions[1].y, 2.0f);
}

} // namespace
} // namespace sk

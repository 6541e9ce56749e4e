#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

using namespace sk::engine;

namespace {

// Checks the invariants every builder promises: consistent arrays, unit normals, faces wound
// to agree with their vertex normals, matching bounds; for convex shapes around the origin
// also that every face points away from it.
void ExpectWellFormed(const Mesh& m, bool convexAroundOrigin)
{
    ASSERT_TRUE(m.IsValid());
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const glm::vec2& uv : m.uvs) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1.0f + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1.0f + 1e-5f);
    }
    Aabb expected;
    for (const glm::vec3& p : m.positions) expected.Encapsulate(p);
    EXPECT_EQ(m.Bounds().min, expected.min);
    EXPECT_EQ(m.Bounds().max, expected.max);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        const glm::vec3 faceNormal = glm::cross(b - a, c - a);
        if (glm::length(faceNormal) < 1e-9f) continue;   // degenerate triangle at a pole
        const glm::vec3 vertexNormals = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(glm::dot(faceNormal, vertexNormals), 0.0f) << "triangle " << t / 3 << " wound against its normals";
        if (convexAroundOrigin) {
            EXPECT_GT(glm::dot(faceNormal, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
}

} // namespace

TEST(MeshBuilderTest, BoxHasFlatFacesAndExactBounds)
{
    const Mesh m = MeshBuilder::Box({2.0f, 4.0f, 6.0f});
    EXPECT_EQ(m.VertexCount(), 24u);
    EXPECT_EQ(m.indices.size(), 36u);
    ExpectWellFormed(m, true);
    EXPECT_EQ(m.Bounds().min, glm::vec3(-1, -2, -3));
    EXPECT_EQ(m.Bounds().max, glm::vec3(1, 2, 3));
}

TEST(MeshBuilderTest, CylinderCountsWithAndWithoutCaps)
{
    struct Case { int segments; bool caps; size_t vertices; size_t indices; };
    const Case cases[] = {
        {8, false, 18, 48},
        {8, true, 18 + 2 * 9, 48 + 2 * 24},
        {32, true, 66 + 2 * 33, 192 + 2 * 96},
        {1, true, 8 + 2 * 4, 18 + 2 * 9},   // clamped to 3 segments
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, caps " << c.caps);
        const Mesh m = MeshBuilder::Cylinder(0.5f, 2.0f, c.segments, c.caps);
        EXPECT_EQ(m.VertexCount(), c.vertices);
        EXPECT_EQ(m.indices.size(), c.indices);
        ExpectWellFormed(m, true);
        EXPECT_NEAR(m.Bounds().max.y, 1.0f, 1e-6f);
        EXPECT_NEAR(m.Bounds().min.y, -1.0f, 1e-6f);
        EXPECT_NEAR(m.Bounds().max.x, 0.5f, 1e-6f);
    }
}

TEST(MeshBuilderTest, LatheRevolvesProfileWithCreases)
{
    // A spool: flange, core, flange; the repeated points make sharp rims.
    const std::vector<glm::vec2> profile = {
        {0.0f, -1.0f}, {0.6f, -1.0f}, {0.6f, -1.0f}, {0.6f, -0.8f}, {0.6f, -0.8f},
        {0.4f, -0.8f}, {0.4f, -0.8f}, {0.4f, 0.8f},  {0.4f, 0.8f},  {0.6f, 0.8f},
        {0.6f, 0.8f},  {0.6f, 1.0f},  {0.6f, 1.0f},  {0.0f, 1.0f},
    };
    const Mesh m = MeshBuilder::Lathe(profile, 24);
    EXPECT_EQ(m.VertexCount(), profile.size() * 25);
    // 7 real edges (6 zero-length ones are skipped) x 24 segments x 2 triangles.
    EXPECT_EQ(m.indices.size(), 7u * 24u * 6u);
    ExpectWellFormed(m, false);
    EXPECT_NEAR(m.Bounds().max.x, 0.6f, 1e-5f);
    EXPECT_NEAR(m.Bounds().max.y, 1.0f, 1e-5f);
    // At a crease the two copies keep their own side's normal: the core points outward,
    // the flange's underside points down.
    const glm::vec3 coreNormal = m.normals[7];      // point (0.4, 0.8), core side, angle 0
    const glm::vec3 flangeNormal = m.normals[8];    // same point, flange underside
    EXPECT_NEAR(coreNormal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(flangeNormal.y, -1.0f, 1e-5f);
}

TEST(MeshBuilderTest, LatheWithTooShortProfileIsEmpty)
{
    const std::vector<glm::vec2> one = {{1.0f, 0.0f}};
    const Mesh m = MeshBuilder::Lathe(one, 12);
    EXPECT_TRUE(m.positions.empty());
    EXPECT_TRUE(m.indices.empty());
    EXPECT_TRUE(m.Bounds().IsEmpty());
}

TEST(MeshBuilderTest, SphereAndCapsuleSurfacesLieAtTheirRadius)
{
    const Mesh sphere = MeshBuilder::Sphere(2.0f, 16, 8);
    ExpectWellFormed(sphere, true);
    for (const glm::vec3& p : sphere.positions) EXPECT_NEAR(glm::length(p), 2.0f, 1e-4f);
    for (size_t i = 0; i < sphere.positions.size(); ++i)
        EXPECT_GT(glm::dot(sphere.normals[i], sphere.positions[i]), 1.99f);

    const Mesh capsule = MeshBuilder::Capsule(0.5f, 3.0f, 16, 6);
    ExpectWellFormed(capsule, true);
    EXPECT_NEAR(capsule.normals.front().y, -1.0f, 1e-5f);   // pole normal along the axis
    EXPECT_NEAR(capsule.Bounds().min.y, -1.5f, 1e-5f);
    EXPECT_NEAR(capsule.Bounds().max.y, 1.5f, 1e-5f);
    for (const glm::vec3& p : capsule.positions) {
        // Distance to the inner segment from (0,-1,0) to (0,1,0) is the radius.
        const glm::vec3 onAxis{0.0f, glm::clamp(p.y, -1.0f, 1.0f), 0.0f};
        EXPECT_NEAR(glm::length(p - onAxis), 0.5f, 1e-4f);
    }
}

TEST(MeshBuilderTest, QuadFacesPlusZ)
{
    const Mesh m = MeshBuilder::Quad({2.0f, 1.0f});
    ExpectWellFormed(m, false);
    EXPECT_EQ(m.indices.size(), 6u);
    const glm::vec3 n = glm::cross(m.positions[1] - m.positions[0], m.positions[2] - m.positions[0]);
    EXPECT_GT(n.z, 0.0f);
    EXPECT_EQ(m.Bounds().max, glm::vec3(1.0f, 0.5f, 0.0f));
}

TEST(MeshBuilderTest, TubeFollowsPolylineWithOutwardFaces)
{
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 1, 0}, {1, 2, 0}, {2, 2, 1}};
    Mesh m;
    MeshBuilder::Tube(m, points, 0.1f, 8);
    ASSERT_EQ(m.VertexCount(), MeshBuilder::TubeVertexCount(points.size(), 8));
    ASSERT_EQ(m.indices.size(), MeshBuilder::TubeIndexCount(points.size(), 8));
    ExpectWellFormed(m, false);
    // Each ring lies at the radius around its point, perpendicular to the line.
    for (size_t i = 0; i < points.size(); ++i)
        for (int s = 0; s <= 8; ++s) {
            const size_t v = i * 9 + static_cast<size_t>(s);
            EXPECT_NEAR(glm::length(m.positions[v] - points[i]), 0.1f, 1e-5f);
            EXPECT_NEAR(glm::dot(m.normals[v], m.positions[v] - points[i]), 0.1f, 1e-5f);
        }
    // Faces point away from the line they wrap.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(face, m.normals[m.indices[t]]), 0.0f);
    }
    EXPECT_FLOAT_EQ(m.uvs.front().y, 0.0f);
    EXPECT_FLOAT_EQ(m.uvs.back().y, 1.0f);
}

TEST(MeshBuilderTest, TubeRebuildsInPlaceWithoutReallocating)
{
    std::vector<glm::vec3> points = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    Mesh m;
    MeshBuilder::Tube(m, points, 0.05f, 6);
    const glm::vec3* positionData = m.positions.data();
    const uint32_t* indexData = m.indices.data();
    const uint32_t version = m.Version();
    const uint64_t id = m.Id();

    points[3] = {1, 3, 0};
    MeshBuilder::Tube(m, points, 0.05f, 6);
    EXPECT_EQ(m.positions.data(), positionData);
    EXPECT_EQ(m.indices.data(), indexData);
    EXPECT_GT(m.Version(), version);
    EXPECT_EQ(m.Id(), id);
    EXPECT_NEAR(m.Bounds().max.x, 1.05f, 0.02f);

    // A longer line grows the arrays to the new counts.
    points.push_back({2, 3, 0});
    MeshBuilder::Tube(m, points, 0.05f, 6);
    EXPECT_EQ(m.VertexCount(), MeshBuilder::TubeVertexCount(5, 6));
    EXPECT_EQ(m.indices.size(), MeshBuilder::TubeIndexCount(5, 6));
    EXPECT_TRUE(m.IsValid());

    // Fewer than two points leave an empty mesh, not stale geometry.
    points.resize(1);
    MeshBuilder::Tube(m, points, 0.05f, 6);
    EXPECT_TRUE(m.positions.empty());
    EXPECT_TRUE(m.indices.empty());
}

TEST(MeshBuilderTest, TubeSurvivesRepeatedPointsAndStraightLines)
{
    // Repeated points and a line along the frame's first guess must not produce NaNs.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 2, 0}};
    Mesh m;
    MeshBuilder::Tube(m, points, 0.1f, 5);
    for (const glm::vec3& p : m.positions) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(MeshTest, CopyGetsOwnIdAndEditsDoNotLeak)
{
    Mesh a = MeshBuilder::Box({1, 1, 1});
    Mesh b = a;
    EXPECT_NE(a.Id(), b.Id());
    b.positions[0] = {5, 5, 5};
    b.MarkModified();
    EXPECT_NE(a.positions[0], b.positions[0]);
    EXPECT_EQ(a.Bounds().max, glm::vec3(0.5f));
    EXPECT_EQ(b.Bounds().max, glm::vec3(5.0f));

    // Assigning new contents keeps the id but bumps the version so devices re-upload.
    const uint64_t id = a.Id();
    const uint32_t version = a.Version();
    a = MeshBuilder::Quad({1, 1});
    EXPECT_EQ(a.Id(), id);
    EXPECT_GT(a.Version(), version);
}

TEST(MeshTest, IsValidRejectsMismatchedArraysAndBadIndices)
{
    Mesh m = MeshBuilder::Quad({1, 1});
    EXPECT_TRUE(m.IsValid());
    m.indices.push_back(4);
    EXPECT_FALSE(m.IsValid());
    m = MeshBuilder::Quad({1, 1});
    m.normals.pop_back();
    EXPECT_FALSE(m.IsValid());
}

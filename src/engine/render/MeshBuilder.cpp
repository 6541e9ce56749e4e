/*
 * Generates triangle meshes procedurally. Box, Cylinder and Quad write their vertices directly,
 * while Sphere and Capsule build a profile, let Lathe revolve it and then replace its averaged
 * normals with exact ones. Tube instead rewrites a caller's mesh so that a moving line can reuse
 * its storage. Triangles wind counter-clockwise seen from the front, and MarkModified follows the
 * position writes so that the bounds match.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sk::engine {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();

void AddQuadIndices(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // a-b-c-d counter-clockwise seen from the front
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

glm::vec3 AnyPerpendicular(const glm::vec3& v)
{
    // Crossing with a nearly parallel axis would give a vector close to zero, so steep directions
    // use X: v = (0, 1, 0) yields (0, 0, -1). v is expected to have unit length.
    const glm::vec3 axis = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, axis));
}

} // namespace

Mesh MeshBuilder::Box(const glm::vec3& size)
{
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    struct Face { glm::vec3 n, u, v; };
    // For each face u cross v equals n, which makes the corner order below counter-clockwise from
    // outside. Keep that when editing the table.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Faces share no vertices, since each corner needs three different normals; the box has
        // 24.
        const auto base = static_cast<uint32_t>(m.positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // This is a corner of the -1..1 cube scaled by the half size. For size (2, 4, 6), the
            // +X face and corner (1, -1) it gives (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
            m.positions.push_back((f.n + f.u * c.x + f.v * c.y) * h);
            m.normals.push_back(f.n);
            m.uvs.push_back(c * 0.5f + 0.5f);
        }
        AddQuadIndices(m, base, base + 1, base + 2, base + 3);
    }
    m.MarkModified();
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, bool caps)
{
    segments = std::max(segments, 3);
    Mesh m;
    const float h = height * 0.5f;
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the closing quad.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float a = u * kTwoPi;
        const glm::vec3 n{std::cos(a), 0.0f, -std::sin(a)};
        m.positions.push_back(n * radius + glm::vec3(0, -h, 0));
        m.positions.push_back(n * radius + glm::vec3(0, h, 0));
        m.normals.insert(m.normals.end(), {n, n});
        m.uvs.push_back({u, 0.0f});
        m.uvs.push_back({u, 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        // Each column holds a bottom vertex at b and a top vertex at b + 1, so the next column
        // starts at b + 2.
        const auto b = static_cast<uint32_t>(i * 2);
        AddQuadIndices(m, b, b + 2, b + 3, b + 1);
    }
    if (caps) {
        for (int side = 0; side < 2; ++side) {
            const float y = side == 0 ? -h : h;
            const glm::vec3 n{0.0f, side == 0 ? -1.0f : 1.0f, 0.0f};
            // Caps get their own vertices because their normals point along the axis, not outward
            // like the side's.
            const auto center = static_cast<uint32_t>(m.positions.size());
            m.positions.push_back({0, y, 0});
            m.normals.push_back(n);
            m.uvs.push_back({0.5f, 0.5f});
            for (int i = 0; i < segments; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(segments) * kTwoPi;
                const glm::vec2 c{std::cos(a), -std::sin(a)};
                m.positions.push_back({c.x * radius, y, c.y * radius});
                m.normals.push_back(n);
                m.uvs.push_back(c * 0.5f + 0.5f);
            }
            for (int i = 0; i < segments; ++i) {
                const uint32_t a = center + 1 + static_cast<uint32_t>(i);
                // Cap texture coordinates are planar and need no seam, so the ring wraps: with 8
                // segments, i = 7 joins back to the first rim vertex.
                const uint32_t b = center + 1 + static_cast<uint32_t>((i + 1) % segments);
                // The bottom is seen from below, where the same rim order looks reversed, so its
                // winding is swapped.
                if (side == 0) m.indices.insert(m.indices.end(), {center, b, a});
                else m.indices.insert(m.indices.end(), {center, a, b});
            }
        }
    }
    m.MarkModified();
    return m;
}

// Revolves a profile of (radius, height) points around the Y axis. The profile must run from
// bottom to top for surfaces to face outward; the opposite order turns both normals and winding
// inward. Fewer than two points give an empty mesh.
Mesh MeshBuilder::Lathe(std::span<const glm::vec2> profile, int segments)
{
    segments = std::max(segments, 3);
    Mesh m;
    const size_t n = profile.size();
    if (n < 2) {
        m.MarkModified();
        return m;
    }
    // Arc length along the profile for v, and a 2D normal per point averaged from its edges
    // (an edge of zero length, from a repeated point, separates the two sides: a crease).
    std::vector<float> arc(n, 0.0f);
    for (size_t i = 1; i < n; ++i) arc[i] = arc[i - 1] + glm::length(profile[i] - profile[i - 1]);
    // When all points coincide the length is zero, and 1 avoids dividing by it.
    const float total = arc.back() > 0.0f ? arc.back() : 1.0f;

    auto edgeNormal = [&](size_t i) -> glm::vec2 {   // normal of edge i -> i+1, pointing outward
        const glm::vec2 d = profile[i + 1] - profile[i];
        const float len = glm::length(d);
        if (len <= 1e-7f) return {0, 0};
        // Turns the edge a quarter clockwise: an upward edge (0, 1) gives (1, 0), away from the
        // axis.
        return glm::vec2(d.y, -d.x) / len;
    };
    std::vector<glm::vec2> normal2(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 prev = i > 0 ? edgeNormal(i - 1) : glm::vec2(0);
        glm::vec2 next = i + 1 < n ? edgeNormal(i) : glm::vec2(0);
        // At a crease (repeated point) each copy takes the side it belongs to.
        if (i > 0 && glm::length(profile[i] - profile[i - 1]) <= 1e-7f) prev = glm::vec2(0);
        if (i + 1 < n && glm::length(profile[i + 1] - profile[i]) <= 1e-7f) next = glm::vec2(0);
        // Summing unit normals and normalizing gives the direction halfway between: (1, 0) and (0,
        // 1) make about (0.71, 0.71). The ends have one edge only, so the other term is zero.
        glm::vec2 s = prev + next;
        if (glm::length(s) <= 1e-7f) {
            // Isolated point: look further along for a usable edge.
            for (size_t k = i; k + 1 < n && glm::length(s) <= 1e-7f; ++k) s = edgeNormal(k);
            for (size_t k = i; k > 0 && glm::length(s) <= 1e-7f; --k) s = edgeNormal(k - 1);
            if (glm::length(s) <= 1e-7f) s = {1, 0};
        }
        normal2[i] = glm::normalize(s);
        // On the axis the revolved surface is flat: its normal is along the axis.
        if (std::abs(profile[i].x) <= 1e-6f) normal2[i] = {0.0f, normal2[i].y >= 0.0f ? 1.0f : -1.0f};
    }

    // The closing column is repeated with u = 1, as in Cylinder. Vertices are stored column by
    // column, so profile point i of column s sits at s * rows + i.
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float a = u * kTwoPi;
        const float c = std::cos(a), sn = -std::sin(a);
        for (size_t i = 0; i < n; ++i) {
            const glm::vec2 p = profile[i];
            m.positions.push_back({p.x * c, p.y, p.x * sn});
            // The 2D normal is turned by the same angle as the position, with its x part spread
            // over X and Z.
            m.normals.push_back(glm::normalize(glm::vec3(normal2[i].x * c, normal2[i].y, normal2[i].x * sn)));
            m.uvs.push_back({u, arc[i] / total});
        }
    }
    const auto rows = static_cast<uint32_t>(n);
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        for (uint32_t i = 0; i + 1 < rows; ++i) {
            if (glm::length(profile[i + 1] - profile[i]) <= 1e-7f) continue;   // crease, no strip
            // With 3 rows, s = 1 and i = 0 this gives a = 3 and b = 6, the same profile point one
            // column further on.
            const uint32_t a = s * rows + i, b = (s + 1) * rows + i;
            AddQuadIndices(m, a, b, b + 1, a + 1);
        }
    }
    m.MarkModified();
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings)
{
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    profile.reserve(static_cast<size_t>(rings) + 1);
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings) * glm::pi<float>();
        // t runs from 0 at the bottom pole to pi at the top, the upward order that Lathe needs.
        profile.push_back({std::sin(t) * radius, -std::cos(t) * radius});
    }
    // The sine of a float pi is not exactly zero; forcing the poles onto the axis closes the
    // surface there.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Mesh m = Lathe(profile, segments);
    // On a sphere around the origin the normal is the direction of the position. Bounds depend on
    // positions alone, so those computed by Lathe stay right.
    for (size_t i = 0; i < m.positions.size(); ++i) m.normals[i] = glm::normalize(m.positions[i]);
    return m;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings)
{
    rings = std::max(rings, 2);
    // Half the straight part, since height includes both caps: height 2 and radius 0.5 leave 0.5.
    // A height below twice the radius gives 0 and thus a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {   // bottom hemisphere, pole to equator
        const float t = static_cast<float>(r) / static_cast<float>(rings) * glm::half_pi<float>();
        profile.push_back({std::sin(t) * radius, -half - std::cos(t) * radius});
    }
    // The equator is emitted again at +half, and the edge between the two copies becomes the
    // straight wall. When half is 0 the copies coincide and Lathe skips that strip.
    for (int r = 0; r <= rings; ++r) {   // top hemisphere, equator to pole
        const float t = static_cast<float>(r) / static_cast<float>(rings) * glm::half_pi<float>();
        profile.push_back({std::cos(t) * radius, half + std::sin(t) * radius});
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Mesh m = Lathe(profile, segments);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        // Subtracts the nearest point of the inner axis segment. Along the wall that leaves a
        // horizontal normal, and on the caps one from the hemisphere's centre.
        m.normals[i] = glm::normalize(p - glm::vec3(0.0f, glm::clamp(p.y, -half, half), 0.0f));
    }
    return m;
}

Mesh MeshBuilder::Quad(const glm::vec2& size)
{
    Mesh m;
    const glm::vec2 h = size * 0.5f;
    m.positions = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    m.normals.assign(4, glm::vec3(0, 0, 1));
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.indices = {0, 1, 2, 0, 2, 3};
    m.MarkModified();
    return m;
}

// Sweeps a circle along the points and leaves both ends open. The mesh object is kept, so its id
// stays and only its version rises.
void MeshBuilder::Tube(Mesh& mesh, std::span<const glm::vec3> points, float radius, int sides)
{
    sides = std::max(sides, 3);
    const size_t n = points.size();
    const size_t vertexCount = n >= 2 ? TubeVertexCount(n, sides) : 0;
    const size_t indexCount = TubeIndexCount(n, sides);
    // Must be read before the resizes below, after which the counts would always match.
    const bool sameTopology = mesh.positions.size() == vertexCount && mesh.indices.size() == indexCount;
    mesh.positions.resize(vertexCount);
    mesh.normals.resize(vertexCount);
    mesh.uvs.resize(vertexCount);
    // Leftover colours might no longer match the vertex count; an empty array means white.
    mesh.colors.clear();
    mesh.indices.resize(indexCount);
    if (n < 2) {
        mesh.MarkModified();
        return;
    }

    // Length along the line for v.
    float total = 0.0f;
    for (size_t i = 1; i < n; ++i) total += glm::length(points[i] - points[i - 1]);
    if (total <= 0.0f) total = 1.0f;

    // Parallel-transported frame: the ring normal turns with the line without twisting.
    auto tangentAt = [&](size_t i) {
        glm::vec3 t = i + 1 < n ? points[i + 1] - points[i] : points[i] - points[i - 1];
        // Inner points use the chord between their neighbours, so a ring at a bend is tilted
        // halfway between the two segments.
        if (i > 0 && i + 1 < n) t = points[i + 1] - points[i - 1];
        const float len = glm::length(t);
        // Coinciding points have no direction; up is used so that the frame stays finite.
        return len > 1e-7f ? t / len : glm::vec3(0, 1, 0);
    };
    glm::vec3 tangent = tangentAt(0);
    glm::vec3 normal = AnyPerpendicular(tangent);
    float along = 0.0f;
    const auto ring = static_cast<size_t>(sides + 1);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            along += glm::length(points[i] - points[i - 1]);
            const glm::vec3 t = tangentAt(i);
            // Removes the part of the old normal that lies along the new tangent. From (1, 0, 0)
            // with t = (0.6, 0.8, 0) this leaves (0.64, -0.48, 0), normalized to (0.8, -0.6, 0).
            const glm::vec3 projected = normal - t * glm::dot(normal, t);
            // If the line turns onto the old normal almost nothing is left to normalize, so a new
            // perpendicular is chosen and the ring may jump in rotation there.
            normal = glm::length(projected) > 1e-6f ? glm::normalize(projected) : AnyPerpendicular(t);
            tangent = t;
        }
        // Tangent and normal are perpendicular unit vectors, so the binormal needs no normalizing
        // and dir below has unit length.
        const glm::vec3 binormal = glm::cross(tangent, normal);
        // The last vertex of each ring repeats the first with u = 1, hence sides + 1 vertices per
        // ring.
        for (int s = 0; s <= sides; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(sides);
            const float a = u * kTwoPi;
            const glm::vec3 dir = normal * std::cos(a) + binormal * std::sin(a);
            const size_t v = i * ring + static_cast<size_t>(s);
            mesh.positions[v] = points[i] + dir * radius;
            mesh.normals[v] = dir;
            mesh.uvs[v] = {u, along / total};
        }
    }
    // Index values depend on the point count and sides, not on where the points lie, so moving a
    // line rewrites only its vertices.
    if (!sameTopology) {
        size_t k = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            for (int s = 0; s < sides; ++s) {
                const auto a = static_cast<uint32_t>(i * ring + static_cast<size_t>(s));
                const auto b = static_cast<uint32_t>(a + ring);
                // ring i -> ring i+1, wound so the outside faces out
                const uint32_t quad[6] = {a, a + 1, b + 1, a, b + 1, b};
                for (uint32_t q : quad) mesh.indices[k++] = q;
            }
        }
    }
    mesh.MarkModified();
}

} // namespace sk::engine

#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <span>

namespace sk::engine {

// Procedural meshes. All are centred on the origin with y up, counter-clockwise front faces,
// unit normals and uvs in 0..1; every returned mesh has had MarkModified() called.
class MeshBuilder {
public:
    // Box of the given full size; 24 vertices (flat faces), 36 indices.
    static Mesh Box(const glm::vec3& size);
    // Cylinder along y; `segments` around (at least 3). With caps: flat discs on both ends.
    static Mesh Cylinder(float radius, float height, int segments, bool caps = true);
    // Revolves a profile of (radius, y) points around the y axis. Normals follow the profile;
    // repeat a point to get a crease there. v runs along the profile by arc length, u around.
    static Mesh Lathe(std::span<const glm::vec2> profile, int segments);
    // UV sphere with `segments` around and `rings` from pole to pole.
    static Mesh Sphere(float radius, int segments, int rings);
    // Capsule along y: total height (at least 2 * radius), hemispheres of `rings` each.
    static Mesh Capsule(float radius, float height, int segments, int rings);
    // Quad in the xy plane facing +z.
    static Mesh Quad(const glm::vec2& size);
    // Open tube of the given radius along a polyline (at least 2 points), `sides` around.
    // Rebuilds `mesh` in place: when the point and side counts are unchanged no array is
    // reallocated, so a moving thread can be rebuilt every frame.
    static void Tube(Mesh& mesh, std::span<const glm::vec3> points, float radius, int sides);
    // Vertex and index counts Tube produces.
    static size_t TubeVertexCount(size_t points, int sides) { return points * static_cast<size_t>(sides + 1); }
    static size_t TubeIndexCount(size_t points, int sides)
    {
        return points < 2 ? 0 : (points - 1) * static_cast<size_t>(sides) * 6;
    }
};

} // namespace sk::engine

#pragma once

#include "engine/render/Aabb.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sk::engine {

// Triangle mesh in CPU memory. Render devices upload it once and again only when its
// version changes; edit the arrays, then call MarkModified().
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;    // empty or one per position
    std::vector<glm::vec2> uvs;        // empty or one per position
    std::vector<glm::vec4> colors;     // empty (white) or one per position
    std::vector<uint32_t> indices;     // triangle list

    // Recomputes the bounds and bumps the version; call after changing the arrays.
    void MarkModified();
    // Unique per mesh object (a copy gets its own); render devices key their buffers by it.
    uint64_t Id() const { return _id; }
    // Rises with every MarkModified.
    uint32_t Version() const { return _version; }
    // Local-space bounds of the positions as of the last MarkModified.
    const Aabb& Bounds() const { return _bounds; }
    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Whether every attribute array is empty or sized like positions and every index is in range.
    bool IsValid() const;

private:
    uint64_t _id;
    uint32_t _version = 0;
    Aabb _bounds;
};

} // namespace sk::engine

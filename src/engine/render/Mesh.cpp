/*
 * Gives each mesh object its own id and keeps bounds and version in step with its arrays.
 * Construction, copying and moving draw a fresh id, whereas assignment keeps the target's id and
 * raises its version. Direct edits to the arrays go unnoticed until MarkModified runs.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace sk::engine {
namespace {
uint64_t NextMeshId()
{
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough because only uniqueness matters, not ordering with other memory. Ids
    // start at 1.
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), uvs(other.uvs), colors(other.colors),
      indices(other.indices), _id(NextMeshId()), _version(other._version), _bounds(other._bounds)
{
}

Mesh& Mesh::operator=(const Mesh& other)
{
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    colors = other.colors;
    indices = other.indices;
    _bounds = other._bounds;
    // Taking over the other version could hide the change: if both were at 3, a device that had
    // uploaded version 3 of this id would see nothing new.
    ++_version;   // keep our id, but devices must re-upload
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)), normals(std::move(other.normals)), uvs(std::move(other.uvs)),
      colors(std::move(other.colors)), indices(std::move(other.indices)), _id(NextMeshId()),
      _version(other._version), _bounds(other._bounds)
{
}

Mesh& Mesh::operator=(Mesh&& other) noexcept
{
    if (this == &other) return *this;
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    uvs = std::move(other.uvs);
    colors = std::move(other.colors);
    indices = std::move(other.indices);
    _bounds = other._bounds;
    ++_version;
    return *this;
}

void Mesh::MarkModified()
{
    // Starting from a fresh box lets the bounds shrink as well as grow.
    Aabb b;
    for (const glm::vec3& p : positions) b.Encapsulate(p);
    _bounds = b;
    ++_version;
}

bool Mesh::IsValid() const
{
    // An empty mesh passes, but any index without positions fails.
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

} // namespace sk::engine

#pragma once

namespace sk::engine {
class Mesh;
}

namespace sk {

// Builds the open tube of the yarn thread.
class CylinderMeshGenerator {
public:
    CylinderMeshGenerator() = delete;

    // Fills `mesh` with an open tube (no caps, no uvs) of `radius` along local +y from 0 to
    // `height`: 2n + 2 vertices (the seam is duplicated), 6n indices, with n = radialSegments
    // (values below 3 are raised to 3), smooth normals from the faces. Reuses the mesh's
    // arrays, so rebuilding every frame allocates nothing once they have grown.
    static void CreateCylinderMesh(engine::Mesh& mesh, float radius, float height, int radialSegments);
};

} // namespace sk

/*
 * Turns a view-projection matrix into six clip planes and tests boxes and points against them.
 * FromMatrix must fill the planes before either test means anything. Both tests reject on the
 * first plane that has the shape fully behind it, and touching a plane counts as inside.
 */
#include "engine/render/Frustum.h"

namespace sk::engine {

Frustum Frustum::FromMatrix(const glm::mat4& m)
{
    // Rows of the matrix (glm is column-major: m[col][row]).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // A point p is inside on the left when -w <= x in clip space, that is dot(r3 + r0, p) >= 0;
    // the other five sums follow the same way.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (glm::vec4& p : f.planes) {
        // Dividing all four components keeps the plane where it was and makes w a true distance; a
        // zero normal is left alone to avoid NaN.
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::IsVisible(const Aabb& box) const
{
    if (box.IsEmpty()) return false;
    const glm::vec3 c = box.Center();
    const glm::vec3 e = box.Extents();
    for (const glm::vec4& p : planes) {
        const glm::vec3 n{p};
        // How far the box extends along the normal. With e = (1, 2, 3) and n = (0.6, 0.8, 0) it is
        // 2.2, so the box is rejected only when its centre lies more than 2.2 behind the plane.
        const float reach = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
        if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const
{
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    return true;
}

} // namespace sk::engine

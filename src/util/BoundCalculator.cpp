/*
 * Measures objects by merging the world bounds of their mesh renderers, and derives a scale from
 * the result. The box stays empty until the first renderer is found, so a default box at the
 * origin never widens a real one. With no renderer at all, a default Bounds is returned.
 */
#include "util/BoundCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <optional>

namespace sk {

namespace {

void Grow(std::optional<engine::Bounds>& box, const engine::MeshRenderer& renderer) {
    const engine::Bounds b = renderer.WorldBounds();
    if (box) box->Encapsulate(b);
    else box = b;
}

void AddChildSubtrees(std::optional<engine::Bounds>& box, const engine::GameObject& object) {
    std::vector<engine::MeshRenderer*> renderers;
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        t.GetChild(i)->gameObject().GetComponentsInChildren(renderers);
        for (const engine::MeshRenderer* r : renderers) Grow(box, *r);
    }
}

} // namespace

// Unlike the single-object overload, this one leaves out the listed objects' own renderers and
// counts just those below them. Null entries are skipped.
engine::Bounds BoundCalculator::GetBounds(const std::vector<engine::GameObject*>& objects) {
    std::optional<engine::Bounds> box;
    for (const engine::GameObject* object : objects)
        if (object) AddChildSubtrees(box, *object);
    return box.value_or(engine::Bounds{});
}

engine::Bounds BoundCalculator::GetBounds(const engine::GameObject& object) {
    std::optional<engine::Bounds> box;
    if (const auto* own = object.GetComponent<engine::MeshRenderer>()) Grow(box, *own);
    AddChildSubtrees(box, object);
    return box.value_or(engine::Bounds{});
}

// Returns the new local scale without applying it. x and z are target sizes, y is a plain factor,
// and -1 for y picks the smaller of the other two factors. Size (2, 4, 4) with x = 1, z = 1, y =
// -1 gives factors 0.5, 0.25 and 0.25. The measured x and z sizes are divisors, so they must not
// be zero.
glm::vec3 BoundCalculator::SetUnitScale(const engine::GameObject& object, float x, float y, float z) {
    const glm::vec3 size = GetBounds(object).Size();
    const glm::vec3 local = object.transform().LocalScale();
    const float fx = x / size.x;
    const float fz = z / size.z;
    const float fy = y != -1.0f ? y : std::min(fx, fz);
    return {local.x * fx, local.y * fy, local.z * fz};
}

} // namespace sk

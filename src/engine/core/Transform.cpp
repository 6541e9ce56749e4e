/*
 * Keeps an object's local pose, its place in the parent-child tree, and world matrices worked out
 * on demand. Local values are the source: world setters convert through the parent and end in the
 * local setters, which call MarkDirty to invalidate this node and its subtree. LocalToWorld and
 * WorldToLocal rebuild their cached matrix at the next read. A node without a parent is listed in
 * its Scene's _roots instead of a parent's _children, so sibling operations pick one of the two.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderRegistry.h"

namespace sk::engine {

namespace {

// Maps an angle into [0, 360): -90 gives 270. Values within 0.0001 of 360 become 0, because a tiny
// negative angle plus 360 rounds to exactly 360 in float.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

// A near-zero divisor returns a unchanged, so a parent flattened to scale 0 gives no infinities.
float SafeDivide(float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; }

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // The rightmost factor applies first: roll about Z, then pitch about X, then yaw about Y.
    // QuatToEuler relies on this order.
    return yaw * pitch * roll;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; m[c][r] is row r, column c.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x); rounding can push it just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 pairs share a factor cos(x), which cancels until it nears 0; this limit switches
    // over about 0.08 degrees from vertical.
    if (std::abs(sinX) < 0.999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share an axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = _parent ? _parent->_children : _gameObject->Scene()._roots;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = _parent ? _parent->_children : _gameObject->Scene()._roots;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The list is one shorter here, so its size is a valid index meaning last. In [A, B, C],
    // moving A to 2 leaves [B, C] and yields [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    const bool moved = siblings.begin() + index != it;
    siblings.insert(siblings.begin() + index, this);
    if (moved) Notify();
}

void Transform::SetAsLastSibling() {
    const std::vector<Transform*>& siblings = _parent ? _parent->_children : _gameObject->Scene()._roots;
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

Transform* Transform::Find(const char* name) const {
    for (Transform* child : _children)
        if (child->_gameObject->Name() == name) return child;
    return nullptr;
}

// A node counts as its own child here, which lets SetParent refuse the node itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

void Transform::DetachFromParent() {
    Notify();  // while still under the old parent
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    } else {
        _gameObject->Scene().RemoveRoot(*this);
    }
}

// Expects the node to be out of its old list already. Under a parent, a negative or too large
// index appends.
void Transform::AttachTo(Transform* parent, int siblingIndex) {
    _parent = parent;
    if (parent) {
        auto& siblings = parent->_children;
        if (siblingIndex < 0 || siblingIndex > static_cast<int>(siblings.size()))
            siblings.push_back(this);
        else
            siblings.insert(siblings.begin() + siblingIndex, this);
    } else {
        _gameObject->Scene().AddRoot(*this, siblingIndex);
    }
    MarkDirty();
    Notify();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Parenting under itself or a descendant would close a loop, and the walks up _parent would
    // not end.
    if (parent && parent->IsChildOf(*this)) return;
    if (parent && &parent->_gameObject->Scene() != &_gameObject->Scene()) return;
    glm::vec3 position{};
    glm::quat rotation{};
    glm::vec3 scale{};
    // Read before the move, since afterwards these getters would go through the new parent.
    if (worldPositionStays) {
        position = Position();
        rotation = Rotation();
        scale = LossyScale();
    }
    DetachFromParent();
    AttachTo(parent, -1);
    if (worldPositionStays) {
        if (parent) {
            const glm::vec3 parentScale = parent->LossyScale();
            _localPosition = parent->InverseTransformPoint(position);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
            // For example, world scale 2 under a parent of scale 4 gives local scale 0.5.
            _localScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                           SafeDivide(scale.z, parentScale.z)};
        } else {
            _localPosition = position;
            _localRotation = rotation;
            _localScale = scale;
        }
        // The fields above were written without the setters, so the cached matrices must be
        // invalidated here.
        MarkDirty();
    }
    _gameObject->RefreshActiveInHierarchy();
}

void Transform::MarkDirty() {
    // A dirty node's descendants are dirty too, so the walk can stop here.
    if (_worldDirty) return;
    // Repeated moves between two reads thus walk the subtree only once.
    _worldDirty = true;
    _inverseDirty = true;
    // Colliders here take their new boxes at the next physics query.
    if (_firstProxy != ~std::uint32_t{0}) _gameObject->Scene().physics().TransformMoved(_firstProxy);
    if (_firstRenderProxy != ~std::uint32_t{0}) _gameObject->Scene().renders().Grid().TransformMoved(_firstRenderProxy);
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    const bool changed = position != _localPosition;
    _localPosition = position;
    MarkDirty();
    if (changed) Notify();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    const bool changed = normalized != _localRotation;
    _localRotation = normalized;
    MarkDirty();
    if (changed) Notify();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::SetLocalScale(const glm::vec3& scale) {
    const bool changed = scale != _localScale;
    _localScale = scale;
    MarkDirty();
    if (changed) Notify();
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? glm::vec3(_parent->WorldToLocal() * glm::vec4(position, 1.0f)) : position);
}

glm::quat Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Componentwise product up the chain: (2, 1, 1) over (1, 3, 1) gives (2, 3, 1). Skew from rotated,
// unevenly scaled parents is not represented.
glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

glm::vec3 Transform::Right() const { return glm::normalize(Rotation() * glm::vec3(1, 0, 0)); }
glm::vec3 Transform::Up() const { return glm::normalize(Rotation() * glm::vec3(0, 1, 0)); }
glm::vec3 Transform::Forward() const { return glm::normalize(Rotation() * glm::vec3(0, 0, -1)); }

// Multiplying on the right turns about the node's own axes rather than the parent's.
void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(_localRotation * EulerToQuat(degrees)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - Position();
    const float length = glm::length(direction);
    // No direction exists when the target coincides with the position, so the rotation stays.
    if (length < 1e-6f) return;
    glm::vec3 up = worldUp;
    // An up vector almost parallel to the direction cannot fix the roll; looking straight down
    // with up (0, 1, 0) switches to (0, 0, 1).
    if (std::abs(glm::dot(direction / length, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtRH(direction / length, up));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_worldDirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
        local = glm::scale(local, _localScale);
        // Rebuilds dirty ancestors first. MarkDirty's early stop depends on that: a clean node
        // under a dirty parent would stay stale when the parent moves again.
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _worldDirty = false;
        _inverseDirty = true;
    }
    return _localToWorld;
}

const glm::mat4& Transform::WorldToLocal() const {
    // Must come first: it may rebuild the world matrix and set _inverseDirty for the test below.
    const glm::mat4& world = LocalToWorld();
    if (_inverseDirty) {
        _worldToLocal = glm::inverse(world);
        _inverseDirty = false;
    }
    return _worldToLocal;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

// The 3x3 part drops translation but keeps scale: under scale 2, (1, 0, 0) gets length 2, whereas
// TransformDirection leaves it at 1.
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::mat3(LocalToWorld()) * vector;
}

}  // namespace sk::engine

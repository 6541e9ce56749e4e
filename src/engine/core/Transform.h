#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {

class GameObject;

// Told when a transform's local pose, parent or place among its siblings changes; the
// UI uses it to know when a canvas must lay out again. One listener per transform.
class TransformListener {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformListener() = default;
};

// Position, rotation and scale of a GameObject in a parent-child hierarchy.
//
// Axes: right-handed, y up. Right() is local +X, Up() is local +Y and Forward()
// is local -Z (the way a camera looks), so Right() = cross(Forward(), Up()).
// Euler angles are in degrees, (x = pitch, y = yaw, z = roll), applied roll
// first, then pitch, then yaw: rotation = yaw(Y) * pitch(X) * roll(Z). Positive
// angles turn counter-clockwise when looking down the axis toward the origin.
// Getters return angles in [0, 360).
//
// World matrices are cached and recomputed lazily when this node or an ancestor
// changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The object this transform belongs to.
    GameObject& gameObject() const { return *_gameObject; }

    // Hierarchy. Children are kept in sibling order.
    Transform* Parent() const { return _parent; }
    // Re-parents (null = scene root). With worldPositionStays the world pose is
    // kept (scale approximately, as the lossy scale); otherwise the local values are.
    // Parenting under itself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Moves this node among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child with this name (direct children only), or null.
    Transform* Find(const char* name) const;
    // True when `ancestor` is this node or one of its parents.
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Local pose, relative to the parent.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale as the product of the local scales (exact without rotated, non-uniform parents).
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // World axes (unit length).
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    // Moves by `delta` in world space.
    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
    // Turns by Euler angles in degrees, about the local axes.
    void Rotate(const glm::vec3& degrees);
    // Turns so that Forward() points at `target`, Up() toward `worldUp`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Cached matrices.
    const glm::mat4& LocalToWorld() const;
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Rotates a direction (scale does not apply).
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    // Rotates and scales a vector (position does not apply).
    glm::vec3 TransformVector(const glm::vec3& vector) const;

    // The listener told of this node's own changes (null = none); not of its parent's.
    void SetListener(TransformListener* listener) { _listener = listener; }

    // Euler conversion helpers for the convention above.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class Scene;
    friend class BroadPhase;
    friend class RenderGrid;

    void MarkDirty();
    void Notify() {
        if (_listener) _listener->OnTransformChanged();
    }
    void AttachTo(Transform* parent, int siblingIndex);
    void DetachFromParent();

    GameObject* _gameObject;
    TransformListener* _listener = nullptr;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;
    // The physics grid's first entry for colliders on this object (none: ~0): told of moves.
    std::uint32_t _firstProxy = ~std::uint32_t{0};
    // The render grid's first entry for mesh renderers on this object (none: ~0): told of moves.
    std::uint32_t _firstRenderProxy = ~std::uint32_t{0};
};

}  // namespace sk::engine

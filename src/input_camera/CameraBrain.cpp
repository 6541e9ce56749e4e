/*
 * Chooses one virtual camera per update and moves the shown state towards it. UpdateState first
 * settles which camera is live and how far the blend has run, then samples that camera afresh and
 * writes the cut or mixed result out. Because the target is sampled on each update, a blend also
 * follows a camera that moves while it runs.
 */
#include "input_camera/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"

#include <glm/common.hpp>

#include <algorithm>

namespace sk {

VirtualCamera* CameraBrain::Highest() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras) {
        if (!camera || !camera->gameObject().ActiveInHierarchy() || !camera->Enabled()) continue;
        // The strict comparison keeps the earlier camera when priorities are equal.
        if (!best || camera->priority > best->priority) best = camera;
    }
    return best;
}

CameraState CameraBrain::StateOf(const VirtualCamera& camera) const {
    CameraState state;
    const double t = time().time;
    state.position = camera.Position() + camera.NoisePositionOffset(t);
    // Multiplying the noise on the right turns the camera about its own axes, not the world's.
    state.rotation = camera.Rotation() * engine::Transform::EulerToQuat(camera.NoiseRotationOffset(t));
    state.lens = camera.lens;
    return state;
}

void CameraBrain::Start() { UpdateState(); }

void CameraBrain::LateUpdate() { UpdateState(); }

void CameraBrain::UpdateState() {
    const double now = time().time;
    // The first update has no earlier time to measure from, so its step is 0. A second update at
    // the same time also steps 0, so an extra call does not hurry a blend.
    const float step = _lastTime < 0.0 ? 0.0f : static_cast<float>(now - _lastTime);
    _lastTime = now;

    VirtualCamera* highest = Highest();
    if (highest != _live) {
        const bool first = _live == nullptr;
        _live = highest;
        // Starting from the shown state, not from the previous camera, means a change in mid-blend
        // continues from the current picture without a jump.
        _blendFrom = _state;
        _blendTime = 0.0f;
        // The first live camera has nothing to blend from, so it cuts.
        _blendDuration = first ? 0.0f : std::max(defaultBlendDuration, 0.0f);
    } else if (IsBlending()) {
        _blendTime = std::min(_blendTime + step, _blendDuration);
    }
    if (!_live) return;

    const CameraState target = StateOf(*_live);
    if (!IsBlending()) {
        _state = target;
    } else {
        // The division is sound because IsBlending implies a duration above 0. Halfway through a 1
        // second blend k is 0.5, so a field of view going from 40 to 60 shows 50.
        const float k = engine::Evaluate(engine::Ease::InOutSine, _blendTime / _blendDuration);
        _state.position = glm::mix(_blendFrom.position, target.position, k);
        _state.rotation = glm::slerp(_blendFrom.rotation, target.rotation, k);
        _state.lens.fieldOfView = glm::mix(_blendFrom.lens.fieldOfView, target.lens.fieldOfView, k);
        _state.lens.nearClipPlane = glm::mix(_blendFrom.lens.nearClipPlane, target.lens.nearClipPlane, k);
        _state.lens.farClipPlane = glm::mix(_blendFrom.lens.farClipPlane, target.lens.farClipPlane, k);
    }
    transform().SetPositionAndRotation(_state.position, _state.rotation);
    if (output) {
        output->fieldOfView = _state.lens.fieldOfView;
        output->nearClipPlane = _state.lens.nearClipPlane;
        output->farClipPlane = _state.lens.farClipPlane;
    }
}

} // namespace sk

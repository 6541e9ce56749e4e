#pragma once

namespace sk {

// One camera height of a level record.
struct CameraMoveData {
    // World height (y) of the camera rig.
    float cameraPosY = 0.0f;

    bool operator==(const CameraMoveData&) const = default;
};

} // namespace sk

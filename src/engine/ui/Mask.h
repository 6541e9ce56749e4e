#pragma once

#include "engine/core/Component.h"

namespace sk::engine {

// Clips the object's children to its rectangle (a scissor; the rectangle's screen
// bounds when turned). The object's own graphic is drawn unless showMaskGraphic is off.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace sk::engine

#pragma once

#include "engine/core/Component.h"

namespace sk::engine {

// Clips the object's children to its rectangle with a scissor; the usual viewport
// of a scroll view. Clipped-away parts of children are not hit by the pointer either.
class RectMask2D : public Component {};

} // namespace sk::engine

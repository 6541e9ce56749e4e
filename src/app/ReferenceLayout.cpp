#include "app/ReferenceLayout.h"

#include <algorithm>
#include <cmath>

namespace sk {

ReferenceLayout::ReferenceLayout(glm::vec2 screenPixels, float match)
    : _screen(std::max(screenPixels.x, 1.0f), std::max(screenPixels.y, 1.0f)) {
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(_screen.x / kReferenceSize.x);
    const float logH = std::log2(_screen.y / kReferenceSize.y);
    _scale = std::exp2(logW + (logH - logW) * m);
}

glm::vec2 ReferenceLayout::ToScreen(glm::vec2 reference) const {
    return {reference.x * _scale, _screen.y - reference.y * _scale};
}

glm::vec2 ReferenceLayout::FromScreen(glm::vec2 screen) const {
    return {screen.x / _scale, (_screen.y - screen.y) / _scale};
}

}  // namespace sk

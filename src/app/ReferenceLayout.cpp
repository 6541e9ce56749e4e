/*
 * Converts points by scaling each axis separately and flipping y: on a 540 x 960 screen, reference
 * (100, 200) becomes pixel (50, 860).
 */
#include "app/ReferenceLayout.h"

#include <algorithm>

namespace sk {

// Sizes below one pixel are raised to 1, so a zero-sized window cannot make FromScreen() divide by
// zero.
ReferenceLayout::ReferenceLayout(glm::vec2 screenPixels)
    : _screen(std::max(screenPixels.x, 1.0f), std::max(screenPixels.y, 1.0f)), _scale(_screen / kReferenceSize) {}

glm::vec2 ReferenceLayout::ToScreen(glm::vec2 reference) const {
    return {reference.x * _scale.x, _screen.y - reference.y * _scale.y};
}

glm::vec2 ReferenceLayout::FromScreen(glm::vec2 screen) const {
    return {screen.x / _scale.x, (_screen.y - screen.y) / _scale.y};
}

}  // namespace sk

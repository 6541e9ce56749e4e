#pragma once

#include <glm/vec3.hpp>

namespace sk {

// CIE L*a*b* (D65) of an sRGB colour with channels 0..1.
glm::vec3 LabFromSrgb(const glm::vec3& srgb);

// The CIEDE2000 colour difference of two L*a*b* colours (about 1 is a just noticeable
// difference; tens are plainly different colours).
float Ciede2000(const glm::vec3& lab1, const glm::vec3& lab2);

} // namespace sk

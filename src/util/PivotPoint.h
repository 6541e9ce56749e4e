#pragma once

#include <cstdint>

namespace sk {

// Which point of an object's height it is placed by, for scene scripts and authored content.
enum class PivotPoint : std::int32_t { Bottom = 0, Middle = 1, Top = 2 };

} // namespace sk

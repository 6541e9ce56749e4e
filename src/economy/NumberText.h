#pragma once

#include <string>

namespace sk {

// The default number text of a float: the shortest text that reads back as the same
// float, without a trailing ".0" (1.5 gives "1.5", 2 gives "2").
std::string FormatNumber(float value);

} // namespace sk

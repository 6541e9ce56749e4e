/*
 * Joins an error's parts into one text, leaving out an empty field.
 */
#include "util/DataError.h"

namespace sk {

std::string DataError::ToString() const {
    std::string text = file;
    text += ": ";
    if (!field.empty()) {
        text += field;
        text += ": ";
    }
    text += message;
    return text;
}

} // namespace sk

/*
 * Maps each kind to the fixed name used in type mismatch messages.
 */
#include "platform/ISaveFile.h"

namespace sk::platform {

const char* SaveValueTypeName(SaveValueType type) {
    switch (type) {
    case SaveValueType::Int: return "int";
    case SaveValueType::Float: return "float";
    case SaveValueType::Text: return "text";
    case SaveValueType::Bool: return "bool";
    case SaveValueType::IntList: return "intList";
    case SaveValueType::Vec3: return "vec3";
    }
    // Reached only by a number outside the enumerators.
    return "?";
}

} // namespace sk::platform

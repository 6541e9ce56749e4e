/*
 * Counts open brackets in one flat pass over the raw text, so that ParseJson can refuse deep
 * documents before the JSON library builds anything from them.
 */
#include "engine/core/JsonParse.h"

#include <nlohmann/json.hpp>

namespace sk::engine {

bool JsonNestingWithin(std::string_view text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            // The opening bracket is counted before the test: with a limit of 2, "[[" passes and a
            // third "[" returns false.
            if (++depth > maxNesting) return false;
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return true;
}

std::string JsonTooDeepMessage() {
    return "arrays and objects nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
}

nlohmann::json ParseJson(std::string_view text) {
    // Text that is too deep and text that fails to parse both come out as discarded, so callers
    // need one check.
    if (!JsonNestingWithin(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace sk::engine

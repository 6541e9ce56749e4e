#pragma once

#include "app/ScriptCommand.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Turns script lines into commands. Syntax: one command per line, words separated
// by blanks; blank lines and lines starting with '#' are skipped. `type`,
// `screenshot` and `dump` take the rest of the line as their text.
class ScriptParser {
public:
    // Tells whether a word names a command registered with the harness.
    using CustomLookup = std::function<bool(std::string_view)>;

    struct Result {
        std::optional<ScriptCommand> command;  // empty for blank and comment lines
        std::string error;                      // set when the line is wrong
    };

    explicit ScriptParser(CustomLookup custom = {}) : _custom(std::move(custom)) {}

    // Parses one line (without its newline; a trailing '\r' is ignored).
    Result ParseLine(std::string_view line, int lineNumber) const;

    // Key names accepted by `key` (lower case): escape, back, return (enter), ...
    static std::optional<engine::Key> KeyFromName(std::string_view name);

private:
    CustomLookup _custom;
};

}  // namespace sk

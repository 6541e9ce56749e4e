#pragma once

#include "app/ScriptCommand.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Turns script lines into commands. Syntax: one command per line, words separated
// by blanks; blank lines and lines starting with '#' are skipped. `type`,
// `screenshot` and `dump` take the rest of the line as their text. The built-in commands
// declare their arguments as the harness's commands do, and a bad one reads the same:
// "wait: bad SECONDS '-1' (expected a number from 0 to 86400)".
class ScriptParser {
public:
    // Checks a line against the harness's registered commands: empty when no command has
    // this name; else the error text of the arguments, empty when they are fine.
    using CustomLookup =
        std::function<std::optional<std::string>(std::string_view name, const std::vector<std::string>& args)>;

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

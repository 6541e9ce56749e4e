#pragma once

#include "engine/debug/CommandArgs.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {

// Test-harness registry: named sections of the state dump and named script
// commands. The application owns one and hands it to whatever builds the scene,
// so the game can expose its state and debug actions without knowing the app.
//
// A command declares its arguments once (`CommandArg`); the harness parses the words
// of a script line against them and reports a bad one in one message form before the
// handler runs. A name with a blank ("debug goto") is an action of a group ("debug"):
// the line's first word after the group picks the action.
class Harness {
public:
    // Fills the section's JSON value (an object, initially null) when a dump is taken.
    using DumpSection = std::function<void(nlohmann::json&)>;
    // Runs a command with its parsed arguments; returns an error text, or empty on success.
    using Handler = std::function<std::string(const ParsedArgs& args)>;

    // Registers (or replaces) a dump section; its value appears under `name`.
    void AddDumpSection(std::string name, DumpSection fill);
    // Registers (or replaces) a script command with its arguments in order.
    void AddCommand(std::string name, std::vector<CommandArg> args, Handler handler);
    // Forgets a section or a command (e.g. when the scene that registered it goes away).
    void RemoveDumpSection(std::string_view name);
    void RemoveCommand(std::string_view name);
    // Forgets everything registered.
    void Clear();

    // Whether a command or a group of this name is registered.
    bool HasCommand(std::string_view name) const;
    // Checks a line's words (after the name) without running anything: empty when no such
    // command; else the error text, empty when the words are fine.
    std::optional<std::string> CheckCommand(std::string_view name, const std::vector<std::string>& args) const;
    // Runs command `name`: an unknown name or a bad argument is an error.
    std::string RunCommand(std::string_view name, const std::vector<std::string>& args) const;
    // Names of the registered commands ("debug goto" for a group's action), sorted.
    std::vector<std::string> CommandNames() const;

    // Writes every section into `out` (an object) under its name, in name order.
    void FillDump(nlohmann::json& out) const;

private:
    struct CommandEntry {
        std::vector<CommandArg> args;
        Handler handler;
    };
    // The command a line names and the words that are its arguments; the error text when
    // a group's action is missing or unknown. Null and no error: no such command.
    struct Resolved {
        const CommandEntry* entry = nullptr;
        std::string name;
        std::vector<std::string> args;
        std::string error;
    };
    Resolved Resolve(std::string_view name, const std::vector<std::string>& args) const;
    // The actions of group `name`, sorted.
    std::vector<std::string> GroupActions(std::string_view name) const;

    std::map<std::string, DumpSection, std::less<>> _sections;
    std::map<std::string, CommandEntry, std::less<>> _commands;
};

}  // namespace sk::engine

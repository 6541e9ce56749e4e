#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {

// Test-harness registry: named sections of the state dump and named script
// commands. The application owns one and hands it to whatever builds the scene,
// so the game can expose its state and debug actions without knowing the app.
class Harness {
public:
    // Fills the section's JSON value (an object, initially null) when a dump is taken.
    using DumpSection = std::function<void(nlohmann::json&)>;
    // Runs a script command with the words after its name; returns an error text, or
    // empty on success.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;

    // Registers (or replaces) a dump section; its value appears under `name`.
    void AddDumpSection(std::string name, DumpSection fill);
    // Registers (or replaces) a script command; `usage` is shown in its error messages.
    void AddCommand(std::string name, Command handler, std::string usage = {});
    // Forgets a section or a command (e.g. when the scene that registered it goes away).
    void RemoveDumpSection(std::string_view name);
    void RemoveCommand(std::string_view name);
    // Forgets everything registered.
    void Clear();

    bool HasCommand(std::string_view name) const;
    // Runs command `name`; an unknown name is an error.
    std::string RunCommand(std::string_view name, const std::vector<std::string>& args) const;
    // Names of the registered commands, sorted.
    std::vector<std::string> CommandNames() const;

    // Writes every section into `out` (an object) under its name, in name order.
    void FillDump(nlohmann::json& out) const;

private:
    struct CommandEntry {
        Command handler;
        std::string usage;
    };
    std::map<std::string, DumpSection, std::less<>> _sections;
    std::map<std::string, CommandEntry, std::less<>> _commands;
};

}  // namespace sk::engine

/*
 * Keeps dump sections and script commands in two sorted maps and runs or checks commands by name.
 * CheckCommand and RunCommand both go through Resolve, which finds the entry directly or through a
 * group's action, and then through ParseCommandArgs, so both apply the same rules; only RunCommand
 * calls the handler. FillDump calls the section functions in name order.
 */
#include "engine/debug/Harness.h"

#include <nlohmann/json.hpp>

namespace sk::engine {

void Harness::AddDumpSection(std::string name, DumpSection fill) {
    _sections.insert_or_assign(std::move(name), std::move(fill));
}

void Harness::AddCommand(std::string name, std::vector<CommandArg> args, Handler handler) {
    _commands.insert_or_assign(std::move(name), CommandEntry{std::move(args), std::move(handler)});
}

void Harness::RemoveDumpSection(std::string_view name) {
    // The maps' transparent comparison lets find take a string_view. Erasing goes through the
    // iterator, because erase by such a key needs a newer standard library; an unknown name is
    // ignored.
    if (auto it = _sections.find(name); it != _sections.end()) _sections.erase(it);
}

void Harness::RemoveCommand(std::string_view name) {
    if (auto it = _commands.find(name); it != _commands.end()) _commands.erase(it);
}

void Harness::Clear() {
    _sections.clear();
    _commands.clear();
}

std::vector<std::string> Harness::GroupActions(std::string_view name) const {
    std::vector<std::string> actions;
    // The blank belongs to the prefix, so group "debug" matches "debug goto" but not "debugger".
    // Names sharing a prefix are adjacent in the sorted map, so the scan can stop at the first
    // mismatch.
    const std::string prefix = std::string(name) + " ";
    for (auto it = _commands.lower_bound(prefix); it != _commands.end() && it->first.starts_with(prefix); ++it)
        actions.push_back(it->first.substr(prefix.size()));
    return actions;
}

Harness::Resolved Harness::Resolve(std::string_view name, const std::vector<std::string>& args) const {
    Resolved r;
    // A full action name is not accepted as one name; the action must arrive as the first word of
    // args.
    if (name.find(' ') != std::string_view::npos) return r;
    // An exact match wins over a group of the same name, whose actions are then not looked at.
    if (auto it = _commands.find(name); it != _commands.end()) {
        r.entry = &it->second;
        r.name = it->first;
        r.args = args;
        return r;
    }
    const std::vector<std::string> actions = GroupActions(name);
    if (actions.empty()) return r;
    const CommandArg action = CommandArg::OneOf("ACTION", actions);
    ParsedArgs picked;
    // Parses at most the first word as the action, which gives a missing or unknown action the
    // usual message form. For "debug" with {"goto", "5"}, only "goto" is checked here.
    r.error = ParseCommandArgs(name, {action}, {args.begin(), args.begin() + (args.empty() ? 0 : 1)}, picked);
    if (!r.error.empty()) return r;
    r.name = std::string(name) + " " + args.front();
    // The lookup cannot miss, since the accepted action was cut from a key with this very prefix.
    // The pointer refers into the map, so it is valid only while that command stays registered.
    r.entry = &_commands.find(r.name)->second;
    r.args.assign(args.begin() + 1, args.end());
    return r;
}

bool Harness::HasCommand(std::string_view name) const {
    if (name.find(' ') != std::string_view::npos) return false;
    return _commands.find(name) != _commands.end() || !GroupActions(name).empty();
}

std::optional<std::string> Harness::CheckCommand(std::string_view name, const std::vector<std::string>& args) const {
    const Resolved r = Resolve(name, args);
    if (!r.error.empty()) return r.error;
    // No value means an unknown command, which callers must tell apart from an empty text, meaning
    // the words are fine.
    if (!r.entry) return std::nullopt;
    ParsedArgs parsed;
    return ParseCommandArgs(r.name, r.entry->args, r.args, parsed);
}

std::string Harness::RunCommand(std::string_view name, const std::vector<std::string>& args) const {
    const Resolved r = Resolve(name, args);
    if (!r.error.empty()) return r.error;
    if (!r.entry) return "unknown command '" + std::string(name) + "'";
    ParsedArgs parsed;
    if (std::string error = ParseCommandArgs(r.name, r.entry->args, r.args, parsed); !error.empty()) return error;
    if (!r.entry->handler) return "command '" + r.name + "' has no handler";
    return r.entry->handler(parsed);
}

std::vector<std::string> Harness::CommandNames() const {
    std::vector<std::string> names;
    names.reserve(_commands.size());
    for (const auto& [name, entry] : _commands) names.push_back(name);
    return names;
}

void Harness::FillDump(nlohmann::json& out) const {
    for (const auto& [name, fill] : _sections) {
        nlohmann::json value;
        // A section without a function still appears in the dump, with the value null.
        if (fill) fill(value);
        out[name] = std::move(value);
    }
}

}  // namespace sk::engine

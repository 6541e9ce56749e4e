#include "engine/debug/Harness.h"

#include <nlohmann/json.hpp>

namespace sk::engine {

void Harness::AddDumpSection(std::string name, DumpSection fill) {
    _sections.insert_or_assign(std::move(name), std::move(fill));
}

void Harness::AddCommand(std::string name, Command handler, std::string usage) {
    _commands.insert_or_assign(std::move(name), CommandEntry{std::move(handler), std::move(usage)});
}

void Harness::RemoveDumpSection(std::string_view name) {
    if (auto it = _sections.find(name); it != _sections.end()) _sections.erase(it);
}

void Harness::RemoveCommand(std::string_view name) {
    if (auto it = _commands.find(name); it != _commands.end()) _commands.erase(it);
}

void Harness::Clear() {
    _sections.clear();
    _commands.clear();
}

bool Harness::HasCommand(std::string_view name) const { return _commands.find(name) != _commands.end(); }

std::string Harness::RunCommand(std::string_view name, const std::vector<std::string>& args) const {
    auto it = _commands.find(name);
    if (it == _commands.end()) return "unknown command '" + std::string(name) + "'";
    if (!it->second.handler) return "command '" + std::string(name) + "' has no handler";
    std::string error = it->second.handler(args);
    if (!error.empty() && !it->second.usage.empty()) error += " (usage: " + it->second.usage + ")";
    return error;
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
        if (fill) fill(value);
        out[name] = std::move(value);
    }
}

}  // namespace sk::engine

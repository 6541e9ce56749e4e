#pragma once

#include "app/ScriptSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sk {

// A script whose text is known up front (a file, or a string in tests).
class TextScriptSource final : public ScriptSource {
public:
    TextScriptSource(std::string name, const std::string& text);
    // Reads a whole file; empty (with `error` set) when it cannot be read.
    static std::optional<TextScriptSource> FromFile(const std::string& path, std::string& error);

    Poll Next(std::string& line) override;
    const std::string& Name() const override { return _name; }
    bool IsComplete() const override { return true; }

private:
    std::string _name;
    std::vector<std::string> _lines;
    std::size_t _next = 0;
};

}  // namespace sk

/*
 * Cuts a text into lines once, in the constructor, and then hands them out in order through an
 * index that only moves forward. FromFile loads the whole file and passes it to that constructor,
 * with the path as the name used in messages.
 */
#include "app/TextScriptSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sk {

TextScriptSource::TextScriptSource(std::string name, const std::string& text) : _name(std::move(name)) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line needs no newline: "a\nb" and "a\nb\n" both give two lines, and an empty text
        // gives none.
        if (end == std::string::npos) end = text.size();
        _lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<TextScriptSource> TextScriptSource::FromFile(const std::string& path, std::string& error) {
    // Only a regular file: a folder opens and reads as nothing, a FIFO would block.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read script '" + path + "': " +
                (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return TextScriptSource(path, text.str());
}

ScriptSource::Poll TextScriptSource::Next(std::string& line) {
    if (_next >= _lines.size()) return Poll::End;
    line = _lines[_next++];
    return Poll::Line;
}

}  // namespace sk

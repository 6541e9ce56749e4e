#include "app/ScriptParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace sk {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Longest wait a script may ask for (a day): longer ones would never end in practice.
constexpr double kMaxWaitSeconds = 86400.0;

bool ParseDouble(std::string_view s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of operator+.
std::string Quoted(std::string_view before, std::string_view word, std::string_view after) {
    std::string out;
    out.reserve(before.size() + word.size() + after.size() + 2);
    out.append(before).append("'").append(word).append("'").append(after);
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

constexpr std::array<std::pair<std::string_view, engine::Key>, 15> kKeyNames{{
    {"escape", engine::Key::Escape}, {"esc", engine::Key::Escape}, {"back", engine::Key::Back},
    {"return", engine::Key::Return}, {"enter", engine::Key::Return}, {"backspace", engine::Key::Backspace},
    {"left", engine::Key::Left},     {"right", engine::Key::Right},  {"up", engine::Key::Up},
    {"down", engine::Key::Down},     {"space", engine::Key::Space},  {"tab", engine::Key::Tab},
    {"delete", engine::Key::Delete}, {"home", engine::Key::Home},    {"end", engine::Key::End},
}};

}  // namespace

std::optional<engine::Key> ScriptParser::KeyFromName(std::string_view name) {
    const std::string lower = Lower(name);
    for (const auto& [n, key] : kKeyNames)
        if (n == lower) return key;
    // f1 .. f12
    if (lower.size() >= 2 && lower[0] == 'f') {
        int n = 0;
        if (ParseInt(std::string_view(lower).substr(1), n) && n >= 1 && n <= 12)
            return static_cast<engine::Key>(static_cast<int>(engine::Key::F1) + n - 1);
    }
    return std::nullopt;
}

ScriptParser::Result ScriptParser::ParseLine(std::string_view raw, int lineNumber) const {
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return {};

    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd])) ++nameEnd;
    const std::string_view name = line.substr(0, nameEnd);
    const std::string_view rest = Trim(line.substr(nameEnd));
    const std::vector<std::string_view> args = SplitWords(rest);

    ScriptCommand c;
    c.line = lineNumber;
    auto fail = [](std::string message) { return Result{std::nullopt, std::move(message)}; };
    auto wantArgs = [&](std::size_t n, const char* usage) -> std::optional<Result> {
        if (args.size() != n) return fail(Quoted("", name, std::string(" expects ") + usage));
        return std::nullopt;
    };

    if (name == "wait") {
        if (auto e = wantArgs(1, "SECONDS")) return *e;
        if (!ParseDouble(args[0], c.seconds) || c.seconds < 0.0 || c.seconds > kMaxWaitSeconds)
            return fail(Quoted("bad seconds ", args[0], " (expected a number from 0 to 86400)"));
        c.op = ScriptCommand::Op::Wait;
    } else if (name == "frames") {
        if (auto e = wantArgs(1, "N")) return *e;
        if (!ParseInt(args[0], c.frames) || c.frames < 0)
            return fail(Quoted("bad frame count ", args[0], " (expected a whole number >= 0)"));
        c.op = ScriptCommand::Op::Frames;
    } else if (name == "tap" || name == "press" || name == "release") {
        if (auto e = wantArgs(2, "X Y")) return *e;
        double x = 0, y = 0;
        if (!ParseDouble(args[0], x) || !ParseDouble(args[1], y))
            return fail(Quoted("bad point ", rest, " (expected two numbers)"));
        c.point = {static_cast<float>(x), static_cast<float>(y)};
        c.op = name == "tap" ? ScriptCommand::Op::Tap
               : name == "press" ? ScriptCommand::Op::Press
                                 : ScriptCommand::Op::Release;
    } else if (name == "key") {
        if (auto e = wantArgs(1, "NAME")) return *e;
        const auto key = KeyFromName(args[0]);
        if (!key) return fail(Quoted("unknown key ", args[0], ""));
        c.key = *key;
        c.op = ScriptCommand::Op::Key;
    } else if (name == "type" || name == "screenshot" || name == "dump") {
        // The text keeps its inner blanks; only the separator after the name goes.
        std::string_view text = raw;
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        text.remove_prefix(name.size());
        if (!text.empty()) text.remove_prefix(1);
        if (name != "type") text = Trim(text);
        if (text.empty()) return fail(Quoted("", name, name == "type" ? " expects TEXT" : " expects PATH"));
        c.text = std::string(text);
        c.op = name == "type" ? ScriptCommand::Op::Type
               : name == "screenshot" ? ScriptCommand::Op::Screenshot
                                      : ScriptCommand::Op::Dump;
    } else if (name == "quit") {
        if (auto e = wantArgs(0, "no arguments")) return *e;
        c.op = ScriptCommand::Op::Quit;
    } else if (_custom && _custom(name)) {
        c.op = ScriptCommand::Op::Custom;
        c.words.emplace_back(name);
        for (std::string_view a : args) c.words.emplace_back(a);
    } else {
        return fail(Quoted("unknown command ", name, ""));
    }
    return {std::move(c), {}};
}

}  // namespace sk

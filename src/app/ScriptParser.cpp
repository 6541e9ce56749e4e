/*
 * Turns one script line into a command or an error text, or into neither for blank and comment
 * lines. ParseLine() cuts off the name, then tries the table of built-ins, the three commands that
 * take raw text, and last the caller's lookup, so a built-in name wins over a registered one.
 * Argument checks come from the table's descriptions, and the values are read only after those
 * checks pass.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <array>
#include "engine/core/ParseNumber.h"
#include "engine/debug/CommandArgs.h"

#include <cctype>
#include <utility>

namespace sk {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text, so that text must outlive it. A string of blanks
// gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A run of blanks counts as one separator, so no empty words come out. The words are views into s.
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

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of operator+.
std::string Quoted(std::string_view before, std::string_view word, std::string_view after) {
    std::string out;
    out.reserve(before.size() + word.size() + after.size() + 2);
    out.append(before).append("'").append(word).append("'").append(after);
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Names here must be lower case, since KeyFromName() lowers its input before comparing.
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
        // Relies on F1 to F12 being consecutive in the enum: "f5" gives F1 + 5 - 1, the fourth key
        // after F1. "f0" and "f13" fail the range test and give no key.
        const std::optional<int> n = engine::ParseNumber<int>(std::string_view(lower).substr(1));
        if (n && *n >= 1 && *n <= 12) return static_cast<engine::Key>(static_cast<int>(engine::Key::F1) + *n - 1);
    }
    return std::nullopt;
}

namespace {

using Op = ScriptCommand::Op;
using engine::CommandArg;

// The built-in commands with words for arguments (the text commands take the raw rest of
// the line and are read apart).
struct Builtin {
    std::string_view name;
    Op op;
    std::vector<CommandArg> args;
};

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<Builtin>& Builtins() {
    static const std::vector<Builtin> builtins = [] {
        // Checks the word with the same KeyFromName() that ParseLine() later converts it with, so
        // the two cannot disagree about which names exist.
        const CommandArg key = CommandArg::Custom(
            "NAME", "a key name (escape, back, return, backspace, arrows, space, tab, delete, home, end, f1 to f12)",
            [](std::string_view word) { return ScriptParser::KeyFromName(word).has_value(); });
        return std::vector<Builtin>{
            {"wait", Op::Wait, {CommandArg::Number("SECONDS", 0.0, kMaxWaitSeconds)}},
            {"frames", Op::Frames, {CommandArg::Int("N", 0)}},
            {"tap", Op::Tap, {CommandArg::Number("X"), CommandArg::Number("Y")}},
            {"press", Op::Press, {CommandArg::Number("X"), CommandArg::Number("Y")}},
            {"release", Op::Release, {CommandArg::Number("X"), CommandArg::Number("Y")}},
            {"key", Op::Key, {key}},
            {"quit", Op::Quit, {}},
        };
    }();
    return builtins;
}

}  // namespace

ScriptParser::Result ScriptParser::ParseLine(std::string_view raw, int lineNumber) const {
    // Scripts with CRLF line ends leave a '\r' here, which would otherwise become part of the last
    // word or of a typed text.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return {};

    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd])) ++nameEnd;
    const std::string_view name = line.substr(0, nameEnd);
    const std::string_view rest = Trim(line.substr(nameEnd));
    std::vector<std::string> args;
    for (std::string_view a : SplitWords(rest)) args.emplace_back(a);

    ScriptCommand c;
    c.line = lineNumber;
    auto fail = [](std::string message) { return Result{std::nullopt, std::move(message)}; };

    for (const Builtin& b : Builtins()) {
        // Command names must match exactly, including case, unlike key names.
        if (b.name != name) continue;
        engine::ParsedArgs parsed;
        // Bad arguments end the parse here, so a built-in with wrong arguments is not offered to
        // the custom lookup.
        if (std::string error = engine::ParseCommandArgs(name, b.args, args, parsed); !error.empty())
            return fail(std::move(error));
        c.op = b.op;
        switch (b.op) {
        case Op::Wait: c.seconds = parsed.Number(0); break;
        case Op::Frames: c.frames = static_cast<int>(parsed.Int(0)); break;
        case Op::Tap:
        case Op::Press:
        case Op::Release:
            c.point = {static_cast<float>(parsed.Number(0)), static_cast<float>(parsed.Number(1))};
            break;
        // The optional holds a value because the argument's own check has already accepted this
        // word.
        case Op::Key: c.key = *KeyFromName(parsed.Text(0)); break;
        default: break;
        }
        return {std::move(c), {}};
    }

    if (name == "type" || name == "screenshot" || name == "dump") {
        // The text keeps its inner blanks; only the separator after the name goes.
        std::string_view text = raw;
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        text.remove_prefix(name.size());
        // Drops exactly one separator: "type  hi " with two blanks after the name types " hi ",
        // keeping the second blank and the last one. Paths are trimmed on both sides instead.
        if (!text.empty()) text.remove_prefix(1);
        if (name != "type") text = Trim(text);
        if (text.empty()) {
            const CommandArg arg = CommandArg::Rest(name == "type" ? "TEXT" : "PATH");
            engine::ParsedArgs none;
            // Parses an empty argument list on purpose, to get the missing-argument message in the
            // same wording as the other commands.
            return fail(engine::ParseCommandArgs(name, {arg}, {}, none));
        }
        c.text = std::string(text);
        c.op = name == "type" ? Op::Type : name == "screenshot" ? Op::Screenshot : Op::Dump;
        return {std::move(c), {}};
    }
    if (_custom) {
        // The lookup has three answers: no value means the name is unknown and falls through to
        // the error below, an empty text accepts the line, and any other text is the argument
        // error to report.
        if (std::optional<std::string> checked = _custom(name, args)) {
            if (!checked->empty()) return fail(std::move(*checked));
            c.op = Op::Custom;
            c.words.emplace_back(name);
            // The arguments are moved out only now, after the lookup has read them; the name goes
            // in first because words[0] is the command.
            for (std::string& a : args) c.words.push_back(std::move(a));
            return {std::move(c), {}};
        }
    }
    return fail(Quoted("unknown command ", name, ""));
}

}  // namespace sk

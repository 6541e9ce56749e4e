/*
 * Builds the rules for one command argument, describes them in words and checks a script line's
 * words against them. The factory functions fill only the fields their kind needs, and Accepts and
 * Expected then switch on that kind, so a new kind needs a case in both. ParseCommandArgs walks
 * declarations and words side by side, stores what Accepts yields and returns the first problem as
 * text, using Expected or CommandUsage for the hint. An empty string means success throughout.
 */
#include "engine/debug/CommandArgs.h"

#include "engine/core/ParseNumber.h"

#include <cmath>
#include <cstdio>

namespace sk::engine {

namespace {

// Numbers in messages as written in scripts: "86400", "0.5".
std::string Format(double value) {
    // Fifteen significant digits hide binary noise, so 0.1 prints as "0.1". The longest result,
    // such as "-1.79769313486232e+308", has 22 characters and fits the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// "from A to B", ">= A", "<= B" or nothing, for a range that may be open at either end.
std::string Range(const std::string& min, const std::string& max, bool hasMin, bool hasMax) {
    // Each non-empty form begins with a blank because Expected glues it straight onto "a number"
    // or "a whole number".
    if (hasMin && hasMax) return " from " + min + " to " + max;
    if (hasMin) return " >= " + min;
    if (hasMax) return " <= " + max;
    return {};
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of operator+.
std::string Message(std::string_view command, std::string_view middle, std::string_view tail) {
    // The 2 in the reserved size is the ": " after the command.
    std::string out;
    out.reserve(command.size() + middle.size() + tail.size() + 2);
    out.append(command).append(": ").append(middle).append(tail);
    return out;
}

}  // namespace

CommandArg CommandArg::Int(std::string name, std::int64_t min, std::int64_t max) {
    CommandArg a(std::move(name), Kind::Int);
    a._intMin = min;
    a._intMax = max;
    return a;
}

// The limit is mirrored, so 3600 allows -3600 to 3600, both included. A negative limit would leave
// an empty range that refuses every word.
CommandArg CommandArg::SignedInt(std::string name, std::int64_t limit) {
    CommandArg a(std::move(name), Kind::SignedInt);
    a._intMin = -limit;
    a._intMax = limit;
    return a;
}

CommandArg CommandArg::Number(std::string name, double min, double max) {
    CommandArg a(std::move(name), Kind::Number);
    a._min = min;
    a._max = max;
    return a;
}

CommandArg CommandArg::WholeNumber(std::string name, double min, double max) {
    CommandArg a(std::move(name), Kind::WholeNumber);
    a._min = min;
    a._max = max;
    return a;
}

CommandArg CommandArg::Word(std::string name) { return CommandArg(std::move(name), Kind::Word); }

CommandArg CommandArg::OneOf(std::string name, std::vector<std::string> words) {
    CommandArg a(std::move(name), Kind::OneOf);
    a._words = std::move(words);
    return a;
}

CommandArg CommandArg::Custom(std::string name, std::string expected, std::function<bool(std::string_view)> accepts) {
    CommandArg a(std::move(name), Kind::Custom);
    a._expected = std::move(expected);
    a._accepts = std::move(accepts);
    return a;
}

CommandArg CommandArg::Rest(std::string name) { return CommandArg(std::move(name), Kind::Rest); }

// Callable only on a temporary, so it chains straight after a factory, as in
// CommandArg::Word("NAME").Optional(). The object is moved out, not copied.
CommandArg CommandArg::Optional() && {
    _optional = true;
    return std::move(*this);
}

CommandArg CommandArg::Expecting(std::string expected) && {
    _expected = std::move(expected);
    return std::move(*this);
}

std::string CommandArg::Expected() const {
    // A text of its own wins for every kind, so Expecting replaces even the range wording.
    if (!_expected.empty()) return _expected;
    // These match the default bounds of Int and Number. A bound equal to its default counts as
    // open and is left out: Int("N", 1) reads "a whole number >= 1", and Int("N") just "a whole
    // number".
    constexpr std::int64_t intMin = std::numeric_limits<int>::min(), intMax = std::numeric_limits<int>::max();
    constexpr double numberMax = std::numeric_limits<double>::max();
    switch (_kind) {
    case Kind::Int:
        return "a whole number" + Range(std::to_string(_intMin), std::to_string(_intMax), _intMin != intMin,
                                        _intMax != intMax);
    case Kind::SignedInt: return "a whole number with its sign (+ or -), at most " + std::to_string(_intMax) + " either way";
    case Kind::Number: return "a number" + Range(Format(_min), Format(_max), _min != -numberMax, _max != numberMax);
    // WholeNumber has no default bounds, so both ends are always shown.
    case Kind::WholeNumber: return "a whole number" + Range(Format(_min), Format(_max), true, true);
    case Kind::Word: return "a word";
    case Kind::OneOf: {
        std::string out = "one of ";
        for (std::size_t i = 0; i < _words.size(); ++i) out.append(i ? ", " : "").append(_words[i]);
        return out;
    }
    case Kind::Custom: return _expected;
    case Kind::Rest: return "a text";
    }
    return {};
}

// Writes whole and value only for the number kinds, and only when the word is accepted. For the
// other kinds they keep what the caller put there, so the caller must set them first.
bool CommandArg::Accepts(std::string_view word, std::int64_t& whole, double& value) const {
    switch (_kind) {
    case Kind::Int:
    case Kind::SignedInt: {
        if (_kind == Kind::SignedInt) {
            // The length test comes first because word[1] is read below; it also refuses a lone
            // sign.
            if (word.size() < 2 || (word[0] != '+' && word[0] != '-')) return false;
            // The digits alone, so "+-5" and "--5" are refused.
            if (word[1] == '+' || word[1] == '-') return false;
        }
        // Only a plus is cut off; a minus stays because it makes the value negative. With a limit
        // of 3600, "+60" is parsed as "60" and accepted, "-3601" falls below the minimum, and "60"
        // was already refused for lacking a sign.
        const std::string_view digits = _kind == Kind::SignedInt && word[0] == '+' ? word.substr(1) : word;
        const std::optional<std::int64_t> n = ParseNumber<std::int64_t>(digits);
        if (!n || *n < _intMin || *n > _intMax) return false;
        whole = *n;
        // A double holds whole numbers exactly only up to 2^53, so larger ones may be rounded here
        // while whole stays exact.
        value = static_cast<double>(*n);
        return true;
    }
    case Kind::Number:
    case Kind::WholeNumber: {
        const std::optional<double> n = ParseNumber<double>(word);
        if (!n || *n < _min || *n > _max) return false;
        // Tested on the value, not the spelling: 5.0 equals its floor and passes, 5.5 has floor 5
        // and is refused.
        if (_kind == Kind::WholeNumber && *n != std::floor(*n)) return false;
        // The bound below stays under 2^63 (about 9.22e18), since casting a double outside the
        // 64-bit range is undefined. The cast cuts toward zero, so -2.7 gives -2.
        value = *n;
        // Its whole part too, where that fits (a plain number may be far beyond it).
        whole = std::fabs(*n) < 9.0e18 ? static_cast<std::int64_t>(*n) : 0;
        return true;
    }
    case Kind::Word:
    case Kind::Rest: return !word.empty();
    case Kind::OneOf:
        for (const std::string& w : _words)
            if (w == word) return true;
        return false;
    // Without a rule function nothing is accepted; the test also keeps an empty std::function from
    // being called, which would throw.
    case Kind::Custom: return _accepts && _accepts(word);
    }
    return false;
}

std::string CommandUsage(std::string_view command, const std::vector<CommandArg>& args) {
    std::string out(command);
    for (const CommandArg& a : args) {
        out += ' ';
        if (a.IsOptional()) out.append("[").append(a.Name()).append("]");
        else out += a.Name();
    }
    return out;
}

std::string ParseCommandArgs(std::string_view command, const std::vector<CommandArg>& args,
                             const std::vector<std::string>& words, ParsedArgs& out) {
    // Clears results of an earlier parse. After an error, out still holds the arguments accepted
    // before the bad one, so use it only when the returned text is empty.
    out = {};
    std::size_t next = 0;
    for (const CommandArg& arg : args) {
        if (next >= words.size()) {
            // Stops at the first optional argument without a word, so declarations after it are
            // not checked. A required argument must therefore come before the optional ones.
            if (arg.IsOptional()) break;
            return Message(command, "missing " + arg.Name(), " (expected " + arg.Expected() + ")");
        }
        // Rest bypasses Accepts: the check above already ensures at least one word is left. It
        // uses up all words, so the test for unexpected words after the loop cannot fire.
        if (arg.IsRest()) {
            std::string text;
            for (; next < words.size(); ++next) text.append(text.empty() ? "" : " ").append(words[next]);
            out.Push(std::move(text), 0, 0.0);
            break;
        }
        const std::string& word = words[next++];
        std::int64_t whole = 0;
        double value = 0.0;
        if (!arg.Accepts(word, whole, value))
            return Message(command, "bad " + arg.Name() + " '" + word + "'", " (expected " + arg.Expected() + ")");
        // One push for each declared argument, in order, keeps the index in ParsedArgs equal to
        // the position in the declaration.
        out.Push(word, whole, value);
    }
    // Words remain once every declaration is served: with one declared argument and the words "a
    // b", "b" is reported along with the usage.
    if (next < words.size())
        return Message(command, "unexpected '" + words[next] + "'", " (usage: " + CommandUsage(command, args) + ")");
    return {};
}

}  // namespace sk::engine

#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {

// One argument of a script command, declared once where the command is registered: the
// name its messages and usage show, what it accepts, whether it may be left out.
class CommandArg {
public:
    // A whole number from min to max.
    static CommandArg Int(std::string name, std::int64_t min = std::numeric_limits<int>::min(),
                          std::int64_t max = std::numeric_limits<int>::max());
    // A whole number written with its sign ("+60", "-3600"), at most limit either way.
    static CommandArg SignedInt(std::string name, std::int64_t limit);
    // A finite number from min to max.
    static CommandArg Number(std::string name, double min = -std::numeric_limits<double>::max(),
                             double max = std::numeric_limits<double>::max());
    // A finite number from min to max with no fraction ("5", "5.0" and "5e0" alike).
    static CommandArg WholeNumber(std::string name, double min, double max);
    // Any one word.
    static CommandArg Word(std::string name);
    // One of the given words, as written.
    static CommandArg OneOf(std::string name, std::vector<std::string> words);
    // A word the command's own rule accepts; `expected` says what that is.
    static CommandArg Custom(std::string name, std::string expected, std::function<bool(std::string_view)> accepts);
    // Every word left, joined by single blanks (at least one). Last only.
    static CommandArg Rest(std::string name);

    // The same argument, allowed to be left out (only trailing arguments are).
    CommandArg Optional() &&;
    // The same argument with its own description of what it accepts.
    CommandArg Expecting(std::string expected) &&;

    const std::string& Name() const { return _name; }
    bool IsOptional() const { return _optional; }
    bool IsRest() const { return _kind == Kind::Rest; }
    // What the argument accepts, for messages: "a whole number from 1 to 16777216".
    std::string Expected() const;
    // Whether word is acceptable; its numeric value (for the number kinds) in value.
    bool Accepts(std::string_view word, std::int64_t& whole, double& value) const;

private:
    enum class Kind { Int, SignedInt, Number, WholeNumber, Word, OneOf, Custom, Rest };
    CommandArg(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}

    std::string _name;
    Kind _kind;
    bool _optional = false;
    std::int64_t _intMin = 0, _intMax = 0;
    double _min = 0.0, _max = 0.0;
    std::vector<std::string> _words;
    std::string _expected;
    std::function<bool(std::string_view)> _accepts;
};

// A command's arguments after parsing, by position.
class ParsedArgs {
public:
    // Whether argument i was given (an optional one may not be).
    bool Has(std::size_t i) const { return i < _values.size(); }
    std::size_t Count() const { return _values.size(); }
    // Argument i as written (Rest: its words joined by single blanks).
    const std::string& Text(std::size_t i) const { return _values.at(i).text; }
    // The value of a whole-number argument (Int, SignedInt, WholeNumber; a Number's whole
    // part, 0 beyond the 64-bit range).
    std::int64_t Int(std::size_t i) const { return _values.at(i).whole; }
    // The value of a numeric argument (every number kind).
    double Number(std::size_t i) const { return _values.at(i).number; }

    // Adds the next argument (used by the parser).
    void Push(std::string text, std::int64_t whole, double number) { _values.push_back({std::move(text), whole, number}); }

private:
    struct Value {
        std::string text;
        std::int64_t whole = 0;
        double number = 0.0;
    };
    std::vector<Value> _values;
};

// "COMMAND ARG [OPTIONAL]" for messages.
std::string CommandUsage(std::string_view command, const std::vector<CommandArg>& args);

// Parses a command's words against its declared arguments into out. Returns empty on
// success, else one message of the form
//   "COMMAND: bad ARG 'WORD' (expected WHAT)", "COMMAND: missing ARG (expected WHAT)" or
//   "COMMAND: unexpected 'WORD' (usage: COMMAND ARG ...)".
std::string ParseCommandArgs(std::string_view command, const std::vector<CommandArg>& args,
                             const std::vector<std::string>& words, ParsedArgs& out);

}  // namespace sk::engine

// Harness scripts, line by line as the runner checks a script file.

#include "FuzzSupport.h"
#include "app/ScriptParser.h"
#include "engine/debug/Harness.h"

// Registers a small command set, then feeds the input to the parser one line at a time. The
// harness is built anew for each input, so no state carries over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    // A command with every kind of argument, and a group.
    engine::Harness harness;
    using engine::CommandArg;
    const auto ok = [](const engine::ParsedArgs&) { return std::string(); };
    harness.AddCommand("start", {}, ok);
    harness.AddCommand("debug goto", {CommandArg::Int("N", 1)}, ok);
    harness.AddCommand("debug next", {}, ok);
    harness.AddCommand("clock", {CommandArg::SignedInt("SECONDS", 1000)}, ok);
    harness.AddCommand("earn",
                       {CommandArg::OneOf("TYPE", {"Gold", "Gem"}), CommandArg::WholeNumber("AMOUNT", 1, 100),
                        CommandArg::Number("ICONS", 0, 10).Optional()},
                       ok);
    harness.AddCommand("field", {CommandArg::Word("NAME"), CommandArg::Rest("VALUE")}, ok);
    // The parser leaves checking of names and arguments to the harness through this callback,
    // which holds a reference; the harness must therefore outlive the parser.
    const ScriptParser parser([&harness](std::string_view name, const std::vector<std::string>& args) {
        return harness.CheckCommand(name, args);
    });
    const std::string_view text = fuzz::Text(data, size);
    int line = 1;
    // With <=, empty input still yields one empty line, and so does the end of a text after its
    // final newline. The last step sets start to size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        parser.ParseLine(text.substr(start, end - start), line);
        start = end + 1;
    }
    return 0;
}

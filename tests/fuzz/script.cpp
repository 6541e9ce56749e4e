// Harness scripts, line by line as the runner checks a script file.

#include "FuzzSupport.h"
#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    const ScriptParser parser([](std::string_view word) { return word == "start" || word == "debug"; });
    const std::string_view text = fuzz::Text(data, size);
    int line = 1;
    for (std::size_t start = 0; start <= text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        parser.ParseLine(text.substr(start, end - start), line);
        start = end + 1;
    }
    return 0;
}

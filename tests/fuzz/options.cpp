// The command line: one argument per input line.

#include "FuzzSupport.h"
#include "app/AppOptions.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    const std::string_view text = fuzz::Text(data, size);
    std::vector<std::string_view> args;
    // An empty line inside the text becomes an empty argument, but a final newline adds none:
    // "a\n\nb\n" gives "a", "" and "b". The views point into data, which outlives the call.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    AppOptions::Parse(args);
    return 0;
}

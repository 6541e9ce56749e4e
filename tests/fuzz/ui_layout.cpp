// Screen layouts.

#include "FuzzSupport.h"
#include "engine/ui/UiLayout.h"

// Layout and error start empty for each input; neither is examined after the parse.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sk::engine::UiLayout layout;
    std::string error;
    sk::engine::UiLayout::Parse(sk::fuzz::Text(data, size), "layout.json", layout, error);
    return 0;
}

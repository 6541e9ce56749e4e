// The screens config (panel timing, loading tips, finish screens, confetti, fade, accuracy).

#include "FuzzSupport.h"
#include "screens/ScreenData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sk::ScreenData::Parse(sk::fuzz::Text(data, size), "screens.json");
    return 0;
}

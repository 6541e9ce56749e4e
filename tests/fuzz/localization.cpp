// A phrase table.

#include "FuzzSupport.h"
#include "platform/JsonLocalization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    // The file must be in place before the object for "en" is built on this folder.
    fuzz::WriteInput(fuzz::Scratch() / "en.json", data, size);
    platform::JsonLocalization localization(fuzz::Scratch(), "en");
    localization.GetText("Tap to start", "Tap to start");
    // This target writes no table for "de".
    localization.SetLanguage("de");
    return 0;
}

// The sound and music recipes.

#include "FuzzSupport.h"
#include "platform/audio/AudioRecipeReader.h"

// Both readers get the same text, whichever kind it resembles, and fill separate libraries. Their
// error messages are not examined.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk::platform;
    const std::string text(sk::fuzz::Text(data, size));
    std::string error;
    SynthLibrary sounds;
    AudioRecipeReader::ReadSynth(text, sounds, error);
    MusicLibrary music;
    AudioRecipeReader::ReadMusic(text, music, error);
    return 0;
}

// Audio files as the clip loader reads them (WAV; anything else is refused).

#include "FuzzSupport.h"
#include "platform/audio/ClipLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sk::platform::ClipLoader::Decode({data, size}, "clip.wav");
    return 0;
}

#include "platform/audio/VorbisDecoder.h"

#include "platform/audio/FileBytes.h"

#include <climits>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace sk::platform {

namespace {

// Longest stream we decode (minutes), so a corrupt length cannot exhaust memory.
constexpr long long MaxMinutes = 30;
constexpr int ChunkFrames = 4096;

} // namespace

ClipResult VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 4 || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return ClipResult::Fail(name + ": not an Ogg Vorbis stream");
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return ClipResult::Fail(name + ": not a valid Ogg Vorbis stream (error " + std::to_string(error) + ")");

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1) {
        stb_vorbis_close(vorbis);
        return ClipResult::Fail(name + ": unsupported channel count or rate");
    }
    const long long maxFrames = MaxMinutes * 60 * static_cast<long long>(info.sample_rate);
    std::vector<float> samples;
    std::vector<float> chunk(static_cast<std::size_t>(ChunkFrames * info.channels));
    long long frames = 0;
    for (;;) {
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got) * info.channels);
        frames += got;
        if (frames > maxFrames) {
            stb_vorbis_close(vorbis);
            return ClipResult::Fail(name + ": stream too long");
        }
    }
    const int lastError = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    if (frames == 0) return ClipResult::Fail(name + ": stream holds no audio");
    if (lastError != VORBIS__no_error && lastError != VORBIS_unexpected_eof)
        return ClipResult::Fail(name + ": corrupt stream (error " + std::to_string(lastError) + ")");
    return {std::make_shared<AudioClip>(name, info.channels, static_cast<int>(info.sample_rate), std::move(samples)),
            {}};
}

ClipResult VorbisDecoder::DecodeFile(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return ClipResult::Fail(path + ": cannot read file");
    return Decode(*bytes, path);
}

} // namespace sk::platform

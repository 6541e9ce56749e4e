/*
 * Turns a complete Ogg Vorbis byte buffer into one clip of interleaved float samples. The bytes
 * first pass a page-by-page framing check, and stb_vorbis opens them only if that succeeds.
 * Decoded audio is then pulled in fixed-size chunks into a growing vector, which moves into the
 * clip at the end. Each failure returns a result whose text starts with the clip name, and once
 * the decoder handle is open every exit closes it.
 */
#include "platform/audio/VorbisDecoder.h"

#include "platform/audio/FileBytes.h"

#include <array>
#include <climits>
#include <cstring>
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
// Counted per channel, so a stereo chunk buffer holds 8192 floats.
constexpr int ChunkFrames = 4096;
// The fixed part of a page header; the segment table follows it and varies in length.
constexpr std::size_t PageHeaderBytes = 27;
constexpr std::uint8_t EndOfStream = 0x04;

// Ogg's page checksum: most significant bit first, starting at zero, with no final inversion. The
// four bytes at crcAt hold the stored checksum, so they must not contribute their own value.
std::uint32_t OggCrc(const std::uint8_t* data, std::size_t size, std::size_t crcAt) {
    // Built on the first call and shared by later ones; initialization of a local static is
    // thread-safe.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            // Entry 1 starts as 0x01000000, reaches 0x80000000 after seven shifts, and the eighth
            // shifts that bit out and leaves 0x04C11DB7.
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = i >= crcAt && i < crcAt + 4 ? 0 : data[i]; // the checksum field counts as zero
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Checks the Ogg framing before the decoder sees the data: pages back to back, each
// whole and with a matching checksum, one logical stream, ending with its last page.
// This turns truncated and corrupted files into errors up front.
bool CheckPages(std::span<const std::uint8_t> bytes, std::string& error) {
    std::size_t pos = 0;
    std::uint32_t serial = 0;
    bool ended = false;
    while (pos < bytes.size()) {
        const std::uint8_t* page = bytes.data() + pos;
        const std::size_t left = bytes.size() - pos;
        // The length test comes first so that the tag and version bytes are read only when a full
        // header is present.
        if (left < PageHeaderBytes || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
            error = left < PageHeaderBytes ? "truncated page" : "bad page header";
            return false;
        }
        // Tested after the header check, so trailing junk is reported as a bad or truncated page
        // and only another well-formed header gets this message.
        if (ended) {
            error = "data after the end of the stream";
            return false;
        }
        const std::size_t segments = page[26];
        if (left < PageHeaderBytes + segments) {
            error = "truncated page";
            return false;
        }
        std::size_t size = PageHeaderBytes + segments;
        // Each table entry adds 0 to 255 body bytes, so a page is at most 27 + 255 + 255 * 255 =
        // 65307 bytes.
        for (std::size_t i = 0; i < segments; ++i) size += page[PageHeaderBytes + i];
        if (left < size) {
            error = "truncated page";
            return false;
        }
        const std::uint32_t stored = static_cast<std::uint32_t>(page[22]) | (static_cast<std::uint32_t>(page[23]) << 8) |
                                     (static_cast<std::uint32_t>(page[24]) << 16) |
                                     (static_cast<std::uint32_t>(page[25]) << 24);
        if (OggCrc(page, size, 22) != stored) {
            error = "page checksum mismatch";
            return false;
        }
        std::uint32_t pageSerial;
        // Serials are only compared with each other, so native byte order is fine here; memcpy
        // copes with an unaligned page start.
        std::memcpy(&pageSerial, page + 14, 4);
        if (pos == 0) serial = pageSerial;
        else if (pageSerial != serial) {
            error = "more than one logical stream";
            return false;
        }
        ended = (page[5] & EndOfStream) != 0;
        // The size is at least 27, so the loop always advances.
        pos += size;
    }
    if (!ended) {
        error = "truncated stream (no final page)";
        return false;
    }
    return true;
}

} // namespace

ClipResult VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    // The upper bound keeps the cast to int below lossless, as stb_vorbis takes the length as an
    // int.
    if (bytes.size() < 4 || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return ClipResult::Fail(name + ": not an Ogg Vorbis stream");
    std::string framing;
    if (!CheckPages(bytes, framing)) return ClipResult::Fail(name + ": " + framing);
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return ClipResult::Fail(name + ": not a valid Ogg Vorbis stream (error " + std::to_string(error) + ")");

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1) {
        stb_vorbis_close(vorbis);
        return ClipResult::Fail(name + ": unsupported channel count or rate");
    }
    // At 48000 Hz this allows 30 * 60 * 48000 = 86,400,000 frames, whatever the channel count.
    const long long maxFrames = MaxMinutes * 60 * static_cast<long long>(info.sample_rate);
    std::vector<float> samples;
    std::vector<float> chunk(static_cast<std::size_t>(ChunkFrames * info.channels));
    long long frames = 0;
    for (;;) {
        // The capacity is passed in floats, but the return value counts frames, hence the
        // multiplication by channels when appending.
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got) * info.channels);
        frames += got;
        // Checked after each append, so the vector overshoots the limit by one chunk at most.
        if (frames > maxFrames) {
            stb_vorbis_close(vorbis);
            return ClipResult::Fail(name + ": stream too long");
        }
    }
    // Must be read before closing, which frees the handle. A zero return from the loop above can
    // mean either the end or an error, and this code tells them apart.
    const int lastError = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    if (frames == 0) return ClipResult::Fail(name + ": stream holds no audio");
    // Running out of data counts as a normal end, because CheckPages has already required a final
    // page.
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

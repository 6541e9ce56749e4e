/*
 * Reads a RIFF/WAVE buffer by walking its chunks in order and converts the first data chunk to
 * interleaved floats. The format chunk has to come before the data, since it is validated into a
 * small struct that decides how each sample is read. Other chunks are skipped by their declared
 * size. Validation up front lets the sample loop run without further checks.
 */
#include "platform/audio/WavDecoder.h"

#include "platform/audio/FileBytes.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace sk::platform {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
// A marker that the real format code sits further on, in the sub-format field.
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::uint32_t MaxSampleRate = 384000;

std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not shift into
// the sign bit of an int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Header fields after validation; blockAlign is the size in bytes of one frame across all
// channels.
struct WavFormat {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Returns nothing and fills error on the first rule broken. The caller must have checked that size
// bytes are readable at p. The byte rate at offset 8 is ignored.
std::optional<WavFormat> ParseFormat(const std::uint8_t* p, std::uint32_t size, std::string& error) {
    if (size < 16) {
        error = "format chunk too short";
        return std::nullopt;
    }
    WavFormat f;
    f.format = ReadU16(p);
    f.channels = ReadU16(p + 2);
    f.sampleRate = ReadU32(p + 4);
    f.blockAlign = ReadU16(p + 12);
    f.bits = ReadU16(p + 14);
    if (f.format == FormatExtensible) {
        // The 16-byte sub-format GUID occupies offsets 24 to 39, so 40 bytes are needed.
        if (size < 40) {
            error = "extensible format chunk too short";
            return std::nullopt;
        }
        f.format = ReadU16(p + 24); // first two bytes of the sub-format GUID
    }
    if (f.format != FormatPcm && f.format != FormatFloat) {
        error = "unsupported sample format " + std::to_string(f.format);
        return std::nullopt;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return std::nullopt;
    }
    if (f.sampleRate < 1 || f.sampleRate > MaxSampleRate) {
        error = "bad sample rate " + std::to_string(f.sampleRate);
        return std::nullopt;
    }
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    if ((f.format == FormatPcm && !pcmBits) || (f.format == FormatFloat && f.bits != 32)) {
        error = "unsupported bit depth " + std::to_string(f.bits);
        return std::nullopt;
    }
    // For 16-bit stereo this must be 2 * 2 = 4. It also guarantees a non-zero value, which Decode
    // divides by, and tightly packed samples, which its indexing relies on.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = "block alignment does not match the format";
        return std::nullopt;
    }
    return f;
}

// Scales integer samples into -1 up to just under 1 by dividing by the magnitude of the most
// negative value. Relies on ParseFormat having limited the bit depths.
float DecodeSample(const std::uint8_t* p, const WavFormat& f) {
    switch (f.bits) {
    case 8:
        // 8-bit WAV is unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, and subtracting 16777216 gives
        // -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default:
        // Only 32-bit samples get here, and they may be float or integer.
        if (f.format == FormatFloat) {
            float v;
            std::uint32_t raw = ReadU32(p);
            std::memcpy(&v, &raw, sizeof v);
            // NaN and infinity become silence; finite values beyond full scale are kept.
            return std::isfinite(v) ? v : 0.0f;
        }
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0);
    }
}

} // namespace

ClipResult WavDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return ClipResult::Fail(name + ": not a RIFF/WAVE file");

    std::optional<WavFormat> format;
    std::string error;
    std::size_t pos = 12;
    // Fewer than 8 leftover bytes cannot form a chunk header and are ignored.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t size = ReadU32(chunk + 4);
        const std::size_t bodyStart = pos + 8;
        // Comparing with the remaining bytes avoids a sum that could overflow; the loop condition
        // keeps the subtraction from going below zero.
        if (size > bytes.size() - bodyStart)
            return ClipResult::Fail(name + ": truncated chunk");
        const std::uint8_t* body = bytes.data() + bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format = ParseFormat(body, size, error);
            if (!format) return ClipResult::Fail(name + ": " + error);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return ClipResult::Fail(name + ": data before format chunk");
            const std::size_t frameBytes = format->blockAlign;
            // An incomplete last frame is dropped: 10 bytes at 4 bytes per frame give 2 frames. An
            // empty data chunk yields a clip without samples.
            const std::size_t frames = size / frameBytes;
            const std::size_t bytesPerSample = format->bits / 8;
            std::vector<float> samples(frames * format->channels);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = DecodeSample(body + i * bytesPerSample, *format);
            return {std::make_shared<AudioClip>(name, format->channels, static_cast<int>(format->sampleRate),
                                                std::move(samples)),
                    {}};
        }
        // A 5-byte body advances by 6. The padding may put pos one past the end, which the loop
        // condition handles.
        pos = bodyStart + size + (size & 1u); // chunks are padded to even sizes
    }
    return ClipResult::Fail(name + (format ? ": no data chunk" : ": no format chunk"));
}

ClipResult WavDecoder::DecodeFile(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return ClipResult::Fail(path + ": cannot read file");
    return Decode(*bytes, path);
}

} // namespace sk::platform

/*
 * Serializes a clip into a 44-byte WAV header followed by 16-bit little-endian samples, all
 * appended in file order to one byte vector. The file variant just writes that vector out.
 */
#include "platform/audio/WavEncoder.h"

#include "platform/audio/FileBytes.h"

#include <algorithm>
#include <cmath>

namespace sk::platform {

namespace {

// Low byte first; bits above the lower 16 are discarded.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> WavEncoder::Encode(const AudioClip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const std::vector<float> samples = clip.Samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, channels);
    Put32(b, static_cast<std::uint32_t>(clip.SampleRate()));
    // Bytes per second; 48000 Hz stereo gives 48000 * 2 * 2 = 192000.
    Put32(b, static_cast<std::uint32_t>(clip.SampleRate()) * channels * 2);
    Put16(b, channels * 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    // Going through uint16_t keeps the two's complement pattern of negative samples, so -1 is
    // stored as FF FF.
    for (float s : samples) Put16(b, static_cast<std::uint32_t>(static_cast<std::uint16_t>(AudioClip::ToPcm16(s))));
    return b;
}

bool WavEncoder::WriteFile(const AudioClip& clip, const std::string& path) {
    return WriteFileBytes(path, Encode(clip));
}

} // namespace sk::platform

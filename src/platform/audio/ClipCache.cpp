/*
 * Keeps rendered clips as one file each and hands one back only when its header and size agree
 * with the request. Write puts a fixed header and the raw samples into one string for AtomicFile,
 * and Read compares the header with its arguments before copying samples out. Both get the file
 * from PathOf, so the key stands in the name as well as in the header.
 */
#include "platform/audio/ClipCache.h"

#include "platform/AtomicFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace sk::platform {

namespace {

constexpr char Magic[8] = {'S', 'K', 'P', 'C', 'M', '1', '6', '\n'};

// Copied to and from disk as raw bytes, so field order and sizes are the file format.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t sampleRate;
    std::uint32_t channels;
    std::uint64_t frames;
};

} // namespace

ClipCache::ClipCache(std::filesystem::path dir) : _dir(std::move(dir)) {}

std::filesystem::path ClipCache::PathOf(std::string_view name, std::uint64_t key) const {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    std::string file(name);
    // Replaces separators and dots; "a b" and "a_b" both become "a_b" and then differ only by key.
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
    return _dir / (file + "-" + hex + ".pcm");
}

std::uint64_t ClipCache::Hash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::optional<std::vector<std::int16_t>> ClipCache::Read(std::string_view name, std::uint64_t key, int sampleRate,
                                                         int channels, std::int64_t frames) const {
    // A negative frame count would turn into a huge size in the casts below.
    if (!IsEnabled() || frames < 0) return std::nullopt;
    const AtomicFile::ReadResult file = AtomicFile::Read(PathOf(name, key));
    if (file.status != AtomicFile::ReadStatus::Ok || file.contents.size() < sizeof(Header)) return std::nullopt;
    Header h;
    std::memcpy(&h, file.contents.data(), sizeof h);
    const auto count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    // The exact size match keeps the copy below in bounds: 100 mono frames need the header plus
    // 200 bytes.
    if (std::memcmp(h.magic, Magic, sizeof Magic) != 0 || h.key != key ||
        h.sampleRate != static_cast<std::uint32_t>(sampleRate) || h.channels != static_cast<std::uint32_t>(channels) ||
        h.frames != static_cast<std::uint64_t>(frames) || file.contents.size() != sizeof h + count * sizeof(std::int16_t))
        return std::nullopt;
    std::vector<std::int16_t> samples(count);
    std::memcpy(samples.data(), file.contents.data() + sizeof h, count * sizeof(std::int16_t));
    return samples;
}

bool ClipCache::Write(std::string_view name, std::uint64_t key, int sampleRate, int channels,
                      const std::vector<std::int16_t>& samples) const {
    if (!IsEnabled() || channels < 1) return false;
    std::error_code ec;
    // Passing ec keeps a failure from throwing; the result comes from the file write.
    std::filesystem::create_directories(_dir, ec);
    Header h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.key = key;
    h.sampleRate = static_cast<std::uint32_t>(sampleRate);
    h.channels = static_cast<std::uint32_t>(channels);
    h.frames = samples.size() / static_cast<std::size_t>(channels);
    std::string bytes(sizeof h + samples.size() * sizeof(std::int16_t), '\0');
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, samples.data(), samples.size() * sizeof(std::int16_t));
    return AtomicFile::Write(PathOf(name, key), bytes);
}

} // namespace sk::platform

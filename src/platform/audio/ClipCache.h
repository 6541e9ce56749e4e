#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::platform {

// Rendered clips kept in a folder between runs, so a synthesized sound is made once:
// "<name>-<key>.pcm" holds a short header and the clip's 16-bit samples. The key is a
// hash of everything the render depends on; a file that does not match what is asked
// for (a changed recipe, a short write) is never used.
class ClipCache {
public:
    // A cache in dir (made when first written); an empty dir keeps nothing.
    explicit ClipCache(std::filesystem::path dir = {});

    // Whether the cache keeps anything.
    bool IsEnabled() const { return !_dir.empty(); }
    // The stored samples of a clip, when a matching file is there.
    std::optional<std::vector<std::int16_t>> Read(std::string_view name, std::uint64_t key, int sampleRate,
                                                  int channels, std::int64_t frames) const;
    // Stores a clip's samples (crash-safe); false when it cannot be written.
    bool Write(std::string_view name, std::uint64_t key, int sampleRate, int channels,
               const std::vector<std::int16_t>& samples) const;

    // The file of a clip.
    std::filesystem::path PathOf(std::string_view name, std::uint64_t key) const;
    // 64-bit FNV-1a of a text: the key of a render's inputs.
    static std::uint64_t Hash(std::string_view text);

private:
    std::filesystem::path _dir;
};

} // namespace sk::platform

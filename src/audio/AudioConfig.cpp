/*
 * Loads the audio tables from JSON into an AudioConfig and later checks their clip names against
 * the sound bank. Load and Parse differ in where the text comes from; both end in Read, which
 * walks the document through small helpers for ranges, names and lists. The helpers record a
 * problem on the node it belongs to instead of returning a status. Read asks the root once at the
 * end and returns either the error or the config.
 */
#include "audio/AudioConfig.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"
#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace sk {

namespace {

// %g drops trailing zeros, so a limit of 1.0f appears in the message as "1" where std::to_string
// would give "1.000000".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

void ReadInRange(const JsonRead& node, std::string_view key, float& out, float min, float max) {
    const JsonRead field = node.Field(key);
    // The range is tested only if the value could be read. The condition is a negated "inside"
    // test, so a NaN, which compares false with both limits, is rejected too.
    if (field.Read(out) && !(out >= min && out <= max))
        field.Fail("must lie from " + Number(min) + " to " + Number(max));
}

void ReadNotNegative(const JsonRead& node, std::string_view key, float& out) {
    const JsonRead field = node.Field(key);
    // Zero passes, which for a window means no limit on repeats.
    if (field.Read(out) && !(out >= 0.0f)) field.Fail("must not be negative");
}

void ReadClipName(const JsonRead& node, std::string& out) {
    if (node.Read(out) && out.empty()) node.Fail("must name a clip");
}

void ReadClipInfo(const JsonRead& node, AudioClipInfo& info) {
    ReadClipName(node.Field("audioClip"), info.audioClip);
    ReadInRange(node, "volume", info.volume, 0.0f, 1.0f);
    ReadInRange(node, "pitch", info.pitch, platform::AudioMixer::MinPitch, platform::AudioMixer::MaxPitch);
    ReadNotNegative(node, "window", info.window);
}

// {"keyData": [kind names], "valueData": [entries]}, index for index; each kind at most once.
void ReadSoundTable(const JsonRead& table, AudioInfoDictionary& infos) {
    std::vector<AudioType> keys;
    const JsonRead keyData = table.Field("keyData");
    keyData.ForEach([&keys](const JsonRead& element) {
        std::string name;
        // A bad element is skipped and the loop goes on; its name never reaches keys.
        if (!element.Read(name)) return;
        const auto type = ParseAudioType(name);
        if (!type) {
            element.Fail("\"" + name + "\" is not a sound kind");
        } else if (std::find(keys.begin(), keys.end(), *type) != keys.end()) {
            element.Fail("\"" + name + "\" is listed twice");
        } else {
            keys.push_back(*type);
        }
    });
    std::vector<AudioClipInfo> values;
    const JsonRead valueData = table.Field("valueData");
    valueData.ForEach([&values](const JsonRead& element) {
        // A fresh entry for each element keeps one element's values from carrying over to the
        // next. It is added even if a field failed, and the failure check below then discards the
        // whole list.
        AudioClipInfo info;
        ReadClipInfo(element, info);
        values.push_back(std::move(info));
    });
    // Rejected names make keys shorter, so the sizes could differ for that reason alone. Leaving
    // here keeps the size message for tables whose elements were all accepted.
    if (table.Failed()) return;
    // Entries are paired by index, so the counts must match: three kinds with two entries fail on
    // valueData with "has 2 entries for 3 kinds".
    if (keys.size() != values.size()) {
        valueData.Fail("has " + std::to_string(values.size()) + " entries for " + std::to_string(keys.size()) +
                       " kinds");
        return;
    }
    infos.keyData = std::move(keys);
    infos.valueData = std::move(values);
    // Called last, once both lists have their final content.
    infos.OnAfterDeserialize();
}

void ReadLoopSource(const JsonRead& node, LoopSourceConfig& loop) {
    ReadInRange(node, "volume", loop.volume, 0.0f, 1.0f);
    ReadInRange(node, "pitch", loop.pitch, platform::AudioMixer::MinPitch, platform::AudioMixer::MaxPitch);
}

void ReadClipList(const JsonRead& node, std::vector<std::string>& out) {
    node.ForEach([&out](const JsonRead& element) {
        std::string name;
        ReadClipName(element, name);
        out.push_back(std::move(name));
    });
    // A list that could not be read leaves out empty as well, so the emptiness message is kept for
    // lists that were read without a failure.
    if (!node.Failed() && out.empty()) node.Fail("must name at least one clip");
}

void ReadMusic(const JsonRead& node, MusicConfig& music) {
    ReadClipName(node.Field("mainBGMClip"), music.mainBGMClip);
    ReadClipList(node.Field("BGMClips"), music.BGMClips);
    ReadClipList(node.Field("ambianceClips"), music.ambianceClips);
    ReadInRange(node, "menuVolume", music.menuVolume, 0.0f, 1.0f);
    ReadNotNegative(node, "menuFadeIn", music.menuFadeIn);
    ReadNotNegative(node, "handOverFadeOut", music.handOverFadeOut);
    ReadInRange(node, "ambienceVolume", music.ambienceVolume, 0.0f, 1.0f);
    ReadNotNegative(node, "ambienceFadeIn", music.ambienceFadeIn);
    ReadNotNegative(node, "stateFadeOut", music.stateFadeOut);
}

DataResult<AudioConfig> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    AudioConfig config;
    config.file = file;
    ReadSoundTable(root.Field("audioInfos"), config.audioInfoData.audioInfos);
    ReadLoopSource(root.Field("audioSourceLoop"), config.audioSourceLoop);
    ReadLoopSource(root.Field("otherAudioSourceLoop"), config.otherAudioSourceLoop);
    ReadMusic(root.Field("music"), config.music);
    // The sections above are all visited even after a failure, so config may be partly filled
    // here; it is dropped in favour of the error.
    if (root.Failed()) return *root.Error();
    return config;
}

} // namespace

DataResult<AudioConfig> AudioConfig::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    // generic_string uses forward slashes on every platform, so the file name in messages looks
    // the same everywhere.
    return Read(document.Value(), path.generic_string());
}

DataResult<AudioConfig> AudioConfig::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

std::optional<DataError> AudioConfig::CheckClips(const platform::SoundBank& bank) const {
    // Builds the error for one name, or nothing if the bank has it. The index goes into the field,
    // so a missing second playlist track is reported at music.BGMClips[1].
    const auto missing = [&](const std::string& field, const std::string& name) -> std::optional<DataError> {
        if (bank.Has(name)) return std::nullopt;
        return DataError{file, field, "no clip \"" + name + "\" in the sound bank"};
    };
    // Table entries in their authored order, so the error names the first one in the file.
    const auto& infos = audioInfoData.audioInfos;
    for (std::size_t i = 0; i < infos.valueData.size(); ++i)
        if (auto error = missing("audioInfos.valueData[" + std::to_string(i) + "].audioClip", infos.valueData[i].audioClip))
            return error;
    if (auto error = missing("music.mainBGMClip", music.mainBGMClip)) return error;
    for (std::size_t i = 0; i < music.BGMClips.size(); ++i)
        if (auto error = missing("music.BGMClips[" + std::to_string(i) + "]", music.BGMClips[i])) return error;
    for (std::size_t i = 0; i < music.ambianceClips.size(); ++i)
        if (auto error = missing("music.ambianceClips[" + std::to_string(i) + "]", music.ambianceClips[i]))
            return error;
    return std::nullopt;
}

} // namespace sk

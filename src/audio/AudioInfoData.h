#pragma once

#include "audio/AudioClipInfo.h"
#include "audio/AudioType.h"
#include "util/SerializedDictionary.h"

namespace sk {

// The sound table as authored: kinds in keyData, entries in valueData.
class AudioInfoDictionary : public SerializedDictionary<AudioType, AudioClipInfo> {};

// The game's sound table: which clip each kind plays, at what volume, pitch and window.
struct AudioInfoData {
    AudioInfoDictionary audioInfos;

    // The entry of a kind, or null when the table has none.
    const AudioClipInfo* Find(AudioType type) const {
        const auto found = audioInfos.find(type);
        return found == audioInfos.end() ? nullptr : &found->second;
    }
};

} // namespace sk

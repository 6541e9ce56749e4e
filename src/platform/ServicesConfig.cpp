/*
 * Loads the device services' settings from a JSON file, field by field. Load starts from a default
 * config and passes each member by reference to a reader, which overwrites it only with a valid
 * value. A failed field therefore keeps its default and does not stop the others from loading. The
 * keys of failed fields are gathered and logged together in one warning at the end.
 */
#include "platform/ServicesConfig.h"
#include "engine/core/JsonParse.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace sk::platform {
namespace {

// A missing key counts as success and leaves out as it was, so the default stands without a
// warning. Only a value of the wrong type returns false.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// A present pattern must give all three numbers within range. One bad number rejects the whole
// pattern, and out is assigned only after every check has passed.
bool ReadRumble(const nlohmann::json& object, const char* key, RumblePattern& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_object()) {
        return false;
    }
    // Stores the number before testing its range (both ends included), which is why it fills local
    // variables and not out.
    const auto number = [&](const char* field, double low, double high, double& value) {
        const auto item = found->find(field);
        if (item == found->end() || !item->is_number()) {
            return false;
        }
        value = item->get<double>();
        return value >= low && value <= high;
    };
    double lowFrequency = 0, highFrequency = 0, milliseconds = 0;
    if (!number("lowFrequency", 0, 1, lowFrequency) || !number("highFrequency", 0, 1, highFrequency) ||
        !number("milliseconds", 0, 10000, milliseconds)) {
        return false;
    }
    // The cast drops a fraction of a millisecond: 80.9 becomes 80.
    out = {static_cast<float>(lowFrequency), static_cast<float>(highFrequency),
           static_cast<std::uint32_t>(milliseconds)};
    return true;
}

} // namespace

ServicesConfig ServicesConfig::Load(const std::filesystem::path& file) {
    ServicesConfig config;
    const AtomicFile::ReadResult read = AtomicFile::Read(file);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        Log::Warning("services config " + file.string() + " not found; using defaults");
        return config;
    }
    const nlohmann::json document = engine::ParseJson(read.contents);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("services config " + file.string() + " is not a JSON object; using defaults");
        return config;
    }
    std::string bad;
    // Adds the key of a failed read to a comma-separated list, such as "language, rumble.success".
    const auto check = [&](bool ok, const char* key) {
        if (!ok) {
            bad += bad.empty() ? key : std::string(", ") + key;
        }
    };
    check(ReadText(document, "storePageUrl", config.storePageUrl), "storePageUrl");
    check(ReadText(document, "privacyPolicyUrl", config.privacyPolicyUrl), "privacyPolicyUrl");
    check(ReadText(document, "language", config.language), "language");
    if (const auto rumble = document.find("rumble"); rumble != document.end() && rumble->is_object()) {
        check(ReadRumble(*rumble, "lightImpact", config.lightImpact), "rumble.lightImpact");
        check(ReadRumble(*rumble, "success", config.success), "rumble.success");
        check(ReadRumble(*rumble, "failure", config.failure), "rumble.failure");
    }
    if (const auto limit = document.find("analyticsLogMaxBytes"); limit != document.end()) {
        // The type test must come first, as the value is read as unsigned. Negative numbers and
        // numbers written with a fraction, such as 5000.0, are refused, and so is anything below
        // 4096.
        const bool ok = limit->is_number_unsigned() && limit->get<std::uint64_t>() >= 4096;
        check(ok, "analyticsLogMaxBytes");
        if (ok) config.analyticsLogMaxBytes = limit->get<std::uint64_t>();
    }
    if (!bad.empty()) {
        Log::Warning("services config " + file.string() + ": unreadable " + bad + "; using defaults for them");
    }
    return config;
}

} // namespace sk::platform

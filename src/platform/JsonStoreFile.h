#pragma once

// Internal to the JSON-backed stores (include only from .cpp files).

#include "platform/StoreFile.h"
#include "engine/core/JsonParse.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace sk::platform {

// Loads file's JSON document and hands it to read, which takes the values in and returns
// nothing, or returns why the document is not one it understands (having taken nothing in).
// A file that is empty, not JSON or not understood is moved aside with one log line; a
// missing or unreadable file leaves read uncalled.
template <class Read>
void LoadJsonDocument(StoreFile& file, Read&& read) {
    const std::optional<std::string> contents = file.Load();
    if (!contents) {
        return;
    }
    const nlohmann::json document = engine::ParseJson(*contents);
    if (document.is_discarded()) {
        file.ReportCorrupt(contents->empty() ? "empty file" : "not valid JSON");
        return;
    }
    if (const std::optional<std::string> error = read(document)) {
        file.ReportCorrupt(*error);
    }
}

} // namespace sk::platform

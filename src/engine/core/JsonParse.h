#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace sk::engine {

// Every reader of outside JSON refuses text that nests arrays and objects deeper than
// this, before parsing it: deeper documents would overflow the stack of the recursive
// readers and of the JSON library's own copy, compare and dump.
inline constexpr int kMaxJsonNesting = 64;

// Whether text nests arrays and objects no deeper than maxNesting. Brackets inside
// strings do not count; text need not be valid JSON (the parser judges that).
bool JsonNestingWithin(std::string_view text, int maxNesting = kMaxJsonNesting);

// The error text for a document refused by JsonNestingWithin.
std::string JsonTooDeepMessage();

// Parses outside JSON without throwing: a discarded value (is_discarded()) when text is not
// JSON, holds a number too large for its type or nests deeper than kMaxJsonNesting.
nlohmann::json ParseJson(std::string_view text);

} // namespace sk::engine

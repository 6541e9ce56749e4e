#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sk::engine {

// The code point that stands in for every byte sequence that is not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-8 helpers shared by text layout and text editing.
class TextUtf8 {
public:
    // Decodes UTF-8; each maximal invalid subsequence (stray continuation byte, truncated
    // or overlong sequence, surrogate, value above U+10FFFF) becomes one U+FFFD.
    static std::u32string Decode(std::string_view text);
    // Appends the UTF-8 form of a code point; invalid code points append U+FFFD.
    static void Append(std::string& out, char32_t codePoint);
    // Encodes a whole code point string.
    static std::string Encode(std::u32string_view text);
    // Number of code points Decode would produce.
    static std::size_t Length(std::string_view text);
    // Byte offset where the code point before byteOffset starts (0 at the start);
    // used to delete the last character of a text.
    static std::size_t PreviousBoundary(std::string_view text, std::size_t byteOffset);
};

} // namespace sk::engine

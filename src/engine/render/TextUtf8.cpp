/*
 * Converts between UTF-8 bytes and code points. Decode, Length and PreviousBoundary all step
 * through DecodeOne, so they agree on where each character or broken sequence ends. Encode goes
 * through Append, which swaps surrogates and values above U+10FFFF for U+FFFD.
 */
#include "engine/render/TextUtf8.h"

namespace sk::engine {

namespace {

// Decodes one code point at text[i]; advances i past it (past the maximal invalid
// subpart when the sequence is broken).
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    // Needs i < text.size(). Each call consumes at least one byte, which is what ends the callers'
    // loops.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;       // overlong
        if (b0 == 0xED) hi = 0x9F;       // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;       // overlong
        if (b0 == 0xF4) hi = 0x8F;       // above U+10FFFF
    } else {
        ++i; // continuation byte without a lead, C0, C1, F5..FF
        return kReplacementCharacter;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return kReplacementCharacter;
        const auto b = static_cast<unsigned char>(text[i]);
        const unsigned char min = k == 0 ? lo : 0x80;
        const unsigned char max = k == 0 ? hi : 0xBF;
        // The rejected byte may start a character of its own, so the next call reads it: E2 82 41
        // gives U+FFFD, then 'A'.
        if (b < min || b > max) return kReplacementCharacter; // byte not consumed
        // Each continuation byte adds six bits: E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

} // namespace

std::u32string TextUtf8::Decode(std::string_view text) {
    std::u32string out;
    // Every code point consumes at least one byte, so the byte count is an upper bound and the
    // loop does not reallocate.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) out.push_back(DecodeOne(text, i));
    return out;
}

void TextUtf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string TextUtf8::Encode(std::u32string_view text) {
    std::string out;
    // Enough for pure ASCII; longer forms make the string grow.
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::size_t TextUtf8::Length(std::string_view text) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        DecodeOne(text, i);
        ++n;
    }
    return n;
}

// An offset inside a character gives that character's start: in "a" followed by a two-byte
// character, offsets 2 and 3 both return 1. The cost grows with the offset, as the walk starts at
// 0.
std::size_t TextUtf8::PreviousBoundary(std::string_view text, std::size_t byteOffset) {
    if (byteOffset > text.size()) byteOffset = text.size();
    // Walk forward so broken sequences split exactly as Decode splits them.
    std::size_t i = 0, last = 0;
    while (i < byteOffset) {
        last = i;
        DecodeOne(text, i);
    }
    return last;
}

} // namespace sk::engine

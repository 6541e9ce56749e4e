/*
 * Checks UTF-8 decoding, encoding and stepping back by one character, mostly on broken input. A
 * table feeds byte strings to Decode and Length, which must agree on how many code points there
 * are; the other tests cover Encode and PreviousBoundary.
 */
#include "engine/render/TextUtf8.h"

#include <gtest/gtest.h>

using sk::engine::TextUtf8;

namespace {

// U+FFFD, the replacement character, kept short for the table below.
constexpr char32_t R = 0xFFFD;

struct DecodeCase {
    const char* label;
    std::string bytes;
    std::u32string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.label; }

class TextUtf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TextUtf8Decode, DecodesOrReplacesEachMaximalInvalidSubpart) {
    const auto& c = GetParam();
    EXPECT_EQ(TextUtf8::Decode(c.bytes), c.expected) << c.label;
    // Length must count replacements as Decode produces them, or sizes taken from it would not
    // match the decoded text.
    EXPECT_EQ(TextUtf8::Length(c.bytes), c.expected.size()) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextUtf8Decode,
    ::testing::Values(
        DecodeCase{"empty", "", U""},
        DecodeCase{"ascii", "Hi 7", U"Hi 7"},
        DecodeCase{"two bytes", "\xC3\xA9", U"\u00E9"},
        DecodeCase{"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        DecodeCase{"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        DecodeCase{"highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        DecodeCase{"stray continuation", "a\x80z", {U'a', R, U'z'}},
        DecodeCase{"overlong two-byte lead", "\xC0\xAF", {R, R}},
        DecodeCase{"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
        DecodeCase{"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        DecodeCase{"invalid lead byte", "\xFF" "a", {R, U'a'}},
        DecodeCase{"truncated at end", "ok\xE2\x82", {U'o', U'k', R}},
        DecodeCase{"truncated before ascii", "\xE2\x82" "A", {R, U'A'}},
        DecodeCase{"truncated four-byte then valid", "\xF0\x9F\x98\xC3\xA9", {R, U'\u00E9'}}),
    [](const auto& info) {
        // googletest accepts only letters, digits and underscores in these names and needs them to
        // be unique, so labels must still differ after this replacement.
        std::string name = info.param.label;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(TextUtf8, EncodeRoundTripsAndReplacesInvalidCodePoints) {
    const std::u32string text = U"a\u00E9\u20AC\U0001F600";
    EXPECT_EQ(TextUtf8::Decode(TextUtf8::Encode(text)), text);
    // A lone surrogate and a value above U+10FFFF can't be encoded; each becomes the three bytes
    // of U+FFFD.
    EXPECT_EQ(TextUtf8::Encode(std::u32string{char32_t(0xD800), char32_t(0x110000)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextUtf8, PreviousBoundaryStepsBackOneCodePoint) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";  // a, é, emoji
    // The characters take 1, 2 and 4 bytes, so they start at 0, 1 and 3.
    EXPECT_EQ(TextUtf8::PreviousBoundary(text, text.size()), 3u);
    EXPECT_EQ(TextUtf8::PreviousBoundary(text, 3), 1u);
    EXPECT_EQ(TextUtf8::PreviousBoundary(text, 1), 0u);
    // At the start there is nothing to step over, and the result stays 0 instead of wrapping
    // round.
    EXPECT_EQ(TextUtf8::PreviousBoundary(text, 0), 0u);
    // A broken sequence is one step, as Decode sees it.
    EXPECT_EQ(TextUtf8::PreviousBoundary("x\xE2\x82", 3), 1u);
}

} // namespace

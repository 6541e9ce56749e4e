#pragma once

// Header-only helpers for the config readers' error tables: a shipped file's text with one
// value edited.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace sk::testing {

// The text of a file (paths from the project root, where the tests run).
inline std::string FileText(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// text with its first `from` replaced by `to`; a missing `from` fails the test (the edit
// would test nothing).
inline std::string Edited(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no '" << from << "' to edit";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace sk::testing

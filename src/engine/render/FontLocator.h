#pragma once

#include <string>
#include <vector>

namespace sk::engine {

// Font files found on the system for the game's text: a rounded casual face first,
// then general faces used for glyphs the first one lacks.
struct FontFiles {
    std::string primary;                 // empty when no candidate was found
    std::vector<std::string> fallbacks;  // in lookup order
};

// Finds font files by their known names in the standard font folders. Font files are
// never shipped with the game; they come from the system's font packages.
class FontLocator {
public:
    // Candidate file names for the game's font, preferred first.
    static const std::vector<std::string>& PrimaryCandidates();
    // Candidate file names for the fallback faces, in lookup order.
    static const std::vector<std::string>& FallbackCandidates();
    // The standard folders searched (recursively), in order.
    static const std::vector<std::string>& StandardFolders();

    // Searches the folders (recursively) for the first existing file of each candidate
    // list: the first primary candidate found, and every fallback candidate found.
    static FontFiles Locate(const std::vector<std::string>& folders = StandardFolders());
    // Path of the first file named fileName below any of folders, or empty.
    static std::string FindFile(const std::string& fileName, const std::vector<std::string>& folders);
};

} // namespace sk::engine

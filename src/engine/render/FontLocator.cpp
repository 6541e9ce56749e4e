/*
 * Looks up fonts by exact file name, folder by folder, and sorts the results into one primary face
 * and its fallbacks. Locate runs FindFile once per candidate until a primary turns up, then for
 * each fallback name. Filesystem errors are taken as error codes, so an unreadable folder yields
 * no match instead of an exception.
 */
#include "engine/render/FontLocator.h"

#include <filesystem>
#include <system_error>

namespace sk::engine {

namespace fs = std::filesystem;

const std::vector<std::string>& FontLocator::PrimaryCandidates() {
    static const std::vector<std::string> names = {
        "Quicksand-Bold.ttf", "Comfortaa-Bold.ttf", "Quicksand-Medium.ttf", "Comfortaa-Regular.ttf",
    };
    return names;
}

const std::vector<std::string>& FontLocator::FallbackCandidates() {
    static const std::vector<std::string> names = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
    return names;
}

const std::vector<std::string>& FontLocator::StandardFolders() {
    static const std::vector<std::string> folders = {
        "/usr/share/fonts/truetype", "/usr/share/fonts", "/usr/local/share/fonts",
    };
    return folders;
}

std::string FontLocator::FindFile(const std::string& fileName, const std::vector<std::string>& folders) {
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        const auto direct = fs::path(folder) / fileName;
        // Checked first to spare a walk through the whole tree when the file lies directly in the
        // folder.
        if (fs::is_regular_file(direct, ec)) return direct.string();
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            // When subfolders hold the same name, the one met first wins, and the walk has no
            // specified order.
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return {};
}

FontFiles FontLocator::Locate(const std::vector<std::string>& folders) {
    FontFiles files;
    // Names form the outer loop, so a preferred font in the last folder beats a lesser one in the
    // first.
    for (const auto& name : PrimaryCandidates()) {
        files.primary = FindFile(name, folders);
        if (!files.primary.empty()) break;
    }
    for (const auto& name : FallbackCandidates()) {
        auto path = FindFile(name, folders);
        if (!path.empty()) files.fallbacks.push_back(std::move(path));
    }
    if (files.primary.empty() && !files.fallbacks.empty()) {
        files.primary = files.fallbacks.front();
        // The promoted face leaves the list so that it is not looked up twice.
        files.fallbacks.erase(files.fallbacks.begin());
    }
    return files;
}

} // namespace sk::engine

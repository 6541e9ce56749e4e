// The folders of src/ include one another one way: docs/ARCHITECTURE.md lists them under
// "Folder dependencies", lowest first, and a folder may include only itself and the folders
// listed before it. A subfolder listed on its own line (levels/editor) counts as its own
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The numbered list of the doc's "Folder dependencies" section: "1. `engine` — ...".
std::vector<std::string> ReadFolderOrder(std::istream& doc) {
    static const std::regex entry(R"(^\d+\. `([a-z_/]+)`)");
    std::vector<std::string> order;
    bool inSection = false;
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Folder dependencies";
            continue;
        }
        std::smatch m;
        if (inSection && std::regex_search(line, m, entry)) order.push_back(m[1]);
    }
    return order;
}

// The position of the listed folder a path (relative to src/) belongs to: the longest listed
// folder it lies in; -1 for none.
int RankOf(const std::vector<std::string>& order, const std::string& path) {
    int rank = -1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string prefix = order[i] + "/";
        if (path.rfind(prefix, 0) == 0 && prefix.size() > longest) {
            rank = static_cast<int>(i);
            longest = prefix.size();
        }
    }
    return rank;
}

struct SourceFile {
    std::string path;  // relative to src/
    std::string text;
};

// One line per include that reaches a folder listed after its own file's folder.
std::vector<std::string> IncludesAgainstOrder(const std::vector<std::string>& order,
                                              const std::vector<SourceFile>& files) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> broken;
    for (const SourceFile& file : files) {
        const int from = RankOf(order, file.path);
        std::istringstream lines(file.text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const int to = RankOf(order, m[1]);
            if (to > from)
                broken.push_back(file.path + " includes " + m[1].str() + ": " +
                                 (from < 0 ? std::string("its folder is not listed")
                                           : order[static_cast<std::size_t>(from)] + " may not include " +
                                                 order[static_cast<std::size_t>(to)]));
        }
    }
    return broken;
}

std::vector<SourceFile> ReadSources(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        const std::string ext = item.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && !ext.empty()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({fs::relative(item.path(), root).generic_string(), text.str()});
    }
    return files;
}

TEST(FolderOrderTest, SourceIncludesFollowTheDocumentedOrder) {
    std::ifstream doc("docs/ARCHITECTURE.md");
    ASSERT_TRUE(doc) << "run from the project root";
    const std::vector<std::string> order = ReadFolderOrder(doc);
    ASSERT_FALSE(order.empty()) << "no \"Folder dependencies\" list in docs/ARCHITECTURE.md";

    // Every folder of src/ has its place, and every listed folder exists.
    for (const auto& item : fs::directory_iterator("src")) {
        if (!item.is_directory()) continue;
        EXPECT_GE(RankOf(order, item.path().filename().string() + "/x"), 0)
            << "src/" << item.path().filename().string() << " is missing from the list";
    }
    for (const std::string& folder : order) EXPECT_TRUE(fs::is_directory("src/" + folder)) << folder;

    const std::vector<SourceFile> files = ReadSources("src");
    ASSERT_GT(files.size(), 100u);
    for (const std::string& line : IncludesAgainstOrder(order, files)) ADD_FAILURE() << line;
}

TEST(FolderOrderTest, FlagsIncludesUpTheList) {
    std::istringstream doc("# Doc\n## Folder dependencies\n\nLowest first.\n\n1. `engine` — core\n"
                           "2. `levels`\n3. `puzzle` — uses levels\n4. `levels/editor`\n"
                           "## Next\n5. `app`\n");
    const std::vector<std::string> order = ReadFolderOrder(doc);
    ASSERT_EQ(order, (std::vector<std::string>{"engine", "levels", "puzzle", "levels/editor"}));

    struct Case {
        const char* path;
        const char* text;
        bool broken;
    };
    const Case cases[] = {
        {"puzzle/Roller.cpp", "#include \"levels/LevelData.h\"\n#include \"engine/core/Scene.h\"", false},
        {"levels/LevelData.h", "#pragma once\n#include \"puzzle/ColorTypes.h\"", true},
        {"levels/editor/Model.cpp", "#include \"puzzle/Roller.h\"", false},
        {"levels/LevelCheck.cpp", "  #  include \"levels/editor/Model.h\"", true},
        {"engine/a.h", "#include \"engine/b.h\"\n#include <puzzle/x.h>\n// #include \"puzzle/x.h\"", false},
        {"engine/a.h", "#include \"app/App.h\"", false},  // unlisted target: its folder is checked instead
        {"tools/x.cpp", "#include \"engine/a.h\"", true},  // a file outside every listed folder
    };
    for (const Case& c : cases) {
        const auto broken = IncludesAgainstOrder(order, {{c.path, c.text}});
        EXPECT_EQ(!broken.empty(), c.broken) << c.path << ": " << c.text;
    }
}

} // namespace

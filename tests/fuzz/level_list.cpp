// The level list (levels.json) over a copy of the shipped level folder.

#include "FuzzSupport.h"
#include "levels/LevelCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    // The copy is made once per process, on the first input. Later runs replace only levels.json,
    // so the level files beside it stay as shipped.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path copy = fuzz::Scratch() / "levels";
        std::filesystem::create_directories(copy);
        for (const auto& entry : std::filesystem::directory_iterator(fuzz::DataDir() / "levels")) {
            if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), copy / entry.path().filename());
        }
        return copy;
    }();
    // Written after the copy, so the input takes the place of any shipped levels.json.
    fuzz::WriteInput(folder / "levels.json", data, size);
    LevelCatalog::Load(folder);
    return 0;
}

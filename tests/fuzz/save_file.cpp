// The save file: loading never fails, and what is saved is read back after a reopen.

#include "FuzzSupport.h"
#include "platform/FileSaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    const std::filesystem::path file = fuzz::FreshFile("save.json", data, size);
    {
        platform::FileSaveFile save(file);
        save.Load("gold");
        save.Save("fuzz", platform::SaveValue(std::int64_t{7}));
    }
    const std::optional<platform::SaveValue> read = platform::FileSaveFile(file).Load("fuzz");
    fuzz::Require(read && *read == platform::SaveValue(std::int64_t{7}));
    return 0;
}

// The preference store's file: loading never fails, and what is set is read back after a
// flush and a reopen.

#include "FuzzSupport.h"
#include "platform/FilePreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    const std::filesystem::path file = fuzz::FreshFile("preferences.json", data, size);
    {
        platform::FilePreferenceStore store(file);
        store.GetInt("Level", 1);
        store.GetString("PlayerName");
        store.SetInt("fuzz", 7);
    }
    fuzz::Require(platform::FilePreferenceStore(file).GetInt("fuzz") == 7);
    return 0;
}

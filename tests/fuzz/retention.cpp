// The retention tables, over a copy of the shipped ones: the input replaces one table,
// chosen by its length, so every table's reader is reached.

#include "FuzzSupport.h"
#include "retention/RetentionData.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    static const std::array<const char*, 6> tables = {"daily_missions.json", "login_rewards.json", "wheel.json",
                                                      "notifications.json",  "rate_us.json",       "extra_charge.json"};
    static const std::filesystem::path copy = [] {
        const std::filesystem::path folder = fuzz::Scratch() / "data";
        std::filesystem::create_directories(folder);
        for (const char* part : {"retention", "ui"}) {
            std::filesystem::copy(fuzz::DataDir() / part, folder / part, std::filesystem::copy_options::recursive);
        }
        return folder;
    }();
    const std::filesystem::path table = copy / "retention" / tables[size % tables.size()];
    const std::filesystem::path shipped = fuzz::DataDir() / "retention" / tables[size % tables.size()];
    fuzz::WriteInput(table, data, size);
    RetentionData::Load(copy);
    std::filesystem::copy_file(shipped, table, std::filesystem::copy_options::overwrite_existing);
    return 0;
}

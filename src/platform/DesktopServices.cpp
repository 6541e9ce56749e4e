/*
 * Builds the set of desktop services around one user directory and one data directory, and picks
 * the language for the texts. MakeDesktopServices prepares the user directory first and constructs
 * the set only if that worked. Services then hands out a view of the members, which stay owned by
 * the set.
 */
#include "platform/DesktopServices.h"

#include "platform/LogHaptics.h"
#include "platform/ServiceSetView.h"
#include "platform/SystemLocale.h"
#include "platform/UserDirectory.h"

namespace sk::platform {
namespace {

std::string ChooseLanguage(const std::string& requested, const ServicesConfig& config) {
    if (!requested.empty()) {
        return requested;
    }
    if (!config.language.empty()) {
        return config.language;
    }
    return SystemLocale::DetectLanguage().value_or("en");
}

} // namespace

// Members are built in the order the header declares them, not the order of this list, and some
// need earlier ones: analytics takes clock and config, review takes urlOpener and reachability.
// Moving a declaration can hand a constructor an object that is not built yet.
DesktopServices::DesktopServices(DesktopServicesOptions options, std::filesystem::path userDirectory)
    : userDir(std::move(userDirectory)),
      config(ServicesConfig::Load(options.dataDir / "config" / "services.json")),
      preferences(userDir / "preferences.json"),
      saveFile(userDir / "save.json"),
      analytics(userDir / "analytics.jsonl", clock, config.analyticsLogMaxBytes),
      haptics(options.haptics ? std::move(options.haptics) : std::make_unique<LogHaptics>()),
      notifications(userDir / "notifications.json", options.notifierProgram),
      urlOpener(options.urlOpenerProgram),
      review(urlOpener, reachability, config.storePageUrl),
      deviceMute(options.forceMuted.value_or(DesktopDeviceMute::MutedByEnvironment()), userDir / "muted"),
      localization(options.dataDir / "localization", ChooseLanguage(options.language, config)) {}

PlatformServices DesktopServices::Services() {
    return ViewOfServiceSet(*this, haptics.get());
}

std::unique_ptr<DesktopServices> MakeDesktopServices(DesktopServicesOptions options) {
    std::optional<std::filesystem::path> userDir = UserDirectory::Prepare(options.userDir);
    if (!userDir) {
        return nullptr;
    }
    return std::make_unique<DesktopServices>(std::move(options), std::move(*userDir));
}

} // namespace sk::platform

/*
 * Exposes the state of the timed reward features to a debug harness as named JSON sections, and
 * adds one script command that shifts the clock. Each callback looks up its component, or reads
 * the preferences or notifications, at the moment it runs, so a dump shows current state and not
 * the state at registration. The callbacks keep references to scene, prefs and notifications,
 * which must therefore outlive the harness's use of them.
 */
#include "retention/RetentionHarness.h"

#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/INotifications.h"
#include "platform/IPreferenceStore.h"
#include "retention/DailyMissionsController.h"
#include "retention/LoginRewardsController.h"
#include "retention/RateUsPanel.h"
#include "retention/WheelController.h"

#include <nlohmann/json.hpp>


namespace sk {

namespace {

// Furthest a script may move the clock either way.
constexpr std::int64_t kTenYears = 10LL * 366 * 24 * 3600;

} // namespace

void RegisterRetentionHarness(engine::Harness& harness, engine::Scene& scene, PlayerPrefKeys& prefs,
                              const platform::INotifications& notifications,
                              std::function<void(std::int64_t seconds)> moveClock) {
    harness.AddDumpSection("missions", [&scene](nlohmann::json& out) {
        out = nlohmann::json::array();
        // out is already an empty array here, so a scene without the controller dumps [] and not
        // null.
        const auto* controller = scene.FindObjectOfType<DailyMissionsController>(true);
        if (!controller) return;
        for (const DailyMission& mission : controller->Missions())
            out.push_back({{"id", mission.id()}, {"percent", mission.completionPercent()}, {"completed", mission.missionCompleted()}});
    });
    harness.AddDumpSection("mainMissionClaimed", [&prefs](nlohmann::json& out) { out = prefs.GetMainMissionRewardClaimed(); });
    harness.AddDumpSection("loginDay", [&prefs](nlohmann::json& out) { out = prefs.GetLoginRewardsDay(); });
    harness.AddDumpSection("loginReady", [&scene](nlohmann::json& out) {
        const auto* login = scene.FindObjectOfType<LoginRewardsController>(true);
        // Null means the scene has no such controller, which a script can tell apart from false,
        // "not claimable yet".
        out = login ? nlohmann::json(login->IsRewardClaimable()) : nlohmann::json();
    });
    harness.AddDumpSection("wheelFree", [&scene](nlohmann::json& out) {
        const auto* wheel = scene.FindObjectOfType<WheelController>(true);
        out = wheel ? nlohmann::json(wheel->IsFreeSpinReady()) : nlohmann::json();
    });
    harness.AddDumpSection("wheelAngle", [&scene](nlohmann::json& out) {
        const auto* wheel = scene.FindObjectOfType<WheelController>(true);
        // PinAngle is wrapped to one turn, so a pointer that stopped at 1530 degrees dumps as 90.
        out = wheel ? nlohmann::json(wheel->PinAngle()) : nlohmann::json();
    });
    harness.AddDumpSection("notifications", [&notifications](nlohmann::json& out) {
        out = nlohmann::json::array();
        for (const platform::Notification& n : notifications.Scheduled())
            out.push_back({{"id", n.id}, {"title", n.title}, {"fireTime", platform::FormatLocalDateTime(n.fireTime)}});
    });
    harness.AddDumpSection("reviewChecked", [&prefs](nlohmann::json& out) {
        // A key that was never stored reads as the default 0 and dumps false.
        out = prefs.Store().GetInt(RateUsPanel::IsReviewChecked, 0) == 1;
    });
    // The limit counts 366 days to a year, 316,224,000 seconds in all, so ten calendar years fit
    // whichever of them are leap years.
    harness.AddCommand(
        "clock",
        {engine::CommandArg::SignedInt("SECONDS", kTenYears).Expecting("+N or -N whole seconds, at most ten years")},
        [moveClock = std::move(moveClock)](const engine::ParsedArgs& args) -> std::string {
            // Calling an empty std::function throws, so without a moveClock the command does
            // nothing.
            if (moveClock) moveClock(args.Int(0));
            return {};
        });
}

} // namespace sk

/*
 * Turns the screens' JSON settings into a ScreenData, or into an error. Load and Parse both go
 * through ReadConfig, and Load then fills the layouts from their own files. ReadConfig walks the
 * document section by section through JsonRead nodes, writing over the struct's defaults and
 * checking ranges as it goes. The range checks hold back once an error is recorded, and a recorded
 * error replaces the whole result, so a caller never receives half-read settings.
 */
#include "screens/ScreenData.h"

#include "util/JsonRead.h"
#include "util/LayoutFile.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

// Replaces out with the parsed colours; when the field read returns false, out keeps what it held.
// The first text that does not parse records an error quoting it and ends the loop. The colours
// before it stay in out, but ReadConfig then returns the error in place of the data.
void ReadColors(const JsonRead& node, std::string_view key, std::vector<glm::vec4>& out) {
    std::vector<std::string> texts;
    if (!node.ReadField(key, texts)) return;
    out.clear();
    for (const std::string& t : texts) {
        glm::vec4 c;
        if (!engine::UiLayout::ParseColor(t, c)) {
            node.Field(key).Fail("'" + t + "' is not a colour (#RRGGBB or #RRGGBBAA)");
            return;
        }
        out.push_back(c);
    }
}

// Records an error unless value is above 0. The comparison is negated so that NaN, which compares
// false with everything, is refused as well. After an earlier failure nothing is added.
void Positive(const JsonRead& node, std::string_view key, float value) {
    if (!node.Failed() && !(value > 0.0f)) node.Field(key).Fail("must be greater than 0");
}

DataResult<ScreenData> ReadConfig(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    ScreenData d;
    root.Field("panel").ReadField("moveDuration", d.moveDuration);
    root.Field("mainMenu").ReadField("tickInterval", d.tickInterval);
    // The main menu waits this long between ticks in an endless loop, so the interval has to be a
    // real stretch of time.
    Positive(root.Field("mainMenu"), "tickInterval", d.tickInterval);

    const JsonRead loading = root.Field("loading");
    loading.ReadField("startWaitTime", d.startWaitTime);
    loading.ReadField("tips", d.loadingTips);
    // Zero is allowed, unlike for the tick interval: the loading panel then skips both timed
    // halves and waits only for the level.
    if (!root.Failed() && d.startWaitTime < 0.0f) loading.Field("startWaitTime").Fail("must not be negative");

    const JsonRead success = root.Field("finishSuccess");
    success.ReadField("rewardPanelActive", d.rewardPanelActive);
    success.ReadField("individualAnimationDuration", d.individualAnimationDuration);
    success.ReadField("delayBetweenAnimations", d.delayBetweenAnimations);
    success.ReadField("popInElements", d.popInElements);
    // The continue button takes the last place of the pop-in list.
    if (!root.Failed() && !d.rewardPanelActive && d.popInElements.empty())
        success.Field("popInElements").Fail("needs at least one element");
    root.Field("finishFail").ReadField("skipButtonActive", d.skipButtonActive);

    const JsonRead confetti = root.Field("confetti");
    confetti.ReadField("count", d.confetti.count);
    confetti.ReadField("lifetime", d.confetti.lifetime);
    confetti.ReadField("speed", d.confetti.speed);
    confetti.ReadField("angle", d.confetti.angle);
    confetti.ReadField("gravity", d.confetti.gravity);
    confetti.ReadField("spin", d.confetti.spin);
    confetti.ReadField("pieceSize", d.confetti.pieceSize);
    ReadColors(confetti, "colors", d.confetti.colors);
    confetti.ReadField("sprite", d.confetti.sprite);
    Positive(confetti, "lifetime", d.confetti.lifetime);
    // Both ends are allowed: 0 and 500 pass, -1 and 501 fail.
    if (!root.Failed() && (d.confetti.count < 0 || d.confetti.count > 500))
        confetti.Field("count").Fail("must be 0 to 500");

    const JsonRead shine = root.Field("shine");
    shine.ReadField("elements", d.shine.elements);
    shine.ReadField("shineWidth", d.shine.shineWidth);
    shine.ReadField("shinePower", d.shine.shinePower);
    shine.ReadField("shineSpeed", d.shine.shineSpeed);
    shine.ReadField("loop", d.shine.loop);
    Positive(shine, "shineSpeed", d.shine.shineSpeed);

    const JsonRead press = root.Field("buttonAnimator");
    press.ReadField("buttonScaleOnPointerDown", d.buttonScaleOnPointerDown);
    press.ReadField("buttons", d.pressAnimatedButtons);
    Positive(press, "buttonScaleOnPointerDown", d.buttonScaleOnPointerDown);
    press.ReadField("pressDuration", d.pressDuration);
    if (!root.Failed() && d.pressDuration < 0.0f) press.Field("pressDuration").Fail("must not be negative");
    root.Field("intro").ReadField("loadingDelay", d.introLoadingDelay);
    if (!root.Failed() && d.introLoadingDelay < 0.0f) root.Field("intro").Field("loadingDelay").Fail("must not be negative");

    const JsonRead sprites = root.Field("settings").Field("sprites");
    sprites.ReadField("vibrationOn", d.settingsSprites.vibrationOn);
    sprites.ReadField("vibrationOff", d.settingsSprites.vibrationOff);
    sprites.ReadField("audioOn", d.settingsSprites.audioOn);
    sprites.ReadField("audioOff", d.settingsSprites.audioOff);
    sprites.ReadField("buttonActive", d.settingsSprites.buttonActive);
    sprites.ReadField("buttonDeactive", d.settingsSprites.buttonDeactive);

    const JsonRead fade = root.Field("fade");
    // fadeType is a plain int, so this range is what limits it to the three looks; a new look
    // needs the upper bound and the message changed together.
    fade.Field("fadeType").ReadInRange(d.fade.fadeType, 0, 2, "a cover look (0 fade, 1 doors, 2 grow)");
    fade.ReadField("fadeDuration", d.fade.fadeDuration);
    Positive(fade, "fadeDuration", d.fade.fadeDuration);
    FadePanel::Motion& motion = d.fade.motion;
    fade.ReadField("doorOpenX", motion.doorOpenX);
    fade.ReadField("doorMoveTime", motion.doorMoveTime);
    fade.ReadField("doorHoldTime", motion.doorHoldTime);
    fade.ReadField("growScale", motion.growScale);
    Positive(fade, "doorMoveTime", motion.doorMoveTime);
    if (!root.Failed() && motion.doorHoldTime < 0.0f) fade.Field("doorHoldTime").Fail("must not be negative");

    const JsonRead accuracy = root.Field("accuracy");
    accuracy.ReadField("duration", d.accuracy.duration);
    Positive(accuracy, "duration", d.accuracy.duration);
    accuracy.ReadField("rotationRange", d.accuracy.rotationRange);
    accuracy.ReadField("isPerfectShineActive", d.accuracy.isPerfectShineActive);
    accuracy.ReadField("widgetTimeScale", d.accuracy.widgetTimeScale);
    Positive(accuracy, "widgetTimeScale", d.accuracy.widgetTimeScale);
    accuracy.ReadField("bannerPeakTime", d.accuracy.bannerPeakTime);
    accuracy.ReadField("bannerPeakScale", d.accuracy.bannerPeakScale);
    accuracy.ReadField("bannerPopLength", d.accuracy.bannerPopLength);
    // The peak must fall strictly inside the pop, leaving time both to grow and to settle. The
    // defaults give 0.25 seconds up and 0.4 - 0.25 = 0.15 seconds back. A peak equal to the length
    // is refused, and so is a length of 0 or less, since no peak can fit in it.
    if (!accuracy.Failed() && !(d.accuracy.bannerPeakTime > 0.0f && d.accuracy.bannerPeakTime < d.accuracy.bannerPopLength))
        accuracy.Field("bannerPeakTime").Fail("must lie between 0 and bannerPopLength");

    // Failures recorded through the section nodes are read back here from root, so this one test
    // covers every section above. It has to stay after the last read.
    if (root.Failed()) return *root.Error();
    return d;
}

} // namespace

// Here file only labels errors; nothing is opened under that name.
DataResult<ScreenData> ScreenData::Parse(std::string_view text, const std::string& file) {
    DataResult<JsonRead::Json> document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return ReadConfig(document.Value(), file);
}

DataResult<ScreenData> ScreenData::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path configFile = dataFolder / "config" / "screens.json";
    DataResult<JsonRead::Json> document = JsonRead::ParseFile(configFile);
    if (!document.Ok()) return document.Error();
    DataResult<ScreenData> config = ReadConfig(document.Value(), configFile.string());
    // A bad config ends the load before a layout file is opened.
    if (!config.Ok()) return config;
    ScreenData& d = config.Value();

    // Pairs each layout file's name with the member it fills. The pointers lead into the value
    // held by config, so config must stay in place until the loop below is done. A new layout
    // needs a row here, or its member stays empty.
    const std::pair<const char*, engine::UiLayout*> layouts[] = {
        {"intro", &d.layouts.intro},
        {"loading", &d.layouts.loading},
        {"menu", &d.layouts.menu},
        {"gameplay", &d.layouts.gameplay},
        {"finish_success", &d.layouts.finishSuccess},
        {"finish_fail", &d.layouts.finishFail},
        {"no_connection", &d.layouts.noConnection},
        {"settings", &d.layouts.settings},
        {"fade", &d.layouts.fade},
        {"accuracy", &d.layouts.accuracy},
    };
    // The first layout that fails ends the load, and its error is returned in place of the config,
    // including the layouts already read.
    for (const auto& [name, layout] : layouts)
        if (auto error = LoadLayoutFile(dataFolder, name, *layout)) return *error;
    return config;
}

} // namespace sk

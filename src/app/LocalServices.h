#pragma once

#include <memory>
#include <optional>

#include "app/Devices.h"
#include "platform/input/NoInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/local/HeadlessVibrator.h"
#include "platform/local/JsonLinesAnalytics.h"
#include "platform/local/LocalAdsService.h"
#include "platform/local/LocalSocialService.h"
#include "platform/local/SilentAudioDevice.h"
#include "platform/local/StderrLog.h"
#include "platform/local/SystemClock.h"
#include "platform/local/VirtualClock.h"
#include "platform/math/Random.h"
#include "platform/services/Platform.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

// The outside world of a desktop or headless run: the window's devices where it has them, the
// headless stand-ins where not. A run that must repeat exactly (the bot's, a recorded or
// replayed one) sees a virtual wall clock and takes its input from a script, unless another
// input (a window's, a replay) is given.
struct LocalServices {
    LocalServices(std::unique_ptr<SettingsStore> settingsStore, std::filesystem::path analyticsPath,
                  AdsSettings adsSettings, uint64_t seed, Log& log,
                  std::optional<int64_t> virtualStartTicks, const Devices& devices = {})
        : settings(std::move(settingsStore)),
          virtualClock(virtualStartTicks.value_or(0)),
          random(seed),
          analytics(std::move(analyticsPath), log),
          ads(std::move(adsSettings)),
          repeatable(virtualStartTicks.has_value()),
          platform{log,
                   *settings,
                   repeatable ? static_cast<Clock&>(virtualClock) : systemClock,
                   random,
                   analytics,
                   social,
                   ads,
                   devices.vibrator ? *devices.vibrator : vibrator,
                   devices.audio ? *devices.audio : audio,
                   devices.input ? *devices.input
                   : repeatable  ? static_cast<InputSource&>(script)
                                 : noInput,
                   devices.fontMetrics,
                   devices.pictures,
                   devices.application} {}

    std::unique_ptr<SettingsStore> settings;
    SystemClock systemClock;
    VirtualClock virtualClock;
    Random random;
    JsonLinesAnalytics analytics;
    LocalSocialService social;
    LocalAdsService ads;
    HeadlessVibrator vibrator;
    SilentAudioDevice audio;
    NoInput noInput;
    ScriptedInput script;
    bool repeatable;
    Platform platform;
};

}  // namespace tarnwick

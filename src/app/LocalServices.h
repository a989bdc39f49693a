#pragma once

#include <memory>

#include "app/Devices.h"
#include "platform/input/NoInput.h"
#include "platform/local/HeadlessVibrator.h"
#include "platform/local/JsonLinesAnalytics.h"
#include "platform/local/LocalAdsService.h"
#include "platform/local/LocalSocialService.h"
#include "platform/local/SilentAudioDevice.h"
#include "platform/local/StderrLog.h"
#include "platform/local/SystemClock.h"
#include "platform/math/Random.h"
#include "platform/services/Platform.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

// The outside world of a desktop or headless run: the window's devices where it has them, the
// headless stand-ins where not.
struct LocalServices {
    LocalServices(std::unique_ptr<SettingsStore> settingsStore, std::filesystem::path analyticsPath,
                  AdsSettings adsSettings, uint64_t seed, Log& log, const Devices& devices = {})
        : settings(std::move(settingsStore)),
          random(seed),
          analytics(std::move(analyticsPath), log),
          ads(std::move(adsSettings)),
          platform{log,
                   *settings,
                   clock,
                   random,
                   analytics,
                   social,
                   ads,
                   devices.vibrator ? *devices.vibrator : vibrator,
                   devices.audio ? *devices.audio : audio,
                   devices.input ? *devices.input : input,
                   devices.fontMetrics} {}

    std::unique_ptr<SettingsStore> settings;
    SystemClock clock;
    Random random;
    JsonLinesAnalytics analytics;
    LocalSocialService social;
    LocalAdsService ads;
    HeadlessVibrator vibrator;
    SilentAudioDevice audio;
    NoInput input;
    Platform platform;
};

}  // namespace tarnwick

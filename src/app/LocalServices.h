#pragma once

#include <memory>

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

// The outside world of a desktop or headless run.
struct LocalServices {
    LocalServices(std::unique_ptr<SettingsStore> settingsStore, std::filesystem::path analyticsPath,
                  AdsSettings adsSettings, uint64_t seed, Log& log)
        : settings(std::move(settingsStore)),
          random(seed),
          analytics(std::move(analyticsPath), log),
          ads(std::move(adsSettings)),
          platform{log, *settings, clock, random, analytics, social, ads, vibrator, audio, input} {}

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

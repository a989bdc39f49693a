#pragma once

#include <memory>

#include "platform/HeadlessVibrator.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/LocalAdsService.h"
#include "platform/LocalSocialService.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/SilentAudioDevice.h"
#include "platform/StderrLog.h"
#include "platform/SystemClock.h"

namespace tarnwick {

// The outside world of a desktop or headless run.
struct LocalServices {
    LocalServices(std::unique_ptr<SettingsStore> settingsStore, std::filesystem::path analyticsPath,
                  AdsSettings adsSettings, uint64_t seed, Log& log)
        : settings(std::move(settingsStore)),
          random(seed),
          analytics(std::move(analyticsPath), log),
          ads(std::move(adsSettings)),
          platform{log, *settings, clock, random, analytics, social, ads, vibrator, audio} {}

    std::unique_ptr<SettingsStore> settings;
    SystemClock clock;
    Random random;
    JsonLinesAnalytics analytics;
    LocalSocialService social;
    LocalAdsService ads;
    HeadlessVibrator vibrator;
    SilentAudioDevice audio;
    Platform platform;
};

}  // namespace tarnwick

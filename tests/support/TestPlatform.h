#pragma once

#include "platform/CapturingLog.h"
#include "platform/ManualClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RecordingAnalytics.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/RecordingVibrator.h"
#include "platform/ScriptedAdsService.h"
#include "platform/ScriptedSocialService.h"

namespace tarnwick {

// The outside world of a test: every service is a double the test can inspect or steer.
struct TestPlatform {
    CapturingLog log;
    MemorySettingsStore settings;
    ManualClock clock;
    Random random{1};
    RecordingAnalytics analytics;
    ScriptedSocialService social;
    ScriptedAdsService ads;
    RecordingVibrator vibrator;
    RecordingAudioDevice audio;
    Platform platform{log, settings, clock, random, analytics, social, ads, vibrator, audio};
};

}  // namespace tarnwick

#pragma once

#include "platform/input/ScriptedInput.h"
#include "platform/math/Random.h"
#include "platform/services/Platform.h"
#include "testing/CapturingLog.h"
#include "testing/FixedWidthFontMetrics.h"
#include "testing/ManualClock.h"
#include "testing/MemorySettingsStore.h"
#include "testing/RecordingAnalytics.h"
#include "testing/RecordingApplication.h"
#include "testing/RecordingAudioDevice.h"
#include "testing/RecordingVibrator.h"
#include "testing/ScriptedAdsService.h"
#include "testing/ScriptedSocialService.h"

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
    ScriptedInput input;
    FixedWidthFontMetrics fontMetrics;
    RecordingApplication application;
    Platform platform{log,      settings, clock, random,       analytics, social,      ads,
                      vibrator, audio,    input, &fontMetrics, nullptr,   &application};

    // The same world, played by another input source.
    Platform With(InputSource& other) {
        return {log,      settings, clock, random,       analytics, social,      ads,
                vibrator, audio,    other, &fontMetrics, nullptr,   &application};
    }
};

}  // namespace tarnwick

#pragma once

namespace tarnwick {

class Log;
class SettingsStore;
class Clock;
class Random;
class AnalyticsService;
class SocialService;
class AdsService;
class Vibrator;
class AudioDevice;
class InputSource;
class FontMetrics;
class PictureTaker;
class Application;

// Everything the game reaches outside itself, handed to the runtime at start.
// The app wires the local implementations; tests wire doubles.
struct Platform {
    Log& log;
    SettingsStore& settings;
    Clock& clock;
    Random& random;
    AnalyticsService& analytics;
    SocialService& social;
    AdsService& ads;
    Vibrator& vibrator;
    AudioDevice& audio;
    InputSource& input;
    // How wide the interface's glyphs are: the window's font. Without one (a headless run) texts
    // keep their strings but lay out no lines.
    const FontMetrics* fontMetrics = nullptr;
    // Draws pictures of the scene for the player to keep: the window's renderer. Without one
    // (a headless run) no picture can be taken.
    PictureTaker* pictures = nullptr;
    // The program around the game, asked to quit or to start a fresh game: the window's. Without
    // one (a headless run, a picture's stage) the game offers neither.
    Application* application = nullptr;
};

}  // namespace tarnwick

#pragma once

namespace tarnwick {

class Application;
class AudioDevice;
class FontMetrics;
class InputSource;
class PictureTaker;
class Vibrator;

// What a window brings to a run in place of the headless stand-ins: each one left null keeps the
// stand-in (no input, silent sound, a vibrator that only counts, no font, no pictures, no way to
// quit or start over).
struct Devices {
    InputSource* input = nullptr;
    AudioDevice* audio = nullptr;
    Vibrator* vibrator = nullptr;
    const FontMetrics* fontMetrics = nullptr;
    PictureTaker* pictures = nullptr;
    Application* application = nullptr;
};

}  // namespace tarnwick

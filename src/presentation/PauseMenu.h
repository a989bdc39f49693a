#pragma once

#include <string>

#include "data/Preferences.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class GameObject;
class Image;
class Text;

// The pause menu of a level and the question whether to quit. The pause button shows while the
// car is being painted; the menu (the button, the back key or the window losing the player's
// attention) holds the game still under it while its own buttons answer: resume, the music,
// sound-effect and vibration switches (saved at once, applied at once and at the next start),
// reset progress and quit, each of the last two behind a question. The quit question also
// answers the back key on the garage screen. Reset keeps the three switches: they are how the
// player likes the game to sound and feel, not progress, and a fresh game that suddenly blares
// music they had turned off would be a rude surprise.
class PauseMenu : public Component {
public:
    Ref<GameObject> _pauseButton;
    Ref<GameObject> _menu;
    Ref<GameObject> _resetQuestion;
    Ref<GameObject> _quitQuestion;
    // Hidden where the program offers no way to quit or start over (a headless run).
    Ref<GameObject> _resetButton;
    Ref<GameObject> _quitButton;
    // Each switch: its knob coloured by its state, and the state's word.
    Ref<Image> _musicSwitch;
    Ref<Text> _musicState;
    Ref<Image> _soundEffectsSwitch;
    Ref<Text> _soundEffectsState;
    Ref<Image> _vibrationSwitch;
    Ref<Text> _vibrationState;
    Color _onColor{0.2f, 0.75f, 0.35f, 1.0f};
    Color _offColor{0.35f, 0.36f, 0.42f, 1.0f};
    // The quit question's second line: in a level the car in progress starts again from primer.
    Ref<Text> _quitDetail;
    std::string _quitDetailInLevel;
    std::string _quitDetailElsewhere;

    template <class V>
    void Fields(V& v) {
        v("_pauseButton", _pauseButton);
        v("_menu", _menu);
        v("_resetQuestion", _resetQuestion);
        v("_quitQuestion", _quitQuestion);
        v("_resetButton", _resetButton);
        v("_quitButton", _quitButton);
        v("_musicSwitch", _musicSwitch);
        v("_musicState", _musicState);
        v("_soundEffectsSwitch", _soundEffectsSwitch);
        v("_soundEffectsState", _soundEffectsState);
        v("_vibrationSwitch", _vibrationSwitch);
        v("_vibrationState", _vibrationState);
        v("_onColor", _onColor);
        v("_offColor", _offColor);
        v("_quitDetail", _quitDetail);
        v("_quitDetailInLevel", _quitDetailInLevel);
        v("_quitDetailElsewhere", _quitDetailElsewhere);
    }

    template <class V>
    static void Methods(V& v) {
        v("Pause", &PauseMenu::Pause);
        v("Resume", &PauseMenu::Resume);
        v("ToggleMusic", &PauseMenu::ToggleMusic);
        v("ToggleSoundEffects", &PauseMenu::ToggleSoundEffects);
        v("ToggleVibration", &PauseMenu::ToggleVibration);
        v("AskToResetProgress", &PauseMenu::AskToResetProgress);
        v("ResetProgress", &PauseMenu::ResetProgress);
        v("KeepProgress", &PauseMenu::KeepProgress);
        v("AskToQuit", &PauseMenu::AskToQuit);
        v("Quit", &PauseMenu::Quit);
        v("StayInTheGame", &PauseMenu::StayInTheGame);
    }

    // The menu of the current runtime, or null.
    static PauseMenu* Instance();

    // Shows the menu and holds the game; nothing outside a level.
    void Pause();
    void Resume();
    void ToggleMusic();
    void ToggleSoundEffects();
    void ToggleVibration();
    void AskToResetProgress();
    // Clears the settings store but for the three switches and has the program start a new
    // game on it.
    void ResetProgress();
    void KeepProgress();
    // The quit question, in a level over the menu, elsewhere over the screen; the game holds
    // still under it.
    void AskToQuit();
    void Quit();
    void StayInTheGame();

    // From the start of a level's painting until its offer is accepted.
    bool inLevel() const { return inLevel_; }
    bool paused() const;
    bool IsOn(Preferences::Switch which) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);

    void EnterLevel();
    void LevelPainted();
    void LeaveLevel();
    void ShowPauseButton();
    void Toggle(Preferences::Switch which);
    void ShowSwitches();
    void ShowSwitch(Ref<Image>& knob, Ref<Text>& state, bool on);
    // Holds the game while the menu or a question shows, releases it once none does.
    void HoldWhileShown();
    // The game and its sound effects (see AudioManager::HoldEffects).
    void Hold(bool held);
    bool CanQuitOrStartOver() const;

    bool inLevel_ = false;
    // The car is done and its offers show.
    bool painted_ = false;
    bool musicOn_ = true;
    bool soundEffectsOn_ = true;
    bool vibrationOn_ = true;
};

}  // namespace tarnwick

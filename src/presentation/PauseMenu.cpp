/*
 * Runs the pause menu, its sound and vibration switches, and the questions for quitting and
 * starting over. Events move it into and out of a level; button and back-key calls open and close
 * its panels. Whether the game is held is worked out from the panels that are showing, so a method
 * that changes the menu or the quit question calls HoldWhileShown afterwards. The switch states
 * are read from the settings in Awake and kept in fields, which are written back on a toggle or a
 * reset.
 */
#include "presentation/PauseMenu.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Application.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/Vibration.h"

namespace tarnwick {

namespace {

using Switch = Preferences::Switch;
// The settings that ResetProgress carries over; a switch left out of this list would lose its
// stored value there.
constexpr Switch kSwitches[] = {Switch::Music, Switch::SoundEffects, Switch::Vibration};

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* found = object.Get()) found->SetActive(shown);
}

// Asks for activity in the hierarchy, so a panel that is on under a switched-off parent does not
// count as showing.
bool Showing(const Ref<GameObject>& object) {
    const GameObject* found = object.Get();
    return found != nullptr && found->activeInHierarchy();
}

}  // namespace

PauseMenu* PauseMenu::Instance() {
    return Runtime::InstanceOf<PauseMenu>();
}

// One table of events and handlers for both directions: OnEnable and OnDisable pass the action, so
// what is added is also what is removed.
template <class Action>
void PauseMenu::ForEachListener(Action action) {
    action(EventNames::GameplayStartingRoutine, Listen<&PauseMenu::EnterLevel>(this));
    action(EventNames::GameOverRoutineIsDone, Listen<&PauseMenu::LevelPainted>(this));
    action(EventNames::AcceptedThisOffer, Listen<&PauseMenu::LeaveLevel>(this));
}

void PauseMenu::Awake() {
    runtime().instances().Set(*this);
    const SettingsStore& settings = runtime().platform().settings;
    musicOn_ = Preferences::IsOn(settings, Switch::Music);
    soundEffectsOn_ = Preferences::IsOn(settings, Switch::SoundEffects);
    vibrationOn_ = Preferences::IsOn(settings, Switch::Vibration);
    // Without an Application there is nothing to quit or restart, so both buttons stay hidden.
    const bool offered = CanQuitOrStartOver();
    Show(_resetButton, offered);
    Show(_quitButton, offered);
    for (const Ref<GameObject>* hidden : {&_menu, &_resetQuestion, &_quitQuestion, &_pauseButton})
        Show(*hidden, false);
    ShowSwitches();
}

void PauseMenu::OnEnable() {
    ForEachListener(kStartListening);
}

void PauseMenu::OnDisable() {
    ForEachListener(kStopListening);
    // A menu that goes away never leaves the game held.
    Hold(false);
}

// Clears painted_, which the level before leaves true; otherwise the pause button would stay
// hidden in the next one.
void PauseMenu::EnterLevel() {
    inLevel_ = true;
    painted_ = false;
    ShowPauseButton();
}

// Over the level-complete panel the button would stand on the offers; the back key still
// pauses until the car has been sold.
void PauseMenu::LevelPainted() {
    painted_ = true;
    ShowPauseButton();
}

void PauseMenu::LeaveLevel() {
    inLevel_ = false;
    ShowPauseButton();
}

// Under the menu it would only be one more thing that cannot be tapped.
void PauseMenu::ShowPauseButton() {
    Show(_pauseButton, inLevel_ && !painted_ && !paused());
}

void PauseMenu::Pause() {
    // Outside a level, or with the menu already up, the call does nothing, so a repeated press is
    // harmless.
    if (!inLevel_ || paused()) return;
    Show(_menu, true);
    // Has to follow the showing of the menu, because paused() reads the menu object itself.
    ShowPauseButton();
    ShowSwitches();
    HoldWhileShown();
}

// Closes the questions along with the menu; a quit question left open would keep the game held.
void PauseMenu::Resume() {
    for (const Ref<GameObject>* shown : {&_menu, &_resetQuestion, &_quitQuestion})
        Show(*shown, false);
    ShowPauseButton();
    HoldWhileShown();
}

// There is no separate flag: the menu object is the state, so the two cannot disagree.
bool PauseMenu::paused() const {
    return Showing(_menu);
}

bool PauseMenu::IsOn(Switch which) const {
    switch (which) {
        case Switch::Music:
            return musicOn_;
        case Switch::SoundEffects:
            return soundEffectsOn_;
        case Switch::Vibration:
            return vibrationOn_;
    }
    // Reached only by a value outside the three cases, which reads as on.
    return true;
}

void PauseMenu::ToggleMusic() {
    Toggle(Switch::Music);
}

void PauseMenu::ToggleSoundEffects() {
    Toggle(Switch::SoundEffects);
}

void PauseMenu::ToggleVibration() {
    Toggle(Switch::Vibration);
}

// Flips the field, tells the AudioManager if there is one, then stores the value. The choice is
// saved even with no AudioManager present.
void PauseMenu::Toggle(Switch which) {
    const bool on = !IsOn(which);
    AudioManager* audio = AudioManager::Instance();
    switch (which) {
        case Switch::Music:
            musicOn_ = on;
            if (audio != nullptr) audio->SetMusicOn(on);
            break;
        case Switch::SoundEffects:
            soundEffectsOn_ = on;
            if (audio != nullptr) audio->SetSoundEffectsOn(on);
            break;
        case Switch::Vibration:
            // Whatever still shakes stops before the switch goes off; switched on, a tick says so.
            if (!on) Vibration::Cancel();
            vibrationOn_ = on;
            if (on) Vibration::SmallVibrate();
            break;
    }
    Preferences::Set(runtime().platform().settings, which, on);
    ShowSwitches();
}

void PauseMenu::ShowSwitches() {
    ShowSwitch(_musicSwitch, _musicState, musicOn_);
    ShowSwitch(_soundEffectsSwitch, _soundEffectsState, soundEffectsOn_);
    ShowSwitch(_vibrationSwitch, _vibrationState, vibrationOn_);
}

void PauseMenu::ShowSwitch(Ref<Image>& knob, Ref<Text>& state, bool on) {
    if (Image* image = knob.Get()) image->color = on ? _onColor : _offColor;
    if (Text* word = state.Get()) word->text = on ? "ON" : "OFF";
}

void PauseMenu::AskToResetProgress() {
    // The question opens only over the menu, whose own hold already covers it; that is why neither
    // this nor KeepProgress works out the hold again.
    if (!paused() || !CanQuitOrStartOver()) return;
    Show(_resetQuestion, true);
}

void PauseMenu::KeepProgress() {
    Show(_resetQuestion, false);
}

void PauseMenu::ResetProgress() {
    Application* application = runtime().platform().application;
    // Wipes only while the question is on screen, so a stray call cannot delete the progress.
    if (application == nullptr || !Showing(_resetQuestion)) return;
    SettingsStore& settings = runtime().platform().settings;
    // DeleteAll takes the switches with it, so they are stored again from the fields, which still
    // hold the player's choices. This must be done before StartOver.
    settings.DeleteAll();
    for (Switch which : kSwitches)
        Preferences::Set(settings, which, IsOn(which));
    application->StartOver();
}

void PauseMenu::AskToQuit() {
    // Does not need the menu: the back key also asks from the garage screen, where no level is
    // running.
    if (!CanQuitOrStartOver()) return;
    if (Text* detail = _quitDetail.Get())
        detail->text = inLevel_ ? _quitDetailInLevel : _quitDetailElsewhere;
    Show(_quitQuestion, true);
    HoldWhileShown();
}

void PauseMenu::Quit() {
    Application* application = runtime().platform().application;
    if (application != nullptr && Showing(_quitQuestion)) application->Quit();
}

// The game goes on only if the menu is closed too: asked from the pause menu, it stays held; asked
// from the garage screen, it is released.
void PauseMenu::StayInTheGame() {
    Show(_quitQuestion, false);
    HoldWhileShown();
}

void PauseMenu::HoldWhileShown() {
    Hold(Showing(_menu) || Showing(_quitQuestion));
}

// The runtime and the sound effects are held and released together, so this is the one place to
// change either.
void PauseMenu::Hold(bool held) {
    runtime().SetHeld(held);
    if (AudioManager* audio = AudioManager::Instance()) audio->HoldEffects(held);
}

bool PauseMenu::CanQuitOrStartOver() const {
    return runtime().platform().application != nullptr;
}

}  // namespace tarnwick

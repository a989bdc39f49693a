#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DateTimeManager.h"
#include "data/OnValueChanging.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/Clock.h"
#include "platform/services/OnceWarning.h"
#include "presentation/CameraPose.h"

namespace tarnwick {

class Camera;
class GameObject;
class ParticleSystem;
class PlayerDatabaseVariable;
class Random;
class Text;
class Transform;
class TreasureChest;

// The treasure-chest game. The rig this component sits on rises and turns into place, one chest
// shows the coins and closes, the chests swap places in half circles (moves taken from the
// authored swap table), and the player taps one. The right one pays a prize drawn from the
// price of the last unlocked garage, doubled if the player watches the X2 video; then the rig
// returns, the time is saved and the garage screen comes back.
//
// "Open Instant Cash" within 24 hours of the last game opens the waiting panel instead: it
// counts down to the next game, grows into view, stays 5 seconds and returns to the garage, or
// starts the game if the countdown runs out meanwhile.
class InstantCashManager : public Component {
public:
    using Ticks = DateTimeManager::Ticks;
    static constexpr Ticks kWaitTicks = int64_t{24} * 3600 * kTicksPerSecond;
    // Up to this many swaps are taken from the table in one game.
    static constexpr int kMostSwaps = 9;

    PlayerDatabaseVariable* _playerContainer = nullptr;
    // Shown only while the game runs; the chests stand in it.
    Ref<GameObject> _enivronmentParent;
    Ref<GameObject> _canvasParent;
    // Hidden while the game runs.
    Ref<GameObject> _gameplayCar;
    // Three chests on their parent's local z axis at -d, 0 and +d, with x = 0.
    std::vector<Ref<TreasureChest>> _chests;
    // Marks the coin chest, and follows it.
    Ref<ParticleSystem> glowEffect;
    Ref<ParticleSystem> cashFlying;
    // Units per second, degrees per second.
    float _risingSpeed = 1.0f;
    float _rotationSpeed = 1.0f;
    bool _syncSpeeds = false;
    int _syncSteps = 60;
    // The swap table: x and y the chests' indexes in _chests, z the turn per frame in degrees.
    std::vector<Vector3> _randomNumbersInspector;
    Ref<Text> _playerCash;
    Ref<GameObject> treasureWinConfirmationPanel;
    Ref<Text> treasureWinAmount;
    // The prize is drawn between these shares of the last unlocked garage's price.
    float _minimumPrizeShare = 0.2f;
    float _maximumPrizeShare = 0.5f;
    // The waiting panel and its countdown, over the garage screen; the backdrop dims the screen
    // behind the panel while it shows and never grows with it.
    Ref<GameObject> waitingPanel;
    Ref<Text> waitingCountdown;
    Ref<GameObject> waitingBackdrop;
    // Where the main camera looks at the room from, and how wide, while the game shows; it goes
    // back to where it was when the game ends.
    Ref<Transform> _roomView;
    float _roomFieldOfView = 40.0f;
    // The line that asks for a chest until one is picked, and the one a chest without the coins
    // shows when it opens.
    Ref<GameObject> _hint;
    Ref<GameObject> _emptyChestMessage;

    template <class V>
    void Fields(V& v) {
        v("_playerContainer", _playerContainer);
        v("_enivronmentParent", _enivronmentParent);
        v("_canvasParent", _canvasParent);
        v("_gameplayCar", _gameplayCar);
        v("_chests", _chests);
        v("glowEffect", glowEffect);
        v("cashFlying", cashFlying);
        v("_risingSpeed", _risingSpeed, Range{0.001, 1e6});
        v("_rotationSpeed", _rotationSpeed, Range{0.001, 1e6});
        v("_syncSpeeds", _syncSpeeds);
        v("_syncSteps", _syncSteps, Range{1, 1e6});
        v("_randomNumbersInspector", _randomNumbersInspector);
        v("_playerCash", _playerCash);
        v("treasureWinConfirmationPanel", treasureWinConfirmationPanel);
        v("treasureWinAmount", treasureWinAmount);
        v("_minimumPrizeShare", _minimumPrizeShare, Range{0, 1000});
        v("_maximumPrizeShare", _maximumPrizeShare, Range{0, 1000});
        v("waitingPanel", waitingPanel);
        v("waitingCountdown", waitingCountdown);
        v("waitingBackdrop", waitingBackdrop);
        v("_roomView", _roomView);
        v("_roomFieldOfView", _roomFieldOfView, Range{1, 179});
        v("_hint", _hint);
        v("_emptyChestMessage", _emptyChestMessage);
    }

    // What the win panel's buttons call (and the authoring command).
    template <class V>
    static void Methods(V& v) {
        v("YesGetX2", &InstantCashManager::YesGetX2);
        v("NoDontGetX2", &InstantCashManager::NoDontGetX2);
        v("GenerateRandomAnimations", &InstantCashManager::GenerateRandomAnimations);
    }

    // Where the game stands; "Open Instant Cash" is heard only while Hidden.
    enum class Stage : uint8_t {
        Hidden,
        Rising,
        ShowingCoinChest,
        Shuffling,
        WaitingForTap,
        Revealing,
        AwaitingAnswer,
        Closing,
        Returning,
        Waiting,
    };

    Vector3 _initialPosition;
    Vector3 _initialEuler;
    Vector3 _finalPosition{0.0f, -1.53f, 0.0f};
    Vector3 _finalEuler{0.0f, 270.0f, 0.0f};
    Ref<TreasureChest> _currentChest;
    bool _takeInput = false;
    bool confirmedTreasureWin = false;
    bool getX2 = false;

    Stage stage() const { return stage_; }
    bool swapRunning() const { return swapRunning_; }
    // The prize the win panel shows, in the last win.
    float lastPrize() const { return lastPrize_; }

    static InstantCashManager* Instance();

    // "Open Instant Cash": the game, or the waiting panel within 24 hours of the last game.
    void GiveMeEasyMoney();
    void GotX2Reward();
    void AdEnded();
    void YesGetX2();
    void NoDontGetX2();
    // A tap on one of the chests, taken while _takeInput is set.
    void ChestTapped(TreasureChest& chest);
    // The back key; answers whether it was the game's. Before a chest is tapped the game is
    // left at once, the rig and the chests put back: nothing was won, so nothing is paid, and
    // the day's game is not spent (no time is saved). From the tap on, the result plays out as
    // it would (the win panel's "No thanks" is a back button of its own), so no prize is lost
    // or paid twice. The waiting panel closes at once.
    bool Leave();

    // How long until the next game may start: 0 when it may start now. A moment saved in the
    // future (the clock was set back, or the value is foreign) counts as no moment.
    Ticks RemainingWait();
    // Whether "Open Instant Cash" would now open the waiting panel rather than a game.
    bool HeldBack() { return RemainingWait() > 0; }

    // One frame of the rig's move: true once the position or else the angles arrived.
    bool LerpTo(Transform& rig, Vector3 position, float positionSpeed, Vector3 rotation,
                float rotationSpeed);

    Routine StartAnimation();
    Routine MiddleAnimation();
    Routine ShuffleChestsRoutine(Ref<TreasureChest> first, Ref<TreasureChest> second, int speed);
    Routine EndAnimation();
    Routine EnoughMoneyForToday(Ticks remaining);

    void DisplayConfirmMessageOrGetX2(float prize);
    void GetTreasureRewarded(float amount);

    // The authoring command: fills the swap table with 100 entries drawn by the game's random
    // source.
    void GenerateRandomAnimations();
    // The generation rule: a and b distinct chest indexes, a speed of 4, 5 or 6 degrees.
    static std::vector<Vector3> RandomAnimations(Random& random, int chestCount, int entries);
    // Coins that fly to the balance for a paid amount: 2 %, within 30 to 65.
    static int CashParticles(float amount);
    // "HH:MM:SS", two digits each, whole seconds rounded up.
    static std::string CountdownText(Ticks remaining);

    // What makes the authored game unplayable (the chest row, the swap table, the prize shares),
    // or empty; the content reader refuses the file with it.
    std::string Problem() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);

    void StartGame();
    void ShowGame(bool shown);
    bool PanelAnswered() const;
    void TakeCamera();
    void GiveBackCamera();
    bool UsableChests();
    void PickCoinChest();
    bool MoveLid(const Ref<TreasureChest>& chest, bool open);
    bool SwapEntry(int index, Ref<TreasureChest>& first, Ref<TreasureChest>& second, int& speed);
    float DrawPrize();
    // Back to the garage; a game played to its end spends the day's game.
    void Finish(bool played);
    void PutBack();
    void PlaySound(const char* sound);
    // The timer store, or null (said once).
    DateTimeManager* Timer();
    void ShowBalance();
    void SyncSpeeds();
    bool CountdownOver(Ticks deadline);
    void ShowCountdown(Ticks remaining);
    void CloseWaitingPanel();
    void SetWaitingScale(float scale);
    std::string ChestsProblem() const;
    std::string SwapTableProblem() const;

    Stage stage_ = Stage::Hidden;
    bool swapRunning_ = false;
    // The player asked for the X2 video on the win panel now shown: only then do its events count.
    bool x2Asked_ = false;
    float lastPrize_ = 0.0f;
    int64_t shownCountdownSeconds_ = -1;
    Vector3 waitingFullScale_ = Vector3::one;
    // The main camera while the room shows, and where it stood before.
    Ref<Camera> roomCamera_;
    CameraPose cameraBefore_;
    OnValueChanging<PlayerDatabaseVariable>::Token balanceToken_ = 0;
    OnceWarning noChests_;
    OnceWarning badSwap_;
    OnceWarning noSound_;
    OnceWarning noAds_;
    OnceWarning noTimer_;
    OnceWarning noPrizeBase_;
    OnceWarning noWallet_;
    OnceWarning futureTimer_;
};

}  // namespace tarnwick

/*
 * Runs a chest-picking bonus game as a chain of coroutines: the chest rig rises, one chest opens
 * to show it is the coin chest, the chests swap places, and the player taps one. A right pick pays
 * a prize that a rewarded video can double. stage_ says how far the game has come and decides
 * which opening requests, panel answers, video events and calls to Leave() count. If the last
 * finished game is too recent, a countdown panel takes the game's place and starts it when the
 * time runs out. Each way out fires the event that leads back to the garage screen.
 */
#include "economy/InstantCashManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/Garage.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/FormatFloatToString.h"
#include "economy/SwapCircle.h"
#include "economy/TreasureChest.h"
#include "platform/math/Random.h"
#include "platform/math/Stepping.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "services/AdManager.h"

namespace tarnwick {

namespace {

constexpr float kCoinChestSeconds = 2.5f;
constexpr float kWrongChestDelay = 0.5f;
constexpr float kRevealSeconds = 1.0f;
constexpr float kPayDelay = 0.2f;
// Share of full size gained per second: 1 / 1.3 brings the waiting panel to full size in about
// 0.77 seconds.
constexpr float kWaitingGrowth = 1.3f;
// Counted from the moment the panel is fully grown, not from when it appears.
constexpr float kWaitingStay = 5.0f;
constexpr int kTableEntries = 100;
// A frame time to derive synced speeds from when the frame has none (before the first frame,
// or while a video holds the game at time scale 0).
constexpr float kNominalFrame = 1.0f / 60.0f;

// A missing object is passed over, and SetActive is called only on a real change, so callers may
// repeat a state freely.
void Show(const Ref<GameObject>& object, bool shown) {
    GameObject* target = object.Get();
    if (target != nullptr && target->activeSelf() != shown) target->SetActive(shown);
}

// Infinity passes this test and NaN does not, so callers still need a range check of their own.
bool Whole(float value) {
    return std::floor(value) == value;
}

}  // namespace

// The one list of what this component hears, so adding and removing never drift apart.
template <class Action>
void InstantCashManager::ForEachListener(Action action) {
    action(EventNames::OpenInstantCash, Listen<&InstantCashManager::GiveMeEasyMoney>(this));
    action(EventNames::GotX2, Listen<&InstantCashManager::GotX2Reward>(this));
    action(EventNames::X2AdEnded, Listen<&InstantCashManager::AdEnded>(this));
}

InstantCashManager* InstantCashManager::Instance() {
    return Runtime::InstanceOf<InstantCashManager>();
}

void InstantCashManager::Awake() {
    runtime().instances().Set(*this);
    for (const Ref<TreasureChest>& chest : _chests) {
        if (TreasureChest* each = chest.Get()) each->AnswerTo(*this);
    }
    // Read here, before SetWaitingScale first shrinks the panel; every later scale is a fraction
    // of this one, and reading it back from a panel at scale 0 would lose the size.
    if (GameObject* panel = waitingPanel.Get()) waitingFullScale_ = panel->transform().localScale();
}

void InstantCashManager::OnEnable() {
    ForEachListener(kStartListening);
    if (_playerContainer != nullptr) {
        // The callback captures this, so the token must be kept for OnDisable to remove it.
        balanceToken_ = _playerContainer->PlayerBalanceChanged.Add(
            [this](PlayerDatabaseVariable&) { ShowBalance(); });
    }
    // Set on every enable, so whatever these two fields held before is overwritten.
    _finalPosition = {0.0f, -1.53f, 0.0f};
    _finalEuler = {0.0f, 270.0f, 0.0f};
    // The pose held at this moment is the rest pose that EndAnimation and PutBack return to. It
    // must be read before SyncSpeeds, which measures from it.
    _initialPosition = transform().localPosition();
    _initialEuler = transform().localEulerAngles();
    Show(_enivronmentParent, false);
    Show(_canvasParent, false);
    Show(waitingPanel, false);
    Show(waitingBackdrop, false);
    if (_syncSpeeds) SyncSpeeds();
    // The balance event reports later changes only, so the current amount is written once here.
    ShowBalance();
}

void InstantCashManager::OnDisable() {
    ForEachListener(kStopListening);
    if (_playerContainer != nullptr) _playerContainer->PlayerBalanceChanged.Remove(balanceToken_);
    // Going inactive stops the routines: the next "Open Instant Cash" starts afresh.
    if (!gameObject().activeInHierarchy()) {
        // Done only when the object itself goes inactive; disabling just this component leaves the
        // stage and flags as they are. A stopped swap cannot lower swapRunning_ itself, and the
        // next shuffle would wait on it forever.
        stage_ = Stage::Hidden;
        swapRunning_ = false;
        _takeInput = false;
        GiveBackCamera();
    }
}

// Derived from the lengths of the two poses, not the distance between them; a move whose lengths
// are equal would never set off, so it takes the distance instead.
void InstantCashManager::SyncSpeeds() {
    const Time& time = runtime().time();
    float frame = time.deltaTime() > 0.0f           ? time.deltaTime()
                  : time.unscaledDeltaTime() > 0.0f ? time.unscaledDeltaTime()
                                                    : kNominalFrame;
    // At least one step, so the divisions below never divide by zero. With 60 steps and a frame of
    // 1/60 second the span is 1 second: a rig starting at the origin then rises at 1.53 units per
    // second, and one starting at 90 degrees about y turns at 180 degrees per second.
    const float span = frame * static_cast<float>(std::max(_syncSteps, 1));
    float rise = std::abs(_finalPosition.Magnitude() - _initialPosition.Magnitude());
    // For example, a start at y = 1.53 has the same length as the end at y = -1.53, so the
    // difference is 0 while the distance is 3.06.
    if (rise == 0.0f) rise = Vector3::Distance(_finalPosition, _initialPosition);
    float turn = std::abs(_initialEuler.Magnitude() - _finalEuler.Magnitude());
    if (turn == 0.0f) turn = Vector3::Distance(_finalEuler, _initialEuler);
    _risingSpeed = rise / span;
    _rotationSpeed = turn / span;
}

void InstantCashManager::ShowBalance() {
    Text* text = _playerCash.Get();
    if (text == nullptr || _playerContainer == nullptr) return;
    text->text = FormatFloatToString::FormatNumber(_playerContainer->PlayerBalance(), false);
}

void InstantCashManager::GiveMeEasyMoney() {
    // A second opening would run another set of routines on the same rig and chests, so only a
    // hidden game can be opened.
    if (stage_ != Stage::Hidden) {
        runtime().platform().log.Warning(
            "InstantCashManager: \"Open Instant Cash\" while a game is under way is ignored");
        return;
    }
    Ticks remaining = RemainingWait();
    if (remaining > 0) {
        StartRoutine(EnoughMoneyForToday(remaining));
        return;
    }
    StartGame();
}

// Reached from the opening event when no wait is left, and from CountdownOver when the wait runs
// out on screen.
void InstantCashManager::StartGame() {
    if (!UsableChests()) {
        // Nothing to play: straight back, so the garage screen never stays hidden.
        EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarageFromInstantCash);
        return;
    }
    // UsableChests has just checked every reference, so they are followed here without a test.
    for (const Ref<TreasureChest>& chest : _chests)
        chest->Prepare();
    // EndAnimation leaves these two the other way round after a wrong pick.
    Show(_hint, true);
    Show(_emptyChestMessage, false);
    ShowGame(true);
    StartRoutine(StartAnimation());
}

bool InstantCashManager::UsableChests() {
    // An empty row is refused too: all_of alone would accept it, and PickCoinChest would then
    // index into nothing.
    bool usable = !_chests.empty() && std::all_of(_chests.begin(), _chests.end(),
                                                  [](const auto& chest) { return bool(chest); });
    if (!usable) {
        noChests_.Say(runtime().platform().log,
                      "InstantCashManager: the chests are missing; the game does not open");
    }
    return usable;
}

void InstantCashManager::ShowGame(bool shown) {
    Show(_gameplayCar, !shown);
    Show(_enivronmentParent, shown);
    Show(_canvasParent, shown);
    if (shown) {
        TakeCamera();
    } else {
        GiveBackCamera();
    }
}

// The room is framed by a viewpoint of its own, whatever the garage screen left the camera at
// (the paint shop's view after a level, the garage's after the shop).
void InstantCashManager::TakeCamera() {
    const Transform* view = _roomView.Get();
    Camera* camera = Camera::main(runtime());
    // Once the camera is taken, a second call must do nothing: it would record the room's view as
    // the one to go back to.
    if (view == nullptr || camera == nullptr || roomCamera_) return;
    roomCamera_ = *camera;
    // Saved before the room's view is put on, or there would be nothing to restore.
    cameraBefore_ = CameraPose::Of(*camera);
    CameraPose::At(*view, _roomFieldOfView).PutOn(*camera);
}

void InstantCashManager::GiveBackCamera() {
    // The camera that was taken gets its pose back, even if another one is the main camera by now.
    // Forgetting it afterwards makes a repeated call harmless and lets the next game record a new
    // pose.
    if (Camera* camera = roomCamera_.Get()) cameraBefore_.PutOn(*camera);
    roomCamera_ = nullptr;
}

// Gives the ticks still to wait, with 0 meaning the game may open. A missing timer store also
// gives 0, so the player is not locked out.
InstantCashManager::Ticks InstantCashManager::RemainingWait() {
    DateTimeManager* timer = Timer();
    if (timer == nullptr) return 0;
    Ticks elapsed = timer->GetElapsedTime();
    // Without this case a negative elapsed time would be subtracted from kWaitTicks and give a
    // wait longer than the full one.
    if (elapsed < 0) {
        futureTimer_.Say(runtime().platform().log,
                         "InstantCashManager: the saved InstantCashTimer lies in the future; "
                         "the game opens");
        return 0;
    }
    return elapsed >= kWaitTicks ? 0 : kWaitTicks - elapsed;
}

DateTimeManager* InstantCashManager::Timer() {
    DateTimeManager* timer = DateTimeManager::INSTANCE();
    if (timer == nullptr) {
        noTimer_.Say(runtime().platform().log,
                     "InstantCashManager: no timer store; the game is never held back");
    }
    return timer;
}

// Moves the rig by one frame's step at constant speed and tells whether the move is over. Callers
// repeat it once per frame. The steps use scaled time, so the rig stands still while the time
// scale is 0.
bool InstantCashManager::LerpTo(Transform& rig, Vector3 position, float positionSpeed,
                                Vector3 rotation, float rotationSpeed) {
    const float frame = runtime().time().deltaTime();
    Vector3 place = MoveTowards(rig.localPosition(), position, positionSpeed * frame);
    rig.SetLocalPosition(place);
    Vector3 angles = MoveTowards(rig.localEulerAngles(), rotation, rotationSpeed * frame);
    rig.SetLocalEulerAngles(angles);
    // Either arrival ends the move, and the other part stays where it has got to; this is why
    // SyncSpeeds gives both the same span.
    return Approximately(place, position) || Approximately(angles, rotation);
}

Routine InstantCashManager::StartAnimation() {
    stage_ = Stage::Rising;
    // StartGame has already done this; the repeat changes nothing, since Show skips states already
    // set and TakeCamera returns once it holds a camera.
    ShowGame(true);
    while (!LerpTo(transform(), _finalPosition, _risingSpeed, _finalEuler, _rotationSpeed))
        co_await NextFrame();
    stage_ = Stage::ShowingCoinChest;
    PickCoinChest();
    // A copy of its own, so the lid that closes is the one that opened, whatever happens to
    // _currentChest during the waits.
    Ref<TreasureChest> coins = _currentChest;
    while (!MoveLid(coins, true))
        co_await NextFrame();
    if (ParticleSystem* glow = glowEffect.Get()) glow->Play();
    co_await WaitSeconds(kCoinChestSeconds);
    while (!MoveLid(coins, false))
        co_await NextFrame();
    // The shuffle starts only after the lid is shut, and this routine ends here.
    StartRoutine(MiddleAnimation());
}

void InstantCashManager::PickCoinChest() {
    // The upper bound is left out of the draw, so three chests give 0, 1 or 2.
    int index = runtime().platform().random.Range(0, static_cast<int>(_chests.size()));
    _currentChest = _chests[static_cast<std::size_t>(index)];
    TreasureChest* chest = _currentChest.Get();
    if (chest == nullptr) return;
    // This flag, not _currentChest, marks the coin chest from here on: ChestTapped overwrites
    // _currentChest, and EndAnimation reads the flag of the tapped chest.
    chest->chosen = true;
    ParticleSystem* glow = glowEffect.Get();
    if (glow == nullptr) return;
    Transform& mark = glow->transform();
    Vector3 place = mark.position();
    // Only x is taken from the chest; the glow keeps its own height and depth.
    place.x = chest->transform().position().x;
    mark.SetPosition(place);
    // As a child of the chest, the glow travels with it through the swaps.
    mark.SetParent(&chest->transform(), true);
}

// A chest gone from the scene counts as done, so the game goes on without it.
bool InstantCashManager::MoveLid(const Ref<TreasureChest>& chest, bool open) {
    TreasureChest* target = chest.Get();
    if (target == nullptr) return true;
    return open ? target->OpenChest() : target->CloseChest();
}

Routine InstantCashManager::MiddleAnimation() {
    stage_ = Stage::Shuffling;
    Random& random = runtime().platform().random;
    const int entries = static_cast<int>(_randomNumbersInspector.size());
    // Between 5 and kMostSwaps swaps, but no more than the table holds.
    const int swaps = std::min(random.Range(5, kMostSwaps + 1), entries);
    // Picks a run of neighbouring entries that fits in the table: with 100 entries and 5 swaps,
    // first is 0 to 94, so the run ends at entry 98 at the latest.
    const int first = random.Range(0, entries - swaps);
    if (entries == 0) {
        badSwap_.Say(runtime().platform().log,
                     "InstantCashManager: the swap table is empty; the chests do not move");
    }
    for (int j = 0; j < swaps; ++j) {
        // Swaps must follow one another, because each takes its circle from where the chests stand
        // when it starts. A skipped entry leaves the flag down, so the loop goes straight on.
        co_await WaitUntil([this] { return !swapRunning_; });
        Ref<TreasureChest> one, other;
        int speed = 0;
        if (SwapEntry(first + j, one, other, speed))
            StartRoutine(ShuffleChestsRoutine(one, other, speed));
    }
    // Taps count from the start of the last swap on.
    _takeInput = true;
    stage_ = Stage::WaitingForTap;
}

// An entry that names no chest of the row, one chest twice, or no turn is skipped (said once).
bool InstantCashManager::SwapEntry(int index, Ref<TreasureChest>& first, Ref<TreasureChest>& second,
                                   int& speed) {
    // x and y are places in _chests and z is the turn in degrees per frame: (0, 2, 5) swaps the
    // first and third chests by 5 degrees a frame.
    const Vector3& entry = _randomNumbersInspector[static_cast<std::size_t>(index)];
    const float count = static_cast<float>(_chests.size());
    const bool usable = entry.x >= 0.0f && entry.x < count && entry.y >= 0.0f && entry.y < count &&
                        entry.z >= 1.0f && entry.z <= 180.0f;
    // Converted only after the range check, since casting a float that does not fit the integer
    // type is undefined. NaN fails the comparisons and is refused with the rest.
    if (usable) {
        first = _chests[static_cast<std::size_t>(entry.x)];
        second = _chests[static_cast<std::size_t>(entry.y)];
        speed = static_cast<int>(entry.z);
    }
    // Comparing the chests rather than the numbers also catches 0 and 0.5, which both cut down to
    // chest 0.
    if (!usable || first == second || !first || !second) {
        badSwap_.Say(runtime().platform().log,
                     "InstantCashManager: swap table entry " + std::to_string(index) +
                         " names no two chests of the row; it is skipped");
        return false;
    }
    return true;
}

// Turns two chests half a circle around each other, one angle step per frame. The references are
// taken by value because the routine lives on after the caller's locals are gone.
Routine InstantCashManager::ShuffleChestsRoutine(Ref<TreasureChest> first,
                                                 Ref<TreasureChest> second, int speed) {
    swapRunning_ = true;
    // A speed of 0 would keep the loop below at its first angle forever.
    speed = std::clamp(speed, 1, 180);
    SwapCircle circle = SwapCircle::For(first->transform().localPosition().z,
                                        second->transform().localPosition().z);
    Ref<TreasureChest> upper = circle.firstIsUpper ? first : second;
    Ref<TreasureChest> lower = circle.firstIsUpper ? second : first;
    // 180 is included so that the chests land in each other's places: speed 5 takes 37 positions,
    // from 0 to 180, while speed 7 would stop at 175. SwapTableProblem therefore asks for divisors
    // of 180.
    for (int a = 0; a <= 180; a += speed) {
        // Leaving the loop instead of the routine still lowers swapRunning_, so MiddleAnimation
        // does not wait for a chest that is gone.
        if (!upper || !lower) break;
        Transform& up = upper->transform();
        Transform& down = lower->transform();
        up.SetLocalPosition(circle.Upper(up.localPosition().y, a));
        down.SetLocalPosition(circle.Lower(down.localPosition().y, a));
        co_await NextFrame();
    }
    swapRunning_ = false;
}

void InstantCashManager::ChestTapped(TreasureChest& chest) {
    // Open from the last swap until the first tap, so a game accepts one pick.
    if (!_takeInput) return;
    _currentChest = chest;
    _takeInput = false;
    StartRoutine(EndAnimation());
}

Routine InstantCashManager::EndAnimation() {
    stage_ = Stage::Revealing;
    Ref<TreasureChest> tapped = _currentChest;
    // Decided once, before any wait; a chest that has vanished counts as a wrong pick.
    const bool win = tapped && tapped->chosen;
    Show(_hint, false);
    if (win) {
        PlaySound("Right Chest");
    } else {
        co_await WaitSeconds(kWrongChestDelay);
        PlaySound("Wrong Chest");
        Show(_emptyChestMessage, true);
    }
    while (!MoveLid(tapped, true))
        co_await NextFrame();
    co_await WaitSeconds(kRevealSeconds);
    if (win) {
        const float prize = DrawPrize();
        PlaySound("Taking Coins");
        DisplayConfirmMessageOrGetX2(prize);
        // Ended by NoDontGetX2 or by AdEnded; until then the routine stays here with the prize
        // unpaid.
        co_await WaitUntil([this] { return confirmedTreasureWin; });
        co_await WaitSeconds(kPayDelay);
        // getX2 is read after the delay, and the stage is still AwaitingAnswer, so a reward
        // reported just after the video's end still doubles: a prize of 150 pays 300.
        GetTreasureRewarded(getX2 ? 2.0f * prize : prize);
    }
    stage_ = Stage::Closing;
    while (!MoveLid(tapped, false))
        co_await NextFrame();
    stage_ = Stage::Returning;
    while (!LerpTo(transform(), _initialPosition, _risingSpeed, _initialEuler, _rotationSpeed))
        co_await NextFrame();
    Finish(true);
}

// floor of a draw between the shares of the price of the last unlocked garage's last car.
float InstantCashManager::DrawPrize() {
    float base = 0.0f;
    if (_playerContainer != nullptr) {
        const auto& garages = _playerContainer->GaragesList();
        // Searched from the back: with garages 0 and 1 open and garage 2 locked, the price is
        // garage 1's.
        auto unlocked = std::find_if(garages.rbegin(), garages.rend(),
                                     [](const auto& garage) { return !garage->Locked(); });
        if (unlocked != garages.rend()) base = (*unlocked)->CurrentGaragePrice();
    }
    // Written as a negation so that NaN is caught along with zero and negative prices; infinity
    // needs the second test.
    if (!(base > 0.0f) || !std::isfinite(base)) {
        noPrizeBase_.Say(runtime().platform().log,
                         "InstantCashManager: no unlocked garage gives the prize a price; it is 0");
        base = 0.0f;
    }
    // With a base of 1000 and shares of 0.1 and 0.3 the draw lies between 100 and 300, and 217.8
    // becomes 217.
    return std::floor(
        runtime().platform().random.Range(base * _minimumPrizeShare, base * _maximumPrizeShare));
}

void InstantCashManager::DisplayConfirmMessageOrGetX2(float prize) {
    lastPrize_ = prize;
    // Video events from before this panel (a late failure, a stray reward) decide nothing here.
    confirmedTreasureWin = false;
    getX2 = false;
    x2Asked_ = false;
    if (Text* amount = treasureWinAmount.Get()) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(prize));
        amount->text = digits;
    }
    Show(treasureWinConfirmationPanel, true);
    // From here on the panel's buttons and the video events count; the flags must already be
    // cleared.
    stage_ = Stage::AwaitingAnswer;
}

// Once the panel is answered (the video has ended, or the player declined) its buttons do
// nothing: a late "No thanks" must not take back a doubling the video earned.
bool InstantCashManager::PanelAnswered() const {
    return stage_ != Stage::AwaitingAnswer || confirmedTreasureWin;
}

void InstantCashManager::YesGetX2() {
    if (PanelAnswered()) return;
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        noAds_.Say(runtime().platform().log,
                   "InstantCashManager: no ads service; the X2 offer pays the single prize");
        // Answers the panel in the player's place, or EndAnimation would wait for a video that
        // never starts.
        NoDontGetX2();
        return;
    }
    // Set before the call, so that events fired while ShowRewardedAd is still running are
    // accepted.
    x2Asked_ = true;
    ads->ShowRewardedAd(WhichRewardedAd::X2);
}

void InstantCashManager::NoDontGetX2() {
    if (PanelAnswered()) return;
    confirmedTreasureWin = true;
    getX2 = false;
}

void InstantCashManager::GotX2Reward() {
    // Only notes the doubling; the payout waits for AdEnded.
    if (stage_ == Stage::AwaitingAnswer && x2Asked_) getX2 = true;
}

void InstantCashManager::AdEnded() {
    // If the video ends without a reward, getX2 is still false and the single prize is paid.
    if (stage_ == Stage::AwaitingAnswer && x2Asked_) confirmedTreasureWin = true;
}

// Expects the final amount, already doubled if the video earned it, and clears the panel's answers
// for the next game.
void InstantCashManager::GetTreasureRewarded(float amount) {
    if (_playerContainer != nullptr) {
        _playerContainer->AddBalance(amount);
    } else {
        noWallet_.Say(runtime().platform().log,
                      "InstantCashManager: no player data store; the prize is not paid");
    }
    confirmedTreasureWin = false;
    getX2 = false;
    x2Asked_ = false;
    Show(treasureWinConfirmationPanel, false);
    if (ParticleSystem* coins = cashFlying.Get()) coins->Emit(CashParticles(amount));
}

int InstantCashManager::CashParticles(float amount) {
    // std::clamp lets NaN through, and casting NaN to int is undefined.
    if (std::isnan(amount)) return 30;
    // Amounts up to about 1500 give 30 particles, 2525 gives 50 (50.5 rounded down), and about
    // 3250 upwards gives 65.
    return static_cast<int>(std::floor(std::clamp(amount * 0.02f, 30.0f, 65.0f)));
}

// The shared ending of a finished game and of one broken off by PutBack; played tells them apart.
void InstantCashManager::Finish(bool played) {
    for (const Ref<TreasureChest>& chest : _chests) {
        if (TreasureChest* each = chest.Get()) each->chosen = false;
    }
    _currentChest = nullptr;
    // The glow marks the coin chest until the game is over, and no longer.
    if (ParticleSystem* glow = glowEffect.Get()) glow->StopAndClear();
    ShowGame(false);
    // Only a finished game starts the wait, so leaving before a tap costs the player nothing.
    if (DateTimeManager* timer = played ? Timer() : nullptr) timer->SaveTheDateNow();
    if (AdManager* ads = AdManager::Instance()) ads->PrepareTreasureRoomVideo();
    EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarageFromInstantCash);
    for (const Ref<TreasureChest>& chest : _chests) {
        if (TreasureChest* each = chest.Get()) each->ResetLocalPosition();
    }
    // Set last, so an "Open Instant Cash" fired by a listener of the event above is still refused
    // while the chests are being put back.
    stage_ = Stage::Hidden;
}

// Tells whether the request to leave was dealt with here; false means no game or panel was open.
bool InstantCashManager::Leave() {
    switch (stage_) {
        case Stage::Hidden:
            return false;
        case Stage::Rising:
        case Stage::ShowingCoinChest:
        case Stage::Shuffling:
        case Stage::WaitingForTap:
            // No chest has been picked yet, so the game can be dropped at once.
            PutBack();
            return true;
        case Stage::Waiting:
            // Stopped first, so the countdown cannot start a game after the panel has closed.
            StopRoutines();
            CloseWaitingPanel();
            EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarageFromInstantCash);
            return true;
        case Stage::Revealing:
        case Stage::AwaitingAnswer:
        case Stage::Closing:
        case Stage::Returning:
            // Once a chest is tapped the request is taken but changes nothing: the routine runs to
            // its end, so a prize won is still paid.
            return true;
    }
    return true;
}

// Everything as it stands between games, at once; the routines end at their next wait.
void InstantCashManager::PutBack() {
    StopRoutines();
    // The stopped routines can no longer reset these two. Left up, swapRunning_ would block the
    // next shuffle and _takeInput would accept a tap before it.
    swapRunning_ = false;
    _takeInput = false;
    if (ParticleSystem* glow = glowEffect.Get()) glow->StopAndClear();
    for (const Ref<TreasureChest>& chest : _chests) {
        if (TreasureChest* each = chest.Get()) each->Shut();
    }
    transform().SetLocalPosition(_initialPosition);
    transform().SetLocalEulerAngles(_initialEuler);
    Finish(false);
}

void InstantCashManager::PlaySound(const char* sound) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(sound);
        return;
    }
    noSound_.Say(runtime().platform().log,
                 "InstantCashManager: no audio manager; chests are silent");
}

// The deadline is kept on the wall clock, so the countdown follows it frame by frame without
// reading the saved moment again.
Routine InstantCashManager::EnoughMoneyForToday(Ticks remaining) {
    stage_ = Stage::Waiting;
    const Ticks deadline = runtime().platform().clock.LocalNowTicks() + remaining;
    // No real countdown has -1 seconds, so the first ShowCountdown always writes its text.
    shownCountdownSeconds_ = -1;
    ShowCountdown(remaining);
    Show(waitingBackdrop, true);
    Show(waitingPanel, true);
    float grown = 0.0f;
    SetWaitingScale(grown);
    while (grown < 1.0f) {
        co_await NextFrame();
        // CountdownOver has already closed the panel and started the game, so the routine must end
        // without touching either.
        if (CountdownOver(deadline)) co_return;
        grown = MoveTowards(grown, 1.0f, kWaitingGrowth * runtime().time().deltaTime());
        SetWaitingScale(grown);
    }
    // This stay runs on game time, while the deadline runs on the wall clock; whichever ends first
    // decides between the garage and the game.
    const double until = runtime().time().time() + kWaitingStay;
    while (runtime().time().time() < until) {
        co_await NextFrame();
        if (CountdownOver(deadline)) co_return;
    }
    CloseWaitingPanel();
    EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarageFromInstantCash);
}

// Shows what is left; once nothing is, closes the panel and starts the game.
bool InstantCashManager::CountdownOver(Ticks deadline) {
    Ticks left = deadline - runtime().platform().clock.LocalNowTicks();
    if (left > 0) {
        ShowCountdown(left);
        return false;
    }
    // Must come before StartGame: closing the panel sets stage_ to Hidden, which would otherwise
    // hide that a game is under way.
    CloseWaitingPanel();
    StartGame();
    return true;
}

void InstantCashManager::ShowCountdown(Ticks remaining) {
    Text* text = waitingCountdown.Get();
    if (text == nullptr) return;
    // Rounded up the same way as in CountdownText, so equal seconds mean equal text and the label
    // is rewritten once a second rather than each frame.
    const int64_t seconds = (remaining + kTicksPerSecond - 1) / kTicksPerSecond;
    if (seconds == shownCountdownSeconds_) return;
    shownCountdownSeconds_ = seconds;
    text->text = CountdownText(remaining);
}

void InstantCashManager::CloseWaitingPanel() {
    Show(waitingPanel, false);
    Show(waitingBackdrop, false);
    // Back to full size, since the panel may close while still growing.
    SetWaitingScale(1.0f);
    stage_ = Stage::Hidden;
}

void InstantCashManager::SetWaitingScale(float scale) {
    if (GameObject* panel = waitingPanel.Get())
        panel->transform().SetLocalScale(waitingFullScale_ * scale);
}

std::string InstantCashManager::CountdownText(Ticks remaining) {
    // Rounds up, so 2.1 seconds left reads as 3 and zero appears only when nothing is left. Using
    // the remainder avoids an addition that could overflow.
    const int64_t seconds =
        remaining <= 0 ? 0 : (remaining / kTicksPerSecond) + (remaining % kTicksPerSecond != 0);
    char text[32];
    // 3725 seconds reads 01:02:05. Hours are not wrapped at 24.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void InstantCashManager::GenerateRandomAnimations() {
    _randomNumbersInspector = RandomAnimations(runtime().platform().random,
                                               static_cast<int>(_chests.size()), kTableEntries);
}

std::vector<Vector3> InstantCashManager::RandomAnimations(Random& random, int chestCount,
                                                          int entries) {
    std::vector<Vector3> table;
    // With fewer than two chests the search for a different second chest below would never end.
    if (chestCount < 2) return table;
    // A negative count would turn into a huge size when cast.
    table.reserve(static_cast<std::size_t>(std::max(entries, 0)));
    for (int i = 0; i < entries; ++i) {
        int a = random.Range(0, chestCount);
        int b = random.Range(0, chestCount);
        while (b == a)
            b = random.Range(0, chestCount);
        // Gives 4, 5 or 6, which all divide 180 as SwapTableProblem requires.
        int speed = random.Range(4, 7);
        table.emplace_back(static_cast<float>(a), static_cast<float>(b), static_cast<float>(speed));
    }
    return table;
}

std::string InstantCashManager::Problem() const {
    // The chests are checked first because SwapTableProblem uses their number, and its message
    // subtracts 1 from it.
    if (std::string problem = ChestsProblem(); !problem.empty()) return problem;
    if (std::string problem = SwapTableProblem(); !problem.empty()) return problem;
    if (_minimumPrizeShare > _maximumPrizeShare)
        return "_minimumPrizeShare: must not be more than _maximumPrizeShare";
    return "";
}

// The swap geometry takes the row of three on one parent's z axis at -d, 0 and +d.
std::string InstantCashManager::ChestsProblem() const {
    if (_chests.size() != 3)
        return "_chests: needs 3 chests, not " + std::to_string(_chests.size());
    std::vector<float> rows;
    for (std::size_t i = 0; i < _chests.size(); ++i) {
        const std::string name = "_chests[" + std::to_string(i) + "]";
        const TreasureChest* chest = _chests[i].Get();
        if (chest == nullptr) return name + ": names no chest";
        for (std::size_t j = 0; j < i; ++j) {
            if (_chests[j] == _chests[i])
                return name + ": names the chest of _chests[" + std::to_string(j) + "] again";
        }
        // _chests[0] is known to exist here: the first round of the loop returns if it is missing.
        if (chest->transform().parent() != _chests[0]->transform().parent())
            return name + ": must stand on the same parent as _chests[0]";
        Vector3 at = chest->transform().localPosition();
        if (at.x != 0.0f) return name + ": must stand at x = 0 on its parent";
        rows.push_back(at.z);
    }
    // Sorted, so the chests may be listed in any order: z values of 2, 0 and -2 become -2, 0 and 2
    // and pass.
    std::sort(rows.begin(), rows.end());
    if (!(rows[1] == 0.0f && rows[2] > 0.0f && rows[0] == -rows[2]))
        return "_chests: must stand at z = -d, 0 and +d on their parent";
    return "";
}

std::string InstantCashManager::SwapTableProblem() const {
    // One more than the longest run is needed so that the draw of the first entry in
    // MiddleAnimation has at least one value to choose from.
    if (_randomNumbersInspector.size() <= static_cast<std::size_t>(kMostSwaps))
        return "_randomNumbersInspector: needs more than " + std::to_string(kMostSwaps) +
               " entries (a game takes up to that many in a row)";
    const float count = static_cast<float>(_chests.size());
    for (std::size_t i = 0; i < _randomNumbersInspector.size(); ++i) {
        const Vector3& entry = _randomNumbersInspector[i];
        const std::string name = "_randomNumbersInspector[" + std::to_string(i) + "]";
        if (!Whole(entry.x) || !Whole(entry.y) || !Whole(entry.z))
            return name + ": must hold whole numbers";
        if (entry.x < 0.0f || entry.x >= count || entry.y < 0.0f || entry.y >= count)
            return name + ": must name chests 0 to " + std::to_string(_chests.size() - 1);
        if (entry.x == entry.y) return name + ": swaps a chest with itself";
        // The range tests come first, so the cast is defined and the remainder is never taken by
        // 0. A speed of 6 passes; 7 leaves a remainder of 5 and is refused.
        if (entry.z < 1.0f || entry.z > 180.0f || 180 % static_cast<int>(entry.z) != 0)
            return name + ": the speed must divide 180 degrees, so the swap lands exactly";
    }
    return "";
}

}  // namespace tarnwick

/*
 * Shows one balance top-up at a time on a panel and takes it down when its seconds run out. Update
 * drives it: it ages the message on screen, then looks in the player store for an unsaid top-up
 * and passes it to Show, which fills the texts and restarts the clock. The clock doubles as the
 * state, since Hide sets it below 0 and showing() tests for that.
 */
#include "economy/TopUpNotice.h"

#include <string_view>

#include "economy/FormatFloatToString.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

constexpr std::string_view kCoins = "{coins}";

}  // namespace

void TopUpNotice::OnEnable() {
    Hide();
    if (_playerContainer == nullptr) {
        Warn(noStore_, "no player data store; top-ups go unsaid");
    }
}

void TopUpNotice::OnDisable() {
    Hide();
}

void TopUpNotice::Update() {
    if (showing()) {
        shownFor_ += runtime().time().deltaTime();
        if (shownFor_ >= _seconds) Hide();
    }
    PlayerDatabaseVariable* store = _playerContainer;
    // Written as a negated comparison so that a NaN amount is turned away along with zero and
    // negative ones.
    if (store == nullptr || !(store->UnsaidTopUp().coins > 0.0f)) return;
    if (_betweenCarsOnly && store->CurrentCar() != nullptr) return;
    // Not held back by a message still on screen: the new top-up replaces it and gets its full
    // time.
    Show(store->TakeUnsaidTopUp());
}

std::string TopUpNotice::AmountFor(const PlayerDatabaseVariable::TopUp& topUp) const {
    std::string amount = _amountText;
    const std::string coins = FormatFloatToString::FormatNumber(topUp.coins, false);
    // With "+{coins}" and "36" the match at 1 gives "+36", and the search resumes at 3, past the
    // inserted text.
    for (std::size_t at = amount.find(kCoins); at != std::string::npos;
         at = amount.find(kCoins, at + coins.size())) {
        amount.replace(at, kCoins.size(), coins);
    }
    return amount;
}

const std::string& TopUpNotice::ReasonFor(const PlayerDatabaseVariable::TopUp& topUp) const {
    switch (topUp.reason) {
        case PlayerDatabaseVariable::TopUpReason::NextCar:
            return _nextCarReason;
        case PlayerDatabaseVariable::TopUpReason::NextGarage:
            return _nextGarageReason;
        case PlayerDatabaseVariable::TopUpReason::LowBalance:
            break;
    }
    return _lowBalanceReason;
}

void TopUpNotice::Show(const PlayerDatabaseVariable::TopUp& topUp) {
    if (Text* amount = _amountUI.Get()) amount->text = AmountFor(topUp);
    if (Text* reason = _reasonUI.Get()) reason->text = ReasonFor(topUp);
    if (GameObject* panel = _panel.Get()) panel->SetActive(true);
    shownFor_ = 0.0f;
}

void TopUpNotice::Hide() {
    if (GameObject* panel = _panel.Get()) panel->SetActive(false);
    shownFor_ = -1.0f;
}

}  // namespace tarnwick

/*
 * Writes the player's balance into a text once on enabling and again at each change the store
 * announces until disabled. OnEnable keeps the token that OnDisable needs to remove the listener,
 * which captures this component.
 */
#include "economy/CoinBalanceUI.h"

#include "data/PlayerDatabaseVariable.h"
#include "economy/FormatFloatToString.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Text.h"

namespace tarnwick {

void CoinBalanceUI::OnEnable() {
    if (_playerContainer == nullptr) {
        Warn(noStore_, "no player data store; no balance shows");
        return;
    }
    token_ = _playerContainer->PlayerBalanceChanged.Add(
        [this](PlayerDatabaseVariable& changed) { Show(changed); });
    // The listener only hears later changes, so the present balance is written directly.
    Show(*_playerContainer);
}

void CoinBalanceUI::OnDisable() {
    if (_playerContainer != nullptr) _playerContainer->PlayerBalanceChanged.Remove(token_);
    token_ = 0;
}

void CoinBalanceUI::Show(const PlayerDatabaseVariable& store) {
    if (Text* balance = _balanceUI.Get())
        balance->text = FormatFloatToString::FormatNumber(store.PlayerBalance(), false);
}

}  // namespace tarnwick

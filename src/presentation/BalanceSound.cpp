#include "presentation/BalanceSound.h"

#include "data/PlayerDatabaseVariable.h"
#include "presentation/AudioManager.h"

namespace tarnwick {

void BalanceSound::OnEnable() {
    if (_playerContainer == nullptr) return;
    balance_ = _playerContainer->PlayerBalance();
    token_ = _playerContainer->PlayerBalanceChanged.Add(
        [this](PlayerDatabaseVariable& store) { BalanceChanged(store); });
}

void BalanceSound::OnDisable() {
    if (_playerContainer != nullptr) _playerContainer->PlayerBalanceChanged.Remove(token_);
    token_ = 0;
}

// Every Start of the first frame, the one that restores the saved game among them, has run.
void BalanceSound::Update() {
    started_ = true;
}

void BalanceSound::BalanceChanged(const PlayerDatabaseVariable& store) {
    const bool rose = store.PlayerBalance() > balance_;
    balance_ = store.PlayerBalance();
    if (!rose || !started_) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
}

}  // namespace tarnwick

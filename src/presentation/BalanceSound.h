#pragma once

#include <string>

#include "data/OnValueChanging.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class PlayerDatabaseVariable;

// Plays a sound of the AudioManager each time coins land in the player's balance (a sale, a
// treasure, a top-up): whenever the balance rises, from the first frame on. What the balance
// does before then is the saved balance coming back at start, which pays nothing.
class BalanceSound : public Component {
public:
    PlayerDatabaseVariable* _playerContainer = nullptr;
    std::string sound;

    template <class V>
    void Fields(V& v) {
        v("_playerContainer", _playerContainer, Required{});
        v("sound", sound, Required{});
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BalanceChanged(const PlayerDatabaseVariable& store);

    OnValueChanging<PlayerDatabaseVariable>::Token token_ = 0;
    float balance_ = 0.0f;
    bool started_ = false;
};

}  // namespace tarnwick

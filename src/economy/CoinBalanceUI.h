#pragma once

#include "data/OnValueChanging.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class PlayerDatabaseVariable;
class Text;

// The player's balance in a text, written as every coin amount is, kept current while shown:
// coins that arrive while it is up show at once.
class CoinBalanceUI : public Component {
public:
    PlayerDatabaseVariable* _playerContainer = nullptr;
    Ref<Text> _balanceUI;

    template <class V>
    void Fields(V& v) {
        v("_playerContainer", _playerContainer);
        v("_balanceUI", _balanceUI);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const PlayerDatabaseVariable& store);

    OnValueChanging<PlayerDatabaseVariable>::Token token_ = 0;
    OnceWarning noStore_;
};

}  // namespace tarnwick

#pragma once

#include <string>

#include "data/PlayerDatabaseVariable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class GameObject;
class Text;

// Says in words what a top-up of the balance gave ("+36 FREE COINS" and why) for a few
// seconds, so coins never arrive without a word. It takes the store's unsaid top-up once its
// screen is up. The garage screen's notice waits while a car is in progress: a top-up paid with
// a car would otherwise flash by as the screen shrinks away, and the level's notice says it.
class TopUpNotice : public Component {
public:
    PlayerDatabaseVariable* _playerContainer = nullptr;
    // Shown while the message is; a child of this object, which stays active to keep time.
    Ref<GameObject> _panel;
    Ref<Text> _amountUI;
    Ref<Text> _reasonUI;
    float _seconds = 3.0f;
    bool _betweenCarsOnly = false;
    // "{coins}" stands for the amount given.
    std::string _amountText = "+{coins}";
    std::string _lowBalanceReason;
    std::string _nextCarReason;
    std::string _nextGarageReason;

    template <class V>
    void Fields(V& v) {
        v("_playerContainer", _playerContainer);
        v("_panel", _panel);
        v("_amountUI", _amountUI);
        v("_reasonUI", _reasonUI);
        v("_seconds", _seconds, Range{0.1, 60});
        v("_betweenCarsOnly", _betweenCarsOnly);
        v("_amountText", _amountText);
        v("_lowBalanceReason", _lowBalanceReason);
        v("_nextCarReason", _nextCarReason);
        v("_nextGarageReason", _nextGarageReason);
    }

    std::string AmountFor(const PlayerDatabaseVariable::TopUp& topUp) const;
    const std::string& ReasonFor(const PlayerDatabaseVariable::TopUp& topUp) const;
    bool showing() const { return shownFor_ >= 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(const PlayerDatabaseVariable::TopUp& topUp);
    void Hide();

    // Seconds the message has been up; below 0 while none is.
    float shownFor_ = -1.0f;
    OnceWarning noStore_;
};

}  // namespace tarnwick

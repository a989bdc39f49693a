#pragma once

#include "gameplay/Tappable.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class GameObject;
class InstantCashManager;

// One chest of the instant-cash game: opens and closes its lid (a turn about the lid's own x
// axis), shows the coins inside when it is the chest that holds them, and goes back to where it
// was authored after a game. Its object carries the tap volume the player taps; a tap is
// handed to the game that owns the chest.
class TreasureChest : public Component, public Tappable {
public:
    Ref<GameObject> _lid;
    Ref<GameObject> _money;
    // Degrees per second.
    float _speed = 90.0f;

    template <class V>
    void Fields(V& v) {
        v("_lid", _lid);
        v("_money", _money);
        v("_speed", _speed, Range{0.001, 1e6});
    }

    // The open lid's local angles.
    Vector3 _finalRotation{90.0f, 0.0f, 0.0f};
    // The chest's local position as authored.
    Vector3 _initialPosition;
    // This chest holds the coins in the current game.
    bool chosen = false;

    // One frame of the lid's move; true once it is fully open (or closed, the coins then hidden).
    bool OpenChest();
    bool CloseChest();
    void ResetLocalPosition();
    // The lid shut and the coins hidden at once: a game left midway.
    void Shut();

    // Closes the lid, hides the coins and records the authored position, once: before the first
    // frame, or before the game first moves the chest if that comes sooner.
    void Prepare();
    // The game that takes this chest's taps.
    void AnswerTo(InstantCashManager& manager);
    void Tapped() override;
    bool TakesTapsNow() const override;

protected:
    void Start() override { Prepare(); }

private:
    bool TurnLid(Vector3 target);
    void ShowMoney(bool shown);

    Ref<InstantCashManager> manager_;
    bool prepared_ = false;
    OnceWarning noLid_;
};

}  // namespace tarnwick

/*
 * Moves the chest's lid a step per call and keeps the coins inside in keeping with it. The game
 * calls OpenChest or CloseChest each frame until it returns true, while taps travel the other way,
 * to the manager given in AnswerTo. The methods that touch the lid or position call Prepare first,
 * so they also work before Start has run.
 */
#include "economy/TreasureChest.h"

#include "economy/InstantCashManager.h"
#include "platform/math/Stepping.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

void TreasureChest::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    if (GameObject* lid = _lid.Get()) lid->transform().SetLocalEulerAngles(Vector3::zero);
    _finalRotation = {90.0f, 0.0f, 0.0f};
    // Must be read before the game moves the chest, as ResetLocalPosition returns to it; the
    // prepared_ flag keeps later calls from recording a moved position.
    _initialPosition = transform().localPosition();
    ShowMoney(false);
}

bool TreasureChest::OpenChest() {
    Prepare();
    if (chosen) ShowMoney(true);
    return TurnLid(_finalRotation);
}

bool TreasureChest::CloseChest() {
    Prepare();
    // The coins stay visible until the lid is fully down.
    if (!TurnLid(Vector3::zero)) return false;
    ShowMoney(false);
    return true;
}

void TreasureChest::ResetLocalPosition() {
    Prepare();
    transform().SetLocalPosition(_initialPosition);
}

void TreasureChest::Shut() {
    Prepare();
    if (GameObject* lid = _lid.Get()) lid->transform().SetLocalEulerAngles(Vector3::zero);
    ShowMoney(false);
}

void TreasureChest::AnswerTo(InstantCashManager& manager) {
    manager_ = manager;
}

void TreasureChest::Tapped() {
    if (InstantCashManager* manager = manager_.Get()) manager->ChestTapped(*this);
}

bool TreasureChest::TakesTapsNow() const {
    const InstantCashManager* manager = manager_.Get();
    return manager != nullptr && manager->_takeInput;
}

// A chest without a lid opens and closes at once, so the game never waits on it.
bool TreasureChest::TurnLid(Vector3 target) {
    GameObject* lid = _lid.Get();
    if (lid == nullptr) {
        noLid_.Say(runtime().platform().log,
                   "TreasureChest: " + MessageText::Quoted(gameObject().name()) +
                       " has no lid; it opens and closes at once");
        return true;
    }
    Transform& hinge = lid->transform();
    // At 90 degrees per second and a frame of 0.02 s the step is 1.8 degrees, so a full opening
    // takes about one second.
    const float step = _speed * runtime().time().deltaTime();
    Vector3 angles = MoveTowards(hinge.localEulerAngles(), target, step);
    hinge.SetLocalEulerAngles(angles);
    return Approximately(angles, target);
}

void TreasureChest::ShowMoney(bool shown) {
    GameObject* money = _money.Get();
    if (money != nullptr && money->activeSelf() != shown) money->SetActive(shown);
}

}  // namespace tarnwick

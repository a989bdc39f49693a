#pragma once

#include "gameplay/Turntable.h"

namespace tarnwick {

// The shop's turntable: while the shop is open ("Open Shop" until "Take Me Back To The
// Garage") the player turns the preview car with a horizontal drag.
class GarageCarRotator : public Turntable {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { TurnWithTouch(); }

private:
    template <class Action>
    void ForEachListener(Action action);
};

}  // namespace tarnwick

#pragma once

namespace tarnwick {

// A component that wants the taps on its object's tap volume. TapVolumeInput calls Tapped on
// every component of the tapped object that implements this, in the order they were added:
//
//     class ColorContainer : public Component, public Tappable { void Tapped() override; };
//
// The volume decides whether a tap can reach it: a disabled collider is never hit.
class Tappable {
public:
    virtual ~Tappable() = default;
    virtual void Tapped() = 0;
    // Whether a tap would do anything now, for a volume left enabled while its game waits (the
    // treasure chests before the player may pick one).
    virtual bool TakesTapsNow() const { return true; }
};

}  // namespace tarnwick

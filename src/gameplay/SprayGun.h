#pragma once

#include <string_view>
#include <vector>

#include "core/EventName.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"
#include "presentation/SoundLoop.h"

namespace tarnwick {

class CameraHandle;
class ColorContainer;
class Material;
class ParticleSystem;

// What the two spray guns share. While the player presses the play area with a loaded
// container on the gun, the gun sweeps sideways and moves a spray coordinate from its rest
// value to its end value on the fill material, writing it into the slot of the colour being
// sprayed ("_SprayPosition3", then 2, then 1: each confirmed colour takes the next slot and
// carries on from where the last one stopped). The whole sweep takes paintSpeed seconds of
// pressing; at its end the gun raises its done event and resets. The colour menu opens when a
// container arrives and each time the finger lifts (while two colours or fewer are loaded),
// and closes when spraying starts. The gun's body fades in and out through the alpha of
// "_BaseColor" of its two materials.
class SprayGun : public Component {
public:
    // Smoke tinted with the loaded colour's spray colour (the jets' spray takes it too).
    std::vector<Ref<ParticleSystem>> spraySmokeParticles;
    Material* sprayGunMat = nullptr;
    Material* sprayGunMat2 = nullptr;
    // Alpha per second of the fade.
    float appearDisappearSpeed = 1.0f;
    // Seconds of spraying that cover the whole sweep.
    float paintSpeed = 3.0f;
    // Sounds while the jets spray.
    SoundLoop sprayLoop;

    template <class V>
    void Fields(V& v) {
        v("spraySmokeParticles", spraySmokeParticles);
        v("sprayGunMat", sprayGunMat);
        v("sprayGunMat2", sprayGunMat2);
        v("appearDisappearSpeed", appearDisappearSpeed, Range{0.001, 1000});
        v("paintSpeed", paintSpeed, Range{1, 6});
        v("spraySound", sprayLoop.sound);
    }

    // Ends of the gun's sweep in the world: where it stood before the first frame, and that
    // place with x negated.
    Vector3 startPos;
    Vector3 endPos;
    // A loaded container sits on the gun.
    bool canSpray = false;
    EventName eventToTriggerWhenDoneSpraying = "";
    // The fill material the coordinate is written on; none until the gun has appeared.
    Material* matToSpray = nullptr;
    // The slot being sprayed: 4 at rest, then 3, 2, 1.
    int currentColor = 4;
    float tempPos;
    float matStartSprayPos;
    // This gun asked for the colour menu and has not closed it yet.
    bool menuOpened = false;
    // Colours loaded in this sweep.
    int colorChoiceCount = 0;

    // How much of the sweep is sprayed, 0 to 1: what the player sees of the paint.
    float SprayedFraction() const;

    // Fades the gun's body in (true) or out (false).
    Routine SprayerMeshAppearOrDisappear(bool appearing);
    void SprayerAppear();
    void SprayerDisappear();

    // "Color Container Selected": spraying stops until the container has arrived.
    virtual void PickedFirstColor(ColorContainer& container) = 0;
    // "Color Selected": loads the container's colour into the next slot.
    virtual void PickedAColor(ColorContainer& container);
    // "Color Container Attached".
    virtual void ColorAttached();
    void ResetSettings();

protected:
    // The coordinate's rest and end values.
    SprayGun(float restSprayPos, float endSprayPos);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // What the two guns do their own way.
    virtual bool JetPlaying() const = 0;
    virtual void PlayJets() = 0;
    virtual void StopJets() = 0;
    // The colour of the spray the jets throw from now on.
    virtual void TintJets(Color color) = 0;
    // This frame's step of the gun towards endPos.
    virtual void MoveGun(float deltaTime) = 0;
    // The gun's pose at the end of a sweep, and what else it puts back then.
    virtual void ResetPose() = 0;
    // The first and the last frame of a fade in.
    virtual void OnAppearing() {}
    virtual void OnAppeared() = 0;

    // The camera rig, or null with one warning.
    CameraHandle* Rig();
    // Turns the gun to face back along its sweep: Euler angles (0, -yaw, 0).
    void MirrorYaw();

    // Whether the jets play as far as this gun knows: stands in for a missing jet.
    bool jetsOn_ = false;
    OnceWarning noJet_;

private:
    template <class Action>
    void ForEachListener(Action action);
    void SprayStep();
    void ShowIndicator();
    void HideIndicator();
    void RestartIdleTime();

    const float restSprayPos_;
    const float endSprayPos_;
    OnceWarning noBody_;
    OnceWarning noFill_;
    OnceWarning noColor_;
    OnceWarning noRig_;
};

}  // namespace tarnwick

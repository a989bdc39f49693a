#pragma once

#include "gameplay/SprayGun.h"
#include "platform/render/MaterialVocabulary.h"

namespace tarnwick {

class GameObject;
class MeshRenderer;

// The spray gun of the car body: sweeps the coordinate from -8 to -16 on the car's fill
// material, up to three colours a car, with two spray jets. While a container sits on it the
// camera orbits the car as long as the finger is down. A container mesh on the gun shows the
// loaded container's material.
class CarSprayPainter : public SprayGun {
public:
    static constexpr float kRestSprayPos = MaterialVocabulary::kBodySweepStart;
    static constexpr float kEndSprayPos = MaterialVocabulary::kBodySweepEnd;

    CarSprayPainter() : SprayGun(kRestSprayPos, kEndSprayPos) {}

    Ref<ParticleSystem> sprayRightParentSystem;
    Ref<ParticleSystem> sprayLeftParentSystem;
    // The container mesh on the gun; hidden until the gun has appeared.
    Ref<GameObject> RightGunColorContainer;

    template <class V>
    void Fields(V& v) {
        SprayGun::Fields(v);
        v("sprayRightParentSystem", sprayRightParentSystem);
        v("sprayLeftParentSystem", sprayLeftParentSystem);
        v("RightGunColorContainer", RightGunColorContainer);
    }

    // The car's body material, set by the level sequencer for each car.
    Material* fillMat = nullptr;
    // Its third material shows the loaded container's material.
    Ref<MeshRenderer> leftGunColorContainerMeshRenderer;

    void PickedFirstColor(ColorContainer& container) override;
    void PickedAColor(ColorContainer& container) override;
    void ColorAttached() override;

protected:
    void Start() override;

    bool JetPlaying() const override;
    void PlayJets() override;
    void StopJets() override;
    void TintJets(Color color) override;
    void MoveGun(float deltaTime) override;
    void ResetPose() override;
    void OnAppearing() override;
    void OnAppeared() override;

private:
    void ShowContainerMesh(bool shown);

    OnceWarning noContainerMesh_;
};

}  // namespace tarnwick

#pragma once

#include "gameplay/SprayGun.h"
#include "platform/render/MaterialVocabulary.h"

namespace tarnwick {

// The spray gun of the sticker: sweeps the coordinate from -9 to -14.5 on the right half's fill
// material, then, after "Start Spraying Left", on the left half's, with one spray jet. Each
// sweep ends where the next one starts: the gun comes back the other way for the left half.
class SprayPainter : public SprayGun {
public:
    static constexpr float kRestSprayPos = MaterialVocabulary::kStickerSweepStart;
    static constexpr float kEndSprayPos = MaterialVocabulary::kStickerSweepEnd;

    SprayPainter() : SprayGun(kRestSprayPos, kEndSprayPos) {}

    // The sticker's fill materials, set by the level sequencer for each sticker.
    Material* fillMatRight = nullptr;
    Material* fillMatLeft = nullptr;
    // The first particle effect on the gun or among its children.
    Ref<ParticleSystem> sprayParentSystem;

    // "Start Spraying Left".
    void StartedTheLeftSide();
    void PickedFirstColor(ColorContainer& container) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool JetPlaying() const override;
    void PlayJets() override;
    void StopJets() override;
    void TintJets(Color color) override;
    void MoveGun(float deltaTime) override;
    void ResetPose() override;
    void OnAppeared() override;
};

}  // namespace tarnwick

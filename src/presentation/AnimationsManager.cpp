#include "presentation/AnimationsManager.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/StickerSO.h"
#include "gameplay/ColorContainer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "presentation/CameraHandle.h"

namespace tarnwick {

namespace {

const Texture* TextureOf(const Sprite* sprite) {
    return sprite != nullptr ? sprite->texture() : nullptr;
}

// The sticker's film pictures and placement, as the silhouette materials show them.
void ShowFilm(Material* silhouette, const StickerSO& sticker) {
    if (silhouette == nullptr) return;
    silhouette->SetTexture("_BaseMap", TextureOf(sticker._spriteSilhoutte));
    silhouette->SetTexture("_EmissionTexture", TextureOf(sticker._spriteEmission));
    silhouette->SetFloat("_OffsetY", sticker.yOffset);
}

void ShowFill(Material* fill, const StickerSO& sticker) {
    if (fill == nullptr) return;
    fill->SetTexture("_BaseMap", TextureOf(sticker._spriteFill));
    fill->SetFloat("_OffsetY", sticker.yOffset);
}

}  // namespace

AnimationsManager* AnimationsManager::Instance() {
    return Runtime::InstanceOf<AnimationsManager>();
}

void AnimationsManager::Awake() {
    runtime().instances().Set(*this);
    containers.clear();
    if (Animator* rig = colorContainersAnimator.Get()) {
        for (ColorContainer* container :
             rig->gameObject().GetComponentsInChildren<ColorContainer>(true))
            containers.emplace_back(container);
    }
    myDirector = gameObject().GetComponent<TimelinePlayer>();
}

void AnimationsManager::StartNewGameRoutine() {
    StartRoutine(NewGameStartingRoutine());
}

void AnimationsManager::PreviewSticker(const StickerSO& stickerToPreview) {
    ShowFilm(silhouetteMaterialRight, stickerToPreview);
    rightCameraZoomPos = stickerToPreview.stickerCameraZoomPos;
    if (CameraHandle* rig = CameraHandle::Instance()) {
        rig->StartRoutine(rig->WanderToLocation(true, rightCameraZoomPos));
    }
}

void AnimationsManager::PickedASticker(const StickerSO& stickerPicked) {
    ShowFill(fillMaterialRight, stickerPicked);
    ShowFill(fillMaterialLeft, stickerPicked);
    ShowFilm(silhouetteMaterialLeft, stickerPicked);
}

void AnimationsManager::MakeContainersClickable() {
    for (const Ref<ColorContainer>& container : containers) {
        if (ColorContainer* live = container.Get()) {
            if (Collider* volume = live->myCollider.Get()) volume->SetEnabled(true);
        }
    }
}

// From the garage to a new car: the spotlight goes, the new car is placed, the opening starts.
Routine AnimationsManager::NewGameStartingRoutine() {
    co_await WaitSeconds(1.0f);
    if (Animator* spotLight = spotLightAnimator.Get()) spotLight->Play("SpotLightDisappear");
    co_await WaitSeconds(2.5f);
    if (Animator* carBase = carBaseAnimator.Get()) carBase->applyRootMotion = false;
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    co_await WaitSeconds(0.5f);
    EventManager::TriggerEvent(EventNames::GameplayStartingRoutine);
}

}  // namespace tarnwick

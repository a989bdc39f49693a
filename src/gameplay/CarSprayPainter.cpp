/*
 * The car body's version of the spray gun: it overrides the steps SprayGun leaves open and adds a
 * container mesh, two jets and control of the camera orbit. The container mesh is hidden at the
 * start and on reset, and shown once the gun has appeared. Picking the first colour locks the
 * camera, attaching a colour frees it and starts the orbit, and ResetPose locks it again. A
 * missing mesh, jet or rig is skipped, so the gun works without it.
 */
#include "gameplay/CarSprayPainter.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/ColorContainer.h"
#include "platform/math/Stepping.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "presentation/CameraHandle.h"

namespace tarnwick {

namespace {

// The container mesh's slot that shows the loaded container.
constexpr std::size_t kContainerSlot = 2;

}  // namespace

void CarSprayPainter::Start() {
    if (GameObject* mesh = RightGunColorContainer.Get()) {
        // The true argument includes inactive objects, so the renderer is found even if the mesh
        // is already hidden.
        leftGunColorContainerMeshRenderer = mesh->GetComponentInChildren<MeshRenderer>(true);
    }
    MeshRenderer* renderer = leftGunColorContainerMeshRenderer.Get();
    if (renderer == nullptr || renderer->sharedMaterials.size() <= kContainerSlot) {
        Warn(noContainerMesh_, "no container mesh with three materials; the gun shows no colour");
    }
    ShowContainerMesh(false);
    SprayGun::Start();
}

void CarSprayPainter::PickedFirstColor(ColorContainer&) {
    EventManager::FireAnalyticsEvent(AnalyticsEvents::PickedFirstCarColor, 0);
    if (CameraHandle* rig = Rig()) rig->canRotate = false;
    canSpray = false;
}

void CarSprayPainter::PickedAColor(ColorContainer& container) {
    MeshRenderer* renderer = leftGunColorContainerMeshRenderer.Get();
    // The same size test as in Start: a mesh with fewer than three materials keeps its look.
    if (renderer != nullptr && renderer->sharedMaterials.size() > kContainerSlot) {
        renderer->sharedMaterials[kContainerSlot] = container.myMat;
    }
    SprayGun::PickedAColor(container);
}

void CarSprayPainter::ColorAttached() {
    if (CameraHandle* rig = Rig()) {
        // Set before the routine starts, so the orbit begins with rotation allowed.
        rig->canRotate = true;
        rig->StartRoutine(rig->RotateAroundObject());
    }
    SprayGun::ColorAttached();
}

bool CarSprayPainter::JetPlaying() const {
    const ParticleSystem* right = sprayRightParentSystem.Get();
    // The right jet answers for both. Without it the flag kept by PlayJets and StopJets does, so a
    // gun lacking that jet still reports whether it is spraying.
    return right != nullptr ? right->isPlaying() : jetsOn_;
}

void CarSprayPainter::PlayJets() {
    jetsOn_ = true;
    ParticleSystem* right = sprayRightParentSystem.Get();
    ParticleSystem* left = sprayLeftParentSystem.Get();
    if (right == nullptr || left == nullptr) {
        Warn(noJet_, "a spray jet is missing; the gun sprays without it");
    }
    // Each jet is started on its own, so one still plays when the other is missing.
    if (right != nullptr) right->Play();
    if (left != nullptr) left->Play();
}

void CarSprayPainter::StopJets() {
    jetsOn_ = false;
    if (ParticleSystem* right = sprayRightParentSystem.Get()) right->Stop();
    if (ParticleSystem* left = sprayLeftParentSystem.Get()) left->Stop();
}

void CarSprayPainter::TintJets(Color color) {
    for (const Ref<ParticleSystem>& jet : {sprayRightParentSystem, sprayLeftParentSystem}) {
        if (ParticleSystem* effect = jet.Get()) effect->startColor = color;
    }
}

// Signed: the gun crosses the car in paintSpeed seconds when it starts at a positive x.
void CarSprayPainter::MoveGun(float deltaTime) {
    // From x = 4 to x = -4 with a paintSpeed of 2, a frame of 0.02 s moves the gun 0.08 units, 100
    // frames in all.
    const float step = (startPos.x - endPos.x) / paintSpeed * deltaTime;
    transform().SetPosition(MoveTowards(transform().position(), endPos, step));
}

void CarSprayPainter::ResetPose() {
    ShowContainerMesh(false);
    if (CameraHandle* rig = Rig()) rig->canRotate = false;
    MirrorYaw();
    transform().SetPosition(startPos);
}

// The colourless container look until a colour is loaded.
void CarSprayPainter::OnAppearing() {
    MeshRenderer* renderer = leftGunColorContainerMeshRenderer.Get();
    if (Material* shown = renderer != nullptr ? renderer->material(kContainerSlot) : nullptr) {
        ColorContainer::WriteColorlessLook(*shown);
    }
}

void CarSprayPainter::OnAppeared() {
    ShowContainerMesh(true);
    eventToTriggerWhenDoneSpraying = EventNames::FinishedSprayingCar;
    // Copied at this moment: fillMat must be set before the gun has appeared, and a later change
    // counts only from the next appearance.
    matToSpray = fillMat;
}

void CarSprayPainter::ShowContainerMesh(bool shown) {
    if (GameObject* mesh = RightGunColorContainer.Get()) mesh->SetActive(shown);
}

}  // namespace tarnwick

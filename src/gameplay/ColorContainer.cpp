/*
 * Carries one container through a phase. A first tap asks for the colour menu; once PickedAColor
 * has stored a colour, the next tap announces the selection and flies the container to the gun.
 * The selection event makes the other containers untappable, and the event at the end of the
 * flight makes them tappable again. UnAttach flies the container off-screen and ends in
 * ResetContainer, which restores the pose and parent recorded in Awake. The flights are routines
 * that advance one step a frame.
 */
#include "gameplay/ColorContainer.h"

#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "gameplay/ColorManager.h"
#include "gameplay/SlotProperty.h"
#include "platform/math/Stepping.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

// The container shows its colour in the paint's third slot.
constexpr int kSlot = 3;
// The colourless look before a colour is picked, and the emptied look after a phase.
constexpr float kColorlessValue = 0.3f;
constexpr float kEmptyValue = -0.7f;
constexpr float kRestingGlowScale = 0.03f;
// Degrees per second of the turns, per unit of attachSpeed.
constexpr float kAttachTurnRate = 400.0f;
constexpr float kLeaveTurnRate = 4.0f;

}  // namespace

// Keeps the event and handler pairs in one place, so that OnDisable removes exactly what OnEnable
// added.
template <class Action>
void ColorContainer::ForEachListener(Action action) {
    action(EventNames::ColorContainerSelected, Listen<&ColorContainer::SettleDown>(this));
    action(EventNames::ColorContainerAttached, Listen<&ColorContainer::MakeClickable>(this));
}

void ColorContainer::Awake() {
    if (myMat == nullptr) {
        if (auto* renderer = gameObject().GetComponent<Renderer>()) myMat = renderer->material(0);
    }
    if (myMat == nullptr) {
        Warn(noMaterial_, "no material; its colour is not shown");
    }
    if (properties.colorSO == nullptr) {
        Warn(noColor_, "holds no colour; it stays colourless until one is picked");
    }
    if (myMat != nullptr) WriteColorlessLook(*myMat);
    myCollider = gameObject().GetComponent<Collider>();
    SetTappable(false);
    // Recorded before any flight, for ResetContainer to return to. The position is relative to the
    // parent, the rotation is in world space.
    originalLocalPostion = transform().localPosition();
    originalRotation = transform().rotation();
    originalParent = transform().parent();
    myGlow = gameObject().GetComponentInChildren<ParticleSystem>(true);
    // Hidden until the containers' appear animation brings it in.
    gameObject().SetActive(false);
}

void ColorContainer::OnEnable() {
    // The gun is chosen when the container appears, not when it is tapped, so AttachToGun flies to
    // the gun that was in use at this moment.
    transformToAttachTo = AttachPoint();
    if (ParticleSystem* glow = myGlow.Get()) glow->Play();
    ForEachListener(kStartListening);
}

void ColorContainer::OnDisable() {
    SetTappable(false);
    if (ParticleSystem* glow = myGlow.Get()) glow->StopAndClear();
    ForEachListener(kStopListening);
}

// The car gun's point while the car gun's top-level object is switched on (the car phase),
// else the sticker gun's.
Transform* ColorContainer::AttachPoint() const {
    if (Transform* car = localCarSprayAttachLocation.Get()) {
        const Transform* top = car;
        while (top->parent() != nullptr)
            top = top->parent();
        if (top->gameObject().activeSelf()) return car;
    }
    return localStickerSprayAttachLocation.Get();
}

void ColorContainer::SelectColorContainer() {
    if (pickedAColor) {
        firstPick = false;
        EventManager::TriggerEvent(EventNames::ColorContainerSelected, *this);
        StartRoutine(AttachToGun());
        if (ParticleSystem* glow = myGlow.Get()) glow->StopAndClear();
        return;
    }
    EventManager::TriggerEvent(EventNames::ColorContainerClicked, *this);
    EventManager::TriggerEvent(EventNames::OpenColorMenu);
}

void ColorContainer::PickedAColor(ColorSO& colorPicked) {
    // The flag and the colour are set before the event, so a listener that reads the container
    // finds both.
    pickedAColor = true;
    properties.colorSO = &colorPicked;
    EventManager::TriggerEvent(EventNames::ColorSelected, *this);
}

void ColorContainer::UnAttach() {
    StartRoutine(UnAttachFromGun());
}

void ColorContainer::MakeClickable() {
    // The attached event reaches the container on the gun as well; the flag keeps that one
    // untappable.
    if (!attachedToGun) SetTappable(true);
}

// The phase's first selection settles every other container back to rest once; any selection
// makes them untappable until the selected one has arrived.
void ColorContainer::SettleDown(ColorContainer& colorContainer) {
    if (&colorContainer == this) return;
    SetTappable(false);
    if (!firstPick) return;
    firstPick = false;
    StartRoutine(SettleInPosition());
}

void ColorContainer::ResetContainer() {
    // The parent comes first, because the local position is measured from it. The held colour is
    // kept while pickedAColor is cleared, so the next tap opens the menu again.
    transform().SetParent(originalParent.Get());
    transform().SetLocalPosition(originalLocalPostion);
    transform().SetRotation(originalRotation);
    SetTappable(false);
    pickedAColor = false;
    firstPick = true;
    attachedToGun = false;
    if (myMat != nullptr) {
        myMat->SetFloat(SlotProperty(MaterialVocabulary::kSaturation, kSlot), 0.0f);
        myMat->SetFloat(SlotProperty(MaterialVocabulary::kValue, kSlot), kEmptyValue);
        // A solid colour copied in earlier leaves this switch at 1, and the two writes above do
        // not change it.
        myMat->SetInt(SlotProperty(MaterialVocabulary::kUseSolidColor, kSlot), 0);
    }
    if (ParticleSystem* glow = myGlow.Get()) {
        glow->transform().SetLocalScale(Vector3::one * kRestingGlowScale);
    }
    gameObject().SetActive(false);
}

void ColorContainer::ShowOwnColor() {
    if (myMat == nullptr) return;
    // Tests the held colour, not pickedAColor: ColorManager can hand a container a colour without
    // a pick.
    if (properties.colorSO != nullptr) {
        ColorManager::ContainerCopy(*properties.colorSO, *myMat, kSlot);
        return;
    }
    Warn(noColor_, "holds no colour; it stays colourless until one is picked");
    WriteColorlessLook(*myMat);
}

void ColorContainer::WriteColorlessLook(Material& material) {
    material.SetFloat(SlotProperty(MaterialVocabulary::kSaturation, kSlot), 0.0f);
    material.SetFloat(SlotProperty(MaterialVocabulary::kValue, kSlot), kColorlessValue);
}

// Ends on the position alone, whatever the turn has reached by then.
Routine ColorContainer::AttachToGun() {
    // Set before the first wait, so an attached event that arrives during the flight does not make
    // this container tappable.
    attachedToGun = true;
    Transform* point = transformToAttachTo.Get();
    if (point != nullptr) {
        transform().SetParent(point);
    } else {
        Warn(noAttachPoint_, "no gun to attach to; it stays where it is");
    }
    SetTappable(false);
    Transform& self = transform();
    // Local zero is the gun's point itself, so the target moves along with the gun. Without a
    // point the loop is skipped and the event below still goes out, which lets the other
    // containers be tapped again.
    while (point != nullptr && !Approximately(self.localPosition(), Vector3::zero)) {
        // At attachSpeed 1 and a frame of 0.02 s the step is 0.02 units and the turn 0.02 * 400 =
        // 8 degrees.
        const float step = attachSpeed * runtime().time().deltaTime();
        self.SetLocalPosition(MoveTowards(self.localPosition(), Vector3::zero, step));
        self.SetLocalRotation(
            RotateTowards(self.localRotation(), Quaternion::identity, step * kAttachTurnRate));
        co_await NextFrame();
    }
    EventManager::TriggerEvent(EventNames::ColorContainerAttached);
}

Routine ColorContainer::UnAttachFromGun() {
    // Leaves the gun first, so that the gun's movement no longer carries it. The reset at the end
    // clears attachedToGun, so until then MakeClickable passes over a container that was attached.
    transform().SetParent(originalParent.Get());
    if (ParticleSystem* glow = myGlow.Get()) glow->Stop();
    Transform& self = transform();
    while (true) {
        // Read again on each pass, so the flight follows a place that moves and still ends in the
        // reset if the place is gone.
        const Transform* place = offScreenPos.Get();
        if (place == nullptr) {
            Warn(noOffScreenPlace_, "no off-screen place; it resets where it stands");
            break;
        }
        if (Approximately(self.position(), place->position())) break;
        const float step = attachSpeed * runtime().time().deltaTime();
        self.SetPositionAndRotation(
            MoveTowards(self.position(), place->position(), step),
            RotateTowards(self.rotation(), place->rotation(), step * kLeaveTurnRate));
        co_await NextFrame();
    }
    ResetContainer();
}

Routine ColorContainer::SettleInPosition() {
    Transform& self = transform();
    while (!Approximately(self.localPosition(), originalLocalPostion)) {
        self.SetLocalPosition(MoveTowards(self.localPosition(), originalLocalPostion,
                                          attachSpeed * runtime().time().deltaTime()));
        co_await NextFrame();
    }
}

void ColorContainer::SetTappable(bool tappable) {
    if (Collider* collider = myCollider.Get()) collider->SetEnabled(tappable);
}

}  // namespace tarnwick

#pragma once

#include "data/ContainerProperties.h"
#include "gameplay/Tappable.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Collider;
class ColorSO;
class Material;
class ParticleSystem;
class Transform;

// A paint canister beside the car. Tapped without a colour it asks for the colour menu; tapped
// with one it flies onto the spray gun of the phase. At the end of a phase it flies off-screen,
// resets and hides. Its object carries a tap volume and a glow effect among its children.
class ColorContainer : public Component, public Tappable {
public:
    // Scene units per second of every move; the turns derive from it.
    float attachSpeed = 1.0f;
    Ref<Transform> offScreenPos;
    ContainerProperties properties;
    Ref<Transform> localStickerSprayAttachLocation;
    Ref<Transform> localCarSprayAttachLocation;
    // Colour slot 3 shows the container's colour. Without one authored, the container's
    // renderer's own material serves.
    Material* myMat = nullptr;

    template <class V>
    void Fields(V& v) {
        v("attachSpeed", attachSpeed, Range{0.001, 1000});
        v("offScreenPos", offScreenPos);
        v("properties", properties);
        v("localStickerSprayAttachLocation", localStickerSprayAttachLocation);
        v("localCarSprayAttachLocation", localCarSprayAttachLocation);
        v("myMat", myMat);
    }

    bool pickedAColor = false;
    Ref<Transform> transformToAttachTo;
    Ref<ParticleSystem> myGlow;
    Vector3 originalLocalPostion;
    Quaternion originalRotation;
    Ref<Transform> originalParent;
    Ref<Collider> myCollider;
    bool firstPick = true;
    bool attachedToGun = false;

    void SelectColorContainer();
    void PickedAColor(ColorSO& colorPicked);
    void UnAttach();
    // "Color Container Attached": tappable again unless on the gun.
    void MakeClickable();
    // "Color Container Selected" by any container.
    void SettleDown(ColorContainer& colorContainer);
    void ResetContainer();
    // Puts the held colour back on the material (how the colour menu undoes a preview); a
    // container holding none shows the colourless look.
    void ShowOwnColor();
    // The look of a container holding no colour yet, in colour slot 3.
    static void WriteColorlessLook(Material& material);

    void Tapped() override { SelectColorContainer(); }

    Routine AttachToGun();
    Routine UnAttachFromGun();
    Routine SettleInPosition();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    void SetTappable(bool tappable);
    Transform* AttachPoint() const;

    OnceWarning noColor_;
    OnceWarning noMaterial_;
    OnceWarning noAttachPoint_;
    OnceWarning noOffScreenPlace_;
};

}  // namespace tarnwick

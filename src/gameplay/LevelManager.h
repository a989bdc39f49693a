#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/LevelReference.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class AnimationsManager;
class CarSprayPainter;
class ColorContainer;
class GameObject;
class Material;
class SprayPainter;
class Transform;

// Turns one car definition into a playable level and moves the level from stage to stage.
// On "Update Reference Event" it clears the last car, clones the five parts of the new one
// (body, right and left sticker surfaces, right and left films) from the definition's
// templates, hands their materials and animators to the director and the spray guns, and
// places the colour containers. Each stage's end switches objects and tools on and off,
// starts the director's routine for the next stage and reports the milestone.
class LevelManager : public Component {
public:
    // The car built on the next "Update Reference Event"; replaced by "Current LevelReference".
    LevelReference* _currentLevel = nullptr;
    // The working record of the car in the shop: its five live clones and its camera and
    // outline values.
    LevelReference* currentLevelReferenceSO = nullptr;
    // Entry 10 is built while no level was chosen.
    std::vector<LevelReference*> cars;
    // The root of the whole car; the car rotator turns it after a level.
    Ref<Transform> carParent;
    Ref<Transform> carMeshParent;
    Ref<Transform> carFilledSideRightParent;
    Ref<Transform> carFilledSideLeftParent;
    Ref<Transform> carSilhoutteRightSideParent;
    Ref<Transform> carSilhoutteLeftSideParent;
    Ref<GameObject> laserTrail;
    Ref<GameObject> laserGun;
    Ref<SprayPainter> sprayGun;
    Ref<CarSprayPainter> carSprayGun;
    // They all share one parent, which is placed for each stage.
    std::vector<Ref<ColorContainer>> colorContainers;

    template <class V>
    void Fields(V& v) {
        v("_currentLevel", _currentLevel);
        v("currentLevelReferenceSO", currentLevelReferenceSO, Required{});
        v("cars", cars);
        v("carParent", carParent);
        v("carMeshParent", carMeshParent);
        v("carFilledSideRightParent", carFilledSideRightParent);
        v("carFilledSideLeftParent", carFilledSideLeftParent);
        v("carSilhoutteRightSideParent", carSilhoutteRightSideParent);
        v("carSilhoutteLeftSideParent", carSilhoutteLeftSideParent);
        v("laserTrail", laserTrail);
        v("laserGun", laserGun);
        v("sprayGun", sprayGun);
        v("carSprayGun", carSprayGun);
        v("colorContainers", colorContainers);
    }

    // Sent with the two level milestones; read from "CurretReferenceIndex" on activation.
    int referenceNumber = 0;

    // The definition of the car in the shop, as the last "Update Reference Event" built it;
    // none before the first or when it had none to build.
    const LevelReference* built() const { return built_; }

    // "Current LevelReference".
    void SetLevelReference(LevelReference& levelReference);
    // "Update Reference Event": the new car is built and "Reference Updated" raised.
    void PickAndUpdateLevelReference();
    void DestroyOldStuff();
    // Places the containers' parent for the car body (true) or the sticker (false).
    void CenterContainers(bool sprayCar);
    // Places the laser gun and the sticker sprayer for the sticker previewed at cameraPos.
    void CenterItems(Vector3 cameraPos);
    void UnAttachAllContainers();

    // The stage handlers, by the event that ends a stage.
    void EnableCarAndCarSpray();
    void EnableCarAndSilhoutteAndPickingSticker();
    void EnableLaserCutting();
    void DisableLaserAndEnableSpray();
    void DisableSprayAndPromptRemoveStickerThenRotateCar();
    void DisableSprayAndPlayEffects();
    void StickerRemovedRight();
    void StickerRemovedLeft();
    void IncerementLevel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    LevelReference* SourceDefinition() const;
    LevelReference& Record();
    AnimationsManager* Director();
    GameObject* CloneUnder(const Ref<GameObject>& part, const Ref<Transform>& parent);
    void CloneParts(const LevelReference& source, LevelReference& record);
    // Each part's own material instance, from its first renderer of the kind.
    struct PartMaterials {
        Material* body = nullptr;
        Material* rightFill = nullptr;
        Material* leftFill = nullptr;
        Material* rightFilm = nullptr;
        Material* leftFilm = nullptr;
    };
    static PartMaterials OwnMaterials(const LevelReference& record);
    void HandOverParts(const LevelReference& record);
    static void HandToDirector(AnimationsManager& director, const LevelReference& record,
                               const PartMaterials& materials);
    void CheckFilms(const LevelReference& source, const LevelReference& record);

    // Stands in for a missing authored working record.
    std::unique_ptr<LevelReference> ownRecord_;
    // The car the last "Update Reference Event" built: without one the level does not start.
    const LevelReference* built_ = nullptr;
    // Definitions whose films were reported as having no animation controller.
    std::vector<const LevelReference*> filmsReported_;
    OnceWarning noCar_;
    OnceWarning noRecord_;
    OnceWarning noDirector_;
    OnceWarning noGameManager_;
    OnceWarning levelCounterFull_;
    OnceWarning noParent_;
    OnceWarning noContainers_;
    OnceWarning noCameraLocation_;
};

}  // namespace tarnwick

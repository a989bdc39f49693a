#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "economy/CarIconUI.h"
#include "economy/GaragesDisplay.h"
#include "economy/OfferIconUI.h"
#include "economy/OffersManager.h"
#include "economy/ShopDisplay.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AnimationsManager.h"
#include "presentation/UIHandler.h"
#include "support/LoadedContent.h"
#include "support/ScenePath.h"

namespace tarnwick {
namespace {

using ::testing::Contains;

// The shipped scene, started on the store as the test left it (empty: a first run), or between
// cars with the garage screen in front.
class ShippedScreens : public ::testing::Test {
protected:
    void StartBetweenCars() {
        loaded.world.settings.SetString("CurrentCar", "0,-1");
        loaded.world.settings.SetInt("Garage0", 0);
        Start();
    }
    void Start() {
        loaded.runtime.Load();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loaded.runtime.Step(1.0f / 60.0f);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool Shown(const char* path) {
        GameObject* object = AtPath(scene, path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr && object->activeInHierarchy();
    }
    Transform& CameraTransform() { return Camera::main(loaded.runtime)->transform(); }
    std::string_view DoorState() {
        return handler.garageUIDoorAnimator->GetCurrentAnimatorStateInfo().name;
    }

    LoadedContent loaded{TARNWICK_ASSETS_DIR};
    Runtime::Scope scope{loaded.runtime};
    Scene& scene = loaded.runtime.scene();
    UIHandler& handler = *scene.FindObjectOfType<UIHandler>();
    GaragesDisplay& garage = *scene.FindObjectOfType<GaragesDisplay>(true);
};

TEST_F(ShippedScreens, EveryPanelTheFlowSwitchesIsWired) {
    StartBetweenCars();
    EXPECT_NE(handler.garageUIDoorAnimator.Get(), nullptr);
    EXPECT_NE(handler.cameraGaragePivot.Get(), nullptr);
    for (Ref<GameObject>* panel :
         {&handler.gameplayUI, &handler.gameOverUI, &handler.showOffersUI, &handler.mainMenuUI,
          &handler.colorPickerUI, &handler.stickerPickerUI, &handler._previewCar,
          &handler._gameplayCar})
        EXPECT_NE(panel->Get(), nullptr);
    EXPECT_NE(handler.offersUI.Get(), nullptr);
    EXPECT_EQ(handler.garagesUI.Get(), &garage);
    EXPECT_NE(handler._shop.Get(), nullptr);
    EXPECT_NE(handler.gameOverAnimator.Get(), nullptr);
    EXPECT_NE(handler.currentLevel.Get(), nullptr);
    EXPECT_FALSE(loaded.world.log.Contains("UIHandler"));
}

// The garage screen stops taking touches at once and the door closes; only after 1.2 s do
// the screens, the cars and the camera change, and the shop opens on its sticker tab.
TEST_F(ShippedScreens, GoingToTheShopSwapsEverythingBehindTheClosedDoor) {
    StartBetweenCars();
    ASSERT_TRUE(Shown("Garage Screen"));
    const Vector3 cameraBefore = CameraTransform().position();
    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_FALSE(garage.raycasterForUI->enabled());
    Step();
    EXPECT_EQ(DoorState(), "GarageUIDoorClose");
    EXPECT_TRUE(Shown("Garage Door/Doors/Panel"));
    StepSeconds(1.1f);
    EXPECT_TRUE(Shown("Garage Screen"));
    EXPECT_FALSE(Shown("Shop Screen"));
    EXPECT_EQ(CameraTransform().position(), cameraBefore);

    StepSeconds(0.2f);
    EXPECT_FALSE(Shown("Garage Screen"));
    EXPECT_TRUE(Shown("Shop Screen"));
    EXPECT_TRUE(Shown("Shop Preview Car"));
    EXPECT_FALSE(Shown("Paint Shop/Car Base"));
    EXPECT_TRUE(Shown("Shop Screen/Catalogue/Stickers"));
    EXPECT_FALSE(Shown("Shop Screen/Catalogue/Car Colours"));
    EXPECT_TRUE(garage.raycasterForShopUI->enabled());
    Transform& camera = CameraTransform();
    EXPECT_EQ(camera.parent(), handler.cameraGaragePivot.Get());
    EXPECT_NEAR(camera.position().x, -6.14364f, 1e-4f);
    EXPECT_NEAR(camera.position().y, -2.5f, 1e-4f);
    EXPECT_NEAR(camera.position().z, -3.873532f, 1e-4f);
    EXPECT_NEAR(camera.eulerAngles().y, 57.945f, 1e-3f);
    EXPECT_EQ(Camera::main(loaded.runtime)->fieldOfView, 60.0f);
    EXPECT_EQ(DoorState(), "GarageUIDoorOpen");

    // The door opens from half-way and is out of the way a second later.
    StepSeconds(1.1f);
    EXPECT_FALSE(Shown("Garage Door/Doors/Panel"));
}

TEST_F(ShippedScreens, ComingBackFromTheShopLeavesTheCameraInItsGaragePoseWithNoParent) {
    StartBetweenCars();
    EventManager::TriggerEvent(EventNames::OpenShop);
    StepSeconds(2.5f);
    EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarage);
    EXPECT_FALSE(garage.raycasterForShopUI->enabled());
    StepSeconds(1.3f);
    Transform& camera = CameraTransform();
    EXPECT_EQ(camera.parent(), nullptr);
    EXPECT_NEAR(camera.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(camera.position().y, 9.9f, 1e-4f);
    EXPECT_NEAR(camera.position().z, -34.0f, 1e-4f);
    EXPECT_NEAR(camera.eulerAngles().x, 12.6f, 1e-3f);
    EXPECT_NEAR(camera.eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(Camera::main(loaded.runtime)->fieldOfView, 31.0f);
    EXPECT_TRUE(Shown("Garage Screen"));
    EXPECT_TRUE(garage.raycasterForUI->enabled());
    EXPECT_FALSE(Shown("Shop Screen"));
    EXPECT_FALSE(Shown("Shop Preview Car"));
    EXPECT_TRUE(Shown("Paint Shop/Car Base"));
}

// A first run goes straight into painting: the garage screen hides, the start overlay gives
// way to the painting interface with a motivation line, which goes once the outline is cut.
TEST_F(ShippedScreens, AFirstRunPaintsAtOnceUnderAMotivationLine) {
    Start();
    EXPECT_FALSE(Shown("Garage Screen"));
    EXPECT_FALSE(Shown("Start Overlay"));
    EXPECT_TRUE(Shown("Painting Interface"));
    EXPECT_THAT(handler.startingLevelMotivationTexts, Contains(handler.currentLevel->text));
    EXPECT_TRUE(handler.firstTime);

    EventManager::TriggerEvent(EventNames::OpenColorMenu);
    EXPECT_TRUE(Shown("Picking Canvas/Color Menu/Color List"));
    EventManager::TriggerEvent(EventNames::CloseColorMenu);
    EXPECT_FALSE(Shown("Picking Canvas/Color Menu/Color List"));
    EventManager::TriggerEvent(EventNames::FinishedLaserCutting);
    EXPECT_FALSE(Shown("Painting Interface"));
}

// The first level-complete panel after a first run shows the fixed offers; later ones, with a
// car in progress, show offers for that car (the first garage's first car costs 100).
class ShippedOffers : public ShippedScreens {
protected:
    std::vector<float> Shown() {
        std::vector<float> prices;
        for (const Ref<OfferIconUI>& card : handler.offersUI->_offerIconUIs)
            if (card->gameObject().activeSelf()) prices.push_back(card->_offerPrice);
        return prices;
    }
};

TEST_F(ShippedOffers, TheFirstRunsPanelShowsTheFixedOffers) {
    Start();
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    EXPECT_TRUE(ShippedScreens::Shown("Level Complete/Offers"));
    EXPECT_FALSE(handler.firstTime);
    EXPECT_EQ(Shown(), handler.offersUI->_fixedOffers);
}

TEST_F(ShippedOffers, ALaterPanelShowsOffersForTheCarInProgress) {
    loaded.world.settings.SetString("CurrentCar", "0,0");
    loaded.world.settings.SetInt("Garage0", 0);
    Start();
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    const std::vector<float> prices = Shown();
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_NE(prices, handler.offersUI->_fixedOffers);
    for (float price : prices) {
        EXPECT_GE(price, 80.0f);
        EXPECT_LE(price, 210.0f);
    }
}

// After an offer is taken the panel fades away, the car drives out, and only once it has
// left does the garage screen come back.
TEST_F(ShippedScreens, AnAcceptedOfferSendsTheCarOutAndThenShowsTheGarage) {
    Start();
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    AnimationsManager& director = *AnimationsManager::Instance();
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
    Step();
    EXPECT_EQ(handler.gameOverAnimator->GetCurrentAnimatorStateInfo().name, "EndLevelUIDisappear");
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown("Level Complete"));
    int frames = 0;
    while (!Shown("Garage Screen") && frames < 1200) {
        EXPECT_FALSE(director.carLeftShop && frames > 0 && Shown("Garage Screen"));
        Step();
        ++frames;
    }
    ASSERT_TRUE(Shown("Garage Screen")) << "the car never left";
    EXPECT_GT(frames, 30);
    EXPECT_FALSE(director.carLeftShop);
}

// A rectangle stretched over its parent keeps within it: left out, the size delta is 100 by 100,
// and a text in it would run out past its panel's edges.
TEST_F(ShippedScreens, EveryRectangleStretchedOverItsParentStaysWithinIt) {
    StartBetweenCars();
    int stretched = 0;
    for (GameObject* root : scene.Roots()) {
        for (RectTransform* rect : root->GetComponentsInChildren<RectTransform>(true)) {
            if (rect->anchorMin != Vector2::zero || rect->anchorMax != Vector2::one) continue;
            ++stretched;
            EXPECT_LE(rect->sizeDelta.x, 0.0f) << rect->gameObject().name();
            EXPECT_LE(rect->sizeDelta.y, 0.0f) << rect->gameObject().name();
        }
    }
    EXPECT_GT(stretched, 10);
}

}  // namespace
}  // namespace tarnwick

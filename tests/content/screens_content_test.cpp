#include <algorithm>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "economy/CarIconUI.h"
#include "economy/GaragesDisplay.h"
#include "economy/OfferIconUI.h"
#include "economy/OffersManager.h"
#include "economy/ShopDisplay.h"
#include "gameplay/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AnimationsManager.h"
#include "presentation/PointingArrow.h"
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
    Rect ScreenRectOf(const char* path) {
        GameObject* object = AtPath(scene, path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<RectTransform>()->screenRect() : Rect{};
    }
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
         {&handler.gameplayUI, &handler.levelBalanceUI, &handler.gameOverUI, &handler.showOffersUI,
          &handler.mainMenuUI, &handler.colorPickerUI, &handler.stickerPickerUI,
          &handler._previewCar, &handler._gameplayCar})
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

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The level's motivation line is said as the level starts, white on a dark band so that any
// wall behind it leaves it readable, for a few seconds; then it fades and goes, before the
// tutorial's first bubble comes up, and it has a place of its own, clear of the bubble and of
// the colour menu. The next level says it again.
TEST_F(ShippedScreens, TheMotivationLineShowsOnItsBandAtALevelsStartAndGoesWithinSeconds) {
    Start();
    Text& line = *handler.currentLevel;
    Image& band = *line.transform().parent()->gameObject().GetComponent<Image>();
    auto shown = [&] {
        return line.gameObject().activeInHierarchy() && line.enabled() && band.enabled();
    };
    auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    ASSERT_TRUE(shown());
    EXPECT_EQ(line.color, Color::white);
    EXPECT_LT(luminance(band.color), 0.1f);
    EXPECT_GE(band.color.a, 0.6f);
    StepSeconds(2.0f);
    EXPECT_TRUE(shown());
    EXPECT_EQ(line.color.a, 1.0f);
    StepSeconds(2.0f);
    EXPECT_FALSE(line.enabled());
    EXPECT_FALSE(band.enabled());

    GameObject& bubble = *AtPath(scene, "Tutorial/Bubble");
    for (int frame = 0; frame < 60 * 10 && bubble.transform().localScale().y < 1.0f; ++frame)
        Step();
    const Rect bubbleRect = bubble.GetComponent<RectTransform>()->screenRect();
    ASSERT_GT(bubbleRect.height, 0.0f) << "the tutorial's first bubble never came up";
    const Rect bandRect = band.rectTransform()->screenRect();
    EXPECT_FALSE(Overlap(bandRect, bubbleRect));
    EXPECT_FALSE(Overlap(
        bandRect,
        AtPath(scene, "Picking Canvas/Color Menu")->GetComponent<RectTransform>()->screenRect()));

    handler.GameOverRoutineUI();
    handler.GamePlayStarted();
    Step();
    EXPECT_TRUE(shown());
    EXPECT_EQ(line.color.a, 1.0f);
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

// Every card shows the car being sold, the first run's fixed offers too: the car the paint
// shop built (its picture, tinted by its first colour where none is drawn; here nothing was
// sprayed, so it is the plain picture).
TEST_F(ShippedOffers, TheCardsShowTheCarBeingSold) {
    struct Case {
        const char* currentCar;
        const char* car;
    };
    for (const Case& c : {Case{nullptr, "Hatchback"}, Case{"0,1", "Saloon"}}) {
        SCOPED_TRACE(c.car);
        LoadedContent game{TARNWICK_ASSETS_DIR};
        Runtime::Scope current{game.runtime};
        if (c.currentCar != nullptr) {
            game.world.settings.SetString("CurrentCar", c.currentCar);
            game.world.settings.SetInt("Garage0", 0);
        }
        game.runtime.Load();
        game.runtime.Step(1.0f / 60.0f);
        EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
        game.runtime.Step(1.0f / 60.0f);
        const LevelReference* built =
            game.runtime.scene().FindObjectOfType<LevelManager>()->built();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->CarName(), c.car);
        ASSERT_NE(built->garageView, nullptr);
        const auto& cards = game.runtime.scene().FindObjectOfType<OffersManager>()->_offerIconUIs;
        ASSERT_EQ(cards.size(), 3u);
        for (const Ref<OfferIconUI>& card : cards) {
            const Image& picture = *card->_carPictureUI;
            EXPECT_TRUE(picture.gameObject().activeInHierarchy());
            EXPECT_EQ(picture.sprite, built->garageView);
            EXPECT_EQ(picture.color, Color::white);
        }
    }
}

// On the first run's panel the tutorial's line stands above everything of the panel: the
// heading, the picture button and the message under it keep clear of the bubble.
TEST_F(ShippedScreens, TheTutorialsLineAndTheLevelCompletePanelKeepApart) {
    Start();
    EventManager::TriggerEvent(EventNames::RotatingCarAfterLevelComplete);
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    StepSeconds(1.0f);
    ASSERT_TRUE(Shown("Tutorial/Bubble"));
    ASSERT_TRUE(Shown("Level Complete/Offers/Heading"));
    const Rect bubble = ScreenRectOf("Tutorial/Bubble");
    for (const char* path : {"Level Complete/Offers/Heading", "Level Complete/Save Picture",
                             "Level Complete/Picture Message", "Level Complete/Offers/Cards"}) {
        EXPECT_FALSE(Overlap(ScreenRectOf(path), bubble)) << path;
    }
    EXPECT_FALSE(Overlap(ScreenRectOf("Level Complete/Offers/Heading"),
                         ScreenRectOf("Level Complete/Offers/Cards")));
}

// The paint shop's start title belongs to the paint shop: a saved game opens on the garage
// screen, and the title shows neither there nor in the shop or the treasure room, whose views
// of the scene would show it.
TEST_F(ShippedScreens, ASavedGameShowsNoStartTitleOnAnyScreen) {
    StartBetweenCars();
    EXPECT_FALSE(Shown("Start Overlay"));
    EventManager::TriggerEvent(EventNames::OpenShop);
    StepSeconds(2.5f);
    ASSERT_TRUE(Shown("Shop Screen"));
    EXPECT_FALSE(Shown("Start Overlay"));
    EventManager::TriggerEvent(EventNames::TakeMeBackToTheGarage);
    StepSeconds(2.5f);
    EventManager::TriggerEvent(EventNames::OpenTreasureRoom);
    StepSeconds(2.0f);
    EXPECT_FALSE(Shown("Garage Screen"));
    EXPECT_FALSE(Shown("Start Overlay"));
}

// The arrow towards the shop comes with the last tutorial line, while the car is still driving
// out: it shows only once the garage screen's shop button is there, standing over it, until
// the tutorial takes it away with itself.
TEST_F(ShippedScreens, TheTutorialsShopArrowShowsOnlyOverTheShopButton) {
    Start();
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
    const Ref<PointingArrow> arrow(scene.FindObjectOfType<PointingArrow>());
    ASSERT_TRUE(arrow);
    int frames = 0;
    while (!Shown("Garage Screen") && frames < 1200) {
        Step();
        ++frames;
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(arrow->gameObject().activeInHierarchy());
        EXPECT_FALSE(arrow->pointing()) << "no shop button yet, frame " << frames;
    }
    EXPECT_GT(frames, 60);
    int pointed = 0;
    for (; arrow && frames < 1200; ++frames) {
        Step();
        if (!arrow || !arrow->pointing()) continue;
        ++pointed;
        const Rect shop = ScreenRectOf("Garage Screen/Shop");
        const Rect tip = arrow->gameObject().GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(tip.y, shop.y + shop.height) << "above the button";
        EXPECT_LE(tip.y, shop.y + shop.height + 20.0f);
        EXPECT_GT(tip.center().x, shop.x);
        EXPECT_LT(tip.center().x, shop.x + shop.width);
    }
    EXPECT_GT(pointed, 0);
    EXPECT_FALSE(arrow) << "gone with the tutorial";
}

// The colour menu's row holds what the player owns: a few swatches sit in its middle; many
// start at its left edge, show only within the row and scroll into view with the wheel.
TEST_F(ShippedScreens, TheColourMenusRowCentresAFewSwatchesAndScrollsMany) {
    const char* names[] = {"Lime",   "Sunset",  "Midnight", "Aurora", "Camo",
                           "Carbon", "Rainbow", "Tiger",    "Candy",  "Racing Green"};
    for (bool many : {false, true}) {
        SCOPED_TRACE(many ? "twelve colours" : "two colours");
        LoadedContent game{TARNWICK_ASSETS_DIR};
        Runtime::Scope current{game.runtime};
        for (int i = 0; many && i < 10; ++i)
            game.world.settings.SetInt(std::string("Color") + names[i] + std::to_string(i + 3), 1);
        game.runtime.Load();
        game.runtime.Step(1.0f / 60.0f);
        EventManager::TriggerEvent(EventNames::OpenColorMenu);
        game.runtime.Step(1.0f / 60.0f);
        game.runtime.Step(1.0f / 60.0f);
        GameObject& view =
            *AtPath(game.runtime.scene(), "Picking Canvas/Color Menu/Color List/Swatch View");
        const Rect row = view.GetComponent<RectTransform>()->screenRect();
        std::vector<Rect> swatches;
        for (const Transform* swatch :
             AtPath(game.runtime.scene(),
                    "Picking Canvas/Color Menu/Color List/Swatch View/Swatches")
                 ->transform()
                 .children()) {
            const RectTransform& rect = *swatch->gameObject().GetComponent<RectTransform>();
            EXPECT_EQ(rect.clipRect(), row);
            swatches.push_back(rect.screenRect());
        }
        ASSERT_EQ(swatches.size(), many ? 12u : 2u);
        if (!many) {
            EXPECT_NEAR((swatches.front().x + swatches.back().max().x) / 2, row.center().x, 1.0f);
            continue;
        }
        EXPECT_GE(swatches.front().x, row.x);
        EXPECT_GT(swatches.back().max().x, row.max().x) << "the last is out of sight";
        for (int turn = 0; turn < 20; ++turn) {
            game.world.input.MovePointer(row.center()).TurnWheel({0, -1});
            game.runtime.Step(1.0f / 60.0f);
            game.runtime.Step(1.0f / 60.0f);
        }
        const Rect last = AtPath(game.runtime.scene(),
                                 "Picking Canvas/Color Menu/Color List/Swatch View/Swatches")
                              ->transform()
                              .GetChild(11)
                              .gameObject()
                              .GetComponent<RectTransform>()
                              ->screenRect();
        EXPECT_LE(last.max().x, row.max().x) << "scrolled into view";
        EXPECT_GT(last.x, row.x);
    }
}

// The preview car stands whole between the shop's top bar and its catalogue, as the shop's
// camera sees it, however the player turns it.
TEST_F(ShippedScreens, TheShopsPreviewCarStandsWholeAboveTheCatalogueAtEveryTurn) {
    StartBetweenCars();
    EventManager::TriggerEvent(EventNames::OpenShop);
    StepSeconds(2.5f);
    const Camera& camera = *Camera::main(loaded.runtime);
    const Rect bar = ScreenRectOf("Shop Screen/Top Bar");
    const Rect catalogue = ScreenRectOf("Shop Screen/Catalogue");
    const Rect buy = ScreenRectOf("Shop Screen/Catalogue/Buy");
    GameObject& body = *AtPath(scene, "Shop Preview Car/Tilt/Turntable/Car/Body");
    const Mesh& mesh = *body.GetComponent<MeshRenderer>()->mesh;
    Transform& turntable = AtPath(scene, "Shop Preview Car/Tilt/Turntable")->transform();
    const Quaternion authored = turntable.localRotation();
    for (float turn : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
        SCOPED_TRACE(turn);
        turntable.SetLocalRotation(authored * Quaternion::AngleAxis(turn, Vector3::up));
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const Vector3& vertex : mesh.vertices) {
            const Vector3 at = camera.WorldToScreenPoint(body.transform().TransformPoint(vertex));
            EXPECT_GT(at.z, 0.0f) << "in front of the camera";
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        const Rect seen{left, bottom, right - left, top - bottom};
        EXPECT_GT(seen.x, 0.0f);
        EXPECT_LT(seen.x + seen.width, bar.width);
        EXPECT_LT(seen.y + seen.height, bar.y) << "below the top bar";
        EXPECT_GT(seen.y, std::max(catalogue.y + catalogue.height, buy.y + buy.height))
            << "above the catalogue and its buy button";
        EXPECT_GT(seen.width, bar.width * 0.4f) << "not a speck in the distance";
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

// The balance stays up through the whole level, the sale's coins included, and goes once the
// garage screen, with its own, is back.
TEST_F(ShippedScreens, TheBalanceShowsThroughALevelUntilTheGarageIsBack) {
    Start();
    ASSERT_TRUE(Shown("Level Balance"));
    Text& balance = *AtPath(scene, "Level Balance/Balance Panel/Balance")->GetComponent<Text>();
    EXPECT_EQ(balance.text, "0");
    EventManager::TriggerEvent(EventNames::FinishedLaserCutting);
    EXPECT_FALSE(Shown("Painting Interface"));
    EXPECT_TRUE(Shown("Level Balance"));
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    handler.offersUI->_offerIconUIs.front()->AcceptedOffer();
    EXPECT_EQ(balance.text, "150");
    int frames = 0;
    while (!Shown("Garage Screen") && frames++ < 1200)
        Step();
    ASSERT_TRUE(Shown("Garage Screen"));
    EXPECT_FALSE(Shown("Level Balance"));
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

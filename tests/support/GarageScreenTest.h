#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/CarData.h"
#include "data/Garage.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabase.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/CarIconUI.h"
#include "economy/GaragesDisplay.h"
#include "economy/GaragesManager.h"
#include "economy/PurchasingManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "support/BusRecorder.h"
#include "support/GarageRow.h"
#include "support/InterfaceTest.h"

namespace tarnwick {

// The garage screen over a row of five garages of three cars each and the coming-soon garage
// (the prices of GarageRow.h: garage 1 sells cars at 100, 150 and 225 and the next garage at
// 337), with the wallet that pays for what it asks. The screen is a canvas on
// a 1080 x 1920 screen: the balance and the title at the top, the arrows above the car panel
// (a row of icon slots 200 wide and 10 apart, each a button with its price under its picture;
// three of them authored), the locked and coming-soon panels in the same place, the
// next-garage button below them and the shop and treasure-room buttons at the bottom. The
// shop's canvas sits beside it.
class GarageScreenTest : public InterfaceTest {
protected:
    GarageScreenTest() {
        recorder.Attach(bus);
        BuildGarages(Create("Garages"));
        wallet = &Create("Wallet").AddComponent<PurchasingManager>();
        wallet->_playerContainer = &store;
        BuildScreen();
        wallet->garagesDisplay = display;
    }
    // The scene goes before the store its components hold, as in the game.
    ~GarageScreenTest() override { runtime.scene().Clear(); }

    // What a first run does: the row goes to the store and garage 1 takes the focus.
    void StartFirstGame() {
        Load();
        EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
        Step();
    }

    // The balance as stored, without the setter's low-balance top-up.
    void HaveCoins(float coins) {
        store._database.playerBalance = coins;
        store.PlayerBalanceChanged.Raise(store);
    }

    void Tap(const Component& widget) {
        world.input.Press(Centre(widget)).Lift();
        Step(2);
    }
    static Vector2 Centre(const Component& widget) {
        return widget.gameObject().GetComponent<RectTransform>()->screenRect().center();
    }

    Garage& garage(int i) { return *garages->_garages.at(static_cast<std::size_t>(i)); }
    CarIconUI& Icon(std::size_t slot) { return *display->_carsTemplatesUI.at(slot); }
    static std::string TextOf(const Ref<Text>& label) { return label ? label->text : "<none>"; }
    static bool Shown(const Component* widget) {
        return widget != nullptr && widget->gameObject().activeSelf();
    }
    static bool Shown(const GameObject* object) {
        return object != nullptr && object->activeSelf();
    }

    EventManager& bus = Create("EventManager").AddComponent<EventManager>();
    BusRecorder recorder;
    PlayerDatabaseVariable store{world.settings};
    std::unique_ptr<Texture> pictures = Texture::Solid("cars", 4, 4, Color::white);
    Sprite hatchback{"Hatchback", pictures.get(), {0, 0, 2, 2}};
    Sprite coupe{"Coupe", pictures.get(), {2, 0, 2, 2}};
    LevelReference carA, carB;
    GaragesManager* garages = nullptr;
    PurchasingManager* wallet = nullptr;

    GameObject* screen = nullptr;
    GaragesDisplay* display = nullptr;
    GraphicRaycaster* garageRaycaster = nullptr;
    GraphicRaycaster* shopRaycaster = nullptr;
    Button* leftArrow = nullptr;
    Button* rightArrow = nullptr;
    Button* nextGarage = nullptr;
    Button* shop = nullptr;
    Button* treasureRoom = nullptr;

    // The icon template in the prefab library, cloned when a garage has more cars than slots.
    GameObject& BuildIconTemplate() {
        GameObject& root = runtime.prefabs().CreateObject("Car Icon");
        Place(root, 0, 0, 200, 400);
        BuildIcon(root);
        return root;
    }

private:
    void BuildGarages(GameObject& object) {
        carA.garageView = &hatchback;
        carB.garageView = &coupe;
        garages = &AddGarageRow(object, 5, {&carA, &carB}, store);
    }

    // In the scene of its parent (the game's or the prefab library).
    GameObject& Widget(const std::string& name, GameObject& parent, float x, float y, float width,
                       float height) {
        GameObject& object = parent.scene().CreateObject(name, &parent.transform());
        Place(object, x, y, width, height);
        return object;
    }

    // An icon's widgets on its root object (a rectangle 200 x 400).
    CarIconUI& BuildIcon(GameObject& object) {
        object.AddComponent<Image>();
        CarIconUI& icon = object.AddComponent<CarIconUI>();
        Button& button = object.AddComponent<Button>();
        button.onClick.push_back({&icon, "StartLevel"});
        icon._button = &button;
        icon._playerContainer = &store;
        GameObject& background = Widget("Price Background", object, 0, 0, 200, 80);
        icon._priceBackground = &background.AddComponent<Image>();
        icon._priceUI = &Label("Price", background, 0, 0, 200, 80);
        icon._previewUI = &Widget("Preview", object, 0, 100, 200, 300).AddComponent<Image>();
        GameObject& finished = Widget("Finished", object, 0, 100, 200, 300);
        finished.AddComponent<Image>();
        finished.SetActive(false);
        icon._finishedUI = &finished;
        return icon;
    }

    Text& Label(const std::string& name, GameObject& parent, float x, float y, float width,
                float height) {
        Text& text = Widget(name, parent, x, y, width, height).AddComponent<Text>();
        text.raycastTarget = false;
        return text;
    }

    Button& Control(const std::string& name, GameObject& parent, float x, float y, float width,
                    float height, Component& target, const char* method) {
        GameObject& object = Widget(name, parent, x, y, width, height);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.onClick.push_back({&target, method});
        return button;
    }

    void BuildScreen() {
        screen = &MakeCanvas("Garage Screen");
        garageRaycaster = screen->GetComponent<GraphicRaycaster>();
        shopRaycaster = MakeCanvas("Shop Screen", 1).GetComponent<GraphicRaycaster>();
        display = &screen->AddComponent<GaragesDisplay>();
        display->_playerContainer = &store;
        display->raycasterForUI = garageRaycaster;
        display->raycasterForShopUI = shopRaycaster;
        display->_playerCashBalanceUI = &Label("Balance", *screen, 40, 1800, 400, 80);
        display->_garageTitleUI = &Label("Title", *screen, 340, 1600, 400, 100);
        leftArrow = &Control("Left Arrow", *screen, 40, 1000, 100, 100, *display, "PreviousGarage");
        rightArrow = &Control("Right Arrow", *screen, 940, 1000, 100, 100, *display, "NextGarage");
        display->_leftGarageArrowUI = leftArrow->gameObject().GetComponent<Image>();
        display->_rightGarageArrowUI = rightArrow->gameObject().GetComponent<Image>();

        GameObject& cars = Widget("Cars", *screen, 0, 500, 1080, 400);
        cars.AddComponent<HorizontalLayoutGroup>().spacing = 10;
        display->_carsParent = &cars;
        for (int slot = 1; slot <= 3; ++slot) {
            GameObject& icon = Widget("Car " + std::to_string(slot), cars, 0, 0, 200, 400);
            display->_carsTemplatesUI.emplace_back(&BuildIcon(icon));
        }
        for (const char* name : {"Locked", "Coming Soon"}) {
            GameObject& panel = Widget(name, *screen, 0, 500, 1080, 400);
            panel.AddComponent<Image>();
            panel.SetActive(false);
            (name[0] == 'L' ? display->_lockedParent : display->_comingsoonParent) = &panel;
        }
        nextGarage =
            &Control("Next Garage", *screen, 340, 300, 400, 120, *display, "UnlockNextGarage");
        display->_nextGarageButton = &nextGarage->gameObject();
        display->_nextGaragePriceUI = &Label("Price", nextGarage->gameObject(), 0, 0, 400, 120);
        shop = &Control("Shop", *screen, 40, 100, 300, 120, *display, "OpenShop");
        treasureRoom = &Control("Treasure Room", *screen, 740, 100, 300, 120, *display,
                                "AcceptedShowRewardedAd");
    }
};

}  // namespace tarnwick

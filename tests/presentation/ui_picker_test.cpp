#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "data/PlayerDatabaseVariable.h"
#include "data/StickerSO.h"
#include "gameplay/ColorManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "presentation/AnimationsManager.h"
#include "presentation/UIColorItem.h"
#include "presentation/UIPicker.h"
#include "presentation/UIStickerItem.h"
#include "support/SprayShopTest.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The paint shop's spraying corner with the colour and sticker menu over it: the menu canvas
// carries the picker; the colour panel (top of the screen) holds a row of swatches and a
// confirm button, the sticker panel below it a row of sticker items and a confirm button. The
// swatch and sticker item templates live in the prefab library, each a button that calls its
// item. The player owns five car colours and three sticker colours (hues 1, 11, 21, 31, 41 and
// 101, 111, 121) and two stickers; the paint materials manager holds the store.
class UIPickerTest : public SprayShopTest {
protected:
    // The templates must exist before BuildMenu, which copies their pointers into the picker.
    // Nothing is loaded yet, so a test can still change the store or the picker's fields before
    // the first frame.
    UIPickerTest() {
        MakePalette();
        // The store lists hold pointers into the fixture's own arrays, so comparing a swatch's
        // colour with &car[k] tests identity, not equal values.
        store.CarColors() = {&car[0], &car[1], &car[2], &car[3], &car[4]};
        store.StickerColors() = {&stickerColor[0], &stickerColor[1], &stickerColor[2]};
        store.Stickers() = {&stickers[0], &stickers[1]};
        Create("Paint Materials").AddComponent<ColorManager>()._playerContainer = &store;
        BuildDirector();
        BuildTemplates();
        BuildMenu();
    }

    // The screen flow opens the panels; the picker only closes them.
    void OpenColorMenu() {
        // A frame passes with the panel shown before a test asks where its buttons are.
        colorPanel->SetActive(true);
        Step();
    }
    void OpenStickerMenu() {
        stickerPanel->SetActive(true);
        Step();
    }

    // Press and lift are scripted together, then two frames run so that both have been handled
    // when the test looks at the result.
    void TapAt(Vector2 point) {
        world.input.Press(point).Lift();
        Step(2);
    }
    // A container stands in the scene, so its tap point comes from ScreenPointOf; menu widgets use
    // the centre of their own screen rectangle. Overload resolution prefers this form for a
    // ColorContainer.
    void Tap(const ColorContainer& container) { TapAt(ScreenPointOf(container.gameObject())); }
    void Tap(const Component& widget) { TapAt(CentreOf(widget)); }

    static Vector2 CentreOf(const Component& widget) {
        return widget.gameObject().GetComponent<RectTransform>()->screenRect().center();
    }

    // at() throws on a missing index, so a test that expects too many items fails there instead of
    // reading past the end of the list.
    UIColorItem& Swatch(std::size_t k) const { return *picker->colorUIItems.at(k).Get(); }
    UIStickerItem& StickerItem(std::size_t k) const { return *picker->stickerUIItems.at(k).Get(); }
    // The fallback of -1 marks a material that has no hue yet; the palette's hues start at 1, so
    // the two cannot be confused.
    static float HueOf(const Material* material) { return material->GetFloat("_Hue3", -1.0f); }

    // The hue each swatch shows, and whether it is shown, in creation order.
    std::vector<float> SwatchHues() const {
        std::vector<float> hues;
        for (const Ref<UIColorItem>& swatch : picker->colorUIItems)
            hues.push_back(HueOf(swatch->myMat));
        return hues;
    }
    // The name on each swatch's label, in creation order.
    std::vector<std::string> SwatchNames() const {
        std::vector<std::string> names;
        for (const Ref<UIColorItem>& swatch : picker->colorUIItems)
            names.push_back(swatch->colorName->text);
        return names;
    }
    // Reads each swatch's own active flag, so the answer does not depend on the panel being open.
    // Some tests check it without ever opening the colour menu.
    std::vector<bool> SwatchesShown() const {
        std::vector<bool> shown;
        for (const Ref<UIColorItem>& swatch : picker->colorUIItems)
            shown.push_back(swatch->gameObject().activeSelf());
        return shown;
    }

    // What happens in a level up to the colour menu: the containers are in and tappable.
    void StartLevel() {
        // Open already leaves the swatches made, so a test that wants a different palette must
        // change the store before calling this.
        Open();
        BringContainersIn();
        Step();
    }

    PlayerDatabaseVariable store{world.settings};
    // Fixed arrays keep the colours at stable addresses for the store, the swatches and the
    // containers that point at them.
    std::array<ColorSO, 5> car;
    std::array<ColorSO, 3> stickerColor;
    // The store starts with the first two; the third is there for a test to buy.
    std::array<StickerSO, 3> stickers;

    AnimationsManager* director = nullptr;
    // The director writes to these four materials, which the tests own and can therefore read
    // after a preview or a confirm.
    Material silhouetteRight{"Sticker"};
    Material silhouetteLeft{"Sticker"};
    Material fillRight{"Sticker"};
    Material fillLeft{"Sticker"};
    // Declared ahead of the sprites because members are initialised in declaration order and the
    // sprites take raw pointers to these textures.
    std::unique_ptr<Texture> pictureTexture = Texture::Solid("picture", 2, 2, Color::white);
    std::unique_ptr<Texture> filmTexture = Texture::Solid("film", 2, 2, Color::black);
    std::array<Sprite, 3> pictures{Sprite{"star", pictureTexture.get(), {0, 0, 2, 2}},
                                   Sprite{"flame", pictureTexture.get(), {0, 0, 2, 2}},
                                   Sprite{"skull", pictureTexture.get(), {0, 0, 2, 2}}};
    // All stickers share this one silhouette and one picture texture. A texture check therefore
    // tells silhouette from fill, but not which sticker was used; the tests compare sticker
    // pointers for that.
    Sprite film{"film", filmTexture.get(), {0, 0, 2, 2}};

    Material swatchMaterial{"Paint", "Swatch"};
    GameObject* swatchTemplate = nullptr;
    GameObject* stickerTemplate = nullptr;

    // Null until BuildMenu adds the component; the pointers below are filled there as well, row
    // and button ones through MakePanel's reference parameters.
    UIPicker* picker = nullptr;
    GameObject* colorPanel = nullptr;
    GameObject* swatchRow = nullptr;
    Button* confirmColor = nullptr;
    GameObject* colorHighlight = nullptr;
    GameObject* stickerPanel = nullptr;
    GameObject* stickerRow = nullptr;
    Button* confirmSticker = nullptr;
    GameObject* stickerHighlight = nullptr;

private:
    // A panel across the screen from the height y: a row of items along its top, a confirm
    // button calling the picker at its bottom right.
    GameObject& MakePanel(GameObject& menu, const std::string& name, float y, const char* confirm,
                          GameObject*& row, Button*& button) {
        // The panel is 400 high: the row takes heights 200 to 400 and the button 0 to 150, so a
        // tap at the centre of one cannot land on the other.
        GameObject& panel = Create(name + " Panel", &menu.transform());
        Place(panel, 0, y, 1080, 400);
        row = &Create(name + " Row", &panel.transform());
        Place(*row, 0, 200, 1080, 200);
        // Five swatches of 150 with four gaps of 10 need 790 of the 1080 available, and three
        // sticker items of 200 need 620, so the items fit across the screen.
        row->AddComponent<HorizontalLayoutGroup>().spacing = 10;
        button = &MakeImage("Confirm " + name, panel, 800, 0, 200, 150)
                      .gameObject()
                      .AddComponent<Button>();
        // The current value of picker is stored in the call, so the picker must have been added to
        // the menu before any panel is made.
        button->onClick.push_back({picker, confirm});
        return panel;
    }

    void MakePalette() {
        for (std::size_t k = 0; k < car.size(); ++k) {
            car[k].name = "Car " + std::to_string(k);
            // Steps of 10 give each colour its own hue, for example 31 for k = 3, so a hue read
            // from a material identifies one colour.
            car[k].hue = 1.0f + 10.0f * static_cast<float>(k);
        }
        for (std::size_t k = 0; k < stickerColor.size(); ++k) {
            stickerColor[k].name = "Sticker Colour " + std::to_string(k);
            // Starting at 101 keeps these apart from the car hues, which end at 41.
            stickerColor[k].hue = 101.0f + 10.0f * static_cast<float>(k);
        }
        for (std::size_t k = 0; k < stickers.size(); ++k) {
            // The name comes from the picture, so the first sticker is "star"; the analytics check
            // after a confirm relies on that.
            stickers[k].name = pictures[k].name();
            stickers[k]._UISprite = &pictures[k];
            stickers[k]._spriteSilhoutte = &film;
            stickers[k]._spriteFill = &pictures[k];
        }
    }

    void BuildDirector() {
        // Preview and confirm are visible in the tests only through these materials: the
        // silhouette pair for the first, the fill pair for the second.
        director = &Create("Director").AddComponent<AnimationsManager>();
        director->silhouetteMaterialRight = &silhouetteRight;
        director->silhouetteMaterialLeft = &silhouetteLeft;
        director->fillMaterialRight = &fillRight;
        director->fillMaterialLeft = &fillLeft;
    }

    void BuildTemplates() {
        // The templates live outside the running scene, so they are neither drawn in the menu nor
        // counted as children of a row.
        Scene& library = runtime.prefabs();
        swatchTemplate = &library.CreateObject("Swatch");
        Place(*swatchTemplate, 0, 0, 150, 150);
        swatchTemplate->AddComponent<Image>();
        UIColorItem& swatch = swatchTemplate->AddComponent<UIColorItem>();
        // The target here is the template's own item. A clone's button has to call the clone's
        // item instead, which shows in the tests when each tapped swatch previews its own colour.
        swatchTemplate->AddComponent<Button>().onClick.push_back({&swatch, "PreviewColor"});
        GameObject& name = library.CreateObject("Name", &swatchTemplate->transform());
        Place(name, 0, 0, 150, 40);
        // The label is a child object, so a clone needs its reference to point at the clone's
        // child; otherwise every swatch would write its name to the same text.
        swatch.colorName = &name.AddComponent<Text>();

        stickerTemplate = &library.CreateObject("Sticker Item");
        Place(*stickerTemplate, 0, 0, 200, 200);
        UIStickerItem& item = stickerTemplate->AddComponent<UIStickerItem>();
        stickerTemplate->AddComponent<Button>().onClick.push_back({&item, "PreviewSticker"});
        // Must stay the first child and keep its name: the TemplateWithoutItem case takes
        // GetChild(0) as its bad template and expects "Picture" in the warning.
        GameObject& picture = library.CreateObject("Picture", &stickerTemplate->transform());
        Place(picture, 0, 0, 200, 200);
        item.myImage = &picture.AddComponent<Image>();
    }

    void BuildMenu() {
        GameObject& menu = MakeCanvas("Menu", 1);
        // Comes before both panels, since their confirm buttons store this pointer.
        picker = &menu.AddComponent<UIPicker>();
        // The colour panel covers heights 1500 to 1900 and the sticker panel 1000 to 1400, so with
        // both open a tap still reaches only one of them.
        colorPanel = &MakePanel(menu, "Colour", 1500, "PickedColor", swatchRow, confirmColor);
        // Starts directly under the menu; a tap on a swatch moves it below that swatch, so its
        // parent tells which one was tapped last.
        colorHighlight = &Create("Colour Highlight", &menu.transform());
        stickerPanel =
            &MakePanel(menu, "Sticker", 1000, "PickedSticker", stickerRow, confirmSticker);
        stickerHighlight = &Create("Sticker Highlight", &menu.transform());

        picker->colorsHighLight = &colorHighlight->transform();
        picker->stickersHighLight = &stickerHighlight->transform();
        picker->colorScrollPicker = colorPanel;
        picker->stickerScrollPicker = stickerPanel;
        picker->colorItemTemplate = swatchTemplate;
        picker->stickerItemTemplate = stickerTemplate;
        picker->matTemplate = &swatchMaterial;
        picker->colorsParent = &swatchRow->transform();
        picker->stickersParent = &stickerRow->transform();
    }
};

// The first part runs a loaded scene without the level's event, to separate what loading does from
// what the event does.
TEST_F(UIPickerTest, BothPanelsAreHiddenBeforeTheFirstFrameAndTheSwatchesComeWithTheLevel) {
    Load();
    Step();
    EXPECT_FALSE(colorPanel->activeSelf());
    EXPECT_FALSE(stickerPanel->activeSelf());
    EXPECT_TRUE(picker->colorUIItems.empty());
    // No frame is stepped after this, so the handler must have made the swatches by the time
    // TriggerEvent returns.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    ASSERT_EQ(picker->colorUIItems.size(), 5u);
    EXPECT_EQ(swatchRow->transform().childCount(), 5u);
    // Each swatch has a material of its own, made from the template, on its image.
    for (const Ref<UIColorItem>& swatch : picker->colorUIItems) {
        ASSERT_NE(swatch->myMat, nullptr);
        EXPECT_NE(swatch->myMat, &swatchMaterial);
        EXPECT_EQ(swatch->myMat->shader(), "Paint");
        EXPECT_EQ(swatch->gameObject().GetComponent<Image>()->material, swatch->myMat);
    }
    // A hue on the template would mean that a swatch had painted the shared material instead of
    // its own copy.
    EXPECT_FALSE(swatchMaterial.HasProperty("_Hue3"));
}

TEST_F(UIPickerTest, PreviewsThenClosingTheMenuPutTheContainersOwnColourBack) {
    StartLevel();
    ColorContainer& a = *containers[0];
    // Gives the container a colour of its own that is not in the palette lists, so that what comes
    // back on closing can be told from any preview.
    a.properties.colorSO = &red;
    Tap(a);
    EXPECT_EQ(picker->selectedContainer.Get(), &a);
    OpenColorMenu();
    // Five swatches made in one run are in reverse order: swatch k shows car[4 - k], so swatch 1
    // gives car[3] and swatch 0 gives car[4].
    Tap(Swatch(1));
    EXPECT_EQ(HueOf(a.myMat), car[3].hue);
    Tap(Swatch(0));
    EXPECT_EQ(HueOf(a.myMat), car[4].hue);
    EXPECT_EQ(picker->currentSelectedColor, &car[4]);
    // The highlight sits on the swatch last tapped.
    EXPECT_EQ(colorHighlight->transform().parent(), &Swatch(0).transform());

    // The spray gun starts, or the phase ends: either closes the menu.
    recorder.events.clear();
    EventManager::TriggerEvent(EventNames::CloseColorMenu);
    EXPECT_EQ(HueOf(a.myMat), red.hue);
    // Saturation is checked as well, because restoring the hue alone would leave part of the
    // preview behind.
    EXPECT_EQ(a.myMat->GetFloat("_Saturation3"), red.saturaion);
    EXPECT_EQ(picker->currentSelectedColor, nullptr);
    // Putting the old colour back must not count as a choice, or the container would be treated as
    // coloured without a confirm.
    EXPECT_FALSE(a.pickedAColor);
    EXPECT_EQ(Count("ColorContainer:Color Selected"), 0);
    // Nothing is left to confirm.
    Tap(*confirmColor);
    EXPECT_EQ(Count("ColorContainer:Color Selected"), 0);
}

TEST_F(UIPickerTest, TheFirstContainerOfAPhaseGoesToTheGunOnConfirmLaterOnesOnlyTakeTheColour) {
    StartLevel();
    ColorContainer& a = *containers[0];
    ColorContainer& b = *containers[1];
    Tap(a);
    OpenColorMenu();
    // With five swatches the middle one shows car[2] in either order, as 4 - 2 = 2.
    Tap(Swatch(2));
    recorder.events.clear();
    Tap(*confirmColor);
    // ElementsAre fixes the order as well as the set: the colour is settled first, then the
    // container is sent off, and the menu closes last.
    EXPECT_THAT(recorder.events,
                ElementsAre("ColorContainer:Color Selected",
                            "ColorContainer:Color Container Selected", "Close Color Menu"));
    EXPECT_EQ(a.properties.colorSO, &car[2]);
    EXPECT_TRUE(a.attachedToGun);
    EXPECT_FALSE(colorPanel->activeSelf());
    EXPECT_THAT(world.analytics.ids(), Contains("Tarnwick: Picked A Color : Car 2"));
    // Confirming the preview leaves it on the container.
    EXPECT_EQ(HueOf(a.myMat), car[2].hue);
    // Waits for the first container to arrive at the gun, so that the second is tried with the gun
    // already taken.
    StepUntil([&] { return Count("Color Container Attached") == 1; });

    Tap(b);
    OpenColorMenu();
    // The last of the five reversed swatches shows car[0].
    Tap(Swatch(4));
    recorder.events.clear();
    Tap(*confirmColor);
    // The missing "Color Container Selected" is the point here: later containers are coloured but
    // not sent.
    EXPECT_THAT(recorder.events, ElementsAre("ColorContainer:Color Selected", "Close Color Menu"));
    EXPECT_TRUE(b.pickedAColor);
    EXPECT_FALSE(b.attachedToGun);
    // Still hanging under the rig, so it has not been moved to the gun.
    EXPECT_EQ(b.transform().parent(), &containersRig->transform());
    // A tap of its own sends it.
    Tap(b);
    // The record was last cleared before the confirm, so a count of one covers both steps and
    // shows that only this tap sent the container.
    EXPECT_EQ(Count("ColorContainer:Color Container Selected"), 1);
    EXPECT_TRUE(b.attachedToGun);
}

TEST_F(UIPickerTest, SelectingAnotherContainerTakesThePreviewOffOneThatHasNoColour) {
    StartLevel();
    ColorContainer& a = *containers[0];
    ColorContainer& b = *containers[1];
    // The glow's scale shows the selection state: 0.06 for a selected container and 0.03 for one
    // that has lost the selection without a colour.
    auto glowOf = [](const ColorContainer& container) {
        return container.myGlow->transform().localScale().x;
    };
    Tap(a);
    EXPECT_EQ(glowOf(a), 0.06f);
    OpenColorMenu();
    Tap(Swatch(0));
    EXPECT_EQ(HueOf(a.myMat), car[4].hue);
    Tap(b);
    // Saturation 0 with value 0.3 is the look of a container without a colour. The fallback of 99
    // makes a missing property fail the check instead of passing as 0.
    EXPECT_EQ(a.myMat->GetFloat("_Saturation3", 99.0f), 0.0f);
    EXPECT_EQ(a.myMat->GetFloat("_Value3", 99.0f), 0.3f);
    EXPECT_EQ(glowOf(a), 0.03f);
    EXPECT_EQ(glowOf(b), 0.06f);
    // The preview belongs to the selection, so it is dropped with it and the confirm below has
    // nothing to hand to the new container.
    EXPECT_EQ(picker->currentSelectedColor, nullptr);
    recorder.events.clear();
    Tap(*confirmColor);
    EXPECT_EQ(Count("ColorContainer:Color Selected"), 0);

    // A container that holds a confirmed colour keeps its look when the menu moves on.
    b.PickedAColor(green);
    // The colour was given to the container without tapping a swatch, so the test writes it to the
    // material itself, in the same property set that HueOf reads.
    ColorManager::ContainerCopy(green, *b.myMat, 3);
    Tap(*containers[2]);
    EXPECT_EQ(HueOf(b.myMat), green.hue);
    // The larger glow also stays, though another container is now selected.
    EXPECT_EQ(glowOf(b), 0.06f);
    EXPECT_EQ(picker->selectedContainer.Get(), containers[2]);
}

TEST_F(UIPickerTest, SwatchesMadeInOneRunShowTheNewestColoursFirst) {
    // Must come before StartLevel, which makes the swatches from whatever the store holds then.
    store.CarColors() = {&car[0], &car[1]};
    StartLevel();
    EXPECT_THAT(SwatchHues(), ElementsAre(car[1].hue, car[0].hue));
    EXPECT_EQ(Swatch(0).myColor, &car[1]);
    // What the player sees is what a tap previews.
    Tap(*containers[0]);
    OpenColorMenu();
    Tap(Swatch(0));
    EXPECT_EQ(picker->currentSelectedColor, &car[1]);

    // Three colours bought: the two old swatches stay as they were in this run.
    store.CarColors() = {&car[0], &car[1], &car[2], &car[3], &car[4]};
    // Two swatches exist for five colours, so three are made, and these take the newest colours
    // backwards: swatch 2 gets car[4], swatch 3 gets car[3] and swatch 4 gets car[2].
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_THAT(SwatchHues(),
                ElementsAre(car[1].hue, car[0].hue, car[4].hue, car[3].hue, car[2].hue));

    // A run with as many swatches as colours puts each on the colour of its own index.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_THAT(SwatchHues(),
                ElementsAre(car[0].hue, car[1].hue, car[2].hue, car[3].hue, car[4].hue));
    // Hue and colour pointer are set separately, so both are checked; otherwise a swatch could
    // show one colour and preview another.
    for (std::size_t k = 0; k < car.size(); ++k)
        EXPECT_EQ(Swatch(k).myColor, &car[k]);
}

// Each label names the colour its swatch shows and previews, through new swatches, the
// sticker phase and the next level.
TEST_F(UIPickerTest, EverySwatchNamesTheColourItShows) {
    // Two colours first, so that the labels can be followed through old swatches, one new swatch
    // and a full reassignment.
    store.CarColors() = {&car[0], &car[1]};
    StartLevel();
    EXPECT_THAT(SwatchNames(), ElementsAre("Car 1", "Car 0"));
    store.CarColors() = {&car[0], &car[1], &car[2]};
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    // Only one swatch is new, and it takes the newest colour, so the list ends on "Car 2" while
    // the first two stay reversed.
    EXPECT_THAT(SwatchNames(), ElementsAre("Car 1", "Car 0", "Car 2"));
    // Three sticker colours meet three swatches, so none is made or hidden and each swatch takes
    // the colour of its own index.
    EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
    EXPECT_THAT(SwatchNames(),
                ElementsAre("Sticker Colour 0", "Sticker Colour 1", "Sticker Colour 2"));
    // Again no swatch is made, so the car colours return in list order and not in the reversed
    // order the first two began with.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_THAT(SwatchNames(), ElementsAre("Car 0", "Car 1", "Car 2"));
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Swatch(k).colorName->text, Swatch(k).myColor->name);
        EXPECT_EQ(HueOf(Swatch(k).myMat), Swatch(k).myColor->hue);
    }
}

TEST_F(UIPickerTest, TheStickerPhaseHidesTheSwatchesBeyondTheStickerColours) {
    Open();
    // Opened so that the fifth swatch has a place on screen to be tapped later.
    OpenColorMenu();
    ASSERT_EQ(picker->colorUIItems.size(), 5u);
    // Noted while the swatch is still shown, so that the later tap goes to the place where it used
    // to be.
    const Vector2 fifth = CentreOf(Swatch(4));
    EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
    EXPECT_EQ(picker->colorUIItems.size(), 5u);
    EXPECT_THAT(SwatchesShown(), ElementsAre(true, true, true, false, false));
    // Swatches 3 and 4 get no sticker colour and keep what they had from the reversed run: car[4 -
    // 3] and car[4 - 4].
    EXPECT_THAT(SwatchHues(), ElementsAre(stickerColor[0].hue, stickerColor[1].hue,
                                          stickerColor[2].hue, car[1].hue, car[0].hue));
    // A hidden swatch takes no tap.
    Step();
    TapAt(fifth);
    EXPECT_EQ(picker->currentSelectedColor, nullptr);
    Tap(Swatch(2));
    // No container was tapped in this test: the picker records the previewed colour even with
    // nothing selected.
    EXPECT_EQ(picker->currentSelectedColor, &stickerColor[2]);

    // The next level shows the car colours on all five again.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_THAT(SwatchesShown(), ElementsAre(true, true, true, true, true));
    EXPECT_THAT(SwatchHues(),
                ElementsAre(car[0].hue, car[1].hue, car[2].hue, car[3].hue, car[4].hue));
}

TEST_F(UIPickerTest, AColourBoughtLeavesTheStickerColoursInTheListUntilTheNextLevel) {
    Open();
    // Open left the five swatches reversed; this second run puts them in list order.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    store.CarColors().push_back(&blue);
    // Two handlers answer this event, one for each colour list, and the one that runs last decides
    // what the picker offers.
    EventManager::TriggerEvent(EventNames::ColorListUpdated);
    // The car handler made the sixth swatch; the sticker handler ran after it.
    EXPECT_THAT(picker->colorsToPickFrom, ElementsAreArray(store.StickerColors()));
    ASSERT_EQ(picker->colorUIItems.size(), 6u);
    // Five swatches for six colours means one new swatch, which shows the newest colour.
    EXPECT_EQ(Swatch(5).myColor, &blue);
    // The three sticker colours fill swatches 0 to 2, so the new swatch is hidden at once along
    // with 3 and 4.
    EXPECT_THAT(SwatchesShown(), ElementsAre(true, true, true, false, false, false));

    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_THAT(picker->colorsToPickFrom, ElementsAreArray(store.CarColors()));
    EXPECT_THAT(SwatchesShown(), ElementsAre(true, true, true, true, true, true));
    EXPECT_EQ(HueOf(Swatch(5).myMat), blue.hue);
}

TEST_F(UIPickerTest, AllListsEndOnTheCarColoursAndStickerItemsShowTheNewestStickerFirst) {
    Open();
    EventManager::TriggerEvent(EventNames::ColorAndStickerListsUpdated);
    // Had the sticker colours been applied last, as after ColorListUpdated, this list would hold
    // three entries.
    EXPECT_THAT(picker->colorsToPickFrom, ElementsAreArray(store.CarColors()));
    EXPECT_EQ(picker->colorUIItems.size(), 5u);
    ASSERT_EQ(picker->stickerUIItems.size(), 2u);
    // Both items are made in one run, so the order is reversed: item 0 shows the last sticker and
    // item 1 the first.
    EXPECT_EQ(StickerItem(0).mySticker, &stickers[1]);
    EXPECT_EQ(StickerItem(1).mySticker, &stickers[0]);
    EXPECT_EQ(StickerItem(0).myImage->sprite, &pictures[1]);
    // The clone's image is its own, not the template's.
    EXPECT_TRUE(StickerItem(0).myImage->transform().IsChildOf(StickerItem(0).transform()));

    // A sticker bought adds an item; the others never change.
    store.Stickers().push_back(&stickers[2]);
    EventManager::TriggerEvent(EventNames::StickerListUpdated);
    ASSERT_EQ(picker->stickerUIItems.size(), 3u);
    EXPECT_EQ(StickerItem(0).mySticker, &stickers[1]);
    // The single new item takes the newest sticker. Unlike swatches, items keep their sticker when
    // their number matches the list, so item 0 stays on stickers[1].
    EXPECT_EQ(StickerItem(2).mySticker, &stickers[2]);
    EXPECT_EQ(StickerItem(2).myImage->sprite, &pictures[2]);
}

TEST_F(UIPickerTest, ATappedStickerIsPreviewedOnTheCarAndTheConfirmStartsTheStickerRoad) {
    Open();
    EventManager::TriggerEvent(EventNames::ColorAndStickerListsUpdated);
    OpenStickerMenu();
    recorder.events.clear();
    // A confirm before any preview must raise nothing, and the panel stays open for the taps that
    // follow.
    Tap(*confirmSticker);
    EXPECT_THAT(recorder.events, IsEmpty());

    // Item 1 shows stickers[0], because the two items were made newest first.
    Tap(StickerItem(1));
    EXPECT_EQ(picker->currentSelectedSticker, &stickers[0]);
    // The preview touches the silhouette only; the fill material has no texture until the confirm.
    EXPECT_EQ(silhouetteRight.GetTexture("_BaseMap"), filmTexture.get());
    EXPECT_EQ(stickerHighlight->transform().parent(), &StickerItem(1).transform());
    EXPECT_FALSE(fillRight.HasProperty("_BaseMap"));

    Tap(*confirmSticker);
    // The exact list shows that a sticker confirm raises this one event and, unlike the colour
    // confirm, no close event; the picker hides the panel itself.
    EXPECT_THAT(recorder.events, ElementsAre("StickerSO:Picked a Sticker"));
    EXPECT_EQ(fillRight.GetTexture("_BaseMap"), pictureTexture.get());
    EXPECT_EQ(fillLeft.GetTexture("_BaseMap"), pictureTexture.get());
    EXPECT_FALSE(stickerPanel->activeSelf());
    EXPECT_EQ(picker->currentSelectedSticker, nullptr);
    EXPECT_THAT(world.analytics.ids(), Contains("Tarnwick: Picked A Sticker : star"));
}

// The chosen item wears the frame, centred on it where the player sees it, from the tap until
// nothing is previewed any more; the frames wait hidden until then, as authored.
TEST_F(UIPickerTest, TheTappedItemIsFramedUntilNothingIsPreviewed) {
    for (GameObject* frame : {colorHighlight, stickerHighlight}) {
        Place(*frame, 0, -2000, 176, 176);
        frame->SetActive(false);
    }
    auto framed = [](const GameObject& frame, const Component& item) {
        const Rect around = frame.GetComponent<RectTransform>()->screenRect();
        return frame.activeInHierarchy() &&
               Vector2::Distance(around.center(), CentreOf(item)) < 0.01f && around.width == 176.0f;
    };
    StartLevel();
    Tap(*containers[0]);
    OpenColorMenu();
    EXPECT_FALSE(colorHighlight->activeInHierarchy());
    Tap(Swatch(1));
    EXPECT_TRUE(framed(*colorHighlight, Swatch(1)));
    Tap(Swatch(3));
    EXPECT_TRUE(framed(*colorHighlight, Swatch(3)));
    EXPECT_FALSE(framed(*colorHighlight, Swatch(1)));
    Tap(*confirmColor);
    EXPECT_FALSE(colorHighlight->activeInHierarchy()) << "confirmed: the menu closed";
    // Opened again for the next container: nothing chosen yet, nothing framed.
    Tap(*containers[1]);
    OpenColorMenu();
    EXPECT_FALSE(colorHighlight->activeInHierarchy());

    EventManager::TriggerEvent(EventNames::ColorAndStickerListsUpdated);
    OpenStickerMenu();
    Tap(StickerItem(1));
    EXPECT_TRUE(framed(*stickerHighlight, StickerItem(1)));
    Tap(*confirmSticker);
    EXPECT_FALSE(stickerHighlight->activeInHierarchy());
}

// A sticker list the picker cannot fill leaves the sticker menu empty, says so once, and the
// rest of the menu works on.
class UIPickerUnfillableTest;

struct UnfillableCase {
    const char* name;
    // A plain function pointer is enough because the cases' lambdas capture nothing. It takes the
    // fixture by reference, which the declaration above already allows.
    void (*arrange)(UIPickerUnfillableTest& test);
    const char* warning;
};

// GoogleTest finds this by argument type and prints the case's name; without it the struct would
// appear as raw bytes.
void PrintTo(const UnfillableCase& c, std::ostream* os) {
    *os << c.name;
}

// Opens up the protected members that a case needs to change, since the cases' lambdas are not
// members of the fixture.
class UIPickerUnfillableTest : public UIPickerTest,
                               public ::testing::WithParamInterface<UnfillableCase> {
public:
    void Arrange() { GetParam().arrange(*this); }
    PlayerDatabaseVariable& Store() { return store; }
    UIPicker& Picker() { return *picker; }
    GameObject& StickerTemplate() { return *stickerTemplate; }
};

TEST_P(UIPickerUnfillableTest, TheStickerMenuStaysEmptyWithOneWarning) {
    // Runs before Open, so the bad input is already there when the picker first fills its lists.
    Arrange();
    Open();
    // Two rounds, because a warning repeated on each level would show only from the second one on.
    for (int level = 0; level < 2; ++level) {
        EventManager::TriggerEvent(EventNames::ColorAndStickerListsUpdated);
        EventManager::TriggerEvent(EventNames::GameplayStarted);
        EventManager::TriggerEvent(EventNames::FinishedSprayingCar);
        Step();
    }
    EXPECT_TRUE(picker->stickerUIItems.empty());
    EXPECT_EQ(stickerRow->transform().childCount(), 0u);
    // Counts every warning in the log, so the bad sticker input must not make any other part of
    // the scene complain either.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains(GetParam().warning)) << world.log.lines().back().text;
    // The colours are unaffected, and a confirm with nothing previewed does nothing.
    EXPECT_EQ(picker->colorUIItems.size(), 5u);
    recorder.events.clear();
    // Called directly because the sticker panel was never opened and its button cannot be tapped.
    picker->PickedSticker();
    EXPECT_THAT(recorder.events, IsEmpty());
}

// Three ways to be unfillable: an empty list, a null template, and a template object that lacks
// the item component. The last lambda supplies the test names, which GoogleTest requires to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BadInput, UIPickerUnfillableTest,
    ::testing::Values(
        UnfillableCase{"NoStickerOwned",
                       [](UIPickerUnfillableTest& test) { test.Store().Stickers().clear(); },
                       "no sticker to pick from"},
        UnfillableCase{
            "NoTemplate",
            [](UIPickerUnfillableTest& test) { test.Picker().stickerItemTemplate = nullptr; },
            "no UIStickerItem template"},
        UnfillableCase{"TemplateWithoutItem",
                       [](UIPickerUnfillableTest& test) {
                           // The template's picture alone: an object without the item.
                           test.Picker().stickerItemTemplate =
                               &test.StickerTemplate().transform().GetChild(0).gameObject();
                       },
                       "template Picture has no UIStickerItem"}),
    [](const ::testing::TestParamInfo<UnfillableCase>& info) { return info.param.name; });

TEST_F(UIPickerTest, WithoutASwatchTemplateTheColourListStaysEmptyWithOneWarning) {
    picker->colorItemTemplate = nullptr;
    StartLevel();
    // A second level start, to show that the warning is not repeated.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_TRUE(picker->colorUIItems.empty());
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("no UIColorItem template"));
    // The containers still ask for the menu.
    recorder.events.clear();
    Tap(*containers[0]);
    // Asking for the menu is the container's part and does not depend on the picker having any
    // swatches.
    EXPECT_EQ(Count("Open Color Menu"), 1);
}

TEST_F(UIPickerTest, ASwatchOutsideAnyMenuDoesNothingWhenTappedAndSaysSoOnce) {
    Load();
    // Instantiated without a parent, so a search upwards from the swatch meets no picker, although
    // one exists in the scene.
    GameObject* stray = runtime.scene().Instantiate(*swatchTemplate);
    UIColorItem& swatch = *stray->GetComponent<UIColorItem>();
    // With a colour set, the absent picker is the only reason left for the tap to do nothing.
    swatch.myColor = &green;
    Step();
    swatch.PreviewColor();
    swatch.PreviewColor();
    EXPECT_EQ(picker->currentSelectedColor, nullptr);
    // Two taps but one warning: the swatch remembers that it has already reported this.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("UIColorItem Swatch: no UIPicker above it"));
}

}  // namespace
}  // namespace tarnwick

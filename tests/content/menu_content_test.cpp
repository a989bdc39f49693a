/*
 * Proves that scene text can wire a colour menu and a tutorial together purely by name, and that a
 * wrong name is reported clearly. ReadTemplates writes two prefab files into the fixture's folder,
 * reads them into the runtime's prefab library and registers them; it runs before Read(kMenu) so
 * that the "@prefabs/" references have something to resolve to. The first test then compares the
 * resolved pointers with the objects they name. The second needs no templates, because it expects
 * the reading to fail.
 */
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "content/SceneReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/TutorialManager.h"
#include "presentation/UIColorItem.h"
#include "presentation/UIPicker.h"
#include "presentation/UIStickerItem.h"
#include "support/SceneFileTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The colour menu and the tutorial as a scene file names them: item templates from the prefab
// library, the menu's buttons calling the picker, the tutorial's references and texts.
class MenuContentTest : public SceneFileTest {
protected:
    // The names used as file name, root object and registry key are the same word, so a new
    // template needs its JSON here and its name in the loop below.
    void ReadTemplates() {
        std::ofstream(folder / "Swatch.json") << R"({"name": "Swatch", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "UIColorItem"},
            {"type": "Button",
             "onClick": [{"target": "Swatch#UIColorItem", "method": "PreviewColor"}]}]})";
        // References inside a prefab start at the prefab's own root: "Sticker/Picture" is the
        // child object, while "Sticker#UIStickerItem" picks a component on the root.
        std::ofstream(folder / "Sticker.json") << R"({"name": "Sticker", "components": [
            {"type": "RectTransform"}, {"type": "UIStickerItem", "myImage": "Sticker/Picture"},
            {"type": "Button",
             "onClick": [{"target": "Sticker#UIStickerItem", "method": "PreviewSticker"}]}],
            "children": [{"name": "Picture", "components": [
                {"type": "RectTransform"}, {"type": "Image"}]}]})";
        for (const char* name : {"Swatch", "Sticker"}) {
            // The template is read into runtime.prefabs() rather than runtime.scene(), which keeps
            // it apart from the objects of the running scene.
            GameObject& root =
                SceneReader(registry, table)
                    .ReadPrefab(folder / (std::string(name) + ".json"), runtime.prefabs());
            registry.AddPrefab(name, root);
        }
    }
};

// Two root objects separated by a comma, with references across them: the tutorial's
// pickingColorMenuCanvas names Menu. One object may serve several fields, as Menu/Frame does for
// both highlights and Tutorial/Bubble for three fields.
constexpr const char* kMenu = R"(
    {"name": "Menu", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "UIPicker", "colorItemTemplate": "@prefabs/Swatch",
         "stickerItemTemplate": "@prefabs/Sticker", "colorsParent": "Menu/Colours",
         "stickersParent": "Menu/Stickers", "colorScrollPicker": "Menu/Colours",
         "stickerScrollPicker": "Menu/Stickers", "colorsHighLight": "Menu/Frame",
         "stickersHighLight": "Menu/Frame"}], "children": [
        {"name": "Colours", "components": [{"type": "RectTransform"}]},
        {"name": "Stickers", "components": [{"type": "RectTransform"}]},
        {"name": "Frame", "components": [{"type": "RectTransform"}]},
        {"name": "Confirm", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Menu#UIPicker", "method": "PickedColor"},
                {"target": "Menu#UIPicker", "method": "PickedSticker"},
                {"target": "Menu#UIPicker", "method": "SelectedContainer"}]}]}]},
    {"name": "Tutorial", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "TutorialManager", "tutorialText": "Tutorial/Bubble", "animator": "Tutorial/Bubble",
         "MainCanvas": "Tutorial", "pickingColorMenuCanvas": "Menu",
         "shopTutorialArrow": "Tutorial/Bubble", "tutorialTexts": ["Tap a container", "Pick"]}],
     "children": [{"name": "Bubble", "components": [{"type": "RectTransform"},
        {"type": "Animator"}, {"type": "Text"}]}]})";

TEST_F(MenuContentTest, TheMenuAndTheTutorialAreNamedInTheSceneFile) {
    ReadTemplates();
    Read(kMenu);
    GameObject* menu = runtime.scene().Find("Menu");
    ASSERT_NE(menu, nullptr);
    auto* picker = menu->GetComponent<UIPicker>();
    ASSERT_NE(picker, nullptr);
    // Compares addresses, so the picker must hold the registered template itself and not an equal
    // copy.
    EXPECT_EQ(picker->colorItemTemplate.Get(), registry.FindPrefab("Swatch").Get());
    EXPECT_EQ(picker->stickerItemTemplate.Get(), registry.FindPrefab("Sticker").Get());
    // The scene text names just the object "Menu/Colours"; the field ends up holding that object's
    // transform.
    EXPECT_EQ(picker->colorsParent.Get(), &runtime.scene().Find("Colours")->transform());
    auto* sticker = registry.FindPrefab("Sticker")->GetComponent<UIStickerItem>();
    // GetChild(0) is Picture, the one child in the template. Its path names no component, yet
    // myImage must hold the Image on it.
    EXPECT_EQ(
        sticker->myImage.Get(),
        registry.FindPrefab("Sticker")->transform().GetChild(0).gameObject().GetComponent<Image>());
    auto* confirm = runtime.scene().Find("Confirm")->GetComponent<Button>();
    // Stops the test before onClick[2] is read from a shorter list. The calls keep the order of
    // the text, so SelectedContainer, written third, sits at index 2.
    ASSERT_EQ(confirm->onClick.size(), 3u);
    EXPECT_EQ(confirm->onClick[2].target.Get(), picker);
    EXPECT_EQ(confirm->onClick[2].method, "SelectedContainer");

    auto* tutorial = runtime.scene().Find("Tutorial")->GetComponent<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_THAT(tutorial->tutorialTexts, ElementsAre("Tap a container", "Pick"));
    EXPECT_NE(tutorial->tutorialText.Get(), nullptr);
    EXPECT_NE(tutorial->MainCanvas.Get(), nullptr);
}

TEST_F(MenuContentTest, AConfirmNamingNoMethodOfThePickerIsOneLine) {
    // The target does resolve, since Menu carries a UIPicker, so the method alone is at fault:
    // "PickColor" instead of the "PickedColor" used in kMenu.
    std::string error = ReadError(R"({"name": "Menu", "components": [{"type": "UIPicker"},
        {"type": "Button", "onClick": [{"target": "Menu#UIPicker", "method": "PickColor"}]}]})");
    EXPECT_THAT(error, HasSubstr("Menu#Button.onClick[0]: UIPicker has no method 'PickColor'"));
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace tarnwick

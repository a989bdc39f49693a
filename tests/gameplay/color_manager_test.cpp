/*
 * Checks how a colour becomes numbered material properties, and how the manager spends colours on
 * the environment and the containers. The mapping tests need no scene: they copy a colour into a
 * bare material, then compare property names in order of writing, and values. The manager tests
 * share a fixture that wires up the scene before loading it; a triggered event starts a tint that
 * moves on with each stepped frame, while container colours are handed out by direct calls.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/ColorManager.h"
#include "gameplay/SlotProperty.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// Relies on the material listing its properties in the order they were first written. Passing the
// earlier size as from leaves just the newcomers: with four set beforehand, from = 4 skips those
// four.
std::vector<std::string> Names(const Material& material, std::size_t from = 0) {
    std::vector<std::string> names;
    for (std::size_t i = from; i < material.properties().size(); ++i)
        names.push_back(material.properties()[i].name);
    return names;
}

// The list is taken by value and changed in place, so the caller's names stay as they were. Slot 2
// turns _Hue into _Hue2.
std::vector<std::string> WithSlot(std::vector<std::string> bases, int slot) {
    for (std::string& name : bases)
        name += std::to_string(slot);
    return bases;
}

const char* VariantName(CopyToWhat toWhat) {
    switch (toWhat) {
        case CopyToWhat::ToUI:
            return "ToUI";
        case CopyToWhat::ToContainer:
            return "ToContainer";
        case CopyToWhat::ToCar:
            return "ToCar";
    }
    // Reached only by a value outside the three enumerators, since those return above.
    return "?";
}

// A colour with every feature switched on and values that tell one property from another.
class FullColor : public ColorSO {
public:
    // The two textures are declared further down, yet they exist by the time this body runs,
    // because members are initialised before it. That makes it valid to take their raw pointers
    // here.
    FullColor() {
        saturaion = 0.7f;
        hue = 200.0f;
        useHueLerp = true;
        hueLerpRange = {10, 30};
        hueLerpSpeed = 1.5f;
        value = -0.25f;
        invertPosition = true;
        useSolidColor = true;
        solidColor = {0.1f, 0.2f, 0.3f, 0.4f};
        useGradient = true;
        useSprayMask = true;
        sprayMask = mask.get();
        maskTiling = {10, 6};
        maskSaturation = 0.4f;
        maskHue = 90.0f;
        sprayMaskSpeed = {0.5f, -0.5f};
        useMaskHueLerp = true;
        usePremiumTexture = true;
        premiumTexture = premium.get();
        premiumTextureTiling = {40, 20};
        premiumTextureOffsetSpeed = {0.25f, 0.75f};
        premiumTextureNoiseStrength = 0.5f;
        premiumTextureNoiseScale = 3.0f;
        premiumTextureNoiseSpeed = {2, 4};
    }

    // The colour owns its textures while materials receive plain pointers to them, so the colour
    // has to outlive any use of those pointers.
    std::unique_ptr<Texture> mask = Texture::Solid("mask", 2, 2, Color::white);
    std::unique_ptr<Texture> premium = Texture::Solid("premium", 2, 2, Color::black);
};

// A colour with none of the features: hue, saturation and value only.
class PlainColor : public ColorSO {
public:
    // The mask hue switch is turned on although there is no mask, to show that it is copied on its
    // own account and not only along with the mask's details.
    PlainColor() {
        saturaion = 0.5f;
        hue = 33.0f;
        value = 0.75f;
        useMaskHueLerp = true;
    }
};

TEST(ColorManagerMapping, APlainColourWritesTenPropertiesOfItsSlotAndLeavesTheRest) {
    const PlainColor color;
    for (CopyToWhat toWhat : {CopyToWhat::ToUI, CopyToWhat::ToContainer, CopyToWhat::ToCar}) {
        // Three variants times three slots make nine runs, each on a fresh material so that no run
        // sees what another wrote.
        for (int slot : {1, 2, 3}) {
            SCOPED_TRACE(std::string(VariantName(toWhat)) + " slot " + std::to_string(slot));
            Material material("Paint");
            // Earlier values of the features this colour does not use.
            auto s = [slot](const char* base) { return SlotProperty(base, slot); };
            material.SetVector(s("_HueLerpRng"), {7, 7, 0, 0});
            material.SetColor(s("_SolidColor"), {0.5f, 0.5f, 0.5f, 1});
            material.SetFloat(s("_MaskHue"), 77.0f);
            material.SetFloat(s("_PremiumTexNoiseStr"), 0.9f);
            // Four properties are set by now. The name check starts after them, and their values
            // are compared at the end to prove that they were not overwritten.
            const std::size_t earlier = material.properties().size();

            ColorManager::CopyColorPropertiesToShader(color, material, slot, toWhat);
            EXPECT_THAT(
                Names(material, earlier),
                ElementsAreArray(WithSlot({"_Saturation", "_Hue", "_UseHueLerp", "_Value",
                                           "_InvertPosition", "_UseSolidColor", "_UseMask",
                                           "_UseMaskHueLerp", "_UsePremiumTex", "_UseGradient"},
                                          slot)));
            EXPECT_EQ(material.GetFloat(s("_Saturation")), 0.5f);
            EXPECT_EQ(material.GetFloat(s("_Hue")), 33.0f);
            EXPECT_EQ(material.GetFloat(s("_Value")), 0.75f);
            // The fallback 9 tells a switch written as 0 from one never written. Switching off
            // must be explicit, or a feature left on by an earlier colour in this slot would stay
            // on.
            EXPECT_EQ(material.GetInt(s("_UseHueLerp"), 9), 0);
            EXPECT_EQ(material.GetInt(s("_UseSolidColor"), 9), 0);
            EXPECT_EQ(material.GetInt(s("_UseMask"), 9), 0);
            EXPECT_EQ(material.GetInt(s("_UseMaskHueLerp"), 9), 1);
            EXPECT_EQ(material.GetInt(s("_UsePremiumTex"), 9), 0);
            EXPECT_EQ(material.GetInt(s("_InvertPosition"), 9), 0);
            EXPECT_EQ(material.GetInt(s("_UseGradient"), 9), 0);
            EXPECT_EQ(material.GetVector(s("_HueLerpRng")), Vector4(7, 7, 0, 0));
            EXPECT_EQ(material.GetColor(s("_SolidColor")), Color(0.5f, 0.5f, 0.5f, 1));
            EXPECT_EQ(material.GetFloat(s("_MaskHue")), 77.0f);
            EXPECT_EQ(material.GetFloat(s("_PremiumTexNoiseStr")), 0.9f);
        }
    }
}

TEST(ColorManagerMapping, AFullColourWritesEveryPropertyInTheShadersOrder) {
    const FullColor color;
    Material material("Paint");
    ColorManager::NormalCopy(color, material, 2);
    // A switch that is on is followed directly by its details, which adds 14 names to the ten of a
    // plain colour. The match is exact, so a missing, extra or reordered property fails.
    EXPECT_THAT(Names(material), ElementsAreArray(WithSlot({"_Saturation",
                                                            "_Hue",
                                                            "_UseHueLerp",
                                                            "_HueLerpRng",
                                                            "_HueLerpSpd",
                                                            "_Value",
                                                            "_InvertPosition",
                                                            "_UseSolidColor",
                                                            "_SolidColor",
                                                            "_UseMask",
                                                            "_MaskMap",
                                                            "_MaskTiling",
                                                            "_MaskSaturation",
                                                            "_MaskHue",
                                                            "_MaskSpd",
                                                            "_UseMaskHueLerp",
                                                            "_UsePremiumTex",
                                                            "_PremiumTexMap",
                                                            "_PremiumTexTiling",
                                                            "_PremiumTexSpd",
                                                            "_PremiumTexNoiseStr",
                                                            "_PremiumTexNoiseScale",
                                                            "_PremiumTexNoiseSpd",
                                                            "_UseGradient"},
                                                           2)));
    EXPECT_EQ(material.GetInt("_UseHueLerp2"), 1);
    // Values with two components fill x and y of the vector and leave z and w at zero.
    EXPECT_EQ(material.GetVector("_HueLerpRng2"), Vector4(10, 30, 0, 0));
    EXPECT_EQ(material.GetFloat("_HueLerpSpd2"), 1.5f);
    EXPECT_EQ(material.GetFloat("_Value2"), -0.25f);
    EXPECT_EQ(material.GetInt("_InvertPosition2"), 1);
    EXPECT_EQ(material.GetColor("_SolidColor2"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // The same texture object must arrive, not an equal one, so pointers are compared.
    EXPECT_EQ(material.GetTexture("_MaskMap2"), color.mask.get());
    EXPECT_EQ(material.GetFloat("_MaskSaturation2"), 0.4f);
    EXPECT_EQ(material.GetFloat("_MaskHue2"), 90.0f);
    EXPECT_EQ(material.GetVector("_MaskSpd2"), Vector4(0.5f, -0.5f, 0, 0));
    EXPECT_EQ(material.GetTexture("_PremiumTexMap2"), color.premium.get());
    EXPECT_EQ(material.GetVector("_PremiumTexSpd2"), Vector4(0.25f, 0.75f, 0, 0));
    EXPECT_EQ(material.GetFloat("_PremiumTexNoiseStr2"), 0.5f);
    EXPECT_EQ(material.GetVector("_PremiumTexNoiseSpd2"), Vector4(2, 4, 0, 0));
    EXPECT_EQ(material.GetInt("_UseGradient2"), 1);
}

// The variants differ in the scale of the textures only.
TEST(ColorManagerMapping, EachSurfaceScalesTheTexturesItsOwnWay) {
    // One row holds the variant and noise strength to feed in, then the tilings and noise scale
    // expected out.
    struct Case {
        CopyToWhat toWhat;
        float noiseStrength;
        Vector4 premiumTiling;
        Vector4 maskTiling;
        float noiseScale;
    };
    // The colour's own numbers are premium tiling 40 by 20, mask tiling 10 by 6 and noise scale 3.
    // The car keeps them. A container divides the premium tiling and noise scale by 100 and the
    // mask tiling by 200, so 40 becomes 0.4 and 10 becomes 0.05. The UI changes the premium tiling
    // only, and by noise: without noise 40 times 5 is 200, with noise 40 over 1000 is 0.04.
    const Case cases[] = {
        {CopyToWhat::ToCar, 0.0f, {40, 20, 0, 0}, {10, 6, 0, 0}, 3.0f},
        {CopyToWhat::ToCar, 0.5f, {40, 20, 0, 0}, {10, 6, 0, 0}, 3.0f},
        {CopyToWhat::ToContainer, 0.0f, {0.4f, 0.2f, 0, 0}, {0.05f, 0.03f, 0, 0}, 0.03f},
        {CopyToWhat::ToContainer, 0.5f, {0.4f, 0.2f, 0, 0}, {0.05f, 0.03f, 0, 0}, 0.03f},
        {CopyToWhat::ToUI, 0.0f, {200, 100, 0, 0}, {10, 6, 0, 0}, 3.0f},
        {CopyToWhat::ToUI, 0.5f, {0.04f, 0.02f, 0, 0}, {10, 6, 0, 0}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VariantName(c.toWhat)) + " noise " +
                     std::to_string(c.noiseStrength));
        FullColor color;
        color.premiumTextureNoiseStrength = c.noiseStrength;
        Material dispatched("Paint");
        ColorManager::CopyColorPropertiesToShader(color, dispatched, 3, c.toWhat);
        // The scaled components are compared with a small rounding tolerance, since values such as
        // 0.05 have no exact float; the unused ones must be exactly zero.
        auto near = [](Vector4 actual, Vector4 expected) {
            EXPECT_FLOAT_EQ(actual.x, expected.x);
            EXPECT_FLOAT_EQ(actual.y, expected.y);
            EXPECT_EQ(actual.z, 0.0f);
            EXPECT_EQ(actual.w, 0.0f);
        };
        near(dispatched.GetVector("_PremiumTexTiling3"), c.premiumTiling);
        near(dispatched.GetVector("_MaskTiling3"), c.maskTiling);
        EXPECT_FLOAT_EQ(dispatched.GetFloat("_PremiumTexNoiseScale3"), c.noiseScale);

        // Called directly, the variant writes the same.
        Material direct("Paint");
        switch (c.toWhat) {
            case CopyToWhat::ToUI:
                ColorManager::UICopy(color, direct, 3);
                break;
            case CopyToWhat::ToContainer:
                ColorManager::ContainerCopy(color, direct, 3);
                break;
            case CopyToWhat::ToCar:
                ColorManager::NormalCopy(color, direct, 3);
                break;
        }
        // Stops the test when the sizes differ, because the loop below indexes both lists with one
        // counter and would run past the end of the shorter.
        ASSERT_EQ(direct.properties().size(), dispatched.properties().size());
        for (std::size_t i = 0; i < direct.properties().size(); ++i) {
            EXPECT_EQ(direct.properties()[i].name, dispatched.properties()[i].name);
            EXPECT_EQ(direct.properties()[i].value, dispatched.properties()[i].value);
        }
    }
}

TEST(ColorManagerMapping, SlotsBelowOneAreNamedLikeAnyOther) {
    const PlainColor color;
    Material material("Paint");
    // The slot number is simply appended to the name, sign included, with no clamping or
    // rejection: -1 gives _Hue-1.
    ColorManager::NormalCopy(color, material, -1);
    EXPECT_EQ(material.GetFloat("_Hue-1"), 33.0f);
    ColorManager::NormalCopy(color, material, 0);
    EXPECT_EQ(material.GetFloat("_Hue0"), 33.0f);
}

class ColorManagerTest : public SceneTest {
protected:
    // The manager's lists and player container are filled before Load and the first Step, so it
    // starts up with them in place.
    ColorManagerTest() {
        Create("EventManager").AddComponent<EventManager>();
        manager = &Create("ColorManager").AddComponent<ColorManager>();
        manager->_playerContainer = &player;
        for (Material& material : environment) {
            // Starting from black makes the red read later equal to the tint gained so far.
            material.SetColor("_EmissionColor", Color::black);
            manager->materialsToColor.push_back(&material);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& object = Create("Container " + std::to_string(i + 1));
            ColorContainer& container = object.AddComponent<ColorContainer>();
            // The containers begin with a colour the player does not own, which shows afterwards
            // which of them were given a new one.
            container.properties.colorSO = &spare;
            containers.push_back(&container);
            manager->containersToChangeColor.push_back(&container);
        }
        for (ColorSO& color : carColors)
            player.CarColors().push_back(&color);
        Load();
        Step();
    }

    // Counts only warnings whose text starts with the manager's name, so those of other components
    // in the scene do not disturb the totals. Each line adds 1 or 0 through the bool.
    int ManagerWarnings() const {
        int count = 0;
        for (const CapturingLog::Line& line : world.log.lines())
            count += line.level == LogLevel::Warning && line.text.starts_with("ColorManager");
        return count;
    }

    // The same empty level reference is sent each time. A tint writes its first step inside this
    // call, before any frame is stepped.
    void NewCar() { EventManager::TriggerEvent(EventNames::ReferenceUpdated, car); }
    float Red(std::size_t material) const {
        return environment[material].GetColor("_EmissionColor").r;
    }

    // Keeps the order of the containers, so index 2 is the third one.
    std::vector<ColorSO*> Held() const {
        std::vector<ColorSO*> held;
        for (ColorContainer* container : containers)
            held.push_back(container->properties.colorSO);
        return held;
    }

    PlayerDatabaseVariable player{world.settings};
    // The player's lists and the manager hold pointers to elements of these vectors, so they get
    // their full size here and must not grow, which could move the elements.
    std::vector<ColorSO> carColors = std::vector<ColorSO>(5);
    std::vector<ColorSO> stickerColors = std::vector<ColorSO>(3);
    ColorSO spare;
    std::vector<Material> environment = std::vector<Material>(3);
    std::vector<ColorContainer*> containers;
    LevelReference car;
    ColorManager* manager = nullptr;
};

TEST_F(ColorManagerTest, IsTheClassWideInstance) {
    EXPECT_EQ(ColorManager::Instance(), manager);
}

TEST_F(ColorManagerTest, ThreeMaterialsReachTheirTintInOneSecondNotThree) {
    manager->environmentColorPallete = {{0.6f, 0, 0, 1}};
    NewCar();
    // One step of 0.2 x frame time per material, each a step further than the one before.
    EXPECT_FLOAT_EQ(Red(0), 0.2f / 60);
    EXPECT_FLOAT_EQ(Red(1), 0.4f / 60);
    EXPECT_FLOAT_EQ(Red(2), 0.6f / 60);
    // Three steps of 0.2 / 60 make 0.01 a frame, so 0.6 needs 60 rounds. NewCar ran the first; 57
    // more bring the last material to about 0.58, still short, and the next four go past the 60th.
    Step(57);
    EXPECT_EQ(manager->runningRoutineCount(), 1u);
    EXPECT_LT(Red(2), 0.6f);
    Step(4);
    EXPECT_EQ(manager->runningRoutineCount(), 0u);
    // Arrived: within 0.00001 of the tint.
    EXPECT_NEAR(Red(2), 0.6f, 1e-5f);
    // The first material trails the last by two steps, about 0.0067, hence the wider margin.
    EXPECT_NEAR(Red(0), 0.6f, 0.01f);
}

TEST_F(ColorManagerTest, ANewCarDuringATintStartsASecondOneBesideIt) {
    // With a single material a running tint writes once per frame, so the version counter tells
    // how many tints are at work.
    manager->materialsToColor = {&environment[0]};
    manager->environmentColorPallete = {{0.6f, 0, 0, 1}};
    NewCar();
    Step(20);
    manager->environmentColorPallete = {{0, 0, 0.6f, 1}};
    NewCar();
    EXPECT_EQ(manager->runningRoutineCount(), 2u);
    // Both write every frame.
    uint64_t before = environment[0].version();
    Step();
    EXPECT_EQ(environment[0].version(), before + 2);

    // One material gains 0.2 / 60 a frame, so a tint to 0.6 takes 180 rounds, 21 of which the
    // first has done before the second starts. The cap of 200 leaves room and keeps a tint that
    // never ends from hanging the test.
    for (int frame = 0; frame < 200 && manager->runningRoutineCount() == 2; ++frame)
        Step();
    EXPECT_EQ(manager->runningRoutineCount(), 1u);
    // Read afresh after the first tint ended, so that one write per frame is now expected instead
    // of two.
    before = environment[0].version();
    Step();
    EXPECT_EQ(environment[0].version(), before + 1);
    for (int frame = 0; frame < 200 && manager->runningRoutineCount() == 1; ++frame)
        Step();
    // The tint that finishes last decides the colour: all blue, with none of the first tint's red
    // left.
    EXPECT_NEAR(environment[0].GetColor("_EmissionColor").b, 0.6f, 1e-5f);
    EXPECT_NEAR(environment[0].GetColor("_EmissionColor").r, 0.0f, 1e-5f);
}

TEST_F(ColorManagerTest, WithoutMaterialsOrTintsNothingIsTintedAndThatIsSaidOnce) {
    manager->environmentColorPallete.clear();
    NewCar();
    NewCar();
    EXPECT_EQ(Red(0), 0.0f);
    manager->environmentColorPallete = {{0.6f, 0, 0, 1}};
    manager->materialsToColor.clear();
    NewCar();
    EXPECT_EQ(manager->runningRoutineCount(), 0u);
    // Missing tints and missing materials share one warning, so three calls that tint nothing
    // leave a single line.
    EXPECT_EQ(ManagerWarnings(), 1);
}

TEST_F(ColorManagerTest, ContainersGetDifferentOwnedColoursAndTheOwnedListsStay) {
    manager->ChangeContainerColorsForSprayingCar();
    std::vector<ColorSO*> held = Held();
    // Sorting puts equal pointers side by side, so finding no equal neighbours proves that the
    // colours differ. Which colour went to which container is left open.
    std::sort(held.begin(), held.end());
    EXPECT_EQ(std::adjacent_find(held.begin(), held.end()), held.end());
    for (ColorSO* color : held)
        EXPECT_THAT(player.CarColors(), ::testing::Contains(color));
    // Handing out colours must not take them out of the player's list.
    EXPECT_EQ(player.CarColors().size(), 5u);

    for (ColorSO& color : stickerColors)
        player.StickerColors().push_back(&color);
    manager->ChangeContainerColorsForStickers();
    // Three colours for three containers means that each colour is used once, in whatever order.
    EXPECT_THAT(Held(), UnorderedElementsAreArray(player.StickerColors()));
    EXPECT_EQ(player.StickerColors().size(), 3u);
    EXPECT_EQ(ManagerWarnings(), 0);
}

TEST_F(ColorManagerTest, WithTooFewOwnedColoursTheLastContainersKeepTheirsAndThatIsSaidOnce) {
    player.StickerColors() = {&stickerColors[0], &stickerColors[1]};
    manager->ChangeContainerColorsForStickers();
    // The second call repeats the shortage to show that it is not reported again.
    manager->ChangeContainerColorsForStickers();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_THAT((std::vector<ColorSO*>{Held()[0], Held()[1]}),
                UnorderedElementsAreArray(player.StickerColors()));
    // The third container still holds the colour from the fixture; it is neither emptied nor given
    // a duplicate.
    EXPECT_EQ(Held()[2], &spare);
    EXPECT_EQ(ManagerWarnings(), 1);
    EXPECT_TRUE(world.log.Contains("fewer sticker colours owned than containers"));
}

TEST_F(ColorManagerTest, ThePalettesAreCopies) {
    std::vector<ColorSO*> palette = manager->CarColorPallete();
    // Emptying the returned list must leave the player's five colours alone, as it would not if a
    // reference were handed out.
    palette.clear();
    EXPECT_EQ(player.CarColors().size(), 5u);
    EXPECT_EQ(manager->CarColorPallete(), player.CarColors());
    EXPECT_TRUE(manager->StickerColorPallete().empty());
    manager->_playerContainer = nullptr;
    // Without a player container the answer is an empty list, not a failure.
    EXPECT_TRUE(manager->CarColorPallete().empty());
}

}  // namespace
}  // namespace tarnwick

/*
 * Turns a colour definition into shader properties numbered by slot, fades the environment's
 * emission towards a random tint, and deals owned colours out to containers. The public copy
 * functions all end in Copy, which takes the target surface as a parameter and needs no instance.
 * The tint is set off by an event, listened for while the component is enabled, and then runs as a
 * routine. Dealing changes the colour a container holds; its material is written separately.
 */
#include "gameplay/ColorManager.h"

#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/PlayerDatabaseVariable.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/SlotProperty.h"
#include "platform/math/Random.h"
#include "platform/math/Stepping.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialVocabulary.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

// Alpha of the tint per second, per material (see ChangeEnvironmentalColors).
constexpr float kTintSpeed = 0.2f;

int Flag(bool value) {
    return value ? 1 : 0;
}

// Two-component values travel as (x, y, 0, 0).
Vector4 Pair(Vector2 value) {
    return Vector4(value);
}

// An interface swatch shows the premium texture at its own scale: a plain texture large,
// a noisy one very fine.
Vector2 PremiumTiling(const ColorSO& from, CopyToWhat toWhat) {
    // With a tiling of 2, a container gets 0.02, a swatch gets 10 without noise or 0.002 with it,
    // and a car keeps 2. The noise test compares with exactly zero, so the slightest strength
    // counts as noisy.
    switch (toWhat) {
        case CopyToWhat::ToContainer:
            return from.premiumTextureTiling * 0.01f;
        case CopyToWhat::ToUI:
            return from.premiumTextureTiling *
                   (from.premiumTextureNoiseStrength == 0.0f ? 5.0f : 0.001f);
        case CopyToWhat::ToCar:
            break;
    }
    return from.premiumTextureTiling;
}

}  // namespace

// Looks up what Awake registered with the runtime, so callers need to run after this component's
// Awake.
ColorManager* ColorManager::Instance() {
    return Runtime::InstanceOf<ColorManager>();
}

void ColorManager::Awake() {
    runtime().instances().Set(*this);
}

void ColorManager::OnEnable() {
    EventManager::StartListening(EventNames::ReferenceUpdated,
                                 Listen<&ColorManager::ChangeAllColors>(this));
}

void ColorManager::OnDisable() {
    // Takes the same event and handler as OnEnable, so a disabled manager starts no new tint.
    EventManager::StopListening(EventNames::ReferenceUpdated,
                                Listen<&ColorManager::ChangeAllColors>(this));
}

std::vector<ColorSO*> ColorManager::CarColorPallete() const {
    return _playerContainer != nullptr ? _playerContainer->CarColors() : std::vector<ColorSO*>{};
}

std::vector<ColorSO*> ColorManager::StickerColorPallete() const {
    return _playerContainer != nullptr ? _playerContainer->StickerColors()
                                       : std::vector<ColorSO*>{};
}

void ColorManager::CopyColorPropertiesToShader(const ColorSO& from, Material& To, int colorNumber,
                                               CopyToWhat toWhat) {
    // There is no default: a value outside the enum writes nothing.
    switch (toWhat) {
        case CopyToWhat::ToUI:
            UICopy(from, To, colorNumber);
            return;
        case CopyToWhat::ToContainer:
            ContainerCopy(from, To, colorNumber);
            return;
        case CopyToWhat::ToCar:
            NormalCopy(from, To, colorNumber);
            return;
    }
}

void ColorManager::UICopy(const ColorSO& from, Material& To, int colorNumber) {
    Copy(from, To, colorNumber, CopyToWhat::ToUI);
}

void ColorManager::ContainerCopy(const ColorSO& from, Material& To, int colorNumber) {
    Copy(from, To, colorNumber, CopyToWhat::ToContainer);
}

void ColorManager::NormalCopy(const ColorSO& from, Material& To, int colorNumber) {
    Copy(from, To, colorNumber, CopyToWhat::ToCar);
}

// The three variants differ only in the scale of the mask and premium textures; the order of
// the writes is the shader's order of the properties.
void ColorManager::Copy(const ColorSO& from, Material& to, int slot, CopyToWhat toWhat) {
    const bool container = toWhat == CopyToWhat::ToContainer;
    auto name = [slot](std::string_view base) { return SlotProperty(base, slot); };
    to.SetFloat(name(MaterialVocabulary::kSaturation), from.saturaion);
    to.SetFloat(name(MaterialVocabulary::kHue), from.hue);
    // The switch is written even when it is 0, because the slot may still hold a 1 from its
    // previous colour. The values behind it follow only when the feature is on. The solid colour,
    // mask and premium texture work the same way.
    to.SetInt(name(MaterialVocabulary::kUseHueLerp), Flag(from.useHueLerp));
    if (from.useHueLerp) {
        to.SetVector(name(MaterialVocabulary::kHueLerpRng), Pair(from.hueLerpRange));
        to.SetFloat(name(MaterialVocabulary::kHueLerpSpd), from.hueLerpSpeed);
    }
    to.SetFloat(name(MaterialVocabulary::kValue), from.value);
    to.SetInt(name(MaterialVocabulary::kInvertPosition), Flag(from.invertPosition));
    to.SetInt(name(MaterialVocabulary::kUseSolidColor), Flag(from.useSolidColor));
    if (from.useSolidColor) to.SetColor(name(MaterialVocabulary::kSolidColor), from.solidColor);
    to.SetInt(name(MaterialVocabulary::kUseMask), Flag(from.useSprayMask));
    if (from.useSprayMask) {
        to.SetTexture(name(MaterialVocabulary::kMaskMap), from.sprayMask);
        // A mask tiling of 4 becomes 4 * 0.01 / 2 = 0.02 on a container; swatches and cars get the
        // 4.
        to.SetVector(name(MaterialVocabulary::kMaskTiling),
                     Pair(container ? from.maskTiling * 0.01f / 2.0f : from.maskTiling));
        to.SetFloat(name(MaterialVocabulary::kMaskSaturation), from.maskSaturation);
        to.SetFloat(name(MaterialVocabulary::kMaskHue), from.maskHue);
        to.SetVector(name(MaterialVocabulary::kMaskSpd), Pair(from.sprayMaskSpeed));
    }
    // Stands outside the mask block, so a colour without a mask also replaces the slot's previous
    // setting.
    to.SetInt(name(MaterialVocabulary::kUseMaskHueLerp), Flag(from.useMaskHueLerp));
    to.SetInt(name(MaterialVocabulary::kUsePremiumTex), Flag(from.usePremiumTexture));
    if (from.usePremiumTexture) {
        to.SetTexture(name(MaterialVocabulary::kPremiumTexMap), from.premiumTexture);
        to.SetVector(name(MaterialVocabulary::kPremiumTexTiling),
                     Pair(PremiumTiling(from, toWhat)));
        to.SetVector(name(MaterialVocabulary::kPremiumTexSpd),
                     Pair(from.premiumTextureOffsetSpeed));
        to.SetFloat(name(MaterialVocabulary::kPremiumTexNoiseStr),
                    from.premiumTextureNoiseStrength);
        // A noise scale of 50 becomes 0.5 on a container and stays 50 elsewhere.
        to.SetFloat(
            name(MaterialVocabulary::kPremiumTexNoiseScale),
            container ? from.premiumTextureNoiseScale * 0.01f : from.premiumTextureNoiseScale);
        to.SetVector(name(MaterialVocabulary::kPremiumTexNoiseSpd),
                     Pair(from.premiumTextureNoiseSpeed));
    }
    to.SetInt(name(MaterialVocabulary::kUseGradient), Flag(from.useGradient));
}

void ColorManager::ChangeAllColors(LevelReference&) {
    StartRoutine(ChangeEnvironmentalColors());
}

// The working colour takes one step per material, so with k materials the tint moves k steps
// a frame and each material shows a value one step further than the one before it.
Routine ColorManager::ChangeEnvironmentalColors() {
    // The first material has to exist because the starting colour is read from it; later null
    // entries are skipped in the loop.
    if (materialsToColor.empty() || materialsToColor.front() == nullptr ||
        environmentColorPallete.empty()) {
        noEnvironment_.Say(runtime().platform().log,
                           "ColorManager: no environment materials or tints; the shop keeps "
                           "its colours");
        co_return;
    }
    // A material that never had an emission starts from none.
    Color working =
        materialsToColor.front()->GetColor(MaterialVocabulary::kEmissionColor, Color::black);
    // The draw is used directly as an index, which relies on Range leaving out its upper bound.
    const int count = static_cast<int>(environmentColorPallete.size());
    const Color target = environmentColorPallete[static_cast<std::size_t>(
        runtime().platform().random.Range(0, count))];
    while (!Approximately(working, target)) {
        // With three materials and a frame of 0.02 s, a step is 0.2 * 0.02 = 0.004, and the
        // working colour advances by up to 0.012 in that frame.
        const float step = kTintSpeed * runtime().time().deltaTime();
        for (Material* material : materialsToColor) {
            // Comes before the null test, so a null entry still uses up a step.
            working = MoveTowards(working, target, step);
            if (material != nullptr)
                material->SetColor(MaterialVocabulary::kEmissionColor, working);
        }
        co_await NextFrame();
    }
}

void ColorManager::ChangeContainerColorsForSprayingCar() {
    GiveContainersColors(CarColorPallete(), "car colours");
}

void ColorManager::ChangeContainerColorsForStickers() {
    GiveContainersColors(StickerColorPallete(), "sticker colours");
}

// Draws without replacement from its own copy of the list: five colours and three containers mean
// draws from 5, 4 and then 3. Two containers get the same colour only if the list holds it twice.
// With two colours, the third container keeps its own.
void ColorManager::GiveContainersColors(std::vector<ColorSO*> colors, const char* listName) {
    Random& random = runtime().platform().random;
    for (const Ref<ColorContainer>& each : containersToChangeColor) {
        ColorContainer* container = each.Get();
        // Tested before the empty list, so a container that is gone neither takes a colour nor
        // sets off the warning.
        if (container == nullptr) continue;
        if (colors.empty()) {
            // The rest keep the colours they hold.
            tooFewColors_.Say(runtime().platform().log,
                              std::string("ColorManager: fewer ") + listName +
                                  " owned than containers to fill; the rest keep theirs");
            break;
        }
        const auto index =
            static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())));
        // Changes the held colour alone; the material and pickedAColor stay as they are.
        // ShowOwnColor puts the new colour on the material.
        container->properties.colorSO = colors[index];
        colors.erase(colors.begin() + static_cast<std::ptrdiff_t>(index));
    }
    colors.clear();
}

}  // namespace tarnwick

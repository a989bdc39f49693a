#pragma once

#include <vector>

#include "gameplay/CopyToWhat.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class ColorContainer;
class ColorSO;
class Material;
class PlayerDatabaseVariable;
struct LevelReference;

// The one place a colour definition becomes paint: writes a colour's values into the paint
// shader's properties of one colour slot, in the variant for the surface that shows it. Also
// gives the shop's environment a new emissive tint for every new car, and can fill the
// containers with random owned colours.
class ColorManager : public Component {
public:
    static ColorManager* Instance();

    PlayerDatabaseVariable* _playerContainer = nullptr;
    // Tinted through "_EmissionColor" for every new car.
    std::vector<Material*> materialsToColor;
    std::vector<Color> environmentColorPallete;
    std::vector<Ref<ColorContainer>> containersToChangeColor;

    template <class V>
    void Fields(V& v) {
        v("_playerContainer", _playerContainer);
        v("materialsToColor", materialsToColor);
        v("environmentColorPallete", environmentColorPallete);
        v("containersToChangeColor", containersToChangeColor);
    }

    // Fresh copies of the player's owned colours (empty without a player data store).
    std::vector<ColorSO*> CarColorPallete() const;
    std::vector<ColorSO*> StickerColorPallete() const;

    // Writes the colour into the slot's properties ("_Hue" + slot, ...). A property of a
    // feature the colour does not use (hue cycling, solid colour, mask, premium texture) is
    // left as it was.
    static void CopyColorPropertiesToShader(const ColorSO& from, Material& To, int colorNumber,
                                            CopyToWhat toWhat);
    static void UICopy(const ColorSO& from, Material& To, int colorNumber);
    static void ContainerCopy(const ColorSO& from, Material& To, int colorNumber);
    static void NormalCopy(const ColorSO& from, Material& To, int colorNumber);

    // "Reference Updated": a new car is in place. The reference itself is not used.
    void ChangeAllColors(LevelReference& levelReference);

    // Give every container of containersToChangeColor a different owned colour at random.
    void ChangeContainerColorsForSprayingCar();
    void ChangeContainerColorsForStickers();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Copy(const ColorSO& from, Material& to, int slot, CopyToWhat toWhat);
    Routine ChangeEnvironmentalColors();
    void GiveContainersColors(std::vector<ColorSO*> colors, const char* listName);

    OnceWarning noEnvironment_;
    OnceWarning tooFewColors_;
};

}  // namespace tarnwick

#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class ColorSO;
class Material;
class Text;
class UIPicker;

// One swatch of the colour menu. A tap on it previews its colour on the container the menu
// works for. The picker gives it its colour and a material of its own, which it keeps for as
// long as it lives and shows on its image. Its label, if it has one, names the colour, so a
// player who cannot tell two hues apart can still choose.
class UIColorItem : public Component {
public:
    ColorSO* myColor = nullptr;
    Material* myMat = nullptr;
    // Found among the swatch's parents before its first frame.
    Ref<UIPicker> myUIPicker;
    Ref<Text> colorName;

    template <class V>
    void Fields(V& v) {
        v("colorName", colorName);
    }

    template <class V>
    static void Methods(V& v) {
        v("PreviewColor", &UIColorItem::PreviewColor);
    }

    void PreviewColor();
    // The colour a tap previews, named on the label.
    void ShowColor(ColorSO* color);
    // Takes the material for good and shows it on the swatch's image.
    void UseOwnMaterial(std::unique_ptr<Material> material);

protected:
    void Start() override;

private:
    std::unique_ptr<Material> ownMaterial_;
    OnceWarning noImage_;
    OnceWarning noPicker_;
};

}  // namespace tarnwick

/*
 * Links a colour swatch to the picker above it: Start looks the picker up, and a tap hands it the
 * colour together with this swatch's transform. ShowColor and UseOwnMaterial supply what the
 * swatch previews and displays.
 */
#include "presentation/UIColorItem.h"

#include "data/ColorSO.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/UIPicker.h"

namespace tarnwick {

void UIColorItem::Start() {
    myUIPicker = UIPicker::Above(transform());
}

void UIColorItem::PreviewColor() {
    UIPicker* picker = UIPicker::Of(*this, myUIPicker, noPicker_);
    if (picker != nullptr && myColor != nullptr) picker->PreviewColor(*myColor, transform());
}

void UIColorItem::ShowColor(ColorSO* color) {
    myColor = color;
    if (Text* label = colorName.Get()) label->text = color != nullptr ? color->name : "";
}

void UIColorItem::UseOwnMaterial(std::unique_ptr<Material> material) {
    ownMaterial_ = std::move(material);
    // A plain pointer into ownMaterial_, valid only while the swatch holds that material.
    myMat = ownMaterial_.get();
    if (Image* image = gameObject().GetComponentInChildren<Image>(true)) {
        image->material = myMat;
        return;
    }
    Warn(noImage_, "no image; its colour is not shown");
}

}  // namespace tarnwick

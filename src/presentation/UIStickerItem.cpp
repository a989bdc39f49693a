/*
 * Ties a menu item to its sticker: Show stores the sticker and its picture, and a tap passes it to
 * the picker above.
 */
#include "presentation/UIStickerItem.h"

#include "data/StickerSO.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Image.h"
#include "presentation/UIPicker.h"

namespace tarnwick {

void UIStickerItem::Start() {
    myUIPicker = UIPicker::Above(transform());
}

void UIStickerItem::PreviewSticker() {
    UIPicker* picker = UIPicker::Of(*this, myUIPicker, noPicker_);
    if (picker != nullptr && mySticker != nullptr) picker->PreviewSticker(*mySticker, transform());
}

void UIStickerItem::Show(StickerSO& sticker) {
    // Stored before the image is checked, so an item without an image can still be previewed.
    mySticker = &sticker;
    if (Image* image = myImage.Get()) {
        image->sprite = sticker._UISprite;
        return;
    }
    Warn(noImage_, "no image; its sticker is not shown");
}

}  // namespace tarnwick

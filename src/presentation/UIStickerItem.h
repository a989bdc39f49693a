#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Image;
class StickerSO;
class UIPicker;

// One sticker of the sticker menu, showing the sticker's picture. A tap on it previews the
// sticker on the car.
class UIStickerItem : public Component {
public:
    Ref<Image> myImage;

    template <class V>
    void Fields(V& v) {
        v("myImage", myImage);
    }

    template <class V>
    static void Methods(V& v) {
        v("PreviewSticker", &UIStickerItem::PreviewSticker);
    }

    StickerSO* mySticker = nullptr;
    // Found among the item's parents before its first frame.
    Ref<UIPicker> myUIPicker;

    void PreviewSticker();
    // The sticker this item stands for, and its picture on the image.
    void Show(StickerSO& sticker);

protected:
    void Start() override;

private:
    OnceWarning noImage_;
    OnceWarning noPicker_;
};

}  // namespace tarnwick

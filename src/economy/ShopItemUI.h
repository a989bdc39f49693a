#pragma once

#include <memory>
#include <string>

#include "core/EventName.h"
#include "data/OnValueChanging.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class GameObject;
class Image;
class Material;
class ShopItem;
class ShopItemVariable;
class Text;

// One tile of the shop's grids: a preview of its colour or sticker, its price or, once owned,
// a bought badge in its place, and a highlight while its item is the one previewed. A tap makes its
// item the previewed one and asks the shop screen to show it on the preview car. Ownership lives in
// the settings store, one key per item, restored when the tile is set up. A tile with a name label
// names its item there, so colours that look alike to a player still read apart.
class ShopItemUI : public Component {
public:
    Ref<Image> _preview;
    Ref<Image> _previewBackground;
    Ref<GameObject> _boughtObject;
    // The price badge, shown while the item is not owned, and its text.
    Ref<GameObject> _priceObject;
    Ref<Text> _priceUI;
    ShopItemVariable* _currentShopItem = nullptr;
    Ref<Text> _itemName;

    template <class V>
    void Fields(V& v) {
        v("_preview", _preview);
        v("_previewBackground", _previewBackground);
        v("_boughtObject", _boughtObject);
        v("_priceObject", _priceObject);
        v("_priceUI", _priceUI);
        v("_currentShopItem", _currentShopItem);
        v("_itemName", _itemName);
    }

    template <class V>
    static void Methods(V& v) {
        v("ShowThisItem", &ShopItemUI::ShowThisItem);
    }

    // The item this tile stands for.
    ShopItem* _currentItem = nullptr;

    // Called once, right after the tile is cloned. A colour tile shows its colour through its
    // own copy of the material template (a plain material when there is none).
    void Initialize(ShopItem& item, ShopItemVariable* currentShopItem,
                    const Material* materialTemplate);
    // Marks the item owned (and saves that) or shows it as not owned.
    void BoughtThisItem(bool val);
    void ShowThisItem();
    void CurrentShopItemChanged(ShopItem* item);

    bool Bought() const { return _bought; }
    void SetBought(bool bought);
    const std::string& SaveString() const { return _saveString; }

    // The settings key that records the item as owned: "Color" or "Sticker", its name, its
    // number. Empty for an item that is neither.
    static std::string SaveStringOf(const ShopItem& item);
    // Raises the event of the item's kind with the item; nothing for an item of neither kind.
    static void RaiseFor(ShopItem& item, EventName forColor, EventName forSticker);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ShowBadge(bool shown);
    void ShowColor(const Material* materialTemplate);
    void ShowSticker();
    Image* Preview();

    bool _bought = false;
    std::string _saveString;
    std::unique_ptr<Material> ownMaterial_;
    // The previewed item this tile hears, while it does.
    ShopItemVariable* heard_ = nullptr;
    OnValueChanging<ShopItem*>::Token token_ = 0;
    OnceWarning noPreview_;
    OnceWarning noMaterial_;
};

}  // namespace tarnwick

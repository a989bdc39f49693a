#pragma once

#include <string>

#include "data/OnValueChanging.h"
#include "economy/PopupPanel.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Button;
class ColorSO;
class GameObject;
class Image;
class Material;
class PlayerDatabaseVariable;
class ShopItem;
class ShopItemVariable;
class ShopListsSO;
class StickerSO;
class Text;

// The shop screen: the balance, three tabs each with its grid of tiles, a buy button carrying
// the price of the previewed item, the purchase popup and a back button. Previewed colours and
// stickers go onto the preview car's body or decal material; a confirmed purchase is asked of
// the wallet, which answers with the bought item or with "No Sufficient Fund".
class ShopDisplay : public Component {
public:
    // A selected tab's background, and an unselected tab's icon, take `picked`.
    Color picked = Color::white;
    Color notPicked{0.5f, 0.5f, 0.5f, 1.0f};
    PlayerDatabaseVariable* _playerContainer = nullptr;
    ShopItemVariable* _currentShopItem = nullptr;
    ShopListsSO* _shopLists = nullptr;
    Material* _bodyMaterial = nullptr;
    Material* _decalMaterial = nullptr;
    Ref<Text> _playerCashBalanceUI;
    Ref<GameObject> _carColorsParent;
    Ref<GameObject> _stickerColorsParent;
    Ref<GameObject> _stickersParent;
    Ref<Image> _carColorsTab;
    Ref<Image> _stickerColorsTab;
    Ref<Image> _stickersTab;
    Ref<Image> _carColorsTabIcon;
    Ref<Image> _stickerColorsTabIcon;
    Ref<Image> _stickersTabIcon;
    Ref<Button> _buyButton;
    Ref<Text> _buyButtonText;
    Ref<Text> _buyButtonTextShadow;
    Ref<PopupPanel> _purchasingPopup;

    template <class V>
    void Fields(V& v) {
        v("picked", picked);
        v("notPicked", notPicked);
        v("_playerContainer", _playerContainer);
        v("_currentShopItem", _currentShopItem);
        v("_shopLists", _shopLists);
        v("_bodyMaterial", _bodyMaterial);
        v("_decalMaterial", _decalMaterial);
        v("_playerCashBalanceUI", _playerCashBalanceUI);
        v("_carColorsParent", _carColorsParent);
        v("_stickerColorsParent", _stickerColorsParent);
        v("_stickersParent", _stickersParent);
        v("_carColorsTab", _carColorsTab);
        v("_stickerColorsTab", _stickerColorsTab);
        v("_stickersTab", _stickersTab);
        v("_carColorsTabIcon", _carColorsTabIcon);
        v("_stickerColorsTabIcon", _stickerColorsTabIcon);
        v("_stickersTabIcon", _stickersTabIcon);
        v("_buyButton", _buyButton);
        v("_buyButtonText", _buyButtonText);
        v("_buyButtonTextShadow", _buyButtonTextShadow);
        v("_purchasingPopup", _purchasingPopup);
    }

    // What the screen's controls call.
    template <class V>
    static void Methods(V& v) {
        v("EnableCarColorsStore", &ShopDisplay::EnableCarColorsStore);
        v("EnableStickerColorsStore", &ShopDisplay::EnableStickerColorsStore);
        v("EnableStickersStore", &ShopDisplay::EnableStickersStore);
        v("ImInterestedInThisItem", &ShopDisplay::ImInterestedInThisItem);
        v("BackToGarage", &ShopDisplay::BackToGarage);
    }

    // Colour previews go to the body while the car-colours tab is selected, else to the decal.
    bool _isCurrentItemIsCarColor = false;

    void Initialize();
    void PlayerBalanceChanged(PlayerDatabaseVariable& store);
    void EnableCarColorsStore();
    void EnableStickerColorsStore();
    void EnableStickersStore();
    void CurrentShopItemChanged(ShopItem* item);
    void PreviewColor(ColorSO& color);
    void PreviewSticker(StickerSO& sticker);
    void ImInterestedInThisItem();
    // The popup's accept callback.
    void IWantThisItem();
    void NoFund();
    void DisablePurchasingPopup();
    void RemoveBuyButton();
    void BackToGarage();

    static constexpr float kNoFundSeconds = 2.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Tab { CarColors, StickerColors, Stickers };

    template <class Action>
    void ForEachListener(Action action);
    void Subscribe();
    void Unsubscribe();
    void WarnOfMissingData();
    void SelectTab(Tab tab);
    void ColorTab(const Ref<Image>& background, const Ref<Image>& icon, bool selected) const;
    ShopItem* FirstEntryOf(Tab tab) const;
    void ShowBuyButton(bool shown);
    void WritePrice(const std::string& price);
    // Shows the popup; null, said once, when there is none.
    PopupPanel* OpenPopup();
    void HidePopup();
    Material* PreviewMaterial(Material* material, OnceWarning& warning, const char* what);

    PlayerDatabaseVariable* heardStore_ = nullptr;
    ShopItemVariable* heardItem_ = nullptr;
    OnValueChanging<PlayerDatabaseVariable>::Token balanceToken_ = 0;
    OnValueChanging<ShopItem*>::Token itemChangedToken_ = 0;
    OnValueChanging<ShopItem*>::Token itemBoughtToken_ = 0;
    OnceWarning noStore_;
    OnceWarning noItem_;
    OnceWarning noPopup_;
    OnceWarning noBodyMaterial_;
    OnceWarning noDecalMaterial_;
};

}  // namespace tarnwick

#pragma once

#include <string>
#include <vector>

#include "core/EventName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class ColorSO;
class Material;
class PlayerDatabaseVariable;
class ShopItemUI;
class ShopItemVariable;
class ShopListsSO;
class StickerSO;
class Transform;

// Builds the shop's three grids (car colours, sticker colours, stickers) once, from the
// catalogue, restoring what the player owns from the settings store and filling the player's
// palettes with it; after a purchase it adds the item to its palette, marks its tile bought
// and tells the colour and sticker menu that the lists changed.
class ShopManager : public Component {
public:
    ShopListsSO* _shopLists = nullptr;
    PlayerDatabaseVariable* _playerContainer = nullptr;
    ShopItemVariable* _currentShopItem = nullptr;
    // Templates in the prefab library.
    Ref<ShopItemUI> _colorTemplateUI;
    Ref<ShopItemUI> _stickerTemplateUI;
    // Copied once per colour tile.
    Material* _materialTemplate = nullptr;
    Ref<Transform> _carColorsParent;
    Ref<Transform> _stickerColorsParent;
    Ref<Transform> _stickersParent;

    template <class V>
    void Fields(V& v) {
        v("_shopLists", _shopLists);
        v("_playerContainer", _playerContainer);
        v("_currentShopItem", _currentShopItem);
        v("_colorTemplateUI", _colorTemplateUI);
        v("_stickerTemplateUI", _stickerTemplateUI);
        v("_materialTemplate", _materialTemplate);
        v("_carColorsParent", _carColorsParent);
        v("_stickerColorsParent", _stickerColorsParent);
        v("_stickersParent", _stickersParent);
    }

    // Also an authoring command.
    template <class V>
    static void Methods(V& v) {
        v("GenerateShop", &ShopManager::GenerateShop);
    }

    // The tiles of each grid, in catalogue order.
    std::vector<Ref<ShopItemUI>> _carColorsUI;
    std::vector<Ref<ShopItemUI>> _stickerColorsUI;
    std::vector<Ref<ShopItemUI>> _stickersUI;

    // Runs before the first frame. Tiles of an earlier build stay in their containers.
    void GenerateShop();
    // "Bought This Color" / "Bought This Sticker": paid for.
    void BoughtColor(ColorSO& color);
    void BoughtSticker(StickerSO& sticker);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // One grid: what it is built from and into, and what it is called in a warning.
    template <class Item>
    struct Grid {
        const char* name;
        const std::vector<Item*>* source;
        const Ref<ShopItemUI>& tileTemplate;
        const Ref<Transform>& container;
        std::vector<Ref<ShopItemUI>>& tiles;
        std::vector<Item*>* palette;
        const Material* material;
        OnceWarning& warning;
    };

    template <class Action>
    void ForEachListener(Action action);
    Grid<ColorSO> CarColorsGrid();
    Grid<ColorSO> StickerColorsGrid();
    Grid<StickerSO> StickersGrid();
    template <class Item>
    void BuildGrid(const Grid<Item>& grid);
    template <class Item>
    void Bought(Item& item, const Grid<Item>& grid, EventName listUpdated);
    ShopItemUI* CloneTile(const ShopItemUI& original, Transform& container);
    static ShopItemUI* TileWithKey(const std::vector<Ref<ShopItemUI>>& tiles,
                                   const std::string& key);

    OnceWarning noCatalogue_;
    OnceWarning noStore_;
    OnceWarning carColorsGrid_;
    OnceWarning stickerColorsGrid_;
    OnceWarning stickersGrid_;
};

}  // namespace tarnwick

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "content/AssetTable.h"
#include "content/ContentErrors.h"
#include "content/GltfModel.h"
#include "data/ColorSO.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/ShopItemVariable.h"
#include "data/ShopListsSO.h"
#include "data/StickerSO.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Timeline.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Ref.h"
#include "platform/services/AdsSettings.h"
#include "platform/services/AudioDevice.h"
#include "services/AdUnits.h"

namespace tarnwick {

class SettingsStore;

// Every data asset of a run, loaded once at start and shared by pointer; nothing here is copied.
// Content files name an asset as "@kind/name" ("@colors/Crimson", "@prefabs/Hatchback Body"), and
// the run's one-of-a-kind assets as "@player", "@shopLists", "@shopItem" and "@ads".
class ContentRegistry {
public:
    explicit ContentRegistry(SettingsStore& settings) : player(settings) {}
    ContentRegistry(const ContentRegistry&) = delete;
    ContentRegistry& operator=(const ContentRegistry&) = delete;

    // The kind of asset a field of type T* names, as written after the "@", and what one such
    // asset is called in a complaint.
    struct Kind {
        std::string_view name;
        std::string_view noun;
    };
    template <class T>
    static constexpr Kind KindOf();

    template <class T>
    AssetTable<T>& Table();
    template <class T>
    const AssetTable<T>& Table() const {
        return const_cast<ContentRegistry*>(this)->Table<T>();
    }
    // The one asset of its kind (the player data store, the shop lists, ...).
    template <class T>
    T& Single();

    template <class T>
    T* Find(std::string_view name) const {
        return Table<T>().Find(name);
    }

    ColorSO* FindColor(std::string_view name) const { return Find<ColorSO>(name); }
    StickerSO* FindSticker(std::string_view name) const { return Find<StickerSO>(name); }
    LevelReference* FindCar(std::string_view name) const { return Find<LevelReference>(name); }
    std::size_t colorCount() const { return Table<ColorSO>().size(); }
    std::size_t stickerCount() const { return Table<StickerSO>().size(); }
    std::size_t carCount() const { return Table<LevelReference>().size(); }

    // A picture: the texture, and a sprite of the whole of it under the same name. Null when
    // the name is taken.
    const Texture* AddPicture(const std::string& name, std::unique_ptr<Texture> texture);
    // A picture of this name as the game has it, or, where there is none, the stand-in put in
    // its place, so a later mention finds it too.
    const Texture& PictureOrStandIn(const std::string& name);

    // Templates in the runtime's prefab library, by name.
    Ref<GameObject> FindPrefab(std::string_view name) const;
    bool AddPrefab(std::string name, GameObject& root);

    // Where the readers send their complaints; reading content reports through a const
    // registry, and a complaint changes no asset.
    ContentErrors& errors() const { return errors_; }

    ShopListsSO shopLists;
    ShopItemVariable shopItem;
    PlayerDatabaseVariable player;
    AdsSettings ads = AdUnits::Listed();

private:
    std::tuple<AssetTable<ColorSO>, AssetTable<StickerSO>, AssetTable<LevelReference>,
               AssetTable<Texture>, AssetTable<Sprite>, AssetTable<Mesh>, AssetTable<Material>,
               AssetTable<AudioClip>, AssetTable<AnimationClip>, AssetTable<AnimatorController>,
               AssetTable<Timeline>, AssetTable<GltfModel>>
        tables_;
    std::map<std::string, Ref<GameObject>, std::less<>> prefabs_;
    mutable ContentErrors errors_;
};

template <class T>
constexpr ContentRegistry::Kind ContentRegistry::KindOf() {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_same_v<U, ColorSO>) return {"colors", "colour"};
    if constexpr (std::is_same_v<U, StickerSO>) return {"stickers", "sticker"};
    if constexpr (std::is_same_v<U, LevelReference>) return {"cars", "car"};
    if constexpr (std::is_same_v<U, Texture>) return {"textures", "texture"};
    if constexpr (std::is_same_v<U, Sprite>) return {"sprites", "sprite"};
    if constexpr (std::is_same_v<U, Mesh>) return {"meshes", "mesh"};
    if constexpr (std::is_same_v<U, Material>) return {"materials", "material"};
    if constexpr (std::is_same_v<U, AudioClip>) return {"sounds", "sound"};
    if constexpr (std::is_same_v<U, AnimationClip>) return {"clips", "animation clip"};
    if constexpr (std::is_same_v<U, AnimatorController>)
        return {"controllers", "animation controller"};
    if constexpr (std::is_same_v<U, Timeline>) return {"timelines", "timeline"};
    if constexpr (std::is_same_v<U, GltfModel>) return {"models", "model"};
    if constexpr (std::is_same_v<U, PlayerDatabaseVariable>) return {"player", "player"};
    if constexpr (std::is_same_v<U, ShopListsSO>) return {"shopLists", "shop lists"};
    if constexpr (std::is_same_v<U, ShopItemVariable>) return {"shopItem", "shop item"};
    if constexpr (std::is_same_v<U, AdsSettings>) return {"ads", "ads settings"};
    return {"", ""};
}

template <class T>
inline constexpr bool kIsSingleAsset =
    std::is_same_v<std::remove_const_t<T>, PlayerDatabaseVariable> ||
    std::is_same_v<std::remove_const_t<T>, ShopListsSO> ||
    std::is_same_v<std::remove_const_t<T>, ShopItemVariable> ||
    std::is_same_v<std::remove_const_t<T>, AdsSettings>;

template <class T>
inline constexpr bool kIsTableAsset =
    !ContentRegistry::KindOf<T>().name.empty() && !kIsSingleAsset<T>;

template <class T>
AssetTable<T>& ContentRegistry::Table() {
    return std::get<AssetTable<T>>(tables_);
}

template <class T>
T& ContentRegistry::Single() {
    if constexpr (std::is_same_v<T, PlayerDatabaseVariable>) {
        return player;
    } else if constexpr (std::is_same_v<T, ShopListsSO>) {
        return shopLists;
    } else if constexpr (std::is_same_v<T, ShopItemVariable>) {
        return shopItem;
    } else {
        static_assert(std::is_same_v<T, AdsSettings>, "no single asset of this kind");
        return ads;
    }
}

}  // namespace tarnwick

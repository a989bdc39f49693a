#include "content/ContentLoader.h"

#include <set>

#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/JsonValue.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

void ReadColor(const JsonValue& v, ColorSO& c) {
    c.price = v.Float("price", 0.0f);
    c.SprayColor = v.Colour("SprayColor", Color(1, 1, 1, 1));
    c.saturaion = v.Float("saturaion", 0.0f);
    c.hue = v.Float("hue", 0.0f);
    c.useHueLerp = v.Bool("useHueLerp", false);
    c.hueLerpRange = v.Vec2("hueLerpRange", Vector2());
    c.hueLerpSpeed = v.Float("hueLerpSpeed", 0.0f);
    c.value = v.Float("value", 1.0f);
    c.invertPosition = v.Bool("invertPosition", false);
    c.useSolidColor = v.Bool("useSolidColor", false);
    c.solidColor = v.Colour("solidColor", Color());
    c.useGradient = v.Bool("useGradient", false);
    c.useSprayMask = v.Bool("useSprayMask", false);
    c.sprayMask = v.String("sprayMask", "");
    c.maskTiling = v.Vec2("maskTiling", Vector2(1, 1));
    c.maskSaturation = v.Float("maskSaturation", 0.0f);
    c.maskHue = v.Float("maskHue", 0.0f);
    c.sprayMaskSpeed = v.Vec2("sprayMaskSpeed", Vector2());
    c.useMaskHueLerp = v.Bool("useMaskHueLerp", false);
    c.usePremiumTexture = v.Bool("usePremiumTexture", false);
    c.premiumTexture = v.String("premiumTexture", "");
    c.premiumTextureTiling = v.Vec2("premiumTextureTiling", Vector2(1, 1));
    c.premiumTextureOffsetSpeed = v.Vec2("premiumTextureOffsetSpeed", Vector2());
    c.premiumTextureNoiseStrength = v.Float("premiumTextureNoiseStrength", 0.0f);
    c.premiumTextureNoiseScale = v.Float("premiumTextureNoiseScale", 0.0f);
    c.premiumTextureNoiseSpeed = v.Vec2("premiumTextureNoiseSpeed", Vector2());
}

void ReadSticker(const JsonValue& v, StickerSO& s) {
    s.price = v.Float("price", 0.0f);
    s._UISprite = v.String("_UISprite", "");
    s._spriteFill = v.String("_spriteFill", "");
    s._spriteSilhoutte = v.String("_spriteSilhoutte", "");
    s._spriteEmission = v.String("_spriteEmission", "");
    s._spriteToGetOutline = v.String("_spriteToGetOutline", "");
    s.stickerCameraZoomPos = v["stickerCameraZoomPos"].Vec3();
    s.yOffset = v.Float("yOffset", 0.0f);
}

void ReadCar(const JsonValue& v, LevelReference& car) {
    car.garageView = v.String("garageView", "");
    car.sprayCameraZoomPos = v["sprayCameraZoomPos"].Vec3();
    car.overrideOffset = v.Bool("overrideOffset", false);
    car.overridePosition = v.Vec3("overridePosition", Vector3());
    car.overrideRotation = v.Vec3("overrideRotation", Vector3());
    car.overrideScale = v.Vec3("overrideScale", Vector3(1, 1, 1));
}

void ReadSound(const JsonValue& v, Sound& sound) {
    sound.volume = v.Float("volume", sound.volume);
    sound.volumeVariance = v.Float("volumeVariance", sound.volumeVariance);
    sound.pitch = v.Float("pitch", sound.pitch);
    sound.pitchVariance = v.Float("pitchVariance", sound.pitchVariance);
    sound.loop = v.Bool("loop", sound.loop);
}

// The list under key, each entry named uniquely by its "name" field.
template <class Add>
void ReadNamedList(const JsonValue& file, const char* key, Add add) {
    std::set<std::string> seen;
    for (const JsonValue& entry : file[key].Items()) {
        std::string name = entry["name"].String();
        if (name.empty()) entry["name"].Fail("must not be empty");
        if (!seen.insert(name).second) {
            entry["name"].Fail(MessageText::Quoted(name) + " is named twice");
        }
        add(entry, std::move(name));
    }
}

// The named items a list refers to; a name that is not defined is an error.
template <class T, class Find>
std::vector<T*> ReadReferences(const JsonValue& list, const char* kind, Find find) {
    std::vector<T*> items;
    for (const JsonValue& entry : list.Items()) {
        std::string name = entry.String();
        T* item = find(name);
        if (item == nullptr)
            entry.Fail("no " + std::string(kind) + " named " + MessageText::Quoted(name));
        items.push_back(item);
    }
    return items;
}

std::vector<ColorSO*> ColorsNamed(const JsonValue& list, const ContentRegistry& registry) {
    return ReadReferences<ColorSO>(list, "colour",
                                   [&](const std::string& n) { return registry.FindColor(n); });
}

std::vector<StickerSO*> StickersNamed(const JsonValue& list, const ContentRegistry& registry) {
    return ReadReferences<StickerSO>(list, "sticker",
                                     [&](const std::string& n) { return registry.FindSticker(n); });
}

std::vector<LevelReference*> CarsNamed(const JsonValue& list, const ContentRegistry& registry) {
    return ReadReferences<LevelReference>(
        list, "car", [&](const std::string& n) { return registry.FindCar(n); });
}

}  // namespace

// Each file with its reader, in load order: a file may name the items of the files before it.
const ContentLoader::Step ContentLoader::kSteps[] = {
    {"content/colors.json", &ContentLoader::LoadColors},
    {"content/stickers.json", &ContentLoader::LoadStickers},
    {"content/cars.json", &ContentLoader::LoadCars},
    {"content/shop.json", &ContentLoader::LoadShop},
    {"content/player.json", &ContentLoader::LoadPlayer},
    {"content/garages.json", &ContentLoader::LoadGarageRow},
    {"config/game.json", &ContentLoader::LoadGame},
    {"config/audio.json", &ContentLoader::LoadSounds},
    {"config/ads.json", &ContentLoader::LoadAds},
};

void ContentLoader::Load(ContentRegistry& registry) const {
    for (const Step& step : kSteps)
        (this->*step.read)(Open(step.file), registry);
}

void ContentLoader::LoadFile(std::string_view file, std::string_view text,
                             ContentRegistry& registry) const {
    for (const Step& step : kSteps) {
        if (file == step.file) {
            return (this->*step.read)(JsonValue::Parse(text, (assets_ / step.file).string()),
                                      registry);
        }
    }
    throw ContentError(MessageText::Value(file) + ": is not a content file");
}

JsonValue ContentLoader::Open(const char* file) const {
    return JsonValue::Load(assets_ / file);
}

void ContentLoader::LoadColors(const JsonValue& file, ContentRegistry& registry) const {
    ReadNamedList(file, "colors", [&](const JsonValue& entry, std::string name) {
        ReadColor(entry, registry.AddColor(name));
    });
}

void ContentLoader::LoadStickers(const JsonValue& file, ContentRegistry& registry) const {
    ReadNamedList(file, "stickers", [&](const JsonValue& entry, std::string name) {
        ReadSticker(entry, registry.AddSticker(name));
    });
}

void ContentLoader::LoadCars(const JsonValue& file, ContentRegistry& registry) const {
    ReadNamedList(file, "cars", [&](const JsonValue& entry, std::string name) {
        ReadCar(entry, registry.AddCar(name));
    });
}

void ContentLoader::LoadShop(const JsonValue& shop, ContentRegistry& registry) const {
    ShopListsSO& lists = registry.shopLists;
    lists._carColorsIndices = ColorsNamed(shop["_carColorsIndices"], registry);
    lists._stickerColorsIndices = ColorsNamed(shop["_stickerColorsIndices"], registry);
    lists._stickersIndices = StickersNamed(shop["_stickersIndices"], registry);
    lists._carColors = ColorsNamed(shop["_carColors"], registry);
    lists._stickerColors = ColorsNamed(shop["_stickerColors"], registry);
    lists._stickers = StickersNamed(shop["_stickers"], registry);
    lists.AfterLoad();
}

void ContentLoader::LoadPlayer(const JsonValue& player, ContentRegistry& registry) const {
    PlayerDatabase& database = registry.player._database;
    database.playerBalance = player["playerBalance"].Float();
    database.carColorPallete = ColorsNamed(player["carColorPallete"], registry);
    database.stickerColorPallete = ColorsNamed(player["stickerColorPallete"], registry);
    database.stickers = StickersNamed(player["stickers"], registry);
}

void ContentLoader::LoadGarageRow(const JsonValue& file, ContentRegistry& registry) const {
    GarageRow& row = registry.garageRow;
    row.startingPrice = file["_startingPrice"].Float();
    row.cashMultiplier = file["_cashMultiplier"].Float();
    row.garageMultiplier = file["_garageMultiplier"].Float();
    row.carsPerGarage = file["_carsPerGarage"].Int();
    row.numberOfGarages = file["_numberOfGarages"].Int();
    if (row.carsPerGarage < 1 || row.carsPerGarage > 10)
        file["_carsPerGarage"].Fail("must be 1 to 10");
    // The row is built eagerly, garage by garage: a count past a real game's would only burn
    // time and memory.
    if (row.numberOfGarages < 1 || row.numberOfGarages > 1000)
        file["_numberOfGarages"].Fail("must be 1 to 1000");
    if (row.startingPrice <= 0.0f) file["_startingPrice"].Fail("must be above 0");
    row.cars = CarsNamed(file["_cars"], registry);
    if (row.cars.empty()) file["_cars"].Fail("needs at least one car");
}

void ContentLoader::LoadGame(const JsonValue& file, ContentRegistry& registry) const {
    registry.game.currentLevel = file["currentLevel"].Int();
    registry.game.timeScale = file["timeScale"].Float();
    if (registry.game.timeScale < 0.0f) file["timeScale"].Fail("must not be negative");
}

void ContentLoader::LoadSounds(const JsonValue& file, ContentRegistry& registry) const {
    ReadNamedList(file, "sounds", [&](const JsonValue& entry, std::string name) {
        Sound& sound = registry.sounds.emplace_back();
        sound.name = std::move(name);
        ReadSound(entry, sound);
    });
}

void ContentLoader::LoadAds(const JsonValue& file, ContentRegistry& registry) const {
    AdsSettings::LoadResult result = ReadAdsSettings(file.raw(), file.file());
    if (!result) throw ContentError(result.error);
    registry.ads = *result.settings;
}

}  // namespace tarnwick

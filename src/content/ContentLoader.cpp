#include "content/ContentLoader.h"

#include <algorithm>
#include <set>

#include "content/AnimationReader.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/FieldReader.h"
#include "content/JsonValue.h"
#include "content/SceneReader.h"
#include "platform/audio/WavFile.h"
#include "platform/scene/Runtime.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

const std::set<std::string, std::less<>> kNameKey = {"name"};

// The files of a folder with the extension, in name order; none when the folder is absent.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string UniqueName(const JsonValue& entry, std::set<std::string>& seen) {
    std::string name = entry["name"].String();
    if (name.empty()) entry["name"].Fail("must not be empty");
    if (!seen.insert(name).second) entry["name"].Fail(Quoted(name) + " is named twice");
    return name;
}

void SetName(ShopItem& item, const std::string& name) {
    item.name = name;
}
void SetName(LevelReference&, const std::string&) {}

// The texture a sprite of content/sprites.json is cut from.
struct SpriteSource {
    const Texture* texture = nullptr;
    template <class V>
    void Fields(V& v) {
        v("texture", texture, Required{});
    }
};

// A rectangle in pixels as [x, y, width, height].
Rect ReadRect(const JsonValue& value) {
    Vector4 numbers = value.Vec4();
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

}  // namespace

ContentLoader::ContentLoader(fs::path assetsDirectory)
    : assets_(std::move(assetsDirectory)), components_(ComponentTable::Everything()) {}

// The data files after the textures, in load order: a file may name the items of those before it.
constexpr const char* kDataFiles[] = {
    "content/sprites.json", "content/materials.json", "content/animations.json",
    "content/colors.json",  "content/stickers.json",  "content/shop.json",
    "content/player.json",  "config/ads.json",
};

void ContentLoader::LoadData(ContentRegistry& registry) const {
    LoadTextures(registry);
    LoadSounds(registry);
    for (const char* file : kDataFiles)
        LoadDataFile(file, registry);
}

void ContentLoader::LoadDataFile(std::string_view file, ContentRegistry& registry) const {
    if (file == "content/sprites.json") return LoadSprites(registry);
    if (file == "content/materials.json") return LoadMaterials(registry);
    if (file == "content/animations.json") {
        if (Exists("content/animations.json")) {
            AnimationReader::Read(Open("content/animations.json"), registry);
        }
        return;
    }
    if (file == "content/colors.json") {
        return LoadNamed<ColorSO>(registry, "content/colors.json", "colors");
    }
    if (file == "content/stickers.json") {
        return LoadNamed<StickerSO>(registry, "content/stickers.json", "stickers");
    }
    if (file == "content/cars.json") {
        return LoadNamed<LevelReference>(registry, "content/cars.json", "cars");
    }
    if (file == "content/shop.json") return LoadShop(registry);
    if (file == "content/player.json") return LoadPlayer(registry);
    if (file == "config/ads.json") return LoadAds(registry);
    throw ContentError(MessageText::Value(file) + ": is not a data file");
}

void ContentLoader::UseText(std::string file, std::string text) {
    texts_[std::move(file)] = std::move(text);
}

bool ContentLoader::Exists(const char* file) const {
    std::error_code unreadable;  // a name too long for the system is simply not there
    return texts_.contains(file) || fs::exists(Path(file), unreadable);
}

void ContentLoader::LoadScenes(ContentRegistry& registry, Runtime& runtime) const {
    LoadPrefabs(registry, runtime);
    LoadDataFile("content/cars.json", registry);
    // The game scene is scenes/game.json and, beside it, one file per part of the game in
    // scenes/game/ (the paint shop, the garage screen, the shop...), read in name order.
    std::vector<fs::path> files = {Path("scenes/game.json")};
    for (const fs::path& part : FilesIn(Path("scenes/game"), ".json"))
        files.push_back(part);
    SceneReader(registry, components_).ReadScene(files, runtime.scene());
}

JsonValue ContentLoader::Open(const char* file) const {
    auto given = texts_.find(file);
    if (given != texts_.end()) return JsonValue::Parse(given->second, Path(file).string());
    return JsonValue::Load(Path(file));
}

template <class T>
void ContentLoader::LoadNamed(ContentRegistry& registry, const char* file, const char* key) const {
    JsonValue root = Open(file);
    FieldReader(root, registry).RefuseUnknownKeys({key});
    std::set<std::string> seen;
    for (const JsonValue& entry : root[key].Items()) {
        std::string name = UniqueName(entry, seen);
        auto asset = std::make_unique<T>();
        SetName(*asset, name);
        FieldReader::Read(entry, *asset, registry, nullptr, kNameKey);
        registry.Table<T>().Add(name, std::move(asset));
    }
}

void ContentLoader::LoadTextures(ContentRegistry& registry) const {
    for (const fs::path& file : FilesIn(Path("textures"), ".png")) {
        std::string error;
        std::unique_ptr<Texture> texture = Texture::Load(file, error);
        if (!texture) throw ContentError(error);
        std::string name = file.stem().string();
        const Texture* added = registry.Table<Texture>().Add(name, std::move(texture));
        // Every picture is also a sprite of itself, under the same name.
        Rect whole{0, 0, static_cast<float>(added->width()), static_cast<float>(added->height())};
        registry.Table<Sprite>().Add(name, std::make_unique<Sprite>(name, added, whole));
    }
}

// assets/sounds/*.wav: one clip each, named by its file ("@sounds/Right Chest").
void ContentLoader::LoadSounds(ContentRegistry& registry) const {
    for (const fs::path& file : FilesIn(Path("sounds"), ".wav")) {
        std::string error;
        std::unique_ptr<AudioClip> clip = WavFile::Load(file, error);
        if (!clip) throw ContentError(error);
        std::string name = clip->name;
        registry.Table<AudioClip>().Add(std::move(name), std::move(clip));
    }
}

// content/sprites.json (optional): sprites cut from textures, with their vertex texture
// coordinates: {"sprites": [{"name": "Flame Outline", "texture": "@textures/Flame",
// "rect": [0, 0, 256, 256], "uv": [[0.1, 0.2], ...]}]}.
void ContentLoader::LoadSprites(ContentRegistry& registry) const {
    if (!Exists("content/sprites.json")) return;
    JsonValue root = Open("content/sprites.json");
    std::set<std::string> seen;
    for (const JsonValue& entry : root["sprites"].Items()) {
        FieldReader(entry, registry).RefuseUnknownKeys({"name", "texture", "rect", "uv"});
        std::string name = UniqueName(entry, seen);
        SpriteSource source;
        FieldReader::Read(entry, source, registry, nullptr, {"name", "rect", "uv"});
        Rect rect = entry.Has("rect") ? ReadRect(entry["rect"])
                                      : Rect{0, 0, static_cast<float>(source.texture->width()),
                                             static_cast<float>(source.texture->height())};
        std::vector<Vector2> uv;
        if (entry.Has("uv")) {
            for (const JsonValue& point : entry["uv"].Items())
                uv.push_back(point.Vec2());
        }
        auto sprite = std::make_unique<Sprite>(name, source.texture, rect, std::move(uv));
        if (!registry.Table<Sprite>().Add(name, std::move(sprite))) {
            entry["name"].Fail(Quoted(name) + " is the name of a picture already");
        }
    }
}

// content/materials.json (optional): {"materials": [{"name": "Car Body", "shader": "Paint",
// "renderQueue": 3000, "floats": {"_Hue3": 0.5}, "ints": {...}, "colors": {"_BaseColor":
// [1, 1, 1, 1]}, "vectors": {...}, "textures": {"_BaseMap": "@textures/Flame"}}]}.
void ContentLoader::LoadMaterials(ContentRegistry& registry) const {
    if (!Exists("content/materials.json")) return;
    JsonValue root = Open("content/materials.json");
    std::set<std::string> seen;
    for (const JsonValue& entry : root["materials"].Items()) {
        FieldReader(entry, registry)
            .RefuseUnknownKeys({"name", "shader", "renderQueue", "floats", "ints", "colors",
                                "vectors", "textures"});
        std::string name = UniqueName(entry, seen);
        auto material = std::make_unique<Material>(entry.String("shader", "Standard"), name);
        if (entry.Has("renderQueue")) material->SetRenderQueue(entry["renderQueue"].Int());
        auto each = [&](const char* group, auto set) {
            if (!entry.Has(group)) return;
            JsonValue values = entry[group];
            for (const std::string& property : values.Keys())
                set(std::string_view(property), values[property]);
        };
        each("floats",
             [&](std::string_view p, const JsonValue& v) { material->SetFloat(p, v.Float()); });
        each("ints", [&](std::string_view p, const JsonValue& v) { material->SetInt(p, v.Int()); });
        each("colors",
             [&](std::string_view p, const JsonValue& v) { material->SetColor(p, v.Colour()); });
        each("vectors",
             [&](std::string_view p, const JsonValue& v) { material->SetVector(p, v.Vec4()); });
        each("textures", [&](std::string_view p, const JsonValue& v) {
            std::string textureName = v.String();
            if (textureName.starts_with("@textures/")) textureName.erase(0, 10);
            const Texture* texture = registry.Find<Texture>(textureName);
            if (texture == nullptr) v.Fail("no texture named " + Quoted(textureName));
            material->SetTexture(p, texture);
        });
        registry.Table<Material>().Add(name, std::move(material));
    }
}

void ContentLoader::LoadShop(ContentRegistry& registry) const {
    FieldReader::Read(Open("content/shop.json"), registry.shopLists, registry);
    registry.shopLists.AfterLoad();
}

void ContentLoader::LoadPlayer(ContentRegistry& registry) const {
    FieldReader::Read(Open("content/player.json"), registry.player._database, registry);
}

void ContentLoader::LoadAds(ContentRegistry& registry) const {
    JsonValue root = Open("config/ads.json");
    FieldReader::Read(root, registry.ads, registry);
    // Units are looked up by id, so two units with one id could not be told apart.
    if (registry.ads.x2.id == registry.ads.treasureRoom.id) {
        root["treasureRoom"]["id"].Fail("must differ from x2.id");
    }
}

// assets/prefabs/*.json: one template each, named by its file.
void ContentLoader::LoadPrefabs(ContentRegistry& registry, Runtime& runtime) const {
    SceneReader reader(registry, components_);
    for (const fs::path& file : FilesIn(Path("prefabs"), ".json")) {
        GameObject& prefab = reader.ReadPrefab(file, runtime.prefabs());
        registry.AddPrefab(file.stem().string(), prefab);
    }
}

}  // namespace tarnwick

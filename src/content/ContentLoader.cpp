#include "content/ContentLoader.h"

#include <algorithm>
#include <set>

#include "content/AnimationReader.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/FieldReader.h"
#include "content/GltfReader.h"
#include "content/JsonValue.h"
#include "content/MeshReader.h"
#include "content/SceneReader.h"
#include "platform/audio/WavFile.h"
#include "platform/files/FileBytes.h"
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

void SetName(ShopItem& item, const std::string& name) {
    item.name = name;
}
void SetName(LevelReference&, const std::string&) {}

// The texture a sprite of content/sprites.json is cut from, if any: a sprite may stand for a
// picture still to come and carry only its vertex texture coordinates (an outline).
struct SpriteSource {
    const Texture* texture = nullptr;
    template <class V>
    void Fields(V& v) {
        v("texture", texture);
    }
};

// The rectangle a sprite covers when the file gives none: its whole texture, or the unit
// square without one.
Rect WholeOf(const Texture* texture) {
    if (texture == nullptr) return {0, 0, 1, 1};
    return {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

// A rectangle in pixels as [x, y, width, height].
Rect ReadRect(const JsonValue& value) {
    Vector4 numbers = value.Vec4();
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

// The entry of a list that names the item ("@colors/Crimson" or "Crimson"), else the fallback.
// Found by name, not by position: a list read past its faults leaves those entries out.
const JsonValue& EntryNaming(const std::vector<JsonValue>& entries, const std::string& name,
                             const JsonValue& fallback) {
    for (const JsonValue& entry : entries) {
        if (!entry.IsString()) continue;
        std::string text = entry.String();
        if (text == name || (text.starts_with("@") && text.ends_with("/" + name))) return entry;
    }
    return fallback;
}

// An item the shop offers takes its number, and so its settings key, from its indexing list,
// and the numbering stops for good at the first empty entry of any indexing list. An offered
// item left without a number would be saved under a key that is not its own.
template <class Item>
void RefuseUnnumbered(const ContentRegistry& registry, const JsonValue& root,
                      const char* offeredKey, const std::vector<Item*>& offered,
                      const char* indexingKey, const std::vector<Item*>& indexing,
                      bool& numbering) {
    ContentErrors& errors = registry.errors();
    const auto numberedEnd = std::find(indexing.begin(), indexing.end(), nullptr);
    const std::vector<JsonValue> entries =
        root.Has(offeredKey) ? root[offeredKey].Items() : std::vector<JsonValue>{};
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const Item* item = offered[i];
        if (item == nullptr) continue;  // an empty entry ends the shop's grid there
        const JsonValue& entry = EntryNaming(entries, item->name, root);
        errors.Try([&] {
            if (std::find(indexing.begin(), indexing.end(), item) == indexing.end()) {
                entry.Fail(Quoted(item->name) + " is not in " + indexingKey);
            }
            if (!numbering || std::find(indexing.begin(), numberedEnd, item) == numberedEnd) {
                entry.Fail(Quoted(item->name) +
                           " gets no number: an empty entry of the indexing lists comes before it");
            }
        });
    }
    numbering = numbering && numberedEnd == indexing.end();
}

}  // namespace

ContentLoader::ContentLoader(fs::path assetsDirectory)
    : assets_(std::move(assetsDirectory)), components_(ComponentTable::Everything()) {}

// The data files after the textures, in load order: a file may name the items of those before it.
constexpr const char* kDataFiles[] = {
    "content/meshes.json",     "content/sprites.json", "content/materials.json",
    "content/animations.json", "content/colors.json",  "content/stickers.json",
    "content/shop.json",       "content/player.json",  "config/ads.json",
};

void ContentLoader::LoadData(ContentRegistry& registry) const {
    LoadTextures(registry);
    LoadModels(registry);
    LoadSounds(registry);
    for (const char* file : kDataFiles)
        registry.errors().Try([&] { LoadDataFile(file, registry); });
}

void ContentLoader::LoadDataFile(std::string_view file, ContentRegistry& registry) const {
    if (file == "textures") return LoadTextures(registry);
    if (file == "content/meshes.json") {
        if (Exists("content/meshes.json")) MeshReader::Read(Open("content/meshes.json"), registry);
        return;
    }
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
    ContentErrors& errors = registry.errors();
    LoadPrefabs(registry, runtime);
    errors.Try([&] { LoadDataFile("content/cars.json", registry); });
    // The game scene is one file per part of the game in scenes/game/ (the paint shop, the
    // garage screen, the shop...), in name order, then scenes/game.json with the services and
    // the bootstrap: made last, the game manager starts the game after every other component
    // has had its own start.
    std::vector<JsonValue> files;
    for (const std::string& part : FilesNamed("scenes/game/"))
        errors.Try([&] { files.push_back(Open(part.c_str())); });
    errors.Try([&] { files.push_back(Open("scenes/game.json")); });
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
        registry.errors().Try([&] {
            std::string name = UniqueEntryName(entry, seen);
            auto asset = std::make_unique<T>();
            SetName(*asset, name);
            FieldReader::Read(entry, *asset, registry, nullptr, kNameKey);
            registry.Table<T>().Add(name, std::move(asset));
        });
    }
}

// Every picture is also a sprite of itself, under the same name. One that cannot be read is
// said, and a stand-in shows in its place.
void ContentLoader::LoadTextures(ContentRegistry& registry) const {
    for (const std::string& file : FilesNamed("textures/", ".png")) {
        const std::string name = fs::path(file).stem().string();
        std::string error;
        std::unique_ptr<Texture> texture;
        try {
            const std::string bytes = Bytes(file);
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
            texture = Texture::Decode(name, {data, bytes.size()}, error);
            if (!texture) error = Path(file.c_str()).string() + ": " + error;
        } catch (const ContentError& unreadable) {
            error = unreadable.what();
        }
        if (!texture) {
            registry.errors().Warn(MessageText::Line(error + "; a stand-in shows in its place"));
            texture = Texture::StandIn(name);
        }
        registry.AddPicture(name, std::move(texture));
    }
}

// The bytes of a file named as under the folder: the text given for it, else the file's.
std::string ContentLoader::Bytes(const std::string& file) const {
    auto given = texts_.find(file);
    if (given != texts_.end()) return given->second;
    std::string bytes;
    std::string error;
    if (!FileBytes::Read(Path(file.c_str()), bytes, error)) throw ContentError(error);
    return bytes;
}

// assets/models/*.gltf and *.glb, in name order: their meshes, node trees and animations.
void ContentLoader::LoadModels(ContentRegistry& registry) const {
    std::set<std::string> files = FilesNamed("models/", ".gltf");
    files.merge(FilesNamed("models/", ".glb"));
    for (const std::string& file : files)
        registry.errors().Try([&] { GltfReader::Read(Path(file.c_str()), Bytes(file), registry); });
}

// assets/sounds/*.wav: one clip each, named by its file ("@sounds/Right Chest"). One that cannot
// be read is said, and plays as silence: a clip without a frame stands in for it.
void ContentLoader::LoadSounds(ContentRegistry& registry) const {
    for (const fs::path& file : FilesIn(Path("sounds"), ".wav")) {
        std::string error;
        std::unique_ptr<AudioClip> clip = WavFile::Load(file, error);
        if (!clip) {
            registry.errors().Warn(MessageText::Line(error + "; it plays as silence"));
            clip = std::make_unique<AudioClip>();
            clip->name = file.stem().string();
        }
        std::string name = clip->name;
        registry.Table<AudioClip>().Add(std::move(name), std::move(clip));
    }
}

// content/sprites.json (optional): sprites cut from textures, with their vertex texture
// coordinates: {"sprites": [{"name": "Flame Outline", "texture": "@textures/Flame",
// "rect": [0, 0, 256, 256], "uv": [[0.1, 0.2], ...]}]}. The texture may be left out.
void ContentLoader::LoadSprites(ContentRegistry& registry) const {
    if (!Exists("content/sprites.json")) return;
    JsonValue root = Open("content/sprites.json");
    std::set<std::string> seen;
    for (const JsonValue& entry : root["sprites"].Items())
        registry.errors().Try([&] { ReadSprite(entry, seen, registry); });
}

void ContentLoader::ReadSprite(const JsonValue& entry, std::set<std::string>& seen,
                               ContentRegistry& registry) const {
    FieldReader(entry, registry).RefuseUnknownKeys({"name", "texture", "rect", "uv"});
    std::string name = UniqueEntryName(entry, seen);
    SpriteSource source;
    FieldReader::Read(entry, source, registry, nullptr, {"name", "rect", "uv"});
    Rect rect = entry.Has("rect") ? ReadRect(entry["rect"]) : WholeOf(source.texture);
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

// content/materials.json (optional): {"materials": [{"name": "Car Body", "shader": "Paint",
// "renderQueue": 3000, "floats": {"_Hue3": 0.5}, "ints": {...}, "colors": {"_BaseColor":
// [1, 1, 1, 1]}, "vectors": {...}, "textures": {"_BaseMap": "@textures/Flame"}}]}. A texture
// given as null declares the property with none yet (the game puts one there later).
void ContentLoader::LoadMaterials(ContentRegistry& registry) const {
    if (!Exists("content/materials.json")) return;
    JsonValue root = Open("content/materials.json");
    std::set<std::string> seen;
    for (const JsonValue& entry : root["materials"].Items())
        registry.errors().Try([&] { ReadMaterial(entry, seen, registry); });
}

void ContentLoader::ReadMaterial(const JsonValue& entry, std::set<std::string>& seen,
                                 ContentRegistry& registry) const {
    FieldReader(entry, registry)
        .RefuseUnknownKeys(
            {"name", "shader", "renderQueue", "floats", "ints", "colors", "vectors", "textures"});
    std::string name = UniqueEntryName(entry, seen);
    auto material = std::make_unique<Material>(entry.String("shader", "Standard"), name);
    if (entry.Has("renderQueue")) material->SetRenderQueue(entry["renderQueue"].Int());
    auto each = [&](const char* group, auto set) {
        if (!entry.Has(group)) return;
        JsonValue values = entry[group];
        for (const std::string& property : values.Keys()) {
            registry.errors().Try([&] { set(std::string_view(property), values[property]); });
        }
    };
    each("floats",
         [&](std::string_view p, const JsonValue& v) { material->SetFloat(p, v.Float()); });
    each("ints", [&](std::string_view p, const JsonValue& v) { material->SetInt(p, v.Int()); });
    each("colors",
         [&](std::string_view p, const JsonValue& v) { material->SetColor(p, v.Colour()); });
    each("vectors",
         [&](std::string_view p, const JsonValue& v) { material->SetVector(p, v.Vec4()); });
    each("textures", [&](std::string_view p, const JsonValue& v) {
        if (v.IsNull()) return material->SetTexture(p, nullptr);
        std::string textureName = v.String();
        if (textureName.starts_with("@textures/")) textureName.erase(0, 10);
        material->SetTexture(p, &FieldReader::Picture(v, textureName, registry));
    });
    registry.Table<Material>().Add(name, std::move(material));
}

void ContentLoader::LoadShop(ContentRegistry& registry) const {
    JsonValue root = Open("content/shop.json");
    ShopListsSO& lists = registry.shopLists;
    FieldReader::Read(root, lists, registry);
    lists.AfterLoad();
    // In the order the numbering walks the indexing lists.
    bool numbering = true;
    RefuseUnnumbered(registry, root, "_carColors", lists._carColors, "_carColorsIndices",
                     lists._carColorsIndices, numbering);
    RefuseUnnumbered(registry, root, "_stickerColors", lists._stickerColors,
                     "_stickerColorsIndices", lists._stickerColorsIndices, numbering);
    RefuseUnnumbered(registry, root, "_stickers", lists._stickers, "_stickersIndices",
                     lists._stickersIndices, numbering);
}

void ContentLoader::LoadPlayer(ContentRegistry& registry) const {
    FieldReader::Read(Open("content/player.json"), registry.player._database, registry);
}

void ContentLoader::LoadAds(ContentRegistry& registry) const {
    JsonValue root = Open("config/ads.json");
    FieldReader::Read(root, registry.ads, registry);
    // Units are looked up by id, so two units with one id could not be told apart.
    const std::vector<AdsSettings::Unit>& units = registry.ads.units;
    for (auto later = units.begin(); later != units.end(); ++later) {
        auto same = std::ranges::find(units.begin(), later, later->id, &AdsSettings::Unit::id);
        if (same != later) root[later->name]["id"].Fail("must differ from " + same->name + ".id");
    }
}

// The files with the extension directly in the folder (named as under assets/, "prefabs/"),
// and the texts given for names there, in name order.
std::set<std::string> ContentLoader::FilesNamed(std::string_view folder,
                                                const std::string& extension) const {
    std::set<std::string> files;
    for (const fs::path& file : FilesIn(Path(std::string(folder).c_str()), extension))
        files.insert(std::string(folder) + file.filename().string());
    for (const auto& given : texts_) {
        const std::string& file = given.first;
        if (file.starts_with(folder) && file.ends_with(extension) &&
            file.find('/', folder.size()) == std::string::npos) {
            files.insert(file);
        }
    }
    return files;
}

// assets/prefabs/*.json: one template each, named by its file.
void ContentLoader::LoadPrefabs(ContentRegistry& registry, Runtime& runtime) const {
    SceneReader reader(registry, components_);
    for (const std::string& file : FilesNamed("prefabs/")) {
        registry.errors().Try([&] {
            GameObject& prefab = reader.ReadPrefab(Open(file.c_str()), runtime.prefabs());
            registry.AddPrefab(fs::path(file).stem().string(), prefab);
        });
    }
}

}  // namespace tarnwick

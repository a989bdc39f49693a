#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "content/ComponentTable.h"

namespace tarnwick {

class ContentRegistry;
class JsonValue;
class Runtime;

// Reads the authored content under assets/ into the registry and the runtime. A missing file, a
// malformed value or a dangling name throws ContentError with one line naming the file and the
// field; the game never starts on half-read content.
//
// In two steps, because the outside services need some data before a runtime exists:
// LoadData reads the data assets (textures, models, sounds, meshes, sprites, materials,
// animations, colours, stickers, the shop lists, the player's start, the ads settings);
// LoadScenes reads the prefabs into the runtime's prefab library, the cars made of them, and the
// game scene.
class ContentLoader {
public:
    explicit ContentLoader(std::filesystem::path assetsDirectory);

    void LoadData(ContentRegistry& registry) const;
    void LoadScenes(ContentRegistry& registry, Runtime& runtime) const;

    // Loads one data file alone ("content/shop.json", or "content/cars.json" of the scenes'
    // step; "textures" for every picture). The registry must hold what the file names, read
    // from the files before it.
    void LoadDataFile(std::string_view file, ContentRegistry& registry) const;
    // Reads the file (named as under the folder) from this text instead, so that a test or a
    // fuzz target needs no folder of its own: a data file, a part of the scene
    // ("scenes/game.json", "scenes/game/Part.json"), "prefabs/Name.json", which adds a prefab, or
    // the bytes of a picture ("textures/Name.png") or a model ("models/Name.glb").
    void UseText(std::string file, std::string text);

private:
    void LoadTextures(ContentRegistry& registry) const;
    void LoadModels(ContentRegistry& registry) const;
    void LoadSounds(ContentRegistry& registry) const;
    void LoadSprites(ContentRegistry& registry) const;
    void LoadMaterials(ContentRegistry& registry) const;
    void ReadSprite(const JsonValue& entry, std::set<std::string>& seen,
                    ContentRegistry& registry) const;
    void ReadMaterial(const JsonValue& entry, std::set<std::string>& seen,
                      ContentRegistry& registry) const;
    void LoadShop(ContentRegistry& registry) const;
    void LoadPlayer(ContentRegistry& registry) const;
    void LoadAds(ContentRegistry& registry) const;
    void LoadPrefabs(ContentRegistry& registry, Runtime& runtime) const;
    std::set<std::string> FilesNamed(std::string_view folder,
                                     const std::string& extension = ".json") const;
    std::string Bytes(const std::string& file) const;

    template <class T>
    void LoadNamed(ContentRegistry& registry, const char* file, const char* key) const;

    JsonValue Open(const char* file) const;
    bool Exists(const char* file) const;
    std::filesystem::path Path(const char* file) const { return assets_ / file; }

    std::filesystem::path assets_;
    ComponentTable components_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace tarnwick

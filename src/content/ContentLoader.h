#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tarnwick {

class ContentRegistry;
class JsonValue;

// Reads the authored content under assets/ into the registry. A missing file, a malformed
// value or a dangling name throws ContentError with one line naming the file and the field.
class ContentLoader {
public:
    explicit ContentLoader(std::filesystem::path assetsDirectory)
        : assets_(std::move(assetsDirectory)) {}

    void Load(ContentRegistry& registry) const;
    // Reads the file (named as under the folder, "content/colors.json") from this text
    // instead, so a test or a fuzz target needs no folder of its own.
    void UseText(std::string file, std::string text);

private:
    void LoadColors(ContentRegistry& registry) const;
    void LoadStickers(ContentRegistry& registry) const;
    void LoadCars(ContentRegistry& registry) const;
    void LoadShop(ContentRegistry& registry) const;
    void LoadPlayer(ContentRegistry& registry) const;
    void LoadGarageRow(ContentRegistry& registry) const;
    void LoadGame(ContentRegistry& registry) const;
    void LoadSounds(ContentRegistry& registry) const;
    void LoadAds(ContentRegistry& registry) const;

    JsonValue Open(const char* file) const;

    std::filesystem::path assets_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace tarnwick

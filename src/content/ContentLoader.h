#pragma once

#include <filesystem>
#include <string_view>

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
    // Loads one file ("content/shop.json", as named under the folder) from the given text
    // alone, for tests and fuzzing. The registry must already hold the items the file names,
    // read from the files before it in load order.
    void LoadFile(std::string_view file, std::string_view text, ContentRegistry& registry) const;

private:
    struct Step {
        const char* file;
        void (ContentLoader::*read)(const JsonValue& file, ContentRegistry& registry) const;
    };
    static const Step kSteps[];

    void LoadColors(const JsonValue& file, ContentRegistry& registry) const;
    void LoadStickers(const JsonValue& file, ContentRegistry& registry) const;
    void LoadCars(const JsonValue& file, ContentRegistry& registry) const;
    void LoadShop(const JsonValue& file, ContentRegistry& registry) const;
    void LoadPlayer(const JsonValue& file, ContentRegistry& registry) const;
    void LoadGarageRow(const JsonValue& file, ContentRegistry& registry) const;
    void LoadGame(const JsonValue& file, ContentRegistry& registry) const;
    void LoadSounds(const JsonValue& file, ContentRegistry& registry) const;
    void LoadAds(const JsonValue& file, ContentRegistry& registry) const;

    JsonValue Open(const char* file) const;

    std::filesystem::path assets_;
};

}  // namespace tarnwick

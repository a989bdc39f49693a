#include "app/ContentCheck.h"

#include <optional>
#include <set>

#include "app/LocalServices.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "content/JsonPath.h"
#include "content/JsonValue.h"
#include "gameplay/OutlinePointsCreator.h"
#include "gameplay/TextureSpaceIndex.h"
#include "platform/local/SqliteSettingsStore.h"
#include "platform/local/StderrLog.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

struct NamedEntry {
    std::string name;
    JsonValue entry;
};

// The entries of a list of named items in a file the loader has read, with their names; none
// when the file or the list cannot be read (the loader has said so already). A name given
// twice counts once (the loader refused the second).
std::vector<NamedEntry> NamedEntries(const fs::path& file, const std::string& key) {
    std::vector<NamedEntry> named;
    std::set<std::string> seen;
    try {
        JsonValue root = JsonValue::Load(file);
        if (!root.Has(key) || !root[key].IsList()) return named;
        for (const JsonValue& entry : root[key].Items()) {
            if (!entry.Has("name") || !entry["name"].IsString()) continue;
            std::string name = entry["name"].String();
            if (seen.insert(name).second) named.push_back({std::move(name), entry});
        }
    } catch (const ContentError&) {
    }
    return named;
}

std::size_t UnmappedCount(const TextureSpaceIndex& index, const Sprite& outline) {
    std::size_t unmapped = 0;
    Vector3 point;
    for (Vector2 uv : outline.uv()) {
        if (!index.FirstMappedPoint(uv, point)) ++unmapped;
    }
    return unmapped;
}

}  // namespace

std::vector<std::string> ContentCheck::Faults(const fs::path& folder) {
    StderrLog log;
    // Declared before the registry, which holds a reference to their settings store.
    std::optional<LocalServices> services;
    std::unique_ptr<SettingsStore> settings = SqliteSettingsStore::InMemory(log);
    ContentRegistry registry(*settings);
    registry.errors().CollectAll();
    const ContentLoader loader(folder);
    loader.LoadData(registry);
    // Nothing runs: the services are only there for the runtime the scenes are read into.
    services.emplace(std::move(settings), fs::path(), registry.ads, 1, log, std::nullopt);
    Runtime runtime(services->platform);
    loader.LoadScenes(registry, runtime);
    CheckOutlines(folder, registry);
    return registry.errors().lines();
}

int ContentCheck::Run(const fs::path& folder, std::ostream& out) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        out << MessageText::Value(folder.string()) << ": is not a folder\n";
        return 1;
    }
    const std::vector<std::string> faults = Faults(folder);
    for (const std::string& fault : faults)
        out << fault << '\n';
    if (faults.empty()) out << "content OK\n";
    out.flush();
    return faults.empty() ? 0 : 1;
}

// Each sticker's outline against each car's right side: every vertex of the outline must
// name a point there, or the laser's path misses part of the sticker on that car.
void ContentCheck::CheckOutlines(const fs::path& folder, const ContentRegistry& registry) {
    ContentErrors& errors = registry.errors();
    const std::vector<NamedEntry> stickers =
        NamedEntries(folder / "content/stickers.json", "stickers");
    for (const NamedEntry& car : NamedEntries(folder / "content/cars.json", "cars")) {
        const LevelReference* reference = registry.FindCar(car.name);
        // A record without parts is the level sequencer's working record, not a car to paint.
        if (reference == nullptr ||
            (!reference->_carTemplate && !reference->_carFilledRightSideTemplate)) {
            continue;
        }
        const Mesh* body = OutlinePointsCreator::FindCarMesh(*reference);
        if (body == nullptr) {
            errors.Try([&] {
                const std::string field = "_carFilledRightSideTemplate";
                const std::string problem = ": no sticker outline can be mapped onto this car";
                if (!car.entry.Has(field)) {
                    std::string where = car.entry.where();
                    JsonPath::AddKey(where, field);
                    car.entry.At(where).Fail("is missing" + problem);
                }
                car.entry[field].Fail("holds no mesh" + problem);
            });
            continue;
        }
        TextureSpaceIndex index;
        index.Build(*body);
        for (const NamedEntry& sticker : stickers) {
            const StickerSO* found = registry.FindSticker(sticker.name);
            if (found == nullptr || found->_spriteToGetOutline == nullptr) continue;
            const Sprite& outline = *found->_spriteToGetOutline;
            const std::size_t unmapped = UnmappedCount(index, outline);
            if (unmapped == 0) continue;
            errors.Try([&] {
                sticker.entry["_spriteToGetOutline"].Fail(
                    std::to_string(unmapped) + " of the " + std::to_string(outline.uv().size()) +
                    " vertices of " + Quoted(outline.name()) +
                    " map to no point of the right side of the car " + Quoted(car.name) +
                    " (mesh " + Quoted(body->name) + ")");
            });
        }
    }
}

}  // namespace tarnwick

#include "app/CarPictures.h"

#include <memory>
#include <optional>
#include <string>

#include "app/LocalServices.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "data/LevelReference.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/TrueTypeFont.h"
#include "platform/local/SqliteSettingsStore.h"
#include "platform/local/StderrLog.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Three quarters from the front of the right flank, a little above: the side the stickers go
// on first. Far enough that the longest car (the bus) fits.
constexpr Vector3 kCameraPosition{15.5f, 8.0f, -20.0f};
constexpr Vector3 kLookAt{0.0f, 1.2f, 0.0f};
constexpr float kFieldOfView = 30.0f;
// The garage tile's own colour, so the car's edges blend into the tile.
constexpr Color kBackground{0.16f, 0.18f, 0.24f, 1.0f};

// The stage every car stands on: the camera and the turntable's disc as the paint shop has it.
GameObject& BuildStage(Runtime& runtime, const ContentRegistry& content) {
    Scene& scene = runtime.scene();
    GameObject& eye = scene.CreateObject("Picture Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = kFieldOfView;
    camera.backgroundColor = kBackground;
    eye.transform().SetPosition(kCameraPosition);
    eye.transform().LookAt(kLookAt);
    GameObject& disc = scene.CreateObject("Disc");
    disc.transform().SetLocalPosition({0.0f, -0.15f, 0.0f});
    disc.transform().SetLocalScale({11.0f, 0.3f, 11.0f});
    MeshRenderer& drawn = disc.AddComponent<MeshRenderer>();
    drawn.mesh = content.Find<Mesh>("Turntable");
    drawn.sharedMaterials = {content.Find<Material>("Turntable")};
    return scene.CreateObject("Car");
}

// The background left see-through, so the tile shows its own colour around the car and a tint
// of the picture colours the car and its disc alone. Every pixel of the clear colour is
// background: nothing of the stage is drawn in exactly that colour.
void ClearBackground(Texture& picture) {
    const Color background = picture.Pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.Pixel(x, y) == background) picture.SetPixel(x, y, Color{0, 0, 0, 0});
        }
    }
}

bool WritePicture(Runtime& runtime, GlRenderer& renderer, const fs::path& file,
                  std::string& error) {
    std::unique_ptr<Texture> picture =
        renderer.Capture(runtime, CarPictures::kSize, CarPictures::kSize, error);
    if (picture == nullptr) return false;
    ClearBackground(*picture);
    return PngFile::Write(*picture, file, error);
}

}  // namespace

int CarPictures::Render(const fs::path& assets, const fs::path& folder, std::ostream& out) {
    StderrLog log;
    std::string error;
    std::unique_ptr<SdlSubsystem> video = SdlSubsystem::StartOffscreenVideo(error);
    SdlWindow::Options hidden;
    hidden.hidden = true;
    std::unique_ptr<SdlWindow> window = video ? SdlWindow::Open(hidden, log, error) : nullptr;
    std::unique_ptr<GlRenderer> renderer =
        window ? GlRenderer::Create(log, nullptr, error) : nullptr;
    if (!renderer) {
        out << "cannot draw off screen: " << MessageText::Line(error) << '\n';
        return 1;
    }
    // Declared before the registry, which holds a reference to their settings store.
    std::optional<LocalServices> services;
    std::unique_ptr<SettingsStore> settings = SqliteSettingsStore::InMemory(log);
    ContentRegistry content(*settings);
    const ContentLoader loader(assets);
    try {
        loader.LoadData(content);
        services.emplace(std::move(settings), "/dev/null", content.ads, 1, log, 0);
    } catch (const ContentError& problem) {
        out << MessageText::Line(problem.what()) << '\n';
        return 1;
    }
    Runtime runtime(services->platform);
    Runtime::Scope scope(runtime);
    loader.LoadScenes(content, runtime);
    // The game's own scene is read only for the cars' prefabs; none of it runs or is drawn.
    for (GameObject* root : runtime.scene().Roots())
        root->SetActive(false);
    GameObject& stand = BuildStage(runtime, content);
    runtime.Load();
    std::error_code made;
    fs::create_directories(folder, made);
    for (const std::unique_ptr<LevelReference>& car : content.Table<LevelReference>().all()) {
        const GameObject* body = car->_carTemplate.Get();
        if (body == nullptr) continue;
        GameObject* built = runtime.scene().Instantiate(*body, &stand.transform());
        runtime.Step(kFrame);
        const fs::path file = folder / (car->CarName() + " Garage.png");
        if (!WritePicture(runtime, *renderer, file, error)) {
            out << MessageText::Line(error) << '\n';
            return 1;
        }
        out << MessageText::Value(file.string()) << '\n';
        runtime.scene().Destroy(*built);
        runtime.Step(kFrame);
    }
    return 0;
}

}  // namespace tarnwick

/*
 * Draws one picture per car without showing a window and writes each as a PNG. The drawing side
 * comes up first (video, hidden window, renderer), then the content data, the services and the
 * scenes, and last the stage and picture taker that the loop shares between cars. Each stage needs
 * the one before it, and the run ends with code 1 at the first failure it handles.
 */
#include "app/CarPictures.h"

#include <memory>
#include <optional>
#include <string>

#include "app/LocalServices.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "data/LevelReference.h"
#include "gameplay/CarPictureStage.h"
#include "platform/gl/GlPictureTaker.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/TrueTypeFont.h"
#include "platform/local/SqliteSettingsStore.h"
#include "platform/local/StderrLog.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace fs = std::filesystem;

int CarPictures::Render(const fs::path& assets, const fs::path& folder, std::ostream& out) {
    StderrLog log;
    std::string error;
    std::unique_ptr<SdlSubsystem> video = SdlSubsystem::StartOffscreenVideo(error);
    SdlWindow::Options hidden;
    hidden.hidden = true;
    // Each step runs when the one before succeeded and is null otherwise, so testing the renderer
    // alone covers the three, and the error text is not overwritten by later steps.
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
        // Moving the pointer hands over ownership but leaves the store at the same address, so the
        // registry's reference to it stays good. LoadData comes first because the services are
        // built from content.ads.
        services.emplace(std::move(settings), "", content.ads, 1, log, 0);
    } catch (const ContentError& problem) {
        out << MessageText::Line(problem.what()) << '\n';
        return 1;
    }
    // The cars' prefabs are read into a runtime that never runs; each car is cloned from there
    // onto the stage.
    Runtime runtime(services->platform);
    loader.LoadScenes(content, runtime);
    CarPictureStage stage(services->platform, content.Find<Mesh>("Turntable"),
                          content.Find<Material>("Turntable"));
    GlPictureTaker taker(*renderer, folder);
    std::error_code made;
    // The error code overload is used so that a failure does not throw; a folder that could not be
    // made shows up when the first picture is written.
    fs::create_directories(folder, made);
    for (const std::unique_ptr<LevelReference>& car : content.Table<LevelReference>().all()) {
        const GameObject* body = car->_carTemplate.Get();
        // A car without a body is passed over without a line of output and does not change the
        // exit code.
        if (body == nullptr) continue;
        const fs::path file = folder / (car->CarName() + " Garage.png");
        std::unique_ptr<Texture> picture = stage.Take(taker, *body, nullptr, {}, error);
        // The picture is tested before it is dereferenced. The first failure ends the run, and
        // pictures written before it stay in the folder.
        if (picture == nullptr || !PngFile::Write(*picture, file, error)) {
            out << MessageText::Line(error) << '\n';
            return 1;
        }
        out << MessageText::Value(file.string()) << '\n';
    }
    return 0;
}

}  // namespace tarnwick

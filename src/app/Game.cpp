/*
 * Builds a playable game from the command line and then moves it frame by frame. Create turns any
 * exception thrown by Start into one error line. Start works in a fixed order, because each step
 * needs the one before: session, settings store, content data, services, runtime, scenes, then the
 * bot and the recorder, and last the runtime's Load. After that a caller drives the runtime with
 * fixed or measured frames, through the bot, or from a recording, whose frames come from the
 * session instead of Step.
 */
#include "app/Game.h"

#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "app/AssetsFolder.h"
#include "app/Autoplay.h"
#include "app/LocalServices.h"
#include "app/RecordingError.h"
#include "app/SessionRecording.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentRegistry.h"
#include "core/EventManager.h"
#include "platform/files/DataDirectory.h"
#include "platform/local/SettingsStoreFile.h"
#include "platform/local/SqliteSettingsStore.h"
#include "platform/scene/Runtime.h"
#include "platform/services/MessageText.h"
#include "presentation/PauseMenu.h"

namespace tarnwick {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// A replay's input stands in for any other.
Devices WithReplay(Devices devices, InputSource* replay) {
    if (replay != nullptr) devices.input = replay;
    return devices;
}

// An empty option counts as not given, so the fallback stands in for it.
std::filesystem::path OrDefault(const std::string& chosen, const std::filesystem::path& fallback) {
    return chosen.empty() ? fallback : std::filesystem::path(chosen);
}

}  // namespace

// Constructor and destructor are defined here, where the classes the header only forward-declares
// are complete, as the unique_ptr members need to destroy them.
Game::Game() = default;

Game::~Game() = default;

std::unique_ptr<Game> Game::Create(const CommandLine& commandLine, std::string& error,
                                   const Devices& devices) {
    // Whatever goes wrong while starting (a content error, no memory for absurd content, a
    // library's own exception) ends in one line and no run, never in an abort.
    try {
        return Start(commandLine, devices);
    } catch (const ContentError& problem) {
        // ContentError and RecordingError texts are passed on as they are; other failures get the
        // "cannot start" prefix below.
        error = problem.what();
    } catch (const RecordingError& problem) {
        error = problem.what();
    } catch (...) {
        error = "cannot start: " + FailureLine(std::current_exception());
    }
    return nullptr;
}

// Rethrows the stored exception to sort it by type. The pointer must hold an exception, since
// rethrowing a null one is undefined. bad_alloc is caught first because it derives from
// std::exception and would otherwise be reported by its what() text.
std::string Game::FailureLine(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& problem) {
        return MessageText::Value(problem.what());
    } catch (...) {
        return "an unknown failure";
    }
}

// Throws on failure; the unique_ptr then destroys the half-built game.
std::unique_ptr<Game> Game::Start(const CommandLine& commandLine, const Devices& devices) {
    std::unique_ptr<Game> game(new Game());
    const std::filesystem::path folder = DataDirectory::FromEnvironment();
    // Opened before the settings store, so an unreadable recording ends the start before a
    // settings file is opened.
    game->session_ = SessionRecording::Open(commandLine);
    // A replay never touches the player's own save or analytics unless told to; a tour and the
    // stand-in for a window never touch any.
    const bool replaying = !commandLine.replayPath.empty();
    const bool throwaway = commandLine.throwawaySave || !commandLine.tourPath.empty();
    // Blanking the paths makes a throwaway session ignore files named on the command line. A
    // replay keeps a path it was given: with --settings it opens that file, without it it plays on
    // a store in memory.
    const std::string settingsPath = throwaway ? "" : commandLine.settingsPath;
    const std::string analyticsPath = throwaway ? "" : commandLine.analyticsPath;
    std::string refusal;
    std::unique_ptr<SettingsStore> settings =
        (replaying || throwaway) && settingsPath.empty()
            ? SqliteSettingsStore::InMemory(game->log_)
            : SettingsStoreFile::Open(OrDefault(settingsPath, DataDirectory::SettingsFile(folder)),
                                      game->log_, &refusal);
    // Two copies on one file would mix two games in it.
    if (!settings) throw std::runtime_error(refusal);
    // Comes before the registry is built on the store, so a replay's content is loaded over the
    // recorded settings.
    game->session_->StartSettings(*settings, settingsPath);
    const std::filesystem::path analytics =
        replaying || throwaway ? std::filesystem::path(analyticsPath)
                               : OrDefault(analyticsPath, DataDirectory::AnalyticsFile(folder));

    // The registry keeps a reference to the store, not to the unique_ptr. Moving the pointer into
    // the services below leaves the store where it is, so the reference stays valid.
    game->content_ = std::make_unique<ContentRegistry>(*settings);
    const std::filesystem::path assets =
        OrDefault(commandLine.assetsPath, AssetsFolder::OfThisProgram());
    const ContentLoader loader(assets);
    // Data is read before the services exist because they take their ads settings from it; the
    // scenes wait for the runtime, which needs the services' platform.
    loader.LoadData(*game->content_);
    game->session_->MatchContent(assets, game->log_);
    // Seed and clock start come from the session, not the command line: in a replay they are the
    // recorded ones.
    game->services_ = std::make_unique<LocalServices>(
        std::move(settings), analytics, game->content_->ads, game->session_->seed(), game->log_,
        game->session_->virtualStartTicks(), WithReplay(devices, game->session_->replay()));
    game->runtime_ = std::make_unique<Runtime>(game->services_->platform);
    loader.LoadScenes(*game->content_, *game->runtime_);
    for (const std::string& warning : game->content_->errors().warnings())
        game->log_.Warning(warning);
    // The rewarded videos load, play and reward on the game's unscaled time: the runtime polls
    // its platform's ads service itself, so it is not added again.
    if (game->services_->repeatable) game->runtime_->AddPolled(game->services_->virtualClock);
    // An autoplay run has a virtual start time, so the services are repeatable and the script
    // handed to the bot here is also the platform's input, unless a device or a replay supplies
    // another.
    if (commandLine.autoplay) {
        game->autoplay_ = std::make_unique<tarnwick::Autoplay>(
            *game->runtime_, game->services_->script, game->content_->player,
            Bot::SeedFor(commandLine.seed));
    }
    // Must follow StartSettings and MatchContent: the recorder is created with the header those
    // two complete.
    game->session_->Attach(*game->runtime_, game->log_);
    EventManager* bus = game->runtime_->scene().FindObjectOfType<EventManager>();
    // Set before Load, so events raised while loading are heard too. Without an EventManager in
    // the scene, neither the log nor the bot hears events.
    if (bus != nullptr && (commandLine.logEvents || game->autoplay_)) {
        // logEvents is copied because the trace is kept after this function returns, when the
        // command line may be gone.
        bus->SetTrace([logEvents = commandLine.logEvents, autoplay = game->autoplay_.get()](
                          std::string_view channel, std::string_view name) {
            if (logEvents) std::cout << channel << '\t' << name << '\n';
            if (autoplay != nullptr) autoplay->Heard(name);
        });
    }
    game->runtime_->Load();
    return game;
}

// Answers false as well when the game was created without --autoplay, since there is no bot to
// play.
bool Game::Autoplay(int levels, std::ostream& progress) {
    bool ended = autoplay_ != nullptr && autoplay_->Play(levels, progress);
    std::cout.flush();
    return ended;
}

void Game::PauseLevel() {
    {
        Runtime::Scope scope(*runtime_);
        // Without a menu instance nothing is paused, but the interface is still laid out.
        if (PauseMenu* menu = PauseMenu::Instance()) menu->Pause();
    }
    runtime_->LayOutInterface();
}

// The loop body is empty because ReplayFrame does the stepping; without a replay it ends at once.
void Game::Replay() {
    while (ReplayFrame()) {
    }
    std::cout.flush();
}

bool Game::ReplayFrame() {
    return session_->PlayFrame(*runtime_);
}

// Zero or negative counts step nothing; 600 frames make ten seconds of play.
void Game::Run(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        Step(kFrameSeconds);
    }
    std::cout.flush();
}

// With the autoplay bot, the seconds passed in are ignored.
void Game::Step(float seconds) {
    if (autoplay_) {
        autoplay_->Frame();
    } else {
        runtime_->Step(seconds);
    }
}

}  // namespace tarnwick

/*
 * Carries what a recorded or replayed session must reproduce: seed, start time, settings, content
 * version and input. These live in one header, which a recording session fills step by step and a
 * replay takes whole from its file. The calls must run in the order Open, StartSettings,
 * MatchContent, Attach, since Attach creates the file from the finished header. PlayFrame then
 * feeds a replay to the runtime.
 */
#include "app/SessionRecording.h"

#include "app/RecordingError.h"
#include "platform/local/ContentVersion.h"
#include "platform/local/SystemClock.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Log.h"
#include "platform/services/MessageText.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

namespace {

// Turns a failure reported through the error string into an exception, so it stops the start.
std::string VersionOf(const std::filesystem::path& assets) {
    std::string error;
    std::optional<std::string> version = ContentVersion::Of(assets, error);
    if (!version) throw RecordingError("cannot work out the content version: " + error);
    return *version;
}

// A recorded session keeps to the time it is played at unless told otherwise, so the player's
// own timers stay true; a bot's run keeps to its fixed start, so it repeats.
int64_t RecordingStart(const CommandLine& commandLine) {
    if (commandLine.startTimeGiven || commandLine.autoplay) return commandLine.startTicks;
    return SystemClock().LocalNowTicks();
}

}  // namespace

std::unique_ptr<SessionRecording> SessionRecording::Open(const CommandLine& commandLine) {
    std::unique_ptr<SessionRecording> session(new SessionRecording());
    session->header_.seed = commandLine.seed;
    // A bot's run gets a virtual clock even when it is neither recorded nor replayed.
    if (commandLine.botPlays()) session->virtualStart_ = commandLine.startTicks;
    // When both paths are given the replay wins: recordPath_ stays empty, so nothing is recorded.
    if (!commandLine.replayPath.empty()) {
        std::string error;
        std::optional<InputRecording> recording =
            InputRecording::Read(commandLine.replayPath, error);
        if (!recording) throw RecordingError(error);
        // Replaces the whole header, including the seed taken from the command line above. It has
        // to be copied before the recording is moved into the ReplayInput.
        session->header_ = recording->header();
        session->virtualStart_ = session->header_.startTicks;
        session->replayPath_ = commandLine.replayPath;
        session->replay_ = std::make_unique<ReplayInput>(std::move(*recording));
    } else if (!commandLine.recordPath.empty()) {
        session->header_.startTicks = RecordingStart(commandLine);
        session->virtualStart_ = session->header_.startTicks;
        session->recordPath_ = commandLine.recordPath;
    }
    return session;
}

void SessionRecording::StartSettings(SettingsStore& store, const std::string& path) {
    // Taken before the game runs, so the snapshot holds the settings the session starts from.
    if (!recordPath_.empty()) header_.settings = SettingsSnapshot::Of(store);
    if (!replay_) return;
    if (!store.Keys().empty()) {
        throw RecordingError(MessageText::Value(path) +
                             ": already holds settings; a replay starts from its recording's "
                             "own, so name a new file");
    }
    header_.settings.WriteInto(store);
}

void SessionRecording::MatchContent(const std::filesystem::path& assets, Log& log) {
    if (replay_) {
        const std::string version = VersionOf(assets);
        // A different version only warns; the replay still goes on.
        if (version == header_.content) return;
        log.Warning(MessageText::Value(replayPath_.string()) + ": recorded on content " +
                    MessageText::Value(header_.content) + ", this content is " + version +
                    "; playing on, so the replay may differ");
    } else if (!recordPath_.empty()) {
        header_.content = VersionOf(assets);
    }
}

void SessionRecording::Attach(Runtime& runtime, Log& log) {
    if (recordPath_.empty()) return;
    std::string error;
    recorder_ = InputRecorder::Create(recordPath_, header_, runtime.input(), log, error);
    if (!recorder_) throw RecordingError(error);
    // The runtime polls a recorder that the session owns, so the session must outlive the runtime.
    runtime.AddPolled(*recorder_);
}

bool SessionRecording::PlayFrame(Runtime& runtime) {
    // Advance moves to the next recorded frame before the step, so the runtime sees that frame's
    // input and length. At the end no step is taken.
    if (!replay_ || !replay_->Advance()) return false;
    runtime.Step(replay_->frameSeconds());
    return true;
}

}  // namespace tarnwick

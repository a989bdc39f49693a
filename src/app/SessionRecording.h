#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "platform/recording/InputRecorder.h"
#include "platform/recording/ReplayInput.h"

namespace tarnwick {

class Log;
class Runtime;
class SettingsStore;

// What --record and --replay make of a session: the seed and the clock it runs on, the input a
// replay plays, the recorder a recorded session writes through. A session that is recorded or
// replayed runs on a virtual clock moved by its frame times, so its timers repeat exactly.
class SessionRecording {
public:
    // Reads the --replay recording, before anything else starts. Throws RecordingError (one
    // line naming the file) when it cannot be read or is not whole.
    static std::unique_ptr<SessionRecording> Open(const CommandLine& commandLine);
    // Notes the settings a recorded session starts from, or gives a replay the settings its
    // recording started from. Throws RecordingError when a replay's store (the --settings file
    // named by `path`) already holds settings: a replay never writes over a save.
    void StartSettings(SettingsStore& store, const std::string& path);
    // Once the content is read: says on the log when a replay's recording was made on other
    // content, and works out the version a --record file will name.
    void MatchContent(const std::filesystem::path& assets, Log& log);

    uint64_t seed() const { return header_.seed; }
    // Where the session's virtual clock starts; nothing for the system's clock.
    std::optional<int64_t> virtualStartTicks() const { return virtualStart_; }
    // The replay, the session's input and the clock of its frames; nothing when the session
    // takes its own input.
    ReplayInput* replay() { return replay_.get(); }
    bool replaying() const { return replay_ != nullptr; }

    // Creates the --record file and has the runtime's frames recorded. Throws RecordingError
    // when the file cannot be written.
    void Attach(Runtime& runtime, Log& log);
    // Steps the runtime by the replay's next frame, by its recorded time; false once every
    // frame has been played (or there is no replay). A window draws between these.
    bool PlayFrame(Runtime& runtime);

private:
    SessionRecording() = default;

    InputRecording::Header header_;
    std::optional<int64_t> virtualStart_;
    std::filesystem::path recordPath_;
    std::filesystem::path replayPath_;
    std::unique_ptr<ReplayInput> replay_;
    std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace tarnwick

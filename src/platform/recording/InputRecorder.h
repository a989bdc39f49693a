#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/FileOpener.h"
#include "platform/input/InputState.h"
#include "platform/recording/InputRecording.h"
#include "platform/services/PolledService.h"

namespace tarnwick {

class Log;

// Writes a session's input to a recording as it is played: polled once per frame, right after
// the runtime sampled its input, it writes that frame's time and input. Whatever the input
// source (the window, a bot's script), the recording holds what the game saw.
class InputRecorder : public PolledService {
public:
    // Creates (or empties) the file and writes the header. Nothing, with error set to one line
    // naming the file, when it cannot be written.
    static std::unique_ptr<InputRecorder> Create(const std::filesystem::path& file,
                                                 const InputRecording::Header& header,
                                                 const InputState& sampled, Log& log,
                                                 std::string& error);
    // Finishes the recording if nobody did.
    ~InputRecorder() override;

    void Poll(float unscaledDeltaSeconds) override { Record(*sampled_, unscaledDeltaSeconds); }
    void Record(const InputState& state, float seconds);
    // Writes the end line and closes the file; false, said in one line on the log, when the
    // file could not be written. Frames after it are not recorded; later calls answer the same.
    bool Finish();

    int64_t frames() const { return frames_; }

private:
    InputRecorder(const std::filesystem::path& file, const InputState& sampled, Log& log);
    void Write(const std::string& text);

    void Flush();

    std::filesystem::path file_;
    FileOpener::File out_;
    std::string pending_;  // written out in large pieces, not a system call a frame
    std::string failure_;  // why the file took no more, once it did not
    const InputState* sampled_;
    Log* log_;
    InputState previous_;
    std::string line_;
    uint64_t checksum_;
    int64_t frames_ = 0;
    bool finished_ = false;
    bool written_ = false;
};

}  // namespace tarnwick

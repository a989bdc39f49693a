/*
 * Writes a recording as text: Create writes the header, Record one line per frame, and Finish the
 * end line with the frame count and checksum. Header and frames go through Write, which also feeds
 * the checksum; the end line goes straight to the stream, as it cannot cover itself.
 */
#include "platform/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "platform/input/RecordingText.h"
#include "platform/math/NameHash.h"
#include "platform/services/Log.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

std::string CannotWrite(const std::filesystem::path& file) {
    return MessageText::Value(file.string()) + ": cannot be written (" + std::strerror(errno) + ")";
}

}  // namespace

// Only the addresses of the sampled state and the log are kept, so both must outlive the recorder;
// its destructor may still log.
InputRecorder::InputRecorder(const std::filesystem::path& file, const InputState& sampled, Log& log)
    : file_(file),
      out_(file, std::ios::binary | std::ios::trunc),
      sampled_(&sampled),
      log_(&log),
      checksum_(kNameHashStart) {}

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file,
                                                     const InputRecording::Header& header,
                                                     const InputState& sampled, Log& log,
                                                     std::string& error) {
    // Cleared first, so that the message cannot carry an error left by an earlier call.
    errno = 0;
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(file, sampled, log));
    if (!recorder->out_) {
        error = CannotWrite(file);
        recorder->finished_ = true;  // nothing to end: its end says nothing more
        return nullptr;
    }
    std::string text = std::string(RecordingText::kMagic) + " " +
                       std::to_string(RecordingText::kFormat) + "\ncontent " + header.content +
                       "\nseed " + std::to_string(header.seed) + "\nstart " +
                       std::to_string(header.startTicks) + "\nsettings " +
                       std::to_string(header.settings.values.size()) + "\n";
    for (const SettingsSnapshot::Value& value : header.settings.values)
        RecordingText::AppendSetting(text, value);
    recorder->Write(text);
    return recorder;
}

InputRecorder::~InputRecorder() {
    Finish();
}

void InputRecorder::Record(const InputState& state, float seconds) {
    if (finished_) return;
    line_.clear();
    RecordingText::AppendFrame(line_, previous_, state, seconds);
    Write(line_);
    // Updated only after the line is written, since AppendFrame is given the frame before along
    // with the new one.
    previous_ = state;
    ++frames_;
}

bool InputRecorder::Finish() {
    if (finished_) return written_;
    finished_ = true;
    out_ << "end " << frames_ << ' ' << RecordingText::Hex64(checksum_) << '\n';
    out_.close();
    // Tested after the close, which flushes what is still buffered: a full disk may show only
    // then. The stream keeps its failed state, so an earlier failed write is caught here too.
    written_ = static_cast<bool>(out_);
    if (!written_) log_->Error(CannotWrite(file_) + "; the recording is incomplete");
    return written_;
}

void InputRecorder::Write(const std::string& text) {
    out_ << text;
    // The hash carries on from the last piece, so the reader can check all the text before the end
    // line in one pass.
    checksum_ = NameHash(text, checksum_);
}

}  // namespace tarnwick

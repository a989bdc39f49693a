/*
 * Turns sampled input into recording text: a header, one line per frame and an end line with the
 * frame count and checksum. Text gathers in memory and goes to the file in pieces. The first
 * failure is remembered and later text is dropped, so a broken file never interrupts the session;
 * it is reported once, when the recording ends.
 */
#include "platform/recording/InputRecorder.h"

#include <cstddef>
#include <string>

#include "platform/math/NameHash.h"
#include "platform/recording/RecordingText.h"
#include "platform/services/Log.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

// Frames gather up to this many bytes before they are written out.
constexpr std::size_t kPieceBytes = 64 * 1024;

std::string CannotWrite(const std::filesystem::path& file, const std::string& reason) {
    return MessageText::Value(file.string()) + ": cannot be written (" + reason + ")";
}

}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& file, const InputState& sampled, Log& log)
    : file_(file), sampled_(&sampled), log_(&log), checksum_(kNameHashStart) {
    out_ = FileOpener::ForReplacing(file, failure_);
    // A flush follows as soon as a piece is full, so the buffer holds less than one piece plus the
    // latest text and seldom has to grow.
    pending_.reserve(2 * kPieceBytes);
}

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file,
                                                     const InputRecording::Header& header,
                                                     const InputState& sampled, Log& log,
                                                     std::string& error) {
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(file, sampled, log));
    if (!recorder->out_) {
        error = CannotWrite(file, recorder->failure_);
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
    // The next line is written relative to this state, so it must be updated after the line is
    // built.
    previous_ = state;
    ++frames_;
}

bool InputRecorder::Finish() {
    if (finished_) return written_;
    finished_ = true;
    // The end line bypasses Write so that the checksum covers just the text before it, which is
    // the part the reader hashes.
    pending_ += "end " + std::to_string(frames_) + ' ' + RecordingText::Hex64(checksum_) + '\n';
    Flush();
    if (failure_.empty()) out_.Close(failure_);
    written_ = failure_.empty();
    if (!written_) log_->Error(CannotWrite(file_, failure_) + "; the recording is incomplete");
    return written_;
}

void InputRecorder::Write(const std::string& text) {
    pending_ += text;
    // Each call continues from the previous hash, so where the text is split between calls does
    // not matter.
    checksum_ = NameHash(text, checksum_);
    if (pending_.size() >= kPieceBytes) Flush();
}

void InputRecorder::Flush() {
    // Once failure_ is set no write is tried again, which keeps the first reason. The buffer is
    // emptied either way, so it cannot pile up.
    if (failure_.empty() && !out_.Write(pending_, failure_)) out_ = FileOpener::File();
    pending_.clear();
}

}  // namespace tarnwick

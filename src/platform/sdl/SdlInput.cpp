/*
 * Collects SDL events between frames and turns them into one InputState per Sample. Mouse and
 * fingers share one path: HandleEvent maps each to screen pixels and opens, moves or ends a
 * contact, and WriteTouch later reports that contact's next phase. Events only mark a contact as
 * lifted or canceled; it stays until Sample has told the game. WritePointer then derives a single
 * pointer from the touches just written, or from the mouse when there are none.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace tarnwick {

namespace {

// Android's back button counts as Escape and the keypad's Enter as Enter; for a key not listed,
// ChangeKey does nothing.
std::optional<Key> KeyOf(int32_t symbol) {
    switch (symbol) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::SdlInput() {
    contacts_.reserve(kMostTouches);
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen's first finger also comes as a mouse; the finger is counted once.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // Taken before the button is checked, so a press of another button still updates the
            // hover position.
            mouse_ = mapping_.FromWindow(static_cast<float>(event.button.x),
                                         static_cast<float>(event.button.y));
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Press(kMouse, mouse_);
            } else {
                Lift(kMouse, mouse_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = mapping_.FromWindow(static_cast<float>(event.motion.x),
                                         static_cast<float>(event.motion.y));
            Move(kMouse, mouse_);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Some devices report their wheel turned the other way round.
            const float way = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Adds up over the events of a frame; Sample hands out the sum and starts again from
            // zero.
            wheel_ += Vector2{event.wheel.preciseX, event.wheel.preciseY} * way;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const Vector2 at = mapping_.FromNormalized(event.tfinger.x, event.tfinger.y);
            const int64_t finger = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                Press(finger, at);
            } else if (event.type == SDL_FINGERMOTION) {
                Move(finger, at);
            } else {
                Lift(finger, at);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ChangeKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_WINDOWEVENT:
            // The releases may go to another window, so touches and keys are let go here rather
            // than left stuck.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
            break;
        default:
            break;
    }
}

void SdlInput::Press(int64_t source, Vector2 at) {
    // The bars beside a letterboxed screen are not the game's: a press there touches nothing
    // (a touch that began on the screen still follows the finger over them).
    if (!mapping_.OnScreen(at)) return;
    // A touch the game has seen end gives its id and its place back at once.
    std::erase_if(contacts_, [](const Contact& contact) { return contact.gone; });
    // A press refused here leaves no contact, so its later moves and its lift find nothing and do
    // nothing.
    if (Find(source) != nullptr || contacts_.size() >= kMostTouches) return;
    Contact contact;
    contact.source = source;
    contact.fingerId = FreeFingerId();
    contact.pressedAt = contact.position = at;
    contacts_.push_back(contact);
}

void SdlInput::Move(int64_t source, Vector2 to) {
    if (Contact* contact = Find(source)) contact->position = to;
}

void SdlInput::Lift(int64_t source, Vector2 at) {
    if (Contact* contact = Find(source)) {
        contact->position = at;
        contact->lifted = true;
    }
}

void SdlInput::ChangeKey(int32_t symbol, bool down, bool repeat) {
    std::optional<Key> key = KeyOf(symbol);
    if (!key) return;
    const auto bit = static_cast<std::size_t>(*key);
    // Stays set until Sample even if the key is released first, so a quick tap is not lost;
    // auto-repeat does not count as a new press.
    if (down && !repeat) keysDown_.set(bit);
    keysHeld_.set(bit, down);
}

void SdlInput::CancelAll() {
    for (Contact& contact : contacts_) {
        // A contact already lifted keeps its normal end and is reported as Ended, not Canceled.
        if (!contact.lifted) contact.canceled = true;
    }
    keysHeld_.reset();
}

// The live contact of a mouse or finger: one that has not lifted yet.
SdlInput::Contact* SdlInput::Find(int64_t source) {
    for (Contact& contact : contacts_) {
        if (contact.source == source && !contact.lifted && !contact.canceled) return &contact;
    }
    return nullptr;
}

// The lowest id not in use: with 0 and 2 taken it answers 1. The loop ends because the contacts
// are finite.
int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id) {
        auto taken = [id](const Contact& contact) { return contact.fingerId == id; };
        if (std::none_of(contacts_.begin(), contacts_.end(), taken)) return id;
    }
}

void SdlInput::Sample(InputState& state) {
    // Must come before the loop below, or a touch already reported as ended would be reported
    // again.
    std::erase_if(contacts_, [](const Contact& contact) { return contact.gone; });
    state.touches.clear();
    for (Contact& contact : contacts_)
        WriteTouch(contact, state);
    WritePointer(state);
    state.wheel = wheel_;
    wheel_ = Vector2::zero;
    state.keysDown = keysDown_;
    // A key pressed and released between two samples still reads as held for one.
    state.keysHeld = keysHeld_ | keysDown_;
    keysDown_.reset();
    state.screenSize = mapping_.screenSize();
}

void SdlInput::WriteTouch(Contact& contact, InputState& state) {
    // Began gets a sample to itself, at the point of the press. Pressed at (10, 10), moved to (14,
    // 10) and lifted within one frame, a touch reports Began at (10, 10), then Ended at (14, 10)
    // with delta (4, 0).
    if (!contact.beganReported) {
        // A touch cancelled before the game saw it begin is simply not reported.
        if (contact.canceled) {
            contact.gone = true;
            return;
        }
        contact.beganReported = true;
        contact.reported = contact.pressedAt;
        state.touches.push_back(
            {contact.fingerId, contact.pressedAt, Vector2::zero, TouchPhase::Began});
        return;
    }
    const Vector2 delta = contact.position - contact.reported;
    contact.reported = contact.position;
    TouchPhase phase = delta == Vector2::zero ? TouchPhase::Stationary : TouchPhase::Moved;
    if (contact.lifted || contact.canceled) {
        phase = contact.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        contact.gone = true;
    }
    state.touches.push_back({contact.fingerId, contact.position, delta, phase});
}

// Reads state.touches, so the touches must be written first.
void SdlInput::WritePointer(InputState& state) {
    bool held = false;
    if (!state.touches.empty()) {
        const Touch& first = state.touches.front();
        state.pointerPosition = first.position;
        state.pointerDelta = first.deltaPosition;
        held = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
    } else {
        state.pointerPosition = mouse_;
        state.pointerDelta = mouse_ - mouseReported_;
    }
    // Kept up even while a touch drives the pointer, so the mouse's travel meanwhile does not come
    // out as one jump afterwards.
    mouseReported_ = mouse_;
    state.pointerHeld = held;
    state.pointerDown = held && !pointerWasHeld_;
    state.pointerUp = !held && pointerWasHeld_;
    pointerWasHeld_ = held;
}

}  // namespace tarnwick

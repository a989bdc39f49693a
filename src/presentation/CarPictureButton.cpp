/*
 * Takes a picture through the platform's PictureTaker, saves it under a name made of car and time,
 * and shows the outcome in the message text. SaveCarPicture drives it: TakePicture draws with a
 * temporary field of view, PictureStem names the file, and PictureFile writes it. Drawing and
 * saving share one error string, so a failure in either ends in the same warning and message.
 */
#include "presentation/CarPictureButton.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "data/CarData.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureFile.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/MessageText.h"
#include "platform/services/PictureTaker.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

// Local ticks as "YYYY-MM-DD HH-MM-SS": a name that sorts by time and that every file system
// takes (no colons).
std::string DateTimeText(int64_t localTicks) {
    using namespace std::chrono;
    // The ticks are local already, so sys_seconds serves only as a calendar here and no time zone
    // is applied. The integer division drops fractions of a second.
    const sys_seconds moment{seconds{(localTicks - kUnixEpochTicks) / kTicksPerSecond}};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    // What is left after taking off the whole day: 93,784 seconds is one day and 7,384 seconds,
    // which reads 02-03-04.
    const hh_mm_ss<seconds> time{moment - day};
    char text[32];
    // A four-digit year gives 19 characters and the terminator, which fits in the 32; snprintf
    // would cut a longer text rather than overrun.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld-%02ld-%02ld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace

void CarPictureButton::OnEnable() {
    if (GameObject* button = _button.Get())
        button->SetActive(runtime().platform().pictures != nullptr);
    // Clears the message of an earlier picture when the component is enabled again.
    Say("");
}

std::string CarPictureButton::CarName() const {
    // Without a container, a current car or its level reference the name falls back to "Car", so
    // the stem is never built from a null.
    const std::shared_ptr<CarData> car =
        _playerContainer != nullptr ? _playerContainer->CurrentCar() : nullptr;
    const LevelReference* level = car != nullptr ? car->LevelReference() : nullptr;
    return level != nullptr ? level->CarName() : "Car";
}

std::string CarPictureButton::PictureStem() const {
    // SafeStem gets the joined text, so the car's name passes through it as well as the date.
    return PictureFile::SafeStem(CarName() + " " +
                                 DateTimeText(runtime().platform().clock.LocalNowTicks()));
}

void CarPictureButton::SaveCarPicture() {
    PictureTaker* taker = runtime().platform().pictures;
    if (taker == nullptr) return;
    std::string error;
    std::optional<std::filesystem::path> saved;
    // A null picture skips the save and leaves saved empty, just as a failed save does; the check
    // below covers both.
    if (std::unique_ptr<Texture> picture = TakePicture(*taker, error)) {
        saved = PictureFile::SaveNew(*picture, taker->folder(), PictureStem(), error);
    }
    if (!saved) {
        runtime().platform().log.Warning("cannot save a picture of the car: " + error);
        Say(kNotSaved);
        return;
    }
    runtime().platform().log.Message("saved a picture of the car: " +
                                     MessageText::Value(saved->string()));
    Say(kSaved + saved->filename().string());
}

std::unique_ptr<Texture> CarPictureButton::TakePicture(PictureTaker& taker, std::string& error) {
    Camera* camera = Camera::main(runtime());
    // Drawn and put back within the call: no frame ever shows the narrower view.
    const float screenView = camera != nullptr ? camera->fieldOfView : 0.0f;
    if (camera != nullptr) camera->fieldOfView = _pictureFieldOfView;
    std::unique_ptr<Texture> picture =
        taker.TakePicture(runtime(), _pictureWidth, _pictureHeight, error);
    // Runs before the result is looked at, so the screen's view comes back even when no picture
    // was made.
    if (camera != nullptr) camera->fieldOfView = screenView;
    return picture;
}

void CarPictureButton::Say(const std::string& text) {
    if (Text* message = _message.Get()) message->text = text;
}

}  // namespace tarnwick

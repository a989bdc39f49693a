#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class GameObject;
class PictureTaker;
class PlayerDatabaseVariable;
class Text;
class Texture;

// The level-complete panel's picture button: saves a picture of the finished car, turning on
// its base, as a new PNG in the player's pictures folder, named after the car and the game's
// clock. A run that cannot take pictures (headless) does not show the button. What happened
// shows in the message text; a picture that cannot be saved is also said in one log line.
class CarPictureButton : public Component {
public:
    static constexpr const char* kSaved = "Picture saved: ";
    static constexpr const char* kNotSaved = "The picture could not be saved";

    // Shown only where pictures can be taken.
    Ref<GameObject> _button;
    Ref<Text> _message;
    int _pictureWidth = 1080;
    int _pictureHeight = 1080;
    // The main camera's vertical view, in degrees, while the picture is drawn: narrower than
    // the screen's, so the car fills the picture rather than the shop around it.
    float _pictureFieldOfView = 20.0f;
    // The car in progress names the picture.
    PlayerDatabaseVariable* _playerContainer = nullptr;

    template <class V>
    void Fields(V& v) {
        v("_button", _button);
        v("_message", _message);
        v("_pictureWidth", _pictureWidth, Range{16, 4096});
        v("_pictureHeight", _pictureHeight, Range{16, 4096});
        v("_pictureFieldOfView", _pictureFieldOfView, Range{1, 179});
        v("_playerContainer", _playerContainer);
    }

    template <class V>
    static void Methods(V& v) {
        v("SaveCarPicture", &CarPictureButton::SaveCarPicture);
    }

    void SaveCarPicture();

    // "<car> YYYY-MM-DD HH-MM-SS", the car's name as the prefab of its body gives it.
    std::string PictureStem() const;

protected:
    void OnEnable() override;

private:
    std::string CarName() const;
    std::unique_ptr<Texture> TakePicture(PictureTaker& taker, std::string& error);
    void Say(const std::string& text);
};

}  // namespace tarnwick

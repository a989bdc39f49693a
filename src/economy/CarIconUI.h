#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Button;
class CarData;
class GameObject;
class Image;
class PlayerDatabaseVariable;
class ShopListsSO;
struct FinishedCarColors;
class Text;

// One car of the garage screen: its picture and price, the price's background coloured by
// whether the balance affords it, or the finished mark. Its button asks the wallet for the car.
class CarIconUI : public Component {
public:
    static constexpr Color kAffordable{124.0f / 255.0f, 241.0f / 255.0f, 83.0f / 255.0f};
    // Short of the price, but by less than three quarters of the balance.
    static constexpr Color kClose{246.0f / 255.0f, 129.0f / 255.0f, 27.0f / 255.0f};
    static constexpr Color kFar{239.0f / 255.0f, 44.0f / 255.0f, 129.0f / 255.0f};

    Ref<Image> _priceBackground;
    Ref<Button> _button;
    Ref<Text> _priceUI;
    Ref<Image> _previewUI;
    Ref<GameObject> _finishedUI;
    PlayerDatabaseVariable* _playerContainer = nullptr;
    // Where the colours of a finished car are found by name.
    ShopListsSO* _shopLists = nullptr;

    template <class V>
    void Fields(V& v) {
        v("_priceBackground", _priceBackground);
        v("_button", _button);
        v("_priceUI", _priceUI);
        v("_previewUI", _previewUI);
        v("_finishedUI", _finishedUI);
        v("_playerContainer", _playerContainer);
        v("_shopLists", _shopLists);
    }

    template <class V>
    static void Methods(V& v) {
        v("StartLevel", &CarIconUI::StartLevel);
    }

    // Shows the car; its finished flag is read back from the settings store.
    void InitializeIcon(std::shared_ptr<CarData> data);
    // An offer for the car was accepted: the mark shows and the car is saved as finished.
    void FinishedThisCar();
    // Raises "Try This Level" with the car: the wallet decides.
    void StartLevel();

    const std::shared_ptr<CarData>& Data() const { return _iconData; }
    // A picture of a sold car in its colours is ready: the car is shown again.
    void PictureDrawn();

    // The colour of a price against a balance, as the price background shows it: the
    // shortfall is the difference truncated towards zero.
    static Color AffordabilityColor(float balance, float price);

private:
    void ShowFinished(bool finished);
    // The car's picture: once finished, drawn in the colours it was sold in where pictures can
    // be drawn, else tinted by its body's first colour; plain before.
    void ShowPicture(bool finished);

    std::shared_ptr<CarData> _iconData;
    OnceWarning noStore_;
};

}  // namespace tarnwick

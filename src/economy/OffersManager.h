#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class CarData;
class CarIconUI;
class GameObject;
class LevelManager;
class Transform;
struct LevelReference;
class OfferIconUI;
class PlayerDatabaseVariable;

// One band of the offer factor: a roll r of 0 to 100 falls in the first band whose lastRoll
// it does not exceed, and the factor is drawn from [min, max].
struct OfferBand {
    int lastRoll = 100;
    float min = 1.0f;
    float max = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("lastRoll", lastRoll, Range{0, 100});
        v("min", min, Range{0, 1000});
        v("max", max, Range{0, 1000});
    }

    std::string Problem() const { return min <= max ? std::string() : "min must not exceed max"; }
};

// Fills the level-complete panel's offer cards: three buyers' offers for the car just painted,
// or the fixed offers of the very first game.
class OffersManager : public Component {
public:
    // The cards, in display order. When a display has more offers than cards, more are cloned
    // from the template (in the prefab library) under the cards' parent.
    std::vector<Ref<OfferIconUI>> _offerIconUIs;
    Ref<GameObject> _offerCardTemplate;
    Ref<Transform> _offerCardsParent;
    // Only read when the garage screen has no icon of the car in progress: the offers are then
    // made for the store's car in progress.
    PlayerDatabaseVariable* _playerContainer = nullptr;
    // Builds the car being sold: the cards show it as it was painted.
    Ref<LevelManager> _levelManager;
    std::vector<float> _fixedOffers{150.0f, 100.0f, 120.0f};
    std::vector<OfferBand> _offerBands{{30, 0.8f, 1.1f}, {90, 1.3f, 1.7f}, {100, 1.7f, 2.1f}};

    template <class V>
    void Fields(V& v) {
        v("_offerIconUIs", _offerIconUIs);
        v("_offerCardTemplate", _offerCardTemplate);
        v("_offerCardsParent", _offerCardsParent);
        v("_playerContainer", _playerContainer);
        v("_levelManager", _levelManager);
        v("_fixedOffers", _fixedOffers, Range{0, 1e9});
        v("_offerBands", _offerBands, NotEmpty{});
    }

    static constexpr int kOffersPerCar = 3;

    // The icon of the car on offer; none for the fixed offers or a car without an icon.
    Ref<CarIconUI> _currentCar;
    // Offers waiting for a card, front first.
    std::deque<float> _offers;

    // Offers for the car of the icon. Without an icon they are made for the store's car in
    // progress, on cards without a picture; without either, the fixed offers show.
    void Initialize(CarIconUI* data);
    // The fixed offers of the first game.
    void StaticOffers();
    void GenerateOffers(float carPrice);
    float GetOffer(float carPrice);

private:
    template <class Show>
    void ShowOffers(Show show, const LevelReference* painted);
    // The car built in the paint shop, when the level manager is known: the cards show it
    // whatever they offer for (the first game's fixed offers too).
    const LevelReference* PaintedCar() const;

    OnceWarning noCar_;
    OnceWarning noCardTemplate_;
};

}  // namespace tarnwick

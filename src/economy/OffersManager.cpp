/*
 * Prices the finished car and deals the offers out to the cards. Initialize and StaticOffers both
 * append to the _offers queue and then call ShowOffers, which hands the front offer to each card
 * in turn and leaves the queue empty. What a card is told differs by caller, so it comes in as a
 * callback.
 */
#include "economy/OffersManager.h"

#include "data/CarData.h"
#include "data/PlayerDatabaseVariable.h"
#include "economy/CarIconUI.h"
#include "economy/OfferIconUI.h"
#include "gameplay/LevelManager.h"
#include "gameplay/TemplateClone.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

// Rolls are 0 to 100 inclusive.
constexpr int kRolls = 101;

}  // namespace

float OffersManager::GetOffer(float carPrice) {
    Random& random = runtime().platform().random;
    const int roll = random.Range(0, kRolls);
    if (_offerBands.empty()) return carPrice;
    // The last band is the fallback for a roll above every lastRoll. Bands must stand in rising
    // lastRoll order, as the first match wins. With the default bands a roll of 31 passes over the
    // first (31 > 30) and takes the second, so a car of 1000 gets 1300 to 1700.
    const OfferBand* band = &_offerBands.back();
    for (const OfferBand& each : _offerBands) {
        if (roll <= each.lastRoll) {
            band = &each;
            break;
        }
    }
    return random.Range(band->min, band->max) * carPrice;
}

void OffersManager::GenerateOffers(float carPrice) {
    for (int i = 0; i < kOffersPerCar; ++i)
        _offers.push_back(GetOffer(carPrice));
}

void OffersManager::Initialize(CarIconUI* data) {
    _currentCar = data;
    std::shared_ptr<CarData> car = data != nullptr ? data->Data() : nullptr;
    if (car == nullptr && _playerContainer != nullptr) car = _playerContainer->CurrentCar();
    if (car == nullptr) {
        noCar_.Say(runtime().platform().log,
                   "OffersManager: offers for no car in progress; the fixed offers show");
        StaticOffers();
        return;
    }
    GenerateOffers(car->Price());
    ShowOffers(
        [&](OfferIconUI& card, float offer) {
            // The icon's overload lets acceptance finish the car through its icon; the other has
            // the card finish the car itself.
            if (data != nullptr) {
                card.UpdateDisplay(*data, offer);
            } else {
                card.UpdateDisplay(car, offer);
            }
        },
        PaintedCar());
}

void OffersManager::StaticOffers() {
    _offers.insert(_offers.end(), _fixedOffers.begin(), _fixedOffers.end());
    ShowOffers([](OfferIconUI& card, float offer) { card.UpdateDisplay(offer); }, PaintedCar());
}

const LevelReference* OffersManager::PaintedCar() const {
    const LevelManager* level = _levelManager.Get();
    return level != nullptr ? level->built() : nullptr;
}

// Each card takes the next offer and shows; a card left without one hides. Offers no card
// took (no template to make one) are dropped, so the next display never shows this one's.
template <class Show>
void OffersManager::ShowOffers(Show show, const LevelReference* painted) {
    while (_offerIconUIs.size() < _offers.size()) {
        auto* card = CloneTemplate<OfferIconUI>(*this, _offerCardTemplate, _offerCardsParent,
                                                noCardTemplate_);
        // Without this a missing template would loop forever, as the list would never grow.
        if (card == nullptr) break;
        _offerIconUIs.emplace_back(card);
    }
    for (const Ref<OfferIconUI>& slot : _offerIconUIs) {
        OfferIconUI* card = slot.Get();
        if (card == nullptr) continue;
        const bool hasOffer = !_offers.empty();
        if (hasOffer) {
            show(*card, _offers.front());
            // Comes after show, because the card's own display sets the picture too and would
            // replace this one.
            if (painted != nullptr) card->ShowPicture(painted);
            _offers.pop_front();
        }
        card->gameObject().SetActive(hasOffer);
    }
    _offers.clear();
}

}  // namespace tarnwick

/*
 * Fills a scene with the objects the game runs on, taking their values from the content registry.
 * Build adds the services first, then the paint shop with its two animators and their director,
 * then the row of garages, and the GameManager last. The components are wired by pointers to each
 * other and to the registry's data, so the registry must outlive the scene.
 */
#include "content/GameSceneBuilder.h"

#include "content/ContentRegistry.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/DateTimeManager.h"
#include "economy/GaragesManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Scene.h"
#include "presentation/AnimationsManager.h"
#include "presentation/AudioManager.h"
#include "services/AdManager.h"

namespace tarnwick {

void GameSceneBuilder::Build(Scene& scene) const {
    AddServices(scene);
    AddPaintShop(scene);
    AddGarages(scene);
    scene.CreateObject("GameManager")
        .AddComponent<GameManager>(content_->game.currentLevel, content_->game.timeScale);
}

void GameSceneBuilder::AddServices(Scene& scene) const {
    scene.CreateObject("EventManager").AddComponent<EventManager>();
    scene.CreateObject("DateTimeManager").AddComponent<DateTimeManager>();
    scene.CreateObject("AudioManager").AddComponent<AudioManager>(content_->sounds);
    scene.CreateObject("AdManager").AddComponent<AdManager>(content_->ads);
}

void GameSceneBuilder::AddPaintShop(Scene& scene) const {
    GameObject& shop = scene.CreateObject("Paint Shop");

    // The controller belongs to the content and the animator merely points at it. Its states are
    // added before the animator gets it.
    AnimatorController& spotLightStates = content_->AddAnimatorController("Spot Light");
    spotLightStates.AddEmptyState("SpotLightAppear", 1.0f);
    spotLightStates.AddEmptyState("SpotLightDisappear", 1.0f);
    Animator& spotLight =
        scene.CreateObject("Spot Light", &shop.transform()).AddComponent<Animator>();
    spotLight.controller = &spotLightStates;

    AnimatorController& carBaseStates = content_->AddAnimatorController("Car Base");
    carBaseStates.AddEmptyState("CarBaseAppear", 2.0f);
    carBaseStates.AddEmptyState("Base180Rotate", 2.0f);
    carBaseStates.AddEmptyState("Base360Rotate", 4.0f);
    carBaseStates.AddEmptyState("CarBaseGroundLevel", 1.0f);
    Animator& carBase = scene.CreateObject("Car Base", &shop.transform()).AddComponent<Animator>();
    carBase.controller = &carBaseStates;

    // Made after both animators because it is handed their addresses; all three objects sit under
    // the Paint Shop.
    auto& director = scene.CreateObject("Animations Director", &shop.transform())
                         .AddComponent<AnimationsManager>();
    director.spotLightAnimator = &spotLight;
    director.carBaseAnimator = &carBase;
}

void GameSceneBuilder::AddGarages(Scene& scene) const {
    const GarageRow& row = content_->garageRow;
    auto& garages = scene.CreateObject("Garages").AddComponent<GaragesManager>();
    garages._startingPrice = row.startingPrice;
    garages._cashMultiplier = row.cashMultiplier;
    garages._garageMultiplier = row.garageMultiplier;
    garages._carsPerGarage = row.carsPerGarage;
    garages._numberOfGarages = row.numberOfGarages;
    garages._cars = row.cars;
    // Points at the registry's own player data rather than a copy, so the garages work on the same
    // data as the rest of the game.
    garages._playerContainer = &content_->player;
    // Must come after the assignments above: the row is generated from these numbers and cars, and
    // fields set later would miss it.
    garages.GenerateGarages();
}

}  // namespace tarnwick

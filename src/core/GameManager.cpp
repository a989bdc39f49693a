/*
 * Brings a run of the game up in two steps. Awake readies analytics and the social service, loads
 * the stored level and registers the component; Start then sets the time scale and fires either
 * the load event or the first-run events. The social service reports back through InitCallback and
 * OnGameShown, which reach this component by lookup.
 */
#include "core/GameManager.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/PlayerDatabase.h"
#include "data/SaveManager.h"
#include "platform/scene/Runtime.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SocialService.h"

namespace tarnwick {

GameManager* GameManager::Instance() {
    return Runtime::InstanceOf<GameManager>();
}

void GameManager::Awake() {
    Platform& platform = runtime().platform();
    platform.analytics.Initialize();
    if (platform.social.IsInitialized()) {
        platform.social.ActivateApp();
    } else {
        // The service may call back after this component is gone: go through the lookup.
        platform.social.Init(
            [] {
                if (GameManager* manager = Instance()) manager->InitCallback();
            },
            [](bool shown) {
                if (GameManager* manager = Instance()) manager->OnGameShown(shown);
            });
    }
    // A stored level of the wrong kind keeps the authored start value.
    if (platform.settings.HasKey(SaveManager::CURRENT_LEVEL)) {
        currentLevel = platform.settings.GetInt(SaveManager::CURRENT_LEVEL, currentLevel);
    }
    runtime().instances().Set(*this);
}

void GameManager::InitCallback() {
    SocialService& social = runtime().platform().social;
    // The callback carries no result, so success is read from the service itself; a failure is
    // logged and nothing more.
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        runtime().platform().log.Message("Failed to initialize the social platform service");
    }
}

void GameManager::OnGameShown(bool isGameShown) {
    runtime().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void GameManager::Start() {
    runtime().time().SetTimeScale(timeScale);
    // Only the presence of the key decides; its value is not read here.
    if (runtime().platform().settings.HasKey(SaveManager::CURRENT_CAR)) {
        PlayerDatabase database;
        // Handlers get this very object by reference; it dies when Start returns, so none may keep
        // its address.
        EventManager::TriggerEvent(EventNames::LoadDataComing, database);
        return;
    }
    // The order is fixed: First Game Ever goes out last, once both level set-up events have been
    // fired.
    EventManager::TriggerEvent(EventNames::DisableGarageDisplay);
    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
    UpdateReferenceAndStartFirstLevel();
    EventManager::TriggerEvent(EventNames::FirstGameEver);
}

void GameManager::UpdateReferenceAndStartFirstLevel() {
    EventManager::TriggerEvent(EventNames::UpdateReferenceEvent);
    EventManager::TriggerEvent(EventNames::GameplayStartingRoutine);
}

}  // namespace tarnwick

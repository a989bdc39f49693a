#include "content/ComponentTable.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/DateTimeManager.h"
#include "economy/GaragesManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "presentation/AnimationsManager.h"
#include "presentation/AudioManager.h"
#include "services/AdManager.h"

namespace tarnwick {

ComponentTable ComponentTable::Everything() {
    ComponentTable table;
    // The engine's.
    table.Add<Animator>();
    table.Add<AudioSource>();
    // The game's.
    table.Add<AdManager>();
    table.Add<AnimationsManager>();
    table.Add<AudioManager>();
    table.Add<DateTimeManager>();
    table.Add<EventManager>();
    table.Add<GameManager>();
    table.Add<GaragesManager>();
    return table;
}

}  // namespace tarnwick

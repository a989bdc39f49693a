#include "content/ComponentTable.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/DateTimeManager.h"
#include "services/AdManager.h"

namespace tarnwick {

ComponentTable ComponentTable::Everything() {
    ComponentTable table;
    table.AddEngine();
    table.AddGameplay();
    table.AddEconomy();
    table.AddPresentation();
    // The few of the other folders.
    table.Add<AdManager>();
    table.Add<DateTimeManager>();
    table.Add<EventManager>();
    table.Add<GameManager>();
    return table;
}

}  // namespace tarnwick

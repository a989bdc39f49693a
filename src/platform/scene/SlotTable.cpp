/*
 * Hands out numbered slots and takes them back for reuse, stepping the slot's generation both
 * times so that handles from an earlier use stop matching.
 */
#include "platform/scene/SlotTable.h"

namespace tarnwick {

SlotTable::Handle SlotTable::Claim(void* target) {
    uint32_t slot = 0;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.push_back({});
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Entry& entry = entries_[slot];
    entry.target = target;
    // A new slot goes from 0 to 1, a reused one from 2 to 3.
    ++entry.generation;
    return {this, slot, entry.generation};
}

void SlotTable::Release(const Handle& handle) {
    if (handle.table != this || handle.slot >= entries_.size()) return;
    Entry& entry = entries_[handle.slot];
    // A second release of one handle stops here, so its slot isn't listed free twice.
    if (entry.generation != handle.generation) return;
    entry.target = nullptr;
    ++entry.generation;
    free_.push_back(handle.slot);
}

}  // namespace tarnwick

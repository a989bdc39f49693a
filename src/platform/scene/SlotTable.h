#pragma once

#include <cstdint>
#include <vector>

namespace tarnwick {

// The scene's table of live objects and components. Each gets a slot when it is made; the
// slot's generation moves on the moment it is destroyed, so a handle taken earlier resolves to
// null from then on, even while the memory is still there until the end of the frame.
class SlotTable {
public:
    struct Handle {
        const SlotTable* table = nullptr;
        uint32_t slot = 0;
        uint32_t generation = 0;

        friend bool operator==(const Handle&, const Handle&) = default;
    };

    SlotTable() = default;
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    Handle Claim(void* target);
    // The handle's target is gone: every handle to it resolves to null from now on.
    void Release(const Handle& handle);

    void* Resolve(uint32_t slot, uint32_t generation) const {
        const Entry& entry = entries_[slot];
        return entry.generation == generation ? entry.target : nullptr;
    }
    void* Resolve(const Handle& handle) const { return Resolve(handle.slot, handle.generation); }

    std::size_t liveCount() const { return entries_.size() - free_.size(); }

private:
    struct Entry {
        void* target = nullptr;
        // Odd while live, even while free; a default handle (generation 0) never resolves.
        uint32_t generation = 0;
    };

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
};

}  // namespace tarnwick

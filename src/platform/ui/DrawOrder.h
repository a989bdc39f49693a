#pragma once

#include <cstddef>
#include <vector>

namespace tarnwick {

class Graphic;
class Runtime;

// The interface's shown graphics (Graphic::DrawnOn) in the order the front end draws them:
// lower sort orders first and, within one, in hierarchy order (two graphics of one object in
// the order they were listed). What comes later is drawn on top; the hit test ranks them the
// other way round. Collecting again reuses the storage.
class DrawOrder {
public:
    struct Entry {
        const Graphic* graphic;
        int sortingOrder;
        std::size_t listed;
    };

    void Collect(Runtime& runtime);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static bool Before(const Entry& a, const Entry& b);

    std::vector<Entry> entries_;
};

}  // namespace tarnwick

#pragma once

#include "platform/ui/LayoutGroup.h"

namespace tarnwick {

// Children in cells of cellSize, `spacing` apart, in rows from left to right and top to bottom:
// constraintCount columns, or as many as fit the padded width when it is 0 (at least one). The
// block of used cells is aligned by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing = Vector2::zero;
    int constraintCount = 0;

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraintCount", constraintCount, Range{0.0, 10000.0});
    }

    // Columns of a grid this wide (reference units, padding included).
    int ColumnsFor(float width) const;

protected:
    float ContentLength(Vector2 size) override;
    bool StacksDown() const override { return true; }
    void PlaceChildren(Vector2 size) override;

private:
    // The size of the block of `count` cells in `columns` columns.
    Vector2 BlockOf(std::size_t count, int columns) const;
};

}  // namespace tarnwick

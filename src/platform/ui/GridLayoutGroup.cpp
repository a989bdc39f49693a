/*
 * Derives the column count from the width, then the size of the used block from columns and
 * children. Measuring and placing share both steps, so the fitted height matches the rows actually
 * laid out.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

int GridLayoutGroup::ColumnsFor(float width) const {
    if (constraintCount > 0) return constraintCount;
    float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // n columns have only n - 1 gaps, so one extra gap is added before dividing. An inner width of
    // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3.
    float fitting = std::floor((width - padding.horizontal() + spacing.x) / step);
    return std::max(1, static_cast<int>(fitting));
}

Vector2 GridLayoutGroup::BlockOf(std::size_t count, int columns) const {
    // Returns early because used - 1 and rows - 1 are unsigned and would wrap round at zero.
    if (count == 0) return Vector2::zero;
    auto used = std::min<std::size_t>(count, static_cast<std::size_t>(columns));
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    std::size_t rows = (count + columns - 1) / columns;
    return {static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x,
            static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

float GridLayoutGroup::ContentLength(Vector2 size) {
    return BlockOf(ChildCount(), ColumnsFor(size.x)).y + padding.vertical();
}

void GridLayoutGroup::PlaceChildren(Vector2 size) {
    const int columns = ColumnsFor(size.x);
    const Vector2 start = BlockStart(InnerSize(size), BlockOf(ChildCount(), columns));
    std::size_t index = 0;
    ForEachChild([&](RectTransform& child) {
        auto column = static_cast<float>(index % columns);
        auto row = static_cast<float>(index / columns);
        Place(child, start + Vector2::Scale({column, row}, cellSize + spacing), cellSize);
        ++index;
    });
}

}  // namespace tarnwick

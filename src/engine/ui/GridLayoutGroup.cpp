/*
 * Measures and places children in a grid of equal cells, one axis at a time. CalculateSize reports
 * the sizes the grid asks for and SetChildren puts each child in its cell. Placement and flexible
 * heights go through ColumnCount, which reads the rect's current width, so the width must be
 * settled before axis 1 is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace sk::engine {

namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
} // namespace

int GridLayoutGroup::ColumnCount(int count) const {
    const int fixed = std::max(1, constraintCount.Value());
    switch (constraint) {
    case Constraint::FixedColumnCount: return fixed;
    case Constraint::FixedRowCount: return std::max(1, CeilDiv(count, fixed));
    case Constraint::Flexible: break;
    }
    const float width = OwnRect().Rect().size.x - PaddingOnAxis(0);
    // N columns have N - 1 gaps, so one spacing is added to the width before dividing: width 320,
    // cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps float rounding from dropping a
    // column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((width + spacing->x + 0.001f) / (cellSize->x + spacing->x))));
}

void GridLayoutGroup::CalculateSize(int axis, float& min, float& preferred, float& flexible) {
    std::vector<RectTransform*> children;
    Children(children);
    const int n = static_cast<int>(children.size());
    const int fixed = std::max(1, constraintCount.Value());
    flexible = -1.0f;
    if (axis == 0) {
        // Flexible grids can shrink to one column but prefer a near-square shape: 10 children ask
        // for 4 columns.
        int minColumns = 1, preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        if (constraint == Constraint::FixedColumnCount) minColumns = preferredColumns = fixed;
        else if (constraint == Constraint::FixedRowCount) minColumns = preferredColumns = std::max(1, CeilDiv(n, fixed));
        min = PaddingOnAxis(0) + cellSize->x * minColumns + spacing->x * (minColumns - 1);
        preferred = PaddingOnAxis(0) + cellSize->x * preferredColumns + spacing->x * (preferredColumns - 1);
        return;
    }
    const int rows = constraint == Constraint::FixedRowCount ? fixed : CeilDiv(n, ColumnCount(n));
    min = preferred = PaddingOnAxis(1) + cellSize->y * rows + spacing->y * std::max(0, rows - 1);
}

void GridLayoutGroup::SetChildren(int axis) {
    std::vector<RectTransform*> children;
    Children(children);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    // Capped at the child count so that alignment works on the occupied columns, not on empty
    // ones.
    const int columns = std::min(ColumnCount(n), n);
    const int rows = CeilDiv(n, columns);
    const float required = axis == 0 ? columns * cellSize->x + (columns - 1) * spacing->x
                                     : rows * cellSize->y + (rows - 1) * spacing->y;
    const float start = StartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        const int cell = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis,
                          start + (cellSize.Value()[axis] + spacing.Value()[axis]) * static_cast<float>(cell), cellSize.Value()[axis]);
    }
}

} // namespace sk::engine

#pragma once

#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace sk::engine {

// Children in equal cells, filled row by row from the top-left. The column count
// comes from the constraint or, when flexible, from how many cells fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Setting<glm::vec2> cellSize{this, glm::vec2(100.0f, 100.0f)};
    Setting<glm::vec2> spacing{this, glm::vec2(0.0f, 0.0f)};
    Setting<Constraint> constraint{this, Constraint::Flexible};
    Setting<int> constraintCount{this, 2};

    void CalculateSize(int axis, float& min, float& preferred, float& flexible) override;
    void SetChildren(int axis) override;

    // Columns used for count children at the current width.
    int ColumnCount(int count) const;
};

} // namespace sk::engine

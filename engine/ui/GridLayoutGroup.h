#pragma once
// GridLayoutGroup: places the active children in cells of `cell size`, a fixed number of columns,
// filling each row left to right from the upper-left corner, then the next row down; `spacing`
// (x between columns, y between rows) and the padding apart. Every child takes the cell size. The
// block of cells sits by the child alignment when the group is bigger. Hears nothing, raises nothing.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
  Vector2 CellSize() const { return m_cellSize; }
  void SetCellSize(Vector2 size);
  Vector2 Spacing() const { return m_spacing; }
  void SetSpacing(Vector2 spacing);
  int ColumnCount() const { return m_columnCount; }
  void SetColumnCount(int columns);  // at least 1

  int RowCount() const;  // rows the active children fill
  float PreferredWidth() const override;
  float PreferredHeight() const override;

protected:
  void PlaceChildren(RectTransform& own) override;

private:
  int ActiveChildCount() const;

  Vector2 m_cellSize{100.0f, 100.0f};
  Vector2 m_spacing;
  int m_columnCount = 2;
};

}  // namespace engine

/*
 * Lays children out in rows of equal cells, deriving the row count from the active children and
 * the fixed column count. Changed settings mark the layout dirty, and PlaceChildren later aligns
 * the whole block of cells before handing each child its inset from the top-left corner.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

namespace engine {

void GridLayoutGroup::SetCellSize(Vector2 size) {
  if (size == m_cellSize) return;
  m_cellSize = size;
  SetLayoutDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
  if (spacing == m_spacing) return;
  m_spacing = spacing;
  SetLayoutDirty();
}

void GridLayoutGroup::SetColumnCount(int columns) {
  columns = std::max(columns, 1);
  if (columns == m_columnCount) return;
  m_columnCount = columns;
  SetLayoutDirty();
}

int GridLayoutGroup::ActiveChildCount() const {
  int count = 0;
  ForEachActiveChild([&count](const RectTransform&) { ++count; });
  return count;
}

int GridLayoutGroup::RowCount() const {
  const int count = ActiveChildCount();
  // Division rounded up: 5 children in 2 columns give (5 + 1) / 2 = 3 rows, and no children give
  // 0.
  return (count + m_columnCount - 1) / m_columnCount;
}

float GridLayoutGroup::PreferredWidth() const {
  const float columns = static_cast<float>(m_columnCount);
  // Counts all columns, even when there are too few children to fill the first row.
  return GetPadding().left + columns * m_cellSize.x + (columns - 1.0f) * m_spacing.x + GetPadding().right;
}

float GridLayoutGroup::PreferredHeight() const {
  const float rows = static_cast<float>(RowCount());
  // Without the test, an empty grid would subtract one spacing from its height.
  const float gaps = rows > 1.0f ? (rows - 1.0f) * m_spacing.y : 0.0f;
  return GetPadding().top + rows * m_cellSize.y + gaps + GetPadding().bottom;
}

void GridLayoutGroup::PlaceChildren(RectTransform& own) {
  const int count = ActiveChildCount();
  if (count == 0) return;
  const Padding& padding = GetPadding();
  const Vector2 alignment = AlignmentFactors();
  // A first row that is not full narrows the block, so a single child in a centred grid sits in
  // the middle.
  const int usedColumns = std::min(m_columnCount, count);
  const int rows = (count + m_columnCount - 1) / m_columnCount;
  const float blockWidth = static_cast<float>(usedColumns) * m_cellSize.x + static_cast<float>(usedColumns - 1) * m_spacing.x;
  const float blockHeight = static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y;
  const float innerWidth = own.Width() - padding.left - padding.right;
  const float innerHeight = own.Height() - padding.top - padding.bottom;
  // With an inner width of 500 and a block of 210, centring adds 290 * 0.5 = 145; a block that is
  // too wide gives a negative shift and overflows.
  const float startX = padding.left + (innerWidth - blockWidth) * alignment.x;
  const float startY = padding.top + (innerHeight - blockHeight) * alignment.y;
  int index = 0;
  ForEachActiveChild([&](RectTransform& child) {
    const int column = index % m_columnCount;
    const int row = index / m_columnCount;
    PlaceChild(child,
               {startX + static_cast<float>(column) * (m_cellSize.x + m_spacing.x),
                startY + static_cast<float>(row) * (m_cellSize.y + m_spacing.y)},
               m_cellSize);
    ++index;
  });
}

}  // namespace engine

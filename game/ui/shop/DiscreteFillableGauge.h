#pragma once
// A row of cells, each an image cloned from a template: the first cells lit (opaque), the rest dim.
// The cells run in colour from green through yellow (the middle cell) towards red. FillGauge builds
// the cells once; the lit count then moves one step at a time. Raises and hears no event.
// Reports a missing cell template or content parent when created; without them no cell is built.
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace game {

class DiscreteFillableGauge : public engine::Component {
public:
  static constexpr float ACTIVATED_STEP_ALPHA = 1.0f;    // opacity of a lit cell
  static constexpr float DEACTIVATED_STEP_ALPHA = 0.3f;  // opacity of an unlit cell

  // Builds numberOfCells cells (middle cell numberOfCells / 2) and lights the first
  // numberOfStepToActivate of them. Called once per gauge: each call adds cells.
  void FillGauge(int numberOfCells, int numberOfStepToActivate);
  // Clones one cell as the last child of the content parent and colours it: start to middle colour
  // up to the middle cell, middle to end colour after it. A one-cell gauge (middle 0) takes the start
  // colour. A clone without an image is left out of the list.
  void InitGaugeCell(int index, int middleStep);
  // Clamps the lit count to 0 .. m_numberOfCells, then sets each cell's alpha (r, g, b unchanged).
  void UpdateActiveGaugeComponent();
  void IncreaseGaugeStepVisualFeedback();  // one more lit cell
  void DecreaseGaugeStepVisualFeedback();  // one fewer

  int NumberOfStepToActivate() const { return m_numberOfStepToActivate; }
  const std::vector<engine::Ref<engine::Image>>& Cells() const { return m_imageList; }

  // Authored.
  int m_numberOfCells = 10;
  engine::Color m_startColor{0.0f, 1.0f, 0.0f, 1.0f};                   // green: the first cell
  engine::Color m_middleColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // yellow: the middle cell
  engine::Color m_endColor{1.0f, 0.0f, 0.0f, 1.0f};                     // red: approached, not reached
  engine::Ref<const engine::Template> m_imagePrefab;  // one cell: an object with an Image on its root
  engine::Ref<engine::SceneObject> m_contentReference;  // parent of the cells

protected:
  void OnCreated() override;

private:
  std::vector<engine::Ref<engine::Image>> m_imageList;  // the cells, in order
  engine::Color m_alphaColorBuffer;                     // working colour while the cells are redrawn
  int m_numberOfStepToActivate = 0;                     // lit cells
};

}  // namespace game

/*
 * FillGauge clones and colours the cells, then UpdateActiveGaugeComponent sets their opacity from
 * the lit count. Later steps change only that count and run the same update, so the colour ramp is
 * computed once and the clamping sits in one place.
 */
#include "game/ui/shop/DiscreteFillableGauge.h"

#include <algorithm>
#include <cstddef>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace game {

void DiscreteFillableGauge::OnCreated() {
  if (!m_imagePrefab) engine::Log::Error("No image prefab set in the inspector", this);
  if (!m_contentReference) engine::Log::Error("No content reference set in the inspector", this);
}

void DiscreteFillableGauge::FillGauge(int numberOfCells, int numberOfStepToActivate) {
  m_numberOfCells = numberOfCells;
  m_numberOfStepToActivate = numberOfStepToActivate;
  if (numberOfCells > 0) m_imageList.reserve(m_imageList.size() + static_cast<std::size_t>(numberOfCells));
  // Cells must exist before the update below can light them. With 5 cells the middle is 2: cells 0
  // to 2 take fractions 0, 0.5 and 1 towards the middle colour, cells 3 and 4 take 0.5 and 1
  // towards the end colour. With 10 cells the last one stops at 0.8.
  for (int i = 0; i < numberOfCells; ++i) InitGaugeCell(i, numberOfCells / 2);
  UpdateActiveGaugeComponent();
}

void DiscreteFillableGauge::InitGaugeCell(int index, int middleStep) {
  if (!m_imagePrefab || !m_contentReference) return;  // reported when created
  engine::SceneObject& cell = GetScene().Instantiate(*m_imagePrefab, m_contentReference.Get(), true);
  auto* image = cell.GetComponent<engine::Image>();
  if (!image) return;
  m_imageList.emplace_back(image);
  // Fractions of the way to the middle cell, then from it; 0 / 0 (one cell) starts the ramp.
  const auto fraction = [middleStep](int steps) {
    if (middleStep <= 0) return 0.0f;
    return std::clamp(static_cast<float>(steps) / static_cast<float>(middleStep), 0.0f, 1.0f);
  };
  image->SetColor(index <= middleStep ? engine::Color::Lerp(m_startColor, m_middleColor, fraction(index))
                                      : engine::Color::Lerp(m_middleColor, m_endColor, fraction(index - middleStep)));
}

void DiscreteFillableGauge::UpdateActiveGaugeComponent() {
  // A negative count becomes 0, so the next increase lights the first cell. The inner max keeps
  // the upper bound from falling below 0, which std::clamp does not allow.
  m_numberOfStepToActivate = std::clamp(m_numberOfStepToActivate, 0, std::max(m_numberOfCells, 0));
  if (m_numberOfCells <= 0) return;
  // Cells whose clone had no image are not listed, so the list may be shorter than the count.
  const std::size_t cells = std::min(static_cast<std::size_t>(m_numberOfCells), m_imageList.size());
  for (std::size_t i = 0; i < cells; ++i) {
    engine::Image* image = m_imageList[i].Get();
    if (!image) continue;
    // Starts from the cell's present colour so that its place in the ramp survives the change of
    // alpha.
    m_alphaColorBuffer = image->GetColor();
    m_alphaColorBuffer.a =
        static_cast<int>(i) < m_numberOfStepToActivate ? ACTIVATED_STEP_ALPHA : DEACTIVATED_STEP_ALPHA;
    image->SetColor(m_alphaColorBuffer);
  }
}

void DiscreteFillableGauge::IncreaseGaugeStepVisualFeedback() {
  // May pass the end for a moment: with 5 of 5 lit it becomes 6, and the update brings it back to
  // 5.
  ++m_numberOfStepToActivate;
  UpdateActiveGaugeComponent();
}

void DiscreteFillableGauge::DecreaseGaugeStepVisualFeedback() {
  --m_numberOfStepToActivate;
  UpdateActiveGaugeComponent();
}

}  // namespace game

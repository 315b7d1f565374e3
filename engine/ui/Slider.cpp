/*
 * Holds a number within a range and mirrors it in the fill's right anchor. Setters and pointer
 * drags all end in SetValue, which clamps, stores, updates the fill and raises the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float value) const {
  const float low = std::min(m_minValue, m_maxValue);
  const float high = std::max(m_minValue, m_maxValue);
  // NaN would pass through std::clamp, so it becomes the low end.
  if (std::isnan(value)) value = low;
  value = std::clamp(value, low, high);
  // A range such as 0.2 to 0.8 holds no whole number, and its values stay unrounded.
  if (m_wholeNumbers && std::ceil(low) <= std::floor(high)) {
    value = std::clamp(std::round(value), std::ceil(low), std::floor(high));
  }
  return value;
}

float Slider::Value() const { return Clamp(m_value); }

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  const bool changed = clamped != m_value;
  m_value = clamped;
  // Runs even for an unchanged value, since the range may have moved; handlers then see value and
  // fill updated.
  UpdateFill();
  if (changed) OnValueChanged.Raise(clamped);
}

float Slider::NormalizedValue() const {
  // Negative for a reversed range, which still works: from 10 to 0, value 7 gives -3 / -10 = 0.3.
  const float range = m_maxValue - m_minValue;
  if (range == 0.0f) return 0.0f;
  return std::clamp((Value() - m_minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  SetValue(m_minValue + std::clamp(normalized, 0.0f, 1.0f) * (m_maxValue - m_minValue));
}

void Slider::SetRange(float minValue, float maxValue) {
  m_minValue = minValue;
  m_maxValue = maxValue;
  SetValue(m_value);
}

void Slider::UpdateFill() const {
  RectTransform* fill = m_fillRect.Get();
  if (!fill) return;
  Vector2 anchorMax = fill->AnchorMax();
  anchorMax.x = NormalizedValue();
  fill->SetAnchorMax(anchorMax);
}

void Slider::BeginDrag(Vector2 screenPoint) { Drag(screenPoint); }

void Slider::Drag(Vector2 screenPoint) {
  if (!m_interactable) return;
  const RectTransform* fill = m_fillRect.Get();
  // The fill's anchors are fractions of this rectangle, so its edge follows the pointer.
  const RectTransform* area = fill && fill->ParentRect() ? fill->ParentRect() : GetObject().GetComponent<RectTransform>();
  if (!area) return;
  const Rect screen = area->ScreenRect();
  if (screen.width <= 0.0f) return;
  SetNormalizedValue((screenPoint.x - screen.x) / screen.width);
}

void Slider::OnEnabled() { UpdateFill(); }

}  // namespace engine

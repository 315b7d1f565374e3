#pragma once
// Slider: a value between m_minValue and m_maxValue (default 0..1), shown by an optional fill
// rectangle whose anchorMax.x follows the normalized value (so the dump and the renderer show it).
// When m_interactable, a press or a drag on it sets the value from the pointer's x across the fill's
// parent rectangle (its own rectangle without a fill). Raises OnValueChanged (per instance) when
// the value changes; hears nothing.
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;

class Slider : public PointerHandler {
public:
  // Authored values. After changing the range at run time call SetRange (or SetValue) so that the
  // value is clamped and the fill follows.
  float m_minValue = 0.0f;
  float m_maxValue = 1.0f;
  bool m_wholeNumbers = false;  // values are rounded to whole numbers
  bool m_interactable = true;   // the pointer may drag it
  Ref<RectTransform> m_fillRect;

  Event<float> OnValueChanged;  // the new value

  float Value() const;  // clamped to the current range
  void SetValue(float value);
  float NormalizedValue() const;  // 0 at the minimum, 1 at the maximum (0 for an empty range)
  void SetNormalizedValue(float normalized);
  void SetRange(float minValue, float maxValue);

  // Pointer drag, called by the UISystem (or a test) with screen pixels.
  void BeginDrag(Vector2 screenPoint);
  void Drag(Vector2 screenPoint);
  void EndDrag() {}

  Role PointerRole() const override { return Role::DRAG_FROM_PRESS; }
  void PointerBeginDrag(Vector2 screenPoint) override { BeginDrag(screenPoint); }
  void PointerDrag(Vector2 screenPoint) override { Drag(screenPoint); }
  void PointerEndDrag() override { EndDrag(); }

protected:
  void OnEnabled() override;

private:
  float Clamp(float value) const;
  void UpdateFill() const;

  float m_value = 0.0f;
};

}  // namespace engine

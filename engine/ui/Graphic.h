#pragma once
// Graphic: the base of what the UI draws (Image, Label): a colour, a tint that a Button applies to
// its target graphic (white when none), and whether it takes the pointer (m_raycastTarget). It is
// shown while enabled and active in the scene; the renderer draws DisplayedColor() = colour x tint.
// It needs a RectTransform on its own object. Hears nothing, raises nothing.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
  bool m_raycastTarget = true;  // hit by the pointer (and so over the UI) while shown

  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color);
  const Color& Tint() const { return m_tint; }
  void SetTint(const Color& tint);
  Color DisplayedColor() const;  // colour x tint, channel by channel

  RectTransform* GetRectTransform() const;  // the one on its own object, or nullptr

protected:
  Graphic() = default;
  virtual void OnColorChanged() {}  // after SetColor changed the colour

private:
  Color m_color = Color::White();
  Color m_tint = Color::White();
  mutable Ref<RectTransform> m_rectTransform;  // found on first use
};

}  // namespace engine

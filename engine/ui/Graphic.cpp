/*
 * Keeps a graphic's colour and tint apart and multiplies them on request, so a tint change never
 * reaches OnColorChanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::SetColor(const Color& color) {
  if (color == m_color) return;
  m_color = color;
  OnColorChanged();
}

void Graphic::SetTint(const Color& tint) { m_tint = tint; }

Color Graphic::DisplayedColor() const {
  return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
}

RectTransform* Graphic::GetRectTransform() const {
  // An empty result is not remembered as final: the next call searches again.
  if (!m_rectTransform) m_rectTransform = GetObject().GetComponent<RectTransform>();
  return m_rectTransform.Get();
}

}  // namespace engine

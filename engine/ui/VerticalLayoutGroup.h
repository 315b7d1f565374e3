#pragma once
// VerticalLayoutGroup: stacks the active children from the top, in sibling order, `spacing` canvas
// units apart, inside the padding. Each child keeps its height; with child-width control on it also
// gets the group's inner width, otherwise it keeps its width and sits by the child alignment.
// A stack shorter than the group sits by the child alignment too. Hears nothing, raises nothing.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
  float Spacing() const { return m_spacing; }
  void SetSpacing(float spacing);
  bool ChildControlWidth() const { return m_childControlWidth; }
  void SetChildControlWidth(bool control);

  float PreferredWidth() const override;   // padding + the widest child
  float PreferredHeight() const override;  // padding + the children's heights + the spacing between

protected:
  void PlaceChildren(RectTransform& own) override;

private:
  float m_spacing = 0.0f;
  bool m_childControlWidth = true;
};

}  // namespace engine

#pragma once
// LayoutGroup: the base of the layout groups, which place and size the active children of their
// object (those with a RectTransform). A group lays out again only when something changed: a child's
// size, pivot, anchors or activity, a child added, one of its own settings, or its own size. The
// UISystem runs the layout at the start of a frame and again after the frame's OnFrame and routines
// (so end-of-frame routines see it). Children are pinned to the group's top-left corner.
// Hears nothing, raises nothing.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
  // Where children that do not fill the group sit inside it.
  enum class ChildAlignment {
    UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
    MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
    LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
  };
  struct Padding {  // canvas units inside the group's edges
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const Padding&) const = default;
  };

  const Padding& GetPadding() const { return m_padding; }
  void SetPadding(const Padding& padding);
  ChildAlignment GetChildAlignment() const { return m_childAlignment; }
  void SetChildAlignment(ChildAlignment alignment);

  // The size the group needs for its active children (canvas units), padding included.
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight() const = 0;

  void SetLayoutDirty();  // lay out again at the next layout pass
  bool NeedsLayout() const;
  void ApplyLayout();  // places the children now
  std::uint64_t LayoutCount() const { return m_layoutCount; }  // times it laid out (tests)

protected:
  LayoutGroup() = default;
  void OnEnabled() override;
  void OnDisabled() override;

  virtual void PlaceChildren(RectTransform& own) = 0;
  // Puts a child's rectangle `inset` from the group's top-left corner (x right, y down), `size` big.
  static void PlaceChild(RectTransform& child, Vector2 inset, Vector2 size);
  // Fractions of the surplus space before the children, along x and along y (from the top).
  Vector2 AlignmentFactors() const;
  template <class Visit>
  void ForEachActiveChild(Visit&& visit) const;

private:
  Padding m_padding;
  ChildAlignment m_childAlignment = ChildAlignment::UPPER_LEFT;
  bool m_dirty = true;
  bool m_applying = false;  // placing children: their changes do not dirty the group again
  float m_laidOutWidth = -1.0f;  // own size at the last layout
  float m_laidOutHeight = -1.0f;
  std::uint64_t m_layoutCount = 0;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class Visit>
void LayoutGroup::ForEachActiveChild(Visit&& visit) const {
  for (SceneObject* child : GetObject().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
    if (RectTransform* rect = child->GetComponent<RectTransform>()) visit(*rect);
  }
}

}  // namespace engine

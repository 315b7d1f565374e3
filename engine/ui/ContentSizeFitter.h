#pragma once
// ContentSizeFitter: sizes its own rectangle to the preferred size of the layout group on the same
// object, so that a scroll view's content is as tall as its rows (the shop's list follows the
// catalogue). Vertical fit is on by default, horizontal off. It fits again when the group's children
// change, before the groups place their children. Hears nothing, raises nothing.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
  enum class FitMode { UNCONSTRAINED, PREFERRED_SIZE };

  FitMode HorizontalFit() const { return m_horizontalFit; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return m_verticalFit; }
  void SetVerticalFit(FitMode mode);

  void SetFitDirty() { m_dirty = true; }
  bool NeedsFit() const { return m_dirty; }
  void Fit();  // sizes the rectangle now
  std::uint64_t FitCount() const { return m_fitCount; }

protected:
  void OnEnabled() override;
  void OnDisabled() override;

private:
  FitMode m_horizontalFit = FitMode::UNCONSTRAINED;
  FitMode m_verticalFit = FitMode::PREFERRED_SIZE;
  bool m_dirty = true;
  std::uint64_t m_fitCount = 0;
};

}  // namespace engine

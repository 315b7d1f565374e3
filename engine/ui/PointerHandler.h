#pragma once
// PointerHandler: the base of a widget that takes the pointer (Button, Slider, ScrollRect; a new
// kind derives from it and is routed without the UISystem knowing it). A press on a graphic goes to
// the first enabled handler of each role on the graphic's object or its parents (an object's
// components in order): one that clicks, and one that drags. A drag that begins on the press takes
// it at once; one that begins past UISystem::DRAG_THRESHOLD pixels takes the press from the clicking
// handler (no click). A click is a release over a graphic whose clicking handler is the one pressed.
// All points are screen pixels, y down. The UISystem calls these while it reads the input.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class PointerHandler : public Component {
public:
  enum class Role {
    CLICK,                // a press and a release on it
    DRAG_FROM_PRESS,      // follows the pointer from the press on (a slider)
    DRAG_PAST_THRESHOLD,  // follows the pointer once it has moved far enough (a scroll view)
  };

  virtual Role PointerRole() const = 0;
  virtual void PointerClick() {}
  virtual void PointerBeginDrag(Vector2 /*screenPoint*/) {}
  virtual void PointerDrag(Vector2 /*screenPoint*/) {}
  virtual void PointerEndDrag() {}

protected:
  PointerHandler() = default;
};

}  // namespace engine

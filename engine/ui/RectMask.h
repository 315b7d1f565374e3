#pragma once
// RectMask: clips its object's subtree to its rectangle: nothing outside it takes the pointer (and
// the renderer draws nothing outside it). A scroll view's viewport carries one, so rows scrolled out
// of sight cannot be tapped. Hears nothing, raises nothing.
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine

#pragma once
// Where input comes from: a device backend (SDL, with the window front end) or a script (tests and
// the autoplay bot). Input polls it once at the start of every frame.
#include "engine/input/InputFrame.h"

namespace engine {

class InputSource {
public:
  virtual ~InputSource() = default;
  // Adds this frame's input to `frame`, whose one-frame parts Input has just cleared.
  virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine

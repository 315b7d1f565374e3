/*
 * Hands rumble requests from C++ to the browser through inline JavaScript.
 */
#include "app/web/BrowserVibrator.h"

#include <emscripten.h>

namespace app {

namespace {
EM_JS(void, bladewood_vibrate, (unsigned milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
}  // namespace

void BrowserVibrator::Rumble(float strength, std::uint32_t milliseconds) {
  // Zero strength makes no call, so a vibration already running plays on.
  if (strength > 0.0f) bladewood_vibrate(milliseconds);
}

}  // namespace app

#include "app/StopSignal.h"

#include <csignal>

namespace app {

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void Request(int signal) {
  if (received != 0) {
    // Asked twice: stop now, the usual way.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  received = signal;
}
}  // namespace

void StopSignal::Install() {
  std::signal(SIGINT, Request);
  std::signal(SIGTERM, Request);
}

int StopSignal::Received() { return received; }

}  // namespace app

#pragma once
// Mesa loads its drivers when a GL context opens and unloads them when it closes; the little it
// keeps until the process ends is then named by no module, and LeakSanitizer's suppressions
// (tests/support/lsan.supp) cannot match it. Held loaded for the whole test program, the drivers keep
// their names, so the suppressions apply and a leak of our own still shows. Include it in every
// test program that opens a GL context.
// Under AddressSanitizer the software renderer also draws on the calling thread (LP_NUM_THREADS=0):
// LeakSanitizer stops every thread for its check at exit, and a renderer worker caught mid-exit can
// crash that check on a loaded machine, failing a test that passed.
#include <dlfcn.h>

#include <cstdlib>

namespace testing_support {

[[maybe_unused]] inline const bool MESA_DRIVERS_HELD = [] {
#if defined(__SANITIZE_ADDRESS__)
  setenv("LP_NUM_THREADS", "0", 0);
#endif
  for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(library, RTLD_LAZY | RTLD_NODELETE);
  }
  return true;
}();

}  // namespace testing_support

// The program under node (build/web/headless/bladewood.js), on the host's files.
#include <emscripten.h>

#include "app/Program.h"

// Whether a standard stream is a terminal is node's to say. Emscripten's libc takes each of them for
// one, which would put the progress line into a file or a pipe; the native program writes it to a
// terminal only.
EM_JS(int, bladewood_node_isatty, (int descriptor), { return require('tty').isatty(descriptor) ? 1 : 0; });

extern "C" int isatty(int descriptor) { return bladewood_node_isatty(descriptor); }

// Under node, /proc/self/exe is node itself, not this program: the authored data is the source
// tree's the build was made from, unless --content-dir names another.
int main(int argc, char** argv) { return app::RunProgram(argc, argv, BLADEWOOD_CONTENT_DIR); }

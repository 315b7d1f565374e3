// The program under node: whether a standard stream is a terminal is node's to say. Emscripten's libc
// takes each of them for one, which would put the progress line into a file or a pipe; the native
// program writes it to a terminal only.
#include <emscripten.h>

EM_JS(int, bladewood_node_isatty, (int descriptor), { return require('tty').isatty(descriptor) ? 1 : 0; });

extern "C" int isatty(int descriptor) { return bladewood_node_isatty(descriptor); }

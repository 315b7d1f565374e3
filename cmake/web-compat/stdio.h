#pragma once
// renameat2 (glibc's, not musl's) for the one flag the game uses: RENAME_NOREPLACE. The browser runs
// the game in one thread of one tab, so a check before the rename is enough.
#include_next <stdio.h>

#ifndef RENAME_NOREPLACE
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#define RENAME_NOREPLACE (1 << 0)
static inline int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  if (flags & ~RENAME_NOREPLACE) {
    errno = EINVAL;
    return -1;
  }
  if ((flags & RENAME_NOREPLACE) && faccessat(toDir, to, F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(fromDir, from, toDir, to);
}
#endif

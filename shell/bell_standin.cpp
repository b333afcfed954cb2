// Stand-in until the window layer is built: the console's bell character.
#include <cstdio>

#include "shell/bell.h"

void bell() {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

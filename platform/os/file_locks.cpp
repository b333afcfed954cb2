// Whole-file fcntl locks of an open file description, taken and tested.
#include "platform/os/file_locks.h"

#include <fcntl.h>

namespace {

struct flock whole_file(short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  return fl;
}

}  // namespace

bool lock_whole_file(int fd, bool exclusive) {
  struct flock fl = whole_file(exclusive ? F_WRLCK : F_RDLCK);
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool whole_file_lock_held_elsewhere(int fd) {
  struct flock fl = whole_file(F_WRLCK);
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

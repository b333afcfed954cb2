// Stand-in until the block store is built: the work file holds its header
// block only, and no scratch files exist.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/store/work_file.h"

namespace {
// Stays -1 while no file is open, which makes block reads and writes return -1.
int work_fd = -1;
}

int open_work_file(const std::string& path) {
  // Closing first means a failed open leaves no work file open, not the previous one.
  close_work_file();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return -1;
  }
  // A new or 100-byte file has its first 512 bytes zeroed, so block 0 can be read whole; longer
  // files keep their contents.
  if (st.st_size < 512) {
    std::int32_t zero[128] = {};
    if (::pwrite(fd, zero, sizeof zero, 0) != static_cast<ssize_t>(sizeof zero)) {
      ::close(fd);
      return -1;
    }
  }
  work_fd = fd;
  return 0;
}

void close_work_file() {
  if (work_fd >= 0) ::close(work_fd);
  work_fd = -1;
}

int read_work_block(std::int32_t block, std::int32_t words[128]) {
  if (work_fd < 0 || block != 0) return -1;
  // A short read returns -1 but may already have changed part of words.
  return ::pread(work_fd, words, 512, 0) == 512 ? 0 : -1;
}

int write_work_block(std::int32_t block, const std::int32_t words[128]) {
  if (work_fd < 0 || block != 0) return -1;
  return ::pwrite(work_fd, words, 512, 0) == 512 ? 0 : -1;
}

void delete_block_scratch_files() {}

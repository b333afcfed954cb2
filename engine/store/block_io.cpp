// Whole reads and writes at an offset, repeated until every byte has moved.
#include "engine/store/block_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

// Moves bytes with pread and pwrite at explicit offsets, so the descriptor's own file position is
// neither used nor changed; the zero-filling block read is built on the plain read.
std::int64_t read_fully_at(int fd, std::int64_t offset, void* buffer, std::size_t bytes) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::pread(fd, out + done, bytes - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // End of file: the count returned stays short, which is not an error.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(done);
}

bool write_fully_at(int fd, std::int64_t offset, const void* data, std::size_t bytes) {
  const auto* in = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t put = ::pwrite(fd, in + done, bytes - done, static_cast<off_t>(offset + done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero return sets no errno, and retrying it could loop forever.
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool read_blocks_at(int fd, std::int64_t offset, void* buffer, std::size_t bytes) {
  const std::int64_t got = read_fully_at(fd, offset, buffer, bytes);
  if (got < 0) return false;
  // With 512 bytes asked for 300 before the end, got is 300 and the last 212 are zeroed.
  std::memset(static_cast<unsigned char*>(buffer) + got, 0, bytes - static_cast<std::size_t>(got));
  return true;
}

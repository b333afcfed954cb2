// The machine's floor beside a benchmark that writes or reads a file: the
// same bytes written with plain write() calls, copied with memcpy, or read
// back from the page cache, with none of the program's own work.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

inline std::vector<char> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes written by plain write() calls of the whole buffer into a new
// file at a temporary name, with `flush` an fsync, then close and the
// rename over the copy before it, as the program's writers replace a file.
inline bool write_and_rename(const std::vector<char>& bytes, const std::string& temporary, const std::string& path,
                             bool flush) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = put > 0 || (put < 0 && errno == EINTR);
    if (put > 0) done += static_cast<std::size_t>(put);
  }
  if (flush) ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(temporary.c_str(), path.c_str()) == 0;
}

// The bytes copied by one memcpy into a buffer of their size already
// touched: the memory's own cost of moving them.
inline void copy_bytes(const std::vector<char>& bytes, std::vector<char>& into) {
  std::memcpy(into.data(), bytes.data(), bytes.size());
  benchmark::DoNotOptimize(into.data());
  benchmark::ClobberMemory();
}

// The file read by plain read() calls into a buffer already touched (one
// byte larger than the file, so that the end is seen without growing it):
// the page cache's copy alone. The bytes read.
inline std::size_t read_from_page_cache(const std::string& path, std::vector<char>& into) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = ::read(fd, into.data() + done, into.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  benchmark::DoNotOptimize(into.data());
  return done;
}

// What the block space's files ask of the kernel for a retrieved drawing,
// with none of the program's own work: the file read in chunks of
// `chunk_bytes` into a buffer already touched, each chunk written into the
// new empty file `out` (named `name`, in the temporary folder; its room
// asked for first, as the retrieve asks), that file read back in windows
// of `window_bytes` as the checks' walk reads it, then cut to nothing,
// closed and deleted, as the next retrieve lets the last drawing's blocks
// go. The bytes read back.
inline std::size_t move_through_scratch_file(const std::string& path, int out, const std::string& name,
                                             std::size_t chunk_bytes, std::size_t window_bytes,
                                             std::vector<char>& buffer) {
  if (buffer.size() < std::max(chunk_bytes, window_bytes)) buffer.resize(std::max(chunk_bytes, window_bytes), 1);
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0 || out < 0) {
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return 0;
  }
  const off_t size = ::lseek(in, 0, SEEK_END);
  if (size > 0) (void)::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size);
  std::size_t moved = 0;
  for (off_t at = 0; at < size;) {
    const ssize_t got = ::pread(in, buffer.data(), std::min<std::size_t>(chunk_bytes, size - at), at);
    if (got <= 0 || ::pwrite(out, buffer.data(), static_cast<std::size_t>(got), at) != got) break;
    at += got;
  }
  for (off_t at = 0; at < size;) {
    const ssize_t got = ::pread(out, buffer.data(), std::min<std::size_t>(window_bytes, size - at), at);
    if (got <= 0) break;
    moved += static_cast<std::size_t>(got);
    at += got;
  }
  benchmark::DoNotOptimize(buffer.data());
  (void)::ftruncate(out, 0);
  ::close(out);
  ::unlink(name.c_str());
  ::close(in);
  return moved;
}

}  // namespace bench

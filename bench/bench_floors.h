// The machine's floor beside a benchmark that writes or reads a file: the
// same bytes written with plain write() calls, copied with memcpy, or read
// back from the page cache, with none of the program's own work.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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

}  // namespace bench

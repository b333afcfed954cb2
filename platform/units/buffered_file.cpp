// A buffered file descriptor: one read window, one pending write run, flush and truncate.
#include "platform/units/buffered_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/units/units.h"

namespace units::detail {
namespace {

constexpr std::size_t kWindow = 64 * 1024;

// Reads up to n bytes at off; the count read, or -1 on an error.
long long pread_full(int fd, char* dst, std::size_t n, long long off) {
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd, dst + got, n - got, static_cast<off_t>(off + static_cast<long long>(got)));
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<long long>(got);
}

}  // namespace

BufferedFile::BufferedFile(int fd, long long size) : fd_(fd), size_(size) {}

BufferedFile::~BufferedFile() {
  if (fd_ >= 0) close();
}

int BufferedFile::fill(long long start) {
  rbuf_.resize(kWindow);
  rlen_ = 0;
  long long got = pread_full(fd_, rbuf_.data(), kWindow, start);
  if (got < 0) return ERR_IO;
  rstart_ = start;
  // Bytes past the logical end are not part of the file.
  rlen_ = static_cast<std::size_t>(std::clamp(std::min(got, size_ - start), 0LL, got));
  return 0;
}

int BufferedFile::read(long long off, void* dst, std::size_t n) {
  if (n == 0) return 0;
  const long long end = off + static_cast<long long>(n);
  if (!wbuf_.empty() && off >= wstart_ && end <= wstart_ + static_cast<long long>(wbuf_.size())) {
    std::memcpy(dst, wbuf_.data() + (off - wstart_), n);
    return 0;
  }
  // The window always holds the current bytes of its range (writes update it).
  if (rlen_ > 0 && off >= rstart_ && end <= rstart_ + static_cast<long long>(rlen_)) {
    std::memcpy(dst, rbuf_.data() + (off - rstart_), n);
    return 0;
  }
  if (int st = flush()) return st;
  if (n >= kWindow / 2)
    return pread_full(fd_, static_cast<char*>(dst), n, off) == static_cast<long long>(n) ? 0 : ERR_IO;
  // Stepping backwards (backspace) keeps what lies before; near the end of
  // the file the window ends there, where journals are read back.
  const long long window = static_cast<long long>(kWindow);
  long long start = (rlen_ > 0 && off < rstart_) ? end - window : std::min(off, size_ - window);
  start = std::max(0LL, start);
  if (int st = fill(start)) return st;
  if (end > rstart_ + static_cast<long long>(rlen_)) return ERR_IO;
  std::memcpy(dst, rbuf_.data() + (off - rstart_), n);
  return 0;
}

int BufferedFile::view(long long off, const char*& data, std::size_t& avail) {
  data = nullptr;
  avail = 0;
  if (off >= size_) return 0;
  if (!(rlen_ > 0 && off >= rstart_ && off < rstart_ + static_cast<long long>(rlen_))) {
    if (int st = flush()) return st;
    if (int st = fill(off)) return st;
    if (rlen_ == 0) return ERR_IO;  // shorter than it should be
  }
  data = rbuf_.data() + (off - rstart_);
  avail = static_cast<std::size_t>(rstart_ + static_cast<long long>(rlen_) - off);
  return 0;
}

int BufferedFile::write(long long off, const void* src_v, std::size_t n) {
  if (n == 0) return 0;
  const char* src = static_cast<const char*>(src_v);
  const long long end = off + static_cast<long long>(n);
  // Keep the read window's copy of these bytes current.
  const long long rend = rstart_ + static_cast<long long>(rlen_);
  if (rlen_ > 0 && off < rend && end > rstart_) {
    const long long a = std::max(off, rstart_), b = std::min(end, rend);
    std::memcpy(rbuf_.data() + (a - rstart_), src + (a - off), static_cast<std::size_t>(b - a));
  }
  const long long wend = wstart_ + static_cast<long long>(wbuf_.size());
  if (!wbuf_.empty() && off == wend && wbuf_.size() + n <= kWindow) {
    wbuf_.insert(wbuf_.end(), src, src + n);
  } else if (!wbuf_.empty() && off >= wstart_ && end <= wend) {
    std::memcpy(wbuf_.data() + (off - wstart_), src, n);
  } else {
    if (int st = flush()) return st;
    if (n >= kWindow) {
      if (int st = write_through(off, src, n)) return st;
    } else {
      wstart_ = off;
      wbuf_.assign(src, src + n);
    }
  }
  size_ = std::max(size_, end);
  return 0;
}

int BufferedFile::write_through(long long off, const char* src, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pwrite(fd_, src + done, n - done, static_cast<off_t>(off + static_cast<long long>(done)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      resync_size();
      return ERR_IO;
    }
    done += static_cast<std::size_t>(r);
  }
  return 0;
}

void BufferedFile::resync_size() {
  struct stat st {};
  if (::fstat(fd_, &st) == 0) size_ = st.st_size;
  rlen_ = 0;
}

int BufferedFile::flush() {
  if (wbuf_.empty()) return 0;
  std::vector<char> pending;
  pending.swap(wbuf_);  // dropped even when writing fails, so one failure is reported once
  return write_through(wstart_, pending.data(), pending.size());
}

int BufferedFile::truncate(long long len) {
  if (int st = flush()) return st;
  while (::ftruncate(fd_, static_cast<off_t>(len)) != 0) {
    if (errno != EINTR) {
      resync_size();
      return ERR_IO;
    }
  }
  size_ = len;
  if (rstart_ + static_cast<long long>(rlen_) > len) rlen_ = static_cast<std::size_t>(std::max(0LL, len - rstart_));
  return 0;
}

int BufferedFile::close() {
  int st = flush();
  if (::close(fd_) != 0 && st == 0 && errno != EINTR) st = ERR_IO;
  fd_ = -1;
  return st;
}

void BufferedFile::discard() {
  wbuf_.clear();
  ::close(fd_);
  fd_ = -1;
}

}  // namespace units::detail

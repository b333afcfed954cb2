// A file descriptor with one read window and one pending run of written
// bytes, so that record I/O costs few system calls. Positions are absolute
// byte offsets; size() counts bytes not yet handed to the system.
#pragma once

#include <cstddef>
#include <vector>

namespace units::detail {

class BufferedFile {
 public:
  BufferedFile(int fd, long long size);
  ~BufferedFile();  // closes (writing out pending bytes) when still open
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  int fd() const { return fd_; }
  long long size() const { return size_; }

  // Reads n bytes at off, which the caller has checked lie below size().
  // 0, or ERR_IO when the system gives fewer.
  int read(long long off, void* dst, std::size_t n);
  // Points data at the bytes that follow off as far as the read window
  // reaches (at least one when off < size()); avail 0 at the end.
  int view(long long off, const char*& data, std::size_t& avail);
  // Writes n bytes at off; the file grows when they pass its end.
  int write(long long off, const void* src, std::size_t n);
  // Cuts the file at len (len <= size()).
  int truncate(long long len);
  // Hands pending bytes to the system.
  int flush();
  // Writes out pending bytes and closes the descriptor.
  int close();
  // Closes without writing pending bytes (the file is being deleted).
  void discard();

 private:
  int fill(long long start);
  int write_through(long long off, const char* src, std::size_t n);
  void resync_size();

  int fd_;
  long long size_;
  std::vector<char> wbuf_;  // bytes for [wstart_, wstart_ + wbuf_.size())
  long long wstart_ = 0;
  std::vector<char> rbuf_;  // file bytes [rstart_, rstart_ + rlen_)
  long long rstart_ = 0;
  std::size_t rlen_ = 0;
};

}  // namespace units::detail

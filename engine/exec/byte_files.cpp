// Byte files on POSIX descriptors: opens, seeks, whole reads and writes, and temporary names.
#include "engine/exec/byte_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "engine/exec/env_setting.h"
#include "platform/os/file_locks.h"
#include "platform/os/os_services.h"
#include "platform/os/temp_files.h"

namespace {

constexpr std::size_t MAX_NAME_LENGTH = 259;

bool usable_name(std::string_view name) {
  return !name.empty() && name.size() <= MAX_NAME_LENGTH && name.find('\0') == std::string_view::npos;
}

void open_locked(std::string_view name, int flags, bool exclusive, bool truncate, std::int32_t& descriptor,
                 std::int32_t& status) {
  descriptor = -1;
  status = -1;
  if (!usable_name(name)) return;
  const std::string path(name);
  int fd = -1;
  // A file made here is an output the user keeps: the user's umask decides
  // who may read it, as for the drawing.
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return;
  // The lock comes before the truncation, so a file held by another opener
  // keeps its contents.
  if (!lock_whole_file(fd, exclusive) || (truncate && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return;
  }
  descriptor = fd;
  status = 0;
}

bool seek_record(int fd, std::int32_t k) {
  if (k < 1) return true;
  const off_t offset = static_cast<off_t>(k - 1) * BYTE_FILE_RECORD_BYTES;
  return ::lseek(fd, offset, SEEK_SET) == offset;
}

// Repeats a read or write of the bytes not yet moved until all n are moved
// or a call moves none (the end of the file); -1 when a call fails.
template <class Call>
std::int32_t move_bytes(std::int32_t n, Call call) {
  std::int32_t done = 0;
  while (done < n) {
    const ssize_t moved = call(done);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (moved == 0) break;
    done += static_cast<std::int32_t>(moved);
  }
  return done;
}

}  // namespace

void create_binary_file(std::string_view name, std::int32_t& descriptor, std::int32_t& status) {
  open_locked(name, O_RDWR | O_CREAT, true, true, descriptor, status);
}

void open_binary_file_rw(std::string_view name, std::int32_t& descriptor, std::int32_t& status) {
  open_locked(name, O_RDWR, true, false, descriptor, status);
}

void open_binary_file_read(std::string_view name, std::int32_t& descriptor, std::int32_t& status) {
  open_locked(name, O_RDONLY, false, false, descriptor, status);
}

void close_binary_file(std::int32_t descriptor) {
  if (descriptor >= 0) ::close(descriptor);
}

void rewind_binary_file(std::int32_t descriptor) { ::lseek(descriptor, 0, SEEK_SET); }

void seek_file_position(std::int32_t descriptor, std::int32_t p) {
  if (p > 0) ::lseek(descriptor, static_cast<off_t>(p) - 1, SEEK_SET);
}

void seek_file_back(std::int32_t descriptor, std::int32_t n) { ::lseek(descriptor, -static_cast<off_t>(n), SEEK_CUR); }

void read_file_bytes_at_record(std::int32_t descriptor, std::int32_t k, void* buffer, std::int32_t n,
                               std::int32_t& count) {
  count = -1;
  if (descriptor < 0 || !seek_record(descriptor, k)) return;
  auto* out = static_cast<char*>(buffer);
  count = move_bytes(
      n, [&](std::int32_t done) { return ::read(descriptor, out + done, static_cast<std::size_t>(n - done)); });
}

void write_file_bytes_at_record(std::int32_t descriptor, std::int32_t k, const void* buffer, std::int32_t n,
                                std::int32_t& count) {
  count = -1;
  if (descriptor < 0 || !seek_record(descriptor, k)) return;
  const auto* in = static_cast<const char*>(buffer);
  count = move_bytes(
      n, [&](std::int32_t done) { return ::write(descriptor, in + done, static_cast<std::size_t>(n - done)); });
}

void read_binary_line(std::int32_t descriptor, std::span<char> buffer, std::int32_t& count) {
  std::size_t before_feed = 0;  // bytes of the line before its line feed
  for (;;) {
    char c = 0;
    const ssize_t got = ::read(descriptor, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;  // the end of the file before a line feed
    const std::size_t at = before_feed;
    if (at < buffer.size()) buffer[at] = c;
    if (c == '\n') break;
    ++before_feed;
  }
  count = static_cast<std::int32_t>(std::min(before_feed, buffer.size()));
}

std::int32_t binary_file_stub(std::int32_t) { return 0; }

void delete_named_file(std::string_view name) {
  if (!usable_name(name)) return;
  ::unlink(std::string(name).c_str());
}

void make_temp_file_name(std::span<char> name, std::int32_t& length) {
  std::string folder = get_env_setting("TMPDIR").substr(0, 256);
  if (folder.empty() || folder == "%Temp%") folder = system_temp_folder();
  const std::string path = make_private_temp_file(folder, "cad", ".tmp");
  std::fill(name.begin(), name.end(), ' ');
  length = 0;
  if (path.empty()) return;
  if (path.size() > name.size()) {  // a cut name would be another file
    ::unlink(path.c_str());
    return;
  }
  std::copy(path.begin(), path.end(), name.begin());
  length = static_cast<std::int32_t>(path.size());
}

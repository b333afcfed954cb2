// Small file services: names from fields, access checks, sizes, free space, folders, renames.
#include "engine/store/file_utilities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/os/file_locks.h"
#include "platform/os/os_services.h"

namespace {

// Opens with retries on interruption; -1 on failure.
int open_name(const std::string& name, int flags) {
  if (name.empty()) return -1;
  int fd = -1;
  // O_CLOEXEC keeps the descriptor from passing to a program started with exec.
  do fd = ::open(name.c_str(), flags | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

// The cut to `limit` comes first, so a NUL beyond it is never looked for. Trailing blanks go last,
// which also removes blanks that stood before the NUL: "AB  " followed by a NUL and "xyz" gives
// "AB". Blanks inside the name stay, and a field of blanks gives an empty name, which callers test
// for.
std::string name_from_field(std::string_view field, std::size_t limit) {
  field = field.substr(0, std::min(limit, field.size()));
  if (const auto nul = field.find('\0'); nul != std::string_view::npos) field = field.substr(0, nul);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return std::string(field);
}

std::int32_t check_file_access(std::string_view name, std::int32_t mode) {
  int how = 0;
  switch (mode) {
    case ACCESS_WRITE: how = W_OK; break;
    case ACCESS_READ: how = R_OK; break;
    case ACCESS_EXISTS:
    case 3: how = F_OK; break;
    case ACCESS_READ_WRITE: how = R_OK | W_OK; break;
    default: return -1;
  }
  const std::string path = name_from_field(name);
  if (path.empty()) return -1;
  // access answers for the real user id, not the effective one, and only for this moment; a later
  // open can still fail.
  return ::access(path.c_str(), how) == 0 ? 0 : -1;
}

void check_file_access_state(std::string_view name, std::int32_t& status) {
  const std::string path = name_from_field(name);
  // Reading is tried first, so that a failed second open can only mean the file is not writable.
  // Neither open creates or truncates, so the file's contents stay as they are.
  const int reader = open_name(path, O_RDONLY);
  if (reader < 0) {
    status = FILE_STATE_NOT_READABLE;
    return;
  }
  ::close(reader);
  const int writer = open_name(path, O_RDWR);
  if (writer < 0) {
    status = FILE_STATE_READ_ONLY;
    return;
  }
  status = whole_file_lock_held_elsewhere(writer) ? FILE_STATE_READ_ONLY : FILE_STATE_OPEN;
  ::close(writer);
}

void get_free_disk_blocks(std::string_view path, double& result) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(name_from_field(path)), ec);
  // The nearest existing folder on the way up holds the path's file system.
  while (!ec && !p.empty() && !fs::exists(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
  struct statvfs info {};
  // An error on the way up, or a path that cannot be asked, falls back to the current folder; the
  // result is 0 only when that fails too.
  if (ec || p.empty() || ::statvfs(p.c_str(), &info) != 0) {
    if (::statvfs(".", &info) != 0) {
      result = 0.0;
      return;
    }
  }
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize bytes: 1000 blocks of
  // 4096 bytes give 8000. Converting to double before multiplying avoids integer overflow.
  result = static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize) / 512.0;
}

std::int32_t count_file_lines(std::string_view name) {
  const std::string path = name_from_field(name);
  if (path.empty()) return -1;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return -1;
  std::int32_t lines = 0;
  // Kept across reads, so a line longer than one piece counts once. "a\nb" ends with it true and
  // gives 2, "a\nb\n" gives 2 as well, and an empty file gives 0.
  bool open_line = false;
  char piece[256];
  std::size_t got = 0;
  while ((got = std::fread(piece, 1, sizeof piece, f)) > 0) {
    for (std::size_t i = 0; i < got; ++i) {
      if (piece[i] == '\n') {
        ++lines;
        open_line = false;
      } else {
        open_line = true;
      }
    }
  }
  // A read error ends the loop just as the end of the file does; the stream must be asked before
  // it is closed.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return -1;
  return open_line ? lines + 1 : lines;
}

std::int32_t get_file_size(std::string_view name) {
  const int fd = open_name(name_from_field(name), O_RDONLY);
  if (fd < 0) return -1;
  struct stat st {};
  const int rc = ::fstat(fd, &st);
  ::close(fd);
  if (rc != 0) return -1;
  // Sizes beyond the word's range cannot be told; they read as the largest.
  return static_cast<std::int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
}

void make_directory_if_missing(std::string_view name, std::int32_t& status) {
  const std::string path = name_from_field(name);
  struct stat st {};
  if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
    status = 0;
    return;
  }
  // mkdir makes the last folder of the path only, so its parent must exist; the process's umask
  // reduces the mode 0777.
  status = (!path.empty() && ::mkdir(path.c_str(), 0777) == 0) ? 0 : -1;
}

std::int32_t rename_file_replacing(std::string_view old_name, std::string_view new_name) {
  const std::string from = name_from_field(old_name);
  const std::string to = name_from_field(new_name);
  if (from.empty() || to.empty()) return ENOENT;
  // rename replaces the target in one step, so a failure never leaves the
  // target deleted.
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void get_current_directory(std::span<char> buffer, std::int32_t& length) {
  const std::string folder = current_folder();
  const std::size_t n = std::min(folder.size(), buffer.size());
  std::copy_n(folder.begin(), n, buffer.begin());
  // A folder that fills the buffer gets no NUL, so callers must go by `length`: "/tmp" in 4
  // characters gives length 4 and no NUL, in 8 a NUL at index 4.
  if (n < buffer.size()) buffer[n] = '\0';
  length = static_cast<std::int32_t>(n);
}

std::int32_t set_current_directory(std::string_view name) {
  const std::string path = name_from_field(name);
  if (path.empty()) return ENOENT;
  // The change holds for the whole process: relative names given to the other functions here
  // resolve against the new folder.
  return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

void get_user_name(std::span<char> buffer, std::int32_t& length) {
  const std::string user = os_user_name();
  if (user.empty()) {
    if (!buffer.empty()) buffer[0] = 'M';
    if (buffer.size() > 1) buffer[1] = 'e';
    length = static_cast<std::int32_t>(std::min<std::size_t>(2, buffer.size()));
    return;
  }
  const std::size_t n = std::min(user.size(), buffer.size());
  std::copy_n(user.begin(), n, buffer.begin());
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(n), buffer.end(), ' ');
  length = static_cast<std::int32_t>(n);
}

void move_bytes(std::int32_t n, const void* source, void* destination) {
  // The test also keeps a negative n from turning into a huge size_t.
  if (n > 0) std::memmove(destination, source, static_cast<std::size_t>(n));
}

void file_status_stub(std::string_view, std::int32_t& status) { status = 0; }
void open_status_stub(std::string_view, std::int32_t& status) { status = 0; }
void check_stream_status(std::int32_t, std::int32_t& status) { status = 0; }

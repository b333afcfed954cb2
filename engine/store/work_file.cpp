// The work file: opening, block reads and writes, and its scratch files.
#include "engine/store/work_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/store/block_io.h"
#include "engine/store/file_services.h"
#include "platform/units/units.h"

namespace {

int work_fd = -1;

struct ScratchFile {
  int fd = -1;
  std::string name;
};
ScratchFile scratch_files[BLOCK_SCRATCH_FILES];
std::int64_t bytes_claimed = 0;

// The console line "prefix: reason" for the error in errno.
void print_system_message(std::string_view prefix) {
  const int err = errno;
  std::string line(prefix);
  line += ": ";
  line += std::strerror(err);
  units::write_console_line(line);
}

bool valid_transfer(std::int32_t block, std::int32_t n) { return block >= 0 && n >= 0; }

// The descriptor of block scratch file `file`; -1 when there is no such
// file or it is not open.
int scratch_fd(std::int32_t file) { return file < 0 || file >= BLOCK_SCRATCH_FILES ? -1 : scratch_files[file].fd; }

// Whether the work file is open and `n` words from `block` lie in it; the
// console says why not ("Workfile not open", or the seek message `seek`).
bool work_transfer_ok(std::int32_t block, std::int32_t n, std::string_view seek) {
  if (work_fd < 0) {
    units::write_console_line("Workfile not open");
    return false;
  }
  if (!valid_transfer(block, n)) {
    errno = EINVAL;
    print_system_message(seek);
    return false;
  }
  return true;
}

std::int64_t byte_offset(std::int32_t block) { return static_cast<std::int64_t>(block) * BLOCK_BYTES; }

std::size_t byte_count(std::int32_t n) { return static_cast<std::size_t>(n) * 4; }

}  // namespace

int openwork(std::string_view name) {
  close_work_file();
  const std::string path(name);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    print_system_message("openwork");
    return 1;
  }
  work_fd = fd;
  return 0;
}

void close_work_file() {
  if (work_fd >= 0) ::close(work_fd);
  work_fd = -1;
}

bool work_file_is_open() { return work_fd >= 0; }

int read_work_file_blocks(std::int32_t block, std::int32_t n, void* buffer) {
  if (!work_transfer_ok(block, n, "drdf.lseek")) return -1;
  if (!read_blocks_at(work_fd, byte_offset(block), buffer, byte_count(n))) {
    print_system_message("drdf.read");
    return -1;
  }
  return 0;
}

int write_work_file_blocks(std::int32_t block, std::int32_t n, const void* data) {
  // Each drawing is a file of its own: only the header block may change.
  if (work_fd >= 0 && ICNTL.separate_files == 1 && (block != 0 || n > BLOCK_WORDS)) return -1;
  if (!work_transfer_ok(block, n, "dwcf.lseek")) return -1;
  if (!write_fully_at(work_fd, byte_offset(block), data, byte_count(n))) {
    print_system_message("dwcf.write");
    return -1;
  }
  return 0;
}

int create_block_scratch_files() {
  int status = 0;
  for (ScratchFile& file : scratch_files) {
    if (file.fd >= 0) continue;
    TempFile made = create_temp_file("cad");
    if (made.fd < 0) {
      status = -1;
      continue;
    }
    file.fd = made.fd;
    file.name = made.name;
  }
  return status;
}

void delete_block_scratch_files() {
  for (ScratchFile& file : scratch_files) {
    if (file.fd >= 0) ::close(file.fd);
    if (!file.name.empty()) ::unlink(file.name.c_str());
    file = ScratchFile{};
  }
}

int read_scratch_blocks(std::int32_t file, std::int32_t block, std::int32_t n, void* buffer) {
  const int fd = scratch_fd(file);
  if (fd < 0 || !valid_transfer(block, n)) return -1;
  return read_blocks_at(fd, byte_offset(block), buffer, byte_count(n)) ? 0 : -1;
}

int write_scratch_blocks(std::int32_t file, std::int32_t block, std::int32_t n, const void* data) {
  const int fd = scratch_fd(file);
  if (fd < 0 || !valid_transfer(block, n)) return -1;
  bytes_claimed += static_cast<std::int64_t>(byte_count(n));
  return write_fully_at(fd, byte_offset(block), data, byte_count(n)) ? 0 : -1;
}

void reserve_scratch_blocks(std::int32_t file, std::int64_t first, std::int64_t count) {
  const int fd = scratch_fd(file);
  if (fd < 0 || first < 0 || count <= 0) return;
  bytes_claimed += count * BLOCK_BYTES;
  (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(first * BLOCK_BYTES),
                    static_cast<off_t>(count * BLOCK_BYTES));
}

int cut_scratch_blocks(std::int32_t file, std::int64_t blocks) {
  const int fd = scratch_fd(file);
  if (fd < 0 || blocks < 0) return -1;
  return ::ftruncate(fd, static_cast<off_t>(blocks * BLOCK_BYTES)) == 0 ? 0 : -1;
}

std::int64_t scratch_bytes_claimed() { return bytes_claimed; }

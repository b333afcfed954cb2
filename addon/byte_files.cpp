// The add-on's byte files on POSIX descriptors, with the word order of the
// .zov files turned in the engine's one byte-swapping place.
#include "addon/byte_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/exec/text_utils.h"

namespace {

// Turns words between the file's order (most significant byte first) and the
// host's; the same on both ways.
void turn_file_words(std::span<std::uint32_t> words) {
  if (is_little_endian_host() != 1) return;
  for (std::uint32_t& w : words) swap_word_bytes(w);
}

void open_path(int& descriptor, std::int32_t& status, std::string_view path, int flags) {
  descriptor = -1;
  status = -1;
  path = path_without_trailing_blanks(path);
  if (path.empty() || path.size() > ADDON_PATH_MOST || path.find('\0') != std::string_view::npos) return;
  const std::string name(path);
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return;
  descriptor = fd;
  status = 0;
}

}  // namespace

std::string_view path_without_trailing_blanks(std::string_view path) {
  while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
  return path;
}

void open_file_for_reading(int& descriptor, std::int32_t& status, std::string_view path) {
  open_path(descriptor, status, path, O_RDONLY);
}

void open_file_for_writing(int& descriptor, std::int32_t& status, std::string_view path) {
  open_path(descriptor, status, path, O_WRONLY | O_CREAT | O_TRUNC);
}

void read_file_block(int descriptor, std::int32_t& status, std::int32_t& count, std::int32_t size,
                     std::span<std::uint32_t> buffer, std::int64_t offset) {
  count = 0;
  const std::size_t room = buffer.size_bytes();
  const std::size_t want = size > 0 ? std::min(static_cast<std::size_t>(size), room) : 0;
  auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
  std::size_t got = 0;
  if (descriptor >= 0 && offset >= 0) {
    while (got < want) {
      const ssize_t n = ::pread(descriptor, bytes + got, want - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
  }
  if (got == 0) {
    status = -1;
    return;
  }
  const std::size_t words = (got + 3) / 4;
  std::memset(bytes + got, 0, words * 4 - got);
  turn_file_words(buffer.first(words));
  count = static_cast<std::int32_t>(got);
}

void write_file_block(int descriptor, std::int32_t& count, std::int32_t& status, std::int32_t size,
                      std::span<std::uint32_t> data) {
  count = 0;
  const std::size_t want = size > 0 ? std::min(static_cast<std::size_t>(size), data.size_bytes()) : 0;
  turn_file_words(data.first(want / 4));
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t put = 0;
  if (descriptor >= 0) {
    while (put < want) {
      const ssize_t n = ::write(descriptor, bytes + put, want - put);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      put += static_cast<std::size_t>(n);
    }
  }
  count = static_cast<std::int32_t>(put);
  status = put == 0 ? -1 : 0;
}

void close_file(int descriptor) {
  if (descriptor >= 0) ::close(descriptor);
}

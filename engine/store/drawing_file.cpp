// Drawing-file streams: the layout probe, record reads and writes in either byte order.
#include "engine/store/drawing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/text_utils.h"
#include "engine/store/block_strids.h"
#include "engine/store/file_utilities.h"
#include "engine/window/drawing_file_name.h"
#include "engine/window/window_services.h"
#include "platform/os/file_locks.h"
#include "platform/units/units.h"

namespace {

// Opens drawing files, finds out from their first bytes which layout they have, and moves records
// of 32-bit words between file and memory. The layout is probed once at the open and kept beside
// the descriptor; reads use it to check and strip the length words and to swap bytes, while writes
// produce the plain form. Transfers go on from the descriptor's position, so a stream has to be
// rewound before it is read again from the start. Two streams are kept for the whole program, each
// replaced only after its successor has opened.
constexpr std::int32_t FRAME_512_HOST = 512;
constexpr std::int32_t FRAME_512_SWAPPED = 131072;  // 512 with its bytes reversed

DrawingStream the_drawing_stream;
DrawingStream the_second_stream;

// The descriptors are also kept in STRIDS, where the block transfers of the
// word streams and the extension library find them.
void publish_descriptors() {
  STRIDS.drawing_stream = the_drawing_stream.fd;
  STRIDS.second_stream = the_second_stream.fd;
}

// The second spelling is the same four bytes in reverse, as a file with swapped words holds them.
bool is_mark_at(const unsigned char* bytes, int at) {
  return std::memcmp(bytes + at, "PHD:", 4) == 0 || std::memcmp(bytes + at, ":DHP", 4) == 0;
}

// Copied bytewise because the offset in a byte buffer need not be aligned for a word.
std::int32_t host_word_at(const unsigned char* bytes, int at) {
  std::int32_t w = 0;
  std::memcpy(&w, bytes + at, sizeof w);
  return w;
}

// A short read counts as a failure. The count starts at -1, so it cannot match by chance if the
// call leaves it alone.
bool read_bytes(std::int32_t fd, void* buffer, std::int32_t n) {
  std::int32_t count = -1;
  read_file_bytes_at_record(fd, 0, buffer, n, count);
  return count == n;
}

// A framing length word; swapped for the layouts of the other byte order.
bool read_length(std::int32_t fd, bool swapped, std::int32_t& length) {
  if (!read_bytes(fd, &length, 4)) return false;
  if (swapped) swap_word_bytes(length);
  return true;
}

void swap_words(std::int32_t* words, std::int32_t n) {
  swap_words_bytes(std::span<std::int32_t>(words, static_cast<std::size_t>(std::max(n, 0))));
}

// On failure the drawing already open stays installed, and the name does not enter the recent
// list.
void open_on_drawing_stream(std::string_view name, DrawingOpen how, std::int32_t& status) {
  DrawingStream stream = open_drawing_stream(name, how, status);
  if (status != 0) return;
  install_drawing_stream(stream);
  note_recent_drawing(name);
}

}  // namespace

// The mark lies at byte 60 in a plain file. In a framed one the first 60 bytes have a length word
// on each side, 4 + 60 + 4 = 68, so the next length is at 68 and the mark at 72. The position is
// left at byte 0, ahead of any prefix.
std::int32_t probe_drawing_file_layout(std::int32_t fd) {
  unsigned char bytes[PROBE_BYTES];
  rewind_binary_file(fd);
  std::int32_t count = -1;
  read_file_bytes_at_record(fd, 0, bytes, PROBE_BYTES, count);
  rewind_binary_file(fd);
  // Short files count as plain, so a file just created by an update open, still empty, is
  // accepted.
  if (count < PROBE_BYTES) return LAYOUT_PLAIN;
  if (is_mark_at(bytes, 60)) return LAYOUT_PLAIN;
  if (is_mark_at(bytes, 72)) {
    // A mark alone is not enough: if the length before it fits neither byte order, the next layout
    // is tried.
    const std::int32_t length = host_word_at(bytes, 68);
    if (length == FRAME_512_HOST) return LAYOUT_FRAMED;
    if (length == FRAME_512_SWAPPED) return LAYOUT_FRAMED_SWAPPED;
  }
  if (is_mark_at(bytes, 100)) {
    const std::int32_t length = host_word_at(bytes, 96);
    if (length == FRAME_512_HOST) return LAYOUT_PREFIXED;
    if (length == FRAME_512_SWAPPED) return LAYOUT_PREFIXED_SWAPPED;
  }
  return LAYOUT_NOT_A_DRAWING;
}

// The status stays 1 until every step has succeeded, and each failure after the open closes the
// descriptor. On success the caller owns the stream and must close or install it.
DrawingStream open_drawing_stream(std::string_view name, DrawingOpen how, std::int32_t& status) {
  status = 1;
  const std::string path = name_from_field(name);
  if (path.empty()) return {};
  // With O_APPEND every write goes to the end of the file, wherever reading or a rewind left the
  // position.
  const int flags = how == DrawingOpen::update ? (O_RDWR | O_CREAT | O_APPEND) : O_RDONLY;
  int fd = -1;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return {};
  if (how == DrawingOpen::update && !lock_whole_file(fd, true)) {
    ::close(fd);
    return {};
  }
  DrawingStream stream{fd, probe_drawing_file_layout(fd)};
  if (stream.kind == LAYOUT_NOT_A_DRAWING) {
    ::close(fd);
    return {};
  }
  // The probe leaves the position at byte 0; this also skips the prefix in the layouts that have
  // one.
  rewind_stream(stream);
  status = 0;
  return stream;
}

void rewind_stream(DrawingStream& stream) {
  if (!stream.is_open()) return;
  rewind_binary_file(stream.fd);
  if (stream.kind == LAYOUT_PREFIXED || stream.kind == LAYOUT_PREFIXED_SWAPPED)
    ::lseek(stream.fd, LAYOUT_PREFIX_BYTES, SEEK_SET);
}

// Reads one record of exactly n words. On failure the buffer may already be overwritten and the
// position has moved, so the caller must not use the words or simply try again.
void read_stream_record(DrawingStream& stream, std::span<std::int32_t> buffer, std::int32_t n, std::int32_t& status) {
  status = 1;
  if (!stream.is_open() || n < 1 || static_cast<std::size_t>(n) > buffer.size()) return;
  const std::int32_t bytes = 4 * n;
  std::int32_t* words = buffer.data();
  const bool swapped = stream.kind == LAYOUT_FRAMED_SWAPPED || stream.kind == LAYOUT_PREFIXED_SWAPPED;
  switch (stream.kind) {
    case LAYOUT_PLAIN:
      if (!read_bytes(stream.fd, words, bytes)) return;
      // Plain files hold big-endian words, so only a little-endian host swaps them.
      if (ICNTL.host_little_endian == 1) swap_words(words, n);
      break;
    case LAYOUT_FRAMED:
    case LAYOUT_FRAMED_SWAPPED: {
      std::int32_t leading = 0;
      std::int32_t trailing = 0;
      // The stored length must equal the size asked for: n = 128 needs a length of 512. A caller
      // that expects another record size fails here, before its buffer is touched.
      if (!read_length(stream.fd, swapped, leading) || leading != bytes) return;
      if (!read_bytes(stream.fd, words, bytes)) return;
      if (swapped) swap_words(words, n);
      if (!read_length(stream.fd, swapped, trailing) || trailing != leading) return;
      break;
    }
    case LAYOUT_PREFIXED:
    case LAYOUT_PREFIXED_SWAPPED: {
      std::int32_t leading = 0;
      // This layout has a length word before the record but none after it.
      if (!read_length(stream.fd, swapped, leading) || leading != bytes) return;
      if (!read_bytes(stream.fd, words, bytes)) return;
      if (swapped) swap_words(words, n);
      break;
    }
    default: return;  // a kind no probe gives: nothing can be read
  }
  status = 0;
}

void read_stream_blocks(DrawingStream& stream, std::span<std::int32_t> buffer, std::int32_t records,
                        std::int32_t& status) {
  read_stream_blocks_salvaging(stream, buffer, records, nullptr, status);
}

// Reads many fixed-size records in large pieces. With a null list the first bad length word ends
// the read with status 1; with a list, its index is noted and reading goes on.
void read_stream_blocks_salvaging(DrawingStream& stream, std::span<std::int32_t> buffer, std::int32_t records,
                                  std::vector<std::int32_t>* unreadable, std::int32_t& status) {
  status = 1;
  if (!stream.is_open() || records < 0 || static_cast<std::size_t>(records) * RECORD_WORDS > buffer.size()) return;
  // Framing bytes before and after each record of the layout.
  std::int32_t before = 0, after = 0;
  bool swapped = false;
  switch (stream.kind) {
    case LAYOUT_PLAIN: swapped = ICNTL.host_little_endian == 1; break;
    case LAYOUT_FRAMED: before = after = 4; break;
    case LAYOUT_FRAMED_SWAPPED:
      before = after = 4;
      swapped = true;
      break;
    case LAYOUT_PREFIXED: before = 4; break;
    case LAYOUT_PREFIXED_SWAPPED:
      before = 4;
      swapped = true;
      break;
    default: return;
  }
  constexpr std::int32_t RECORD_BYTES = 4 * RECORD_WORDS;
  // A quarter megabyte: the words are still in the cache when they are swapped.
  constexpr std::int32_t RECORDS_PER_READ = 512;
  const std::int32_t framed_bytes = before + RECORD_BYTES + after;
  std::vector<unsigned char> file_bytes;
  for (std::int32_t first = 0; first < records; first += RECORDS_PER_READ) {
    // The last piece takes what is left: 1300 records are read as 512, 512 and 276.
    const std::int32_t n = std::min(RECORDS_PER_READ, records - first);
    std::int32_t* words = buffer.data() + static_cast<std::size_t>(first) * RECORD_WORDS;
    if (before + after == 0) {
      if (!read_bytes(stream.fd, words, n * RECORD_BYTES)) return;
    } else {
      file_bytes.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(framed_bytes));
      // A file that ends too early fails even when a list is given; only bad length words are
      // passed over.
      if (!read_bytes(stream.fd, file_bytes.data(), n * framed_bytes)) return;
      for (std::int32_t r = 0; r < n; ++r) {
        // The place is computed from the record's index, not from the stored lengths, so one
        // damaged length does not shift the records after it.
        const unsigned char* record = file_bytes.data() + static_cast<std::size_t>(r) * framed_bytes;
        std::int32_t leading = host_word_at(record, 0);
        if (swapped) swap_word_bytes(leading);
        // Set equal to the leading length so that layouts without a trailing word pass the test
        // below.
        std::int32_t trailing = leading;
        if (after != 0) {
          trailing = host_word_at(record, before + RECORD_BYTES);
          if (swapped) swap_word_bytes(trailing);
        }
        std::int32_t* into = words + static_cast<std::size_t>(r) * RECORD_WORDS;
        if (leading != RECORD_BYTES || trailing != leading) {
          if (unreadable == nullptr) return;
          // Its words are not trusted: zero words, which hold no entity.
          unreadable->push_back(first + r);
          std::fill(into, into + RECORD_WORDS, 0);
          continue;
        }
        std::memcpy(into, record + before, RECORD_BYTES);
      }
    }
    // Runs once for the whole piece, after the length words were swapped singly; zeroed records
    // are unchanged by it.
    if (swapped) swap_words(words, n * RECORD_WORDS);
  }
  status = 0;
}

void write_stream_record(DrawingStream& stream, std::span<const std::int32_t> buffer, std::int32_t n,
                         std::int32_t& status) {
  status = 1;
  if (!stream.is_open() || n < 1 || static_cast<std::size_t>(n) > buffer.size()) return;
  // The swap is done on a copy, so the caller's words stay in host order.
  std::vector<std::int32_t> words(buffer.begin(), buffer.begin() + n);
  if (ICNTL.host_little_endian == 1) swap_words(words.data(), n);
  std::int32_t count = -1;
  write_file_bytes_at_record(stream.fd, 0, words.data(), 4 * n, count);
  if (count == 4 * n) status = 0;
}

// Closing a stream that is not open succeeds. The stream is cleared even when close reports an
// error, so the same descriptor is never closed twice.
void close_stream(DrawingStream& stream, std::int32_t& status) {
  status = 0;
  if (!stream.is_open()) return;
  status = ::close(stream.fd) == 0 ? 0 : 1;
  stream = {};
}

void note_recent_drawing(std::string_view name) {
  if (ICNTL.dialog_mode == 1) add_recent_drawing(make_drawing_file_name(name_from_field(name)));
}

const DrawingStream& drawing_stream() { return the_drawing_stream; }
const DrawingStream& second_drawing_stream() { return the_second_stream; }

// Takes over the descriptor. The old stream is closed first, its result ignored, and STRIDS is
// updated last so that it never keeps the closed number.
void install_drawing_stream(DrawingStream stream) {
  std::int32_t status = 0;
  close_stream(the_drawing_stream, status);
  the_drawing_stream = stream;
  publish_descriptors();
}

void open_drawing_file_update(std::string_view name, std::int32_t& status) {
  open_on_drawing_stream(name, DrawingOpen::update, status);
}

void open_drawing_file_read(std::string_view name, std::int32_t& status) {
  open_on_drawing_stream(name, DrawingOpen::read, status);
}

void read_drawing_record(std::span<std::int32_t> buffer, std::int32_t n, std::int32_t& status) {
  read_stream_record(the_drawing_stream, buffer, n, status);
}

void write_drawing_record(std::span<const std::int32_t> buffer, std::int32_t n, std::int32_t& status) {
  write_stream_record(the_drawing_stream, buffer, n, status);
}

void close_drawing_file(std::int32_t& status) {
  close_stream(the_drawing_stream, status);
  publish_descriptors();
}

void rewind_drawing_file() { rewind_stream(the_drawing_stream); }

void open_second_drawing_file(std::string_view name, std::int32_t& status) {
  DrawingStream stream = open_drawing_stream(name, DrawingOpen::read, status);
  if (status != 0) return;
  // A separate status keeps a failed close of the old file from being reported as a failed open of
  // the new one.
  std::int32_t closed = 0;
  close_stream(the_second_stream, closed);
  the_second_stream = stream;
  publish_descriptors();
}

void read_second_drawing_record(std::span<std::int32_t> buffer, std::int32_t n, std::int32_t& status) {
  read_stream_record(the_second_stream, buffer, n, status);
}

void write_second_drawing_record(std::span<const std::int32_t> buffer, std::int32_t n, std::int32_t& status) {
  write_stream_record(the_second_stream, buffer, n, status);
}

void close_second_drawing_file(std::int32_t& status) {
  close_stream(the_second_stream, status);
  publish_descriptors();
}

void rewind_second_drawing_file() { rewind_stream(the_second_stream); }

// Files are compared by device and inode, so another path or a link to the same file is recognised
// too. A name that does not exist gives false.
bool drawing_file_open_here(std::string_view name) {
  const std::string path = name_from_field(name);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  for (const DrawingStream* s : {&the_drawing_stream, &the_second_stream}) {
    struct stat open_st {};
    if (s->is_open() && ::fstat(s->fd, &open_st) == 0 && open_st.st_dev == st.st_dev && open_st.st_ino == st.st_ino)
      return true;
  }
  // Neither drawing stream has the file, so the answer comes from the unit table.
  return units::inquire_file(path).opened;
}

// Word streams: block-by-block writers and readers over the block cache or the drawing stream.
#include "engine/store/word_streams.h"

#include <algorithm>
#include <cstring>

#include "engine/exec/block_icntl.h"
#include "engine/exec/text_utils.h"
#include "engine/store/block_cache.h"
#include "engine/store/block_io.h"
#include "engine/store/block_strids.h"
#include "engine/store/db_error.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"

namespace {

// The buffer belongs to the caller. This keeps only the block it will be written to, its length in
// words, the number of words filled (so also the 0-based index of the next one) and the running
// total. Between calls position stays below length, because a full buffer is dealt with at once.
struct WriterState {
  std::int32_t block = 0;
  std::int32_t length = BLOCK_WORDS;
  std::int32_t position = 0;
  std::int32_t total = 0;
};

struct ReaderState {
  std::int32_t block = 0;
  std::int32_t length = BLOCK_WORDS;
  std::int32_t position = 0;
};

// Unlike the other two states, position counts from 1 here, so a pair occupies buffer[position -
// 1] and buffer[position].
struct PairReaderState {
  std::int32_t block = 0;
  std::int32_t length = BLOCK_WORDS;
  std::int32_t position = 1;
  std::int32_t direction = 1;
  std::int32_t count = 0;
};

// These are shared by all callers: opening a stream overwrites the state of the previous one of
// its kind. No buffer pointer is kept, so each call must pass the buffer used at opening with its
// words intact.
WriterState writer;
ReaderState reader;
PairReaderState pair_reader;

void swap_block_words(std::uint32_t* words) {
  for (int i = 0; i < BLOCK_WORDS; ++i) swap_word_bytes(words[i]);
}

// Words of the whole blocks that carry n words (at least one block).
std::int32_t whole_block_words(std::int32_t n) { return (n <= 0 ? 1 : (n - 1) / BLOCK_WORDS + 1) * BLOCK_WORDS; }

// n words from the drawing stream, read in whole blocks; only the n words
// reach the caller's memory. A block cut short by the end of the file is
// damage: it reads as zeros and the result is -1.
int read_stream_words(std::int32_t block, std::int32_t n, void* buffer) {
  const int fd = STRIDS.drawing_stream;
  auto* out = static_cast<unsigned char*>(buffer);
  // Without an open descriptor the loop still runs, so the caller gets n zero words along with the
  // -1. After one failed block the later ones are not tried and read as zeros too.
  int status = fd >= 0 ? 0 : -1;
  const std::int32_t blocks = whole_block_words(n) / BLOCK_WORDS;
  for (std::int32_t k = 0; k < blocks; ++k) {
    std::uint32_t words[BLOCK_WORDS] = {};
    if (status == 0) {
      const std::int64_t offset = (static_cast<std::int64_t>(block) + 1 + k) * BLOCK_BYTES;
      if (offset < 0 || read_fully_at(fd, offset, words, BLOCK_BYTES) != BLOCK_BYTES) {
        status = -1;
        std::memset(words, 0, sizeof words);
      }
    }
    if (ICNTL.host_little_endian == 1) swap_block_words(words);
    // For n = 200 two blocks are read: the first gives 128 words, the second 72. For n = 0 one
    // block is still read but nothing is copied.
    const std::int32_t take = std::clamp(n - k * BLOCK_WORDS, 0, BLOCK_WORDS);
    std::memcpy(out + static_cast<std::size_t>(k) * BLOCK_BYTES, words, static_cast<std::size_t>(take) * 4);
  }
  return status;
}

// n words to the drawing stream in whole blocks; the rest of a last,
// partly used block is written as zeros.
int write_stream_words(std::int32_t block, std::int32_t n, const void* data) {
  const int fd = STRIDS.drawing_stream;
  if (fd < 0) return -1;
  const auto* in = static_cast<const unsigned char*>(data);
  const std::int32_t blocks = whole_block_words(n) / BLOCK_WORDS;
  for (std::int32_t k = 0; k < blocks; ++k) {
    std::uint32_t words[BLOCK_WORDS] = {};
    const std::int32_t take = std::clamp(n - k * BLOCK_WORDS, 0, BLOCK_WORDS);
    std::memcpy(words, in + static_cast<std::size_t>(k) * BLOCK_BYTES, static_cast<std::size_t>(take) * 4);
    // The swap works on the local copy, so the caller's data keeps its host byte order.
    if (ICNTL.host_little_endian == 1) swap_block_words(words);
    const std::int64_t offset = (static_cast<std::int64_t>(block) + 1 + k) * BLOCK_BYTES;
    // Blocks written before the failing one stay in the file.
    if (offset < 0 || !write_fully_at(fd, offset, words, BLOCK_BYTES)) return -1;
  }
  return 0;
}

// A buffer length word that would stall the streams counts as one block.
std::int32_t usable_length(std::int32_t length) { return length >= 1 ? length : BLOCK_WORDS; }

// Rounds up, since the next buffer must start on a fresh block: 128 words take 1 block, 129 to 256
// take 2.
std::int32_t blocks_per_buffer(std::int32_t length) { return (length + BLOCK_WORDS - 1) / BLOCK_WORDS; }

// The mode is tested at each transfer, not at opening, so it must not change while a stream is
// open.
int read_stream_buffer(std::int32_t block, std::int32_t n, std::int32_t* buffer) {
  if (ICNTL.stream_mode != 0) return read_stream_words(block, n, buffer);
  if (read_work_blocks(block, n, buffer) != 0) raise_db_error(DB_ERROR_PAGE_LOAD);
  return 0;
}

int write_stream_buffer(std::int32_t block, std::int32_t n, const std::int32_t* buffer) {
  if (ICNTL.stream_mode != 0) return write_stream_words(block, n, buffer);
  if (write_work_blocks(block, n, buffer) != 0) raise_db_error(DB_ERROR_WRITE_BACK);
  return 0;
}

// Moves the writer `n` words on, copying from data when it is given and
// writing each buffer that fills up.
int advance_writer(std::int32_t n, std::int32_t* buffer, const unsigned char* data, bool write_full) {
  int status = 0;
  writer.total += n;
  std::int32_t left = n;
  while (left > 0) {
    // With length 128 and position 120, appending 20 words copies 8, writes the buffer, moves one
    // block on and copies the other 12, leaving position at 12.
    const std::int32_t k = std::min(writer.length - writer.position, left);
    if (data) {
      std::memcpy(buffer + writer.position, data, static_cast<std::size_t>(k) * 4);
      data += static_cast<std::size_t>(k) * 4;
    }
    writer.position += k;
    left -= k;
    if (writer.position == writer.length) {
      // A failed write does not stop the loop: block, position and total move on as usual and the
      // -1 is returned at the end.
      if (write_full && write_stream_buffer(writer.block, writer.length, buffer) != 0) status = -1;
      writer.block += blocks_per_buffer(writer.length);
      writer.position = 0;
    }
  }
  return status;
}

}  // namespace

int write_block_stream(std::int32_t mode, std::int32_t& arg, std::int32_t* buffer, const void* data) {
  switch (mode) {
    // The length must be taken now, because appended words overwrite buffer[0].
    case 0: writer = WriterState{arg, usable_length(buffer[0]), 0, 0}; return 0;
    case 2:
      // At position 0 there is nothing to flush, as full buffers were already written. After 5
      // words, 6 are written but arg returns 5: the pad word is not in the total.
      if (writer.position > 0) {
        // Streams end on an even word.
        if (writer.position % 2 == 1) buffer[writer.position++] = 0;
        const int status = write_stream_buffer(writer.block, writer.position, buffer);
        arg = writer.total;
        return status;
      }
      arg = writer.total;
      return 0;
    case 3:
      // Skipped words count in the total, but buffers passed over are not written. The read below
      // then fills the buffer, so later appends keep the stored words before the position.
      if (arg > 0) advance_writer(arg, buffer, nullptr, false);
      return read_stream_buffer(writer.block, writer.length, buffer);
    default:
      if (arg <= 0) return 0;
      return advance_writer(arg, buffer, static_cast<const unsigned char*>(data), true);
  }
}

int read_block_stream(std::int32_t mode, std::int32_t& arg, std::int32_t* buffer, void* data) {
  if (mode == 0) {
    reader = ReaderState{arg, usable_length(buffer[0]), 0};
    return read_stream_buffer(reader.block, reader.length, buffer);
  }
  if (mode != 1 && mode != 2) return 0;
  int status = 0;
  auto* out = mode == 1 ? static_cast<unsigned char*>(data) : nullptr;
  std::int32_t left = arg;
  while (left > 0) {
    const std::int32_t k = std::min(reader.length - reader.position, left);
    if (out) {
      std::memcpy(out, buffer + reader.position, static_cast<std::size_t>(k) * 4);
      out += static_cast<std::size_t>(k) * 4;
    }
    reader.position += k;
    left -= k;
    // The next buffer is loaded as soon as this one is used up, even when no more words are
    // wanted, so the buffer holds unread words at the next call.
    if (reader.position == reader.length) {
      reader.block += blocks_per_buffer(reader.length);
      if (read_stream_buffer(reader.block, reader.length, buffer) != 0) status = -1;
      reader.position = 0;
    }
  }
  return status;
}

int read_word_pairs_stream(std::int32_t mode, std::int32_t& arg, std::int32_t& position, std::int32_t* buffer,
                           void* pairs) {
  if (mode == 0) {
    std::int32_t direction = 1;
    std::memcpy(&direction, pairs, sizeof direction);
    // The length comes from CMDSTA here, not from buffer[0], and a direction of 0 counts as
    // forwards. Pairs are read from the block cache whatever ICNTL.stream_mode says.
    pair_reader = PairReaderState{arg, usable_length(CMDSTA.block_words), position, direction < 0 ? -1 : 1, 0};
    if (read_work_blocks(pair_reader.block, pair_reader.length, buffer) != 0) raise_db_error(DB_ERROR_PAGE_LOAD);
    return 0;
  }
  if (mode != 1) return 0;
  const std::int32_t n = arg;
  const std::int32_t length = pair_reader.length;
  const std::int32_t start = pair_reader.position;
  auto* out = static_cast<unsigned char*>(pairs);
  std::int32_t p = std::max<std::int32_t>(start, 1);
  std::int32_t block = pair_reader.block;
  for (std::int32_t i = 0; i < n / 2; ++i) {
    if (p + 1 > length) {
      // No whole pair left in this buffer: go on in the next block.
      if (pair_reader.direction < 0) break;
      ++block;
      if (read_work_blocks(block, length, buffer) != 0) raise_db_error(DB_ERROR_PAGE_LOAD);
      p = 1;
    }
    std::memcpy(out, buffer + (p - 1), 8);
    out += 8;
    p += 2;
  }
  pair_reader.count += n;
  // With length 128, reading 2 words forwards from 127 gives 129, which becomes word 1 of the next
  // block. Backwards from 1 it gives -1, which becomes word 127 of the block before. Within a call
  // pairs are copied in ascending order; the direction only decides where the next call starts.
  const std::int32_t moved = start + n * pair_reader.direction;
  if (moved > 0 && moved < length) {
    pair_reader.position = moved;
  } else {
    pair_reader.position = pair_reader.direction > 0 ? moved - length : moved + length;
    pair_reader.block += pair_reader.direction;
    if (read_work_blocks(pair_reader.block, length, buffer) != 0) raise_db_error(DB_ERROR_PAGE_LOAD);
  }
  position = pair_reader.position;
  return 0;
}

int read_stream_blocks(std::int32_t block, std::int32_t n, void* buffer) {
  // Rounding n up first makes every block count as full: for n = 130, 256 words reach the caller's
  // memory.
  return read_stream_words(block, whole_block_words(n), buffer);
}

int write_stream_blocks(std::int32_t block, std::int32_t n, const void* data) {
  // The tail of the last block is filled from the caller's memory, not with zeros.
  return write_stream_words(block, whole_block_words(n), data);
}

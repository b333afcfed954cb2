// The block cache: runs of 128-word blocks in the work file, read and written whole.
#include "engine/store/block_cache.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"

namespace {

std::int32_t memory_area[MEMORY_AREA_WORDS];

// Blocks from `block` on that live where `block` lives: up to the next place
// where the placement may change (the entity area's first block, the end of
// the memory area, a work area's start).
std::int64_t blocks_in_same_place(std::int32_t block) {
  constexpr std::int64_t UNBOUNDED = INT32_MAX;  // more than any transfer holds
  const std::int32_t first = directory_word(DIR_FIRST_CACHE_BLOCK);
  if (first <= 0) return UNBOUNDED;
  if (block < first) return static_cast<std::int64_t>(first) - block;
  const std::int64_t d = static_cast<std::int64_t>(block) - first;
  if (d < MEMORY_AREA_BLOCKS) return MEMORY_AREA_BLOCKS - d;
  std::int64_t left = UNBOUNDED;
  for (const std::int32_t start : CMDSTA.work_area_start)
    if (start > block) left = std::min<std::int64_t>(left, static_cast<std::int64_t>(start) - block);
  return left;
}

// One transfer of n words from `block` on, split where it crosses from one
// place into the next, so that each part goes where its own blocks live.
// move(place, block, words, byte offset) moves one part; -1 at the first
// part that fails.
template <class Move>
int transfer(std::int32_t block, std::int32_t n, Move&& move) {
  if (n < 0) return -1;
  std::int64_t done = 0;
  while (done < n) {
    const std::int64_t room = blocks_in_same_place(block) * BLOCK_WORDS;
    const auto words = static_cast<std::int32_t>(std::min<std::int64_t>(n - done, room));
    if (move(place_blocks(block, words), block, words, static_cast<std::size_t>(done) * 4) != 0) return -1;
    done += words;
    // A part that stops short of the end is whole blocks; a transfer that
    // would go on past the last block number fails.
    const std::int64_t next = static_cast<std::int64_t>(block) + words / BLOCK_WORDS;
    if (done < n && next > INT32_MAX) return -1;
    block = static_cast<std::int32_t>(next);
  }
  return 0;
}

// ---- Reading ahead in the scratch files -----------------------------------

constexpr std::int32_t READ_AHEAD_BLOCKS = 512;
constexpr std::int64_t READ_AHEAD_WORDS = std::int64_t{READ_AHEAD_BLOCKS} * BLOCK_WORDS;

// A walk reads two streams of pages at once, the headers and the data of
// the entities they name, which lie in neighbouring runs of blocks: one
// window each, so that neither makes the other read its window again.
constexpr int READ_AHEAD_WINDOWS = 2;

struct Window {
  std::int32_t file = -1;  // the scratch file the window holds, -1 for none
  std::int64_t first = 0;  // the window's first block in that file
  std::uint64_t used = 0;  // when it last served a transfer
  std::unique_ptr<std::int32_t[]> words;  // READ_AHEAD_WORDS
};

struct ReadAhead {
  int users = 0;  // ScratchReadAhead objects alive
  std::uint64_t clock = 0;
  Window windows[READ_AHEAD_WINDOWS];
} read_ahead;

// The window holding `words` words from block `start` of `file`, if any.
Window* window_holding(std::int32_t file, std::int64_t start, std::int32_t words) {
  for (Window& w : read_ahead.windows) {
    const std::int64_t at = (start - w.first) * BLOCK_WORDS;
    if (w.file == file && at >= 0 && at + words <= READ_AHEAD_WORDS) return &w;
  }
  return nullptr;
}

// Where a new window for a transfer of `blocks` blocks from block `start`
// of `file` begins: beside a window of the file when the transfer lies in
// the window's width just below or above it, so that the windows of a walk
// tile the file and no block is read twice; else from the transfer on, or,
// below the file's windows (a walk backwards), ending where it ends.
std::int64_t new_window_first(std::int32_t file, std::int64_t start, std::int64_t blocks) {
  bool below = false;
  for (const Window& v : read_ahead.windows) {
    if (v.file != file) continue;
    const std::int64_t under = v.first - READ_AHEAD_BLOCKS;
    if (under >= 0 && start >= under && start + blocks <= v.first) return under;
    const std::int64_t over = v.first + READ_AHEAD_BLOCKS;
    if (start >= over && start + blocks <= over + READ_AHEAD_BLOCKS) return over;
    if (start < v.first) below = true;
  }
  return below ? std::max<std::int64_t>(start + blocks - READ_AHEAD_BLOCKS, 0) : start;
}

// Words from block `start` of a scratch file, through a window when they
// are open and the transfer fits one.
int read_scratch(std::int32_t file, std::int64_t start, std::int32_t words, unsigned char* out) {
  const auto block = static_cast<std::int32_t>(start);
  if (read_ahead.users == 0 || words > READ_AHEAD_WORDS) return read_scratch_blocks(file, block, words, out);
  Window* w = window_holding(file, start, words);
  if (w == nullptr) {
    // The window served longest ago gives way.
    w = &read_ahead.windows[0];
    for (Window& v : read_ahead.windows)
      if (v.used < w->used) w = &v;
    const std::int64_t first = new_window_first(file, start, (words + BLOCK_WORDS - 1) / BLOCK_WORDS);
    w->file = -1;
    // A window that cannot be read leaves the transfer to be read alone.
    if (first > INT32_MAX ||
        read_scratch_blocks(file, static_cast<std::int32_t>(first), READ_AHEAD_WORDS, w->words.get()) != 0)
      return read_scratch_blocks(file, block, words, out);
    w->file = file;
    w->first = first;
  }
  w->used = ++read_ahead.clock;
  std::memcpy(out, w->words.get() + (start - w->first) * BLOCK_WORDS, static_cast<std::size_t>(words) * 4);
  return 0;
}

// Words written from block `start` of a scratch file: the part inside each
// window is copied into it; a failed write leaves no window of that file.
int write_scratch(std::int32_t file, std::int64_t start, std::int32_t words, const unsigned char* data) {
  const int status = write_scratch_blocks(file, static_cast<std::int32_t>(start), words, data);
  for (Window& w : read_ahead.windows) {
    if (w.file != file) continue;
    if (status != 0) {
      w.file = -1;
      continue;
    }
    const std::int64_t from = std::max<std::int64_t>((w.first - start) * BLOCK_WORDS, 0);
    const std::int64_t to = std::min<std::int64_t>((w.first - start) * BLOCK_WORDS + READ_AHEAD_WORDS, words);
    if (from < to)
      std::memcpy(w.words.get() + (start * BLOCK_WORDS + from - w.first * BLOCK_WORDS), data + from * 4,
                  static_cast<std::size_t>(to - from) * 4);
  }
  return status;
}

}  // namespace

ScratchReadAhead::ScratchReadAhead() {
  if (read_ahead.users++ > 0) return;
  for (Window& w : read_ahead.windows) {
    w.file = -1;
    w.used = 0;
    if (!w.words) w.words = std::make_unique_for_overwrite<std::int32_t[]>(READ_AHEAD_WORDS);
  }
}

ScratchReadAhead::~ScratchReadAhead() {
  if (--read_ahead.users == 0)
    for (Window& w : read_ahead.windows) w.file = -1;
}

BlockPlace place_blocks(std::int32_t block, std::int32_t n) {
  BlockPlace place;
  const std::int32_t first = directory_word(DIR_FIRST_CACHE_BLOCK);
  if (first <= 0 || block < first) {
    place.area = BlockArea::work_file;
    place.start = block;
    return place;
  }
  const std::int64_t d = static_cast<std::int64_t>(block) - first;
  if (d < MEMORY_AREA_BLOCKS) {
    place.area = BlockArea::memory;
    place.start = BLOCK_WORDS * d;
    const std::int64_t room = MEMORY_AREA_WORDS - place.start;
    place.memory_words = static_cast<std::int32_t>(n <= room ? n : room);
    return place;
  }
  place.area = BlockArea::scratch;
  const std::int32_t s1 = CMDSTA.work_area_start[0], s2 = CMDSTA.work_area_start[1], s3 = CMDSTA.work_area_start[2],
                     s4 = CMDSTA.work_area_start[3];
  if (block < s1) {
    place.file = 0;
    place.start = d - MEMORY_AREA_BLOCKS;
  } else if (block < s2) {
    place.file = 1;
    place.start = block - s1;
  } else if (block < s3) {
    place.file = 2;
    place.start = block - s2;
  } else if (block < s4) {
    place.file = 3;
    place.start = block - s3;
  } else {
    place.file = 4;
    place.start = block - s4;
  }
  return place;
}

int read_work_blocks(std::int32_t block, std::int32_t n, void* buffer) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  return transfer(block, n, [&](const BlockPlace& place, std::int32_t at, std::int32_t words, std::size_t from) {
    switch (place.area) {
      case BlockArea::work_file: return read_work_file_blocks(at, words, bytes + from);
      case BlockArea::memory:
        std::memcpy(bytes + from, memory_area + place.start, static_cast<std::size_t>(place.memory_words) * 4);
        return 0;
      case BlockArea::scratch: return read_scratch(place.file, place.start, words, bytes + from);
    }
    return -1;
  });
}

void reserve_work_blocks(std::int32_t block, std::int64_t blocks) {
  std::int64_t at = block;
  while (blocks > 0 && at >= 0 && at <= INT32_MAX) {
    const auto b = static_cast<std::int32_t>(at);
    const std::int64_t here = std::min(blocks, blocks_in_same_place(b));
    const BlockPlace place = place_blocks(b, BLOCK_WORDS);
    if (place.area == BlockArea::scratch) reserve_scratch_blocks(place.file, place.start, here);
    at += here;
    blocks -= here;
  }
}

int write_work_blocks(std::int32_t block, std::int32_t n, const void* data) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  return transfer(block, n, [&](const BlockPlace& place, std::int32_t at, std::int32_t words, std::size_t from) {
    switch (place.area) {
      case BlockArea::work_file: return write_work_file_blocks(at, words, bytes + from);
      case BlockArea::memory:
        std::memcpy(memory_area + place.start, bytes + from, static_cast<std::size_t>(place.memory_words) * 4);
        return 0;
      case BlockArea::scratch: return write_scratch(place.file, place.start, words, bytes + from);
    }
    return -1;
  });
}

int clear_entity_blocks_from(std::int32_t block) {
  const std::int32_t first = directory_word(DIR_FIRST_CACHE_BLOCK);
  const std::int64_t d = std::max<std::int64_t>(static_cast<std::int64_t>(block) - std::max(first, 0), 0);
  if (d < MEMORY_AREA_BLOCKS) std::fill(memory_area + d * BLOCK_WORDS, memory_area + MEMORY_AREA_WORDS, 0);
  // The windows read ahead may hold blocks of the part cut off.
  for (Window& w : read_ahead.windows)
    if (w.file == 0) w.file = -1;
  return cut_scratch_blocks(0, std::max<std::int64_t>(d - MEMORY_AREA_BLOCKS, 0));
}

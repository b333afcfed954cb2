// The block cache: runs of 128-word blocks in the work file, read and written whole.
#include "engine/store/block_cache.h"

#include <cstring>

#include "engine/store/saved_state.h"
#include "engine/store/entity_pages.h"
#include "engine/store/work_file.h"

namespace {

std::int32_t memory_area[MEMORY_AREA_WORDS];

template <class Transfer>
int transfer(std::int32_t block, std::int32_t n, Transfer&& move) {
  if (n < 0) return -1;
  if (n == 0) return 0;
  return move(place_blocks(block, n));
}

}  // namespace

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
  return transfer(block, n, [&](const BlockPlace& place) {
    switch (place.area) {
      case BlockArea::work_file:
        return read_work_file_blocks(block, n, buffer);
      case BlockArea::memory: {
        std::memcpy(buffer, memory_area + place.start, static_cast<std::size_t>(place.memory_words) * 4);
        const std::int32_t rest = n - place.memory_words;
        if (rest == 0) return 0;
        return read_scratch_blocks(0, 0, rest, static_cast<unsigned char*>(buffer) + 4 * place.memory_words);
      }
      case BlockArea::scratch:
        return read_scratch_blocks(place.file, static_cast<std::int32_t>(place.start), n, buffer);
    }
    return -1;
  });
}

int write_work_blocks(std::int32_t block, std::int32_t n, const void* data) {
  return transfer(block, n, [&](const BlockPlace& place) {
    switch (place.area) {
      case BlockArea::work_file:
        return write_work_file_blocks(block, n, data);
      case BlockArea::memory: {
        std::memcpy(memory_area + place.start, data, static_cast<std::size_t>(place.memory_words) * 4);
        const std::int32_t rest = n - place.memory_words;
        if (rest == 0) return 0;
        return write_scratch_blocks(0, 0, rest, static_cast<const unsigned char*>(data) + 4 * place.memory_words);
      }
      case BlockArea::scratch:
        return write_scratch_blocks(place.file, static_cast<std::int32_t>(place.start), n, data);
    }
    return -1;
  });
}

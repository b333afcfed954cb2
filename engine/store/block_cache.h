// The block cache: every page and work area of the store is a run of
// numbered 512-byte blocks. Blocks below the entity area live in the work
// file; the first 2,000 blocks of the entity area in a memory area; the
// blocks beyond in the five scratch files (scratch file 0 for the rest of
// the entity area, files 1-4 for the four work areas).
#pragma once

#include <cstdint>

constexpr std::int32_t MEMORY_AREA_BLOCKS = 2000;
constexpr std::int32_t MEMORY_AREA_WORDS = 256000;

enum class BlockArea { work_file, memory, scratch };

// Where a transfer of n words from block b goes.
struct BlockPlace {
  BlockArea area = BlockArea::work_file;  // where the first block of the transfer lives
  std::int32_t file = 0;  // scratch file 0-4
  std::int64_t start = 0;  // block (work file, scratch file) or word (memory area)
  std::int32_t memory_words = 0;  // memory area: words kept there; the rest of the
                                  // transfer continues in scratch file 0 from block 0
};
BlockPlace place_blocks(std::int32_t block, std::int32_t n);

// n words from block b, wherever the block lives. A transfer that crosses
// from one place into the next (work file, memory area, scratch file 0, a
// work area's scratch file) is split there, each part going to its own
// place. 0, or -1 when a part failed (the buffer may then be partly
// filled). A transfer of less than whole blocks ends inside its last block.
int read_work_blocks(std::int32_t block, std::int32_t n, void* buffer);
int write_work_blocks(std::int32_t block, std::int32_t n, const void* data);
// Before `blocks` blocks from `block` on are written: the room of those
// that live in the scratch files asked for at once (reserve_scratch_blocks).
void reserve_work_blocks(std::int32_t block, std::int64_t blocks);

// The entity area from `block` on reads as zero words from now on, with
// nothing written: its part of the memory area is cleared and scratch file
// 0 is cut there. The work areas after the entity area keep their blocks.
// -1 when the scratch file could not be cut (its blocks then stay).
[[nodiscard]] int clear_entity_blocks_from(std::int32_t block);

// While one of these lives, reads from the scratch files go through a
// window of 256 KiB read ahead from the first block asked for (or, for a
// block below the window, read back from it), which every write to those
// blocks keeps up to date: a walk that makes every page resident in block
// order, forwards (the checks of a retrieved drawing, a repaint) or
// backwards (the display passes), then asks the kernel for a window
// instead of each page. The words read are the same.
class ScratchReadAhead {
 public:
  ScratchReadAhead();
  ~ScratchReadAhead();
  ScratchReadAhead(const ScratchReadAhead&) = delete;
  ScratchReadAhead& operator=(const ScratchReadAhead&) = delete;
};

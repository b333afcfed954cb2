// The drawing open before, kept aside during the conversion of an older drawing.
#include "engine/store/kept_drawing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/prompt/entity_picking.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"

namespace {

// Blocks per transfer, so that a transfer's word count stays far inside its
// 32 bits however large the drawing.
constexpr std::int32_t CHUNK_BLOCKS = 23 * 256;

// Moves `blocks` entity blocks from the entity area's first on, a chunk at
// a time; false when one chunk failed.
template <class Move>
bool move_entity_blocks(std::int32_t blocks, std::int32_t* words, Move&& move) {
  const std::int32_t first = directory_word(DIR_FIRST_CACHE_BLOCK);
  bool moved = true;
  for (std::int32_t b = 0; b < blocks; b += CHUNK_BLOCKS) {
    const std::int32_t n = std::min(CHUNK_BLOCKS, blocks - b);
    if (move(first + b, n * BLOCK_WORDS, words + static_cast<std::size_t>(b) * BLOCK_WORDS) != 0) moved = false;
  }
  return moved;
}

}  // namespace

struct KeptDrawing::Copy {
  SavedState state{};  // the saved-state words
  std::vector<std::int32_t> directory;  // ADCOM1, whole
  AdcomPages pages{};  // the resident pages, changed or not
  std::vector<std::int32_t> blocks;  // entity blocks 0 to the next free one
  std::vector<std::int32_t> sequence_words;  // the sequence table up to its last word in use
  DrawingWords words{};  // level names, drawing folder and entities
  ImplicitPointSlots slots{};  // the temporary point entities
  bool grown = false;  // the working drawing is about to grow
  std::array<std::int32_t, BLOCK_WORDS> work_header{};  // work-file block 0 before it grows
  WorkFileAreas areas{};  // the work file's areas before it grows
};

KeptDrawing::KeptDrawing() = default;

KeptDrawing::~KeptDrawing() {
  if (copy_) (void)put_back();
}

bool KeptDrawing::keep(std::int32_t growth) {
  auto copy = std::make_unique<Copy>();
  // The pages in use: the next free block counts from the entity area's
  // first, and no page lies past the store's limit.
  const std::int32_t used = std::clamp(directory_word(DIR_NEXT_FREE_BLOCK), 0, store_block_limit());
  copy->blocks.resize(static_cast<std::size_t>(used) * BLOCK_WORDS);
  if (!move_entity_blocks(used, copy->blocks.data(), read_work_blocks)) return false;
  if (growth > 0) {
    if (read_work_file_blocks(0, BLOCK_WORDS, copy->work_header.data()) != 0) return false;
    copy->grown = true;
    copy->areas = work_file_areas;
  }
  copy->state = saved_state;
  copy->directory.assign(ADCOM1.words, ADCOM1.words + DIRECTORY_WORDS);
  copy->pages = adcom_pages;
  std::size_t in_use = SEQUENCE_TABLE_SIZE;
  while (in_use > 0 && sequence_table[in_use - 1] == 0) --in_use;
  copy->sequence_words.assign(sequence_table, sequence_table + in_use);
  copy->words = drawing_words;
  copy->slots = implicit_point_slots;
  copy_ = std::move(copy);
  return true;
}

bool KeptDrawing::put_back() {
  if (!copy_) return true;
  const std::unique_ptr<Copy> copy = std::move(copy_);
  // The layout first: where each block lives follows the work areas' starts
  // and the entity area's first block.
  if (copy->grown) {
    (void)write_work_file_blocks(0, BLOCK_WORDS, copy->work_header.data());
    work_file_areas = copy->areas;
  }
  saved_state = copy->state;
  // The code of a database error that ended the conversion stays for the
  // link that reports it.
  const std::int32_t error = directory_word(DIR_DB_ERROR);
  std::copy(copy->directory.begin(), copy->directory.end(), ADCOM1.words);
  directory_word(DIR_DB_ERROR) = error;
  adcom_pages = copy->pages;
  forget_room_index();
  clear_sequence_table();
  for (std::size_t k = 0; k < copy->sequence_words.size(); ++k)
    if (copy->sequence_words[k] != 0) set_sequence_word(static_cast<std::int32_t>(k), copy->sequence_words[k]);
  drawing_words = copy->words;
  implicit_point_slots = copy->slots;
  const auto blocks = static_cast<std::int32_t>(copy->blocks.size() / BLOCK_WORDS);
  return move_entity_blocks(blocks, copy->blocks.data(), write_work_blocks);
}

void KeptDrawing::forget() { copy_.reset(); }

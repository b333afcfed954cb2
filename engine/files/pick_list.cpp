// The pick list of the file and drawing listings, in IBCOM.
#include "engine/files/pick_list.h"

#include <algorithm>
#include <cstring>

#include "engine/exec/block_ibcom.h"

namespace {

constexpr std::int32_t NAME_CHARS = 28;
constexpr std::int32_t SHEET_WORD = 8;

std::int32_t& word(std::int32_t n) { return IBCOM.words[static_cast<std::size_t>(n - 1)]; }

// Word k (1-based) of cell n.
std::int32_t& cell_word(std::int32_t n, std::int32_t k) { return word(PICK_CELL_WORDS * (n - 1) + k); }

}  // namespace

void start_pick_list(std::int32_t left_x, std::int32_t first_line) {
  word(PICK_LIST_X_WORD) = left_x;
  word(PICK_LIST_TOP_WORD) = first_line;
  word(PICK_LIST_MARK_WORD) = PICK_LIST_MARK;
  word(PICK_LIST_COUNT_WORD) = 0;
}

void clear_pick_page() { word(PICK_LIST_COUNT_WORD) = 0; }

bool add_pick_cell(std::string_view name, std::int32_t sheet) {
  const std::int32_t n = pick_cell_count() + 1;
  if (n > MOST_PICK_CELLS) return false;
  char text[NAME_CHARS];
  std::fill(std::begin(text), std::end(text), ' ');
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), NAME_CHARS), text);
  std::memcpy(&cell_word(n, 1), text, NAME_CHARS);
  cell_word(n, SHEET_WORD) = sheet;
  word(PICK_LIST_COUNT_WORD) = n;
  return true;
}

std::int32_t pick_cell_count() { return std::clamp(word(PICK_LIST_COUNT_WORD), 0, MOST_PICK_CELLS); }

std::string pick_cell_name(std::int32_t n) {
  if (n < 1 || n > pick_cell_count()) return {};
  std::string text(NAME_CHARS, ' ');
  std::memcpy(text.data(), &cell_word(n, 1), NAME_CHARS);
  return text;
}

std::int32_t pick_cell_sheet(std::int32_t n) {
  if (n < 1 || n > pick_cell_count()) return 0;
  return cell_word(n, SHEET_WORD);
}

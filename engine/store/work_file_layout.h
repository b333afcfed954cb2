// The division of the work file's block space into its nine areas, kept in
// the work file's header block (block 0, 128 words; word n counted from 1 is
// header[n - 1]):
//   2      initialisation count
//   42     1 after a successful start-up
//   44-50  the layout words of this release
//   51     total number of 512-byte sectors
//   52-60  the nine area sizes in sectors, in WorkArea order
//   61-64  the four display-mode words of CMDSTA
//   65     the menu-font word of SYSMOD
//   71     1 once initialised
#pragma once

#include <array>
#include <cstdint>

#include "engine/store/work_file.h"

enum WorkArea : int {
  DRAWING_SAVE_AREA,  // "DWG SAVE"
  PATTERN_AREA,  // "PATTERNS"
  USER_AREA,  // "USER DEF"
  WORKING_DRAWING,  // "WORK DWG": the entity pages of the drawing being edited
  SCRATCH_AREA_1,  // "SCRATCH 1" to "SCRATCH 4": the four work areas
  SCRATCH_AREA_2,
  SCRATCH_AREA_3,
  SCRATCH_AREA_4,
  DISPLAY_BUFFER_AREA,  // "DISP BUF"
  WORK_AREA_COUNT
};

constexpr std::array<std::int32_t, 7> WORK_LAYOUT_WORDS = {13, 3, 19, 0, 9, 14, 3};
// Header word numbers.
constexpr int HEADER_INIT_COUNT_WORD = 2;
constexpr int HEADER_LAYOUT_WORD = 44;
constexpr int HEADER_TOTAL_WORD = 51;
constexpr int HEADER_AREA_WORD = 52;  // the first of the nine sizes
constexpr int HEADER_DISPLAY_WORD = 61;
constexpr int HEADER_MENU_FONT_WORD = 65;
constexpr int HEADER_INITIALISED_WORD = 71;
// The total of a work file whose drawings are files of their own.
constexpr std::int32_t SEPARATE_FILE_SECTORS = 10000001;

// Where each area begins (block number) and how many blocks it has.
// Block 0 is the header; the areas follow it in WorkArea order.
struct WorkFileAreas {
  std::int32_t start[WORK_AREA_COUNT] = {};
  std::int32_t blocks[WORK_AREA_COUNT] = {};
};
extern WorkFileAreas work_file_areas;

// The start-up answer word of the drawing-management front end: while it
// reads "VUDO" or "vudo" a new layout is written without the area form.
extern std::array<char, 4> startup_answer_word;

// The nine sizes from `sizes` on (WorkArea order) added up. Touches no
// shared words.
std::int64_t sum_of_area_sizes(const std::int32_t* sizes);
// Whether the nine sizes from `sizes` on are each at least their smallest
// (the working drawing 110 blocks, the display buffer 220, each scratch area
// 1, the others 0) and, with block 0, end inside 2^31 - 1 blocks. Touches no
// shared words.
bool area_sizes_in_bounds(const std::int32_t* sizes);
// Whether block 0's layout can be taken as it stands: this release's layout
// words, a total of at least SEPARATE_FILE_SECTORS, sizes in bounds and
// adding up, with block 0, to the total. Touches no shared words.
bool stored_layout_sound(const std::int32_t header[BLOCK_WORDS]);

// Copies header words 61-64 to CMDSTA.display_mode and the three display
// words after it.
void take_display_words(const std::int32_t header[BLOCK_WORDS]);

// Derives the areas from header words 52-60 and sets the entity area
// (directory words DIR_FIRST_CACHE_BLOCK, DIR_BLOCK_LIMIT) and
// CMDSTA.work_area_start from them. Negative sizes count as 0.
void derive_work_file_areas(const std::int32_t header[BLOCK_WORDS]);

// Reads block 0 into `header`, divides the work file anew when its layout is
// not this release's or not sound (or the user asks for it), writes block 0 back and
// opens an empty entity database on it; `done` is 1 after a new layout was
// written. Cancelling the sector count ends the run (link -1).
void initialize_work_file(std::int32_t header[BLOCK_WORDS], std::int32_t& done);

// Adds `growth` blocks to the working drawing (a drawing about to be read
// would nearly fill it): block 0's total and working-drawing size are
// written back, the entity area grows and the areas after it move up.
// Nothing changes when block 0 cannot be read.
void grow_working_drawing(std::int32_t growth);

// The work file's nine areas: their sizes, the area form and the header words that keep them.
#include "engine/store/work_file_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/state_defaults.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_events.h"

WorkFileAreas work_file_areas;
std::array<char, 4> startup_answer_word = {' ', ' ', ' ', ' '};

namespace {

// The area table: the total, then the nine sizes (header words 51-60).
using AreaTable = std::array<std::int32_t, 1 + WORK_AREA_COUNT>;

constexpr std::int32_t SMALLEST_WORKING_DRAWING = 110;
constexpr std::int32_t SMALLEST_DISPLAY_BUFFER = 220;
// The built-in table before a layout was read: 2,001 sectors, no areas.
constexpr AreaTable STARTING_TABLE = {2001};

constexpr const char* AREA_NAMES[WORK_AREA_COUNT] = {"DWG SAVE    ", "PATTERNS    ", "USER DEF    ",
                                                     "WORK DWG    ", "SCRATCH 1   ", "SCRATCH 2   ",
                                                     "SCRATCH 3   ", "SCRATCH 4   ", "DISP BUF    "};

std::int32_t& header_word(std::int32_t header[BLOCK_WORDS], int n) { return header[n - 1]; }

bool layout_is_current(const std::int32_t header[BLOCK_WORDS]) {
  return std::equal(WORK_LAYOUT_WORDS.begin(), WORK_LAYOUT_WORDS.end(), header + HEADER_LAYOUT_WORD - 1);
}

// The integer part of a share of the total, in single precision.
std::int32_t share(float fraction, std::int32_t total) {
  return static_cast<std::int32_t>(fraction * static_cast<float>(total));
}

// The sizes a total is divided into by default; the save area takes what
// the others leave.
void divide_total(AreaTable& table, std::int32_t total) {
  std::int32_t* size = table.data() + 1;
  size[DISPLAY_BUFFER_AREA] = std::max(share(0.11f, total), SMALLEST_DISPLAY_BUFFER);
  size[USER_AREA] = share(0.05f, total);
  size[PATTERN_AREA] = share(0.05f, total);
  size[WORKING_DRAWING] = share(0.2f, total);
  for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) size[k] = share(0.04f, total);
  std::int64_t others = 0;
  for (int k = PATTERN_AREA; k < WORK_AREA_COUNT; ++k) others += size[k];
  size[DRAWING_SAVE_AREA] = static_cast<std::int32_t>(total - others - 1);
}

// A form of integer fields with their values.
struct IntegerForm {
  std::int32_t words[1 + FORM_FIELD_WORDS * WORK_AREA_COUNT] = {};

  explicit IntegerForm(std::initializer_list<const char*> labels) {
    words[0] = static_cast<std::int32_t>(labels.size());
    std::int32_t* field = words + 1;
    for (const char* label : labels) {
      field[0] = FK_INTEGER | FK_HAS_VALUE;
      char text[(FORM_FIELD_WORDS - 1) * 4];
      std::fill(std::begin(text), std::end(text), ' ');
      std::memcpy(text, label, std::min<std::size_t>(std::strlen(label), FORM_LABEL_CHARS));
      std::memcpy(field + 1, text, sizeof text);
      field += FORM_FIELD_WORDS;
    }
  }
  // False when the user backed out.
  bool edit(std::int32_t* values) {
    edit_form_fields_long(words, values, nullptr, values, nullptr);
    return CMDSTA.key_status != 0;
  }
};

// Asks the number of sectors with `total` offered; a cancelled answer ends
// the run.
std::int32_t ask_sector_count(std::int32_t total) {
  for (;;) {
    Prompt36 question("NO. OF 512 BYTE SECTORS ");
    ig01(QUESTION_AREA, question);
    IntegerForm form({"FILE SIZE   "});
    if (!form.edit(&total)) clink(LINK_END);
    if (total >= SEPARATE_FILE_SECTORS) return total;
    total = SEPARATE_FILE_SECTORS;
  }
}

// Shows the nine sizes for the user to change; false when cancelled. What
// the form is and how it is answered is shown where the user looks (the
// message line, and the status bar in dialog mode), and '?' explains it.
bool edit_area_sizes(AreaTable& table) {
  Prompt36 message("Work File Areas, 512 Byte Sectors");
  ig01(MESSAGE_AREA, message);
  Hint56 hint("Return keeps each size; Return at the end accepts them");
  ig01(HINT_AREA, hint);
  ICNTL.help_context = HELP_WORK_FILE_LAYOUT;
  IntegerForm form({AREA_NAMES[0], AREA_NAMES[1], AREA_NAMES[2], AREA_NAMES[3], AREA_NAMES[4], AREA_NAMES[5],
                    AREA_NAMES[6], AREA_NAMES[7], AREA_NAMES[8]});
  return form.edit(table.data() + 1);
}

bool answered_without_form() {
  const std::string_view answer(startup_answer_word.data(), startup_answer_word.size());
  return answer == "VUDO" || answer == "vudo";
}

enum class FormResult { accepted, ask_total, divide_again };

FormResult check_area_form(AreaTable& table) {
  if (answered_without_form()) return FormResult::accepted;
  if (!edit_area_sizes(table)) return FormResult::ask_total;
  const std::int32_t* size = table.data() + 1;
  if (size[WORKING_DRAWING] < SMALLEST_WORKING_DRAWING || size[DISPLAY_BUFFER_AREA] < SMALLEST_DISPLAY_BUFFER)
    return FormResult::ask_total;
  // A scratch area of no blocks, a negative size, or areas reaching past
  // the last block number: divided again from the total.
  if (!area_sizes_in_bounds(size)) return FormResult::divide_again;
  return FormResult::accepted;
}

// The total of the nine sizes and the header block.
std::int64_t sum_of_sizes(const AreaTable& table) { return 1 + sum_of_area_sizes(table.data() + 1); }

std::int32_t clamp_to_int32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

// Asks both questions when the stored layout was this release's; the
// drawing and pattern directories live in files of their own, so the
// answers change nothing here.
void ask_storage_questions() {
  Prompt36 drawings("INITIALIZE DRAWING STORAGE?");
  ig04(drawings);
  Prompt36 patterns("INITIALIZE PATTERNS?");
  ig04(patterns);
}

}  // namespace

std::int64_t sum_of_area_sizes(const std::int32_t* sizes) {
  std::int64_t sum = 0;
  for (int k = 0; k < WORK_AREA_COUNT; ++k) sum += sizes[k];
  return sum;
}

bool area_sizes_in_bounds(const std::int32_t* sizes) {
  for (int k = 0; k < WORK_AREA_COUNT; ++k) {
    const bool scratch = k >= SCRATCH_AREA_1 && k <= SCRATCH_AREA_4;
    if (sizes[k] < (scratch ? 1 : 0)) return false;
  }
  return sizes[WORKING_DRAWING] >= SMALLEST_WORKING_DRAWING && sizes[DISPLAY_BUFFER_AREA] >= SMALLEST_DISPLAY_BUFFER &&
         1 + sum_of_area_sizes(sizes) <= std::numeric_limits<std::int32_t>::max();
}

bool stored_layout_sound(const std::int32_t header[BLOCK_WORDS]) {
  const std::int32_t total = header[HEADER_TOTAL_WORD - 1];
  const std::int32_t* sizes = header + HEADER_AREA_WORD - 1;
  return layout_is_current(header) && total >= SEPARATE_FILE_SECTORS && area_sizes_in_bounds(sizes) &&
         1 + sum_of_area_sizes(sizes) == total;
}

void take_display_words(const std::int32_t header[BLOCK_WORDS]) {
  CMDSTA.display_mode = header[HEADER_DISPLAY_WORD - 1];
  std::copy_n(header + HEADER_DISPLAY_WORD, 3, CMDSTA.display_words);
}

void derive_work_file_areas(const std::int32_t header[BLOCK_WORDS]) {
  std::int64_t start = 1;
  for (int k = 0; k < WORK_AREA_COUNT; ++k) {
    const std::int32_t blocks = std::max(header[HEADER_AREA_WORD - 1 + k], 0);
    work_file_areas.start[k] = clamp_to_int32(start);
    work_file_areas.blocks[k] = blocks;
    start += blocks;
  }
  directory_word(DIR_FIRST_CACHE_BLOCK) = work_file_areas.start[WORKING_DRAWING];
  directory_word(DIR_BLOCK_LIMIT) = work_file_areas.blocks[WORKING_DRAWING];
  for (int k = 0; k < 4; ++k) CMDSTA.work_area_start[k] = work_file_areas.start[SCRATCH_AREA_1 + k];
}

void initialize_work_file(std::int32_t header[BLOCK_WORDS], std::int32_t& done) {
  done = 0;
  repntm();
  CMDSTA.redraw_request = 1;
  std::fill(header, header + BLOCK_WORDS, 0);
  // A header block that cannot be read is taken as zeros: a fresh layout.
  (void)read_work_file_blocks(0, BLOCK_WORDS, header);

  AreaTable table = STARTING_TABLE;
  // Stored sizes the form would refuse are no layout to keep: the file is
  // divided afresh, as one of another release is, and the form shown.
  bool matched = stored_layout_sound(header);
  const bool stored_layout_kept = matched;
  // The window queues an answer for the Drawing Menu at start; the layout
  // form of a first run asks before it and must not take it as a size.
  if (!matched && ICNTL.no_display != 1) clear_window_events();
  if (matched) std::copy_n(header + HEADER_TOTAL_WORD - 1, table.size(), table.begin());

  for (;;) {
    const std::int32_t total = matched ? ask_sector_count(table[0]) : SEPARATE_FILE_SECTORS;
    bool sizes_stand = matched && total == table[0];
    table[0] = total;
    FormResult form;
    do {
      if (!sizes_stand) divide_total(table, total);
      sizes_stand = false;
      form = check_area_form(table);
    } while (form == FormResult::divide_again);
    if (form == FormResult::ask_total) continue;
    const std::int64_t sum = sum_of_sizes(table);
    if (sum == total) break;
    table[0] = clamp_to_int32(sum);
    matched = true;
  }

  std::copy(table.begin(), table.end(), header + HEADER_TOTAL_WORD - 1);
  std::copy(WORK_LAYOUT_WORDS.begin(), WORK_LAYOUT_WORDS.end(), header + HEADER_LAYOUT_WORD - 1);
  // A damaged count (below 0, or at the largest word) starts again at 1.
  std::int32_t& count = header_word(header, HEADER_INIT_COUNT_WORD);
  count = count >= 0 && count < std::numeric_limits<std::int32_t>::max() ? count + 1 : 1;
  header_word(header, HEADER_INITIALISED_WORD) = 1;
  // A work file that cannot be written fails the block writes that follow,
  // and those report it.
  (void)write_work_file_blocks(0, BLOCK_WORDS, header);
  open_entity_database(header);
  done = 1;
  if (stored_layout_kept) ask_storage_questions();
  CMDSTA.redraw_request = 0;
}

void grow_working_drawing(std::int32_t growth) {
  if (growth <= 0) return;
  std::int32_t header[BLOCK_WORDS] = {};
  if (read_work_file_blocks(0, BLOCK_WORDS, header) != 0) return;
  header_word(header, HEADER_TOTAL_WORD) += growth;
  header_word(header, HEADER_AREA_WORD + WORKING_DRAWING) += growth;
  // As at initialisation: a failed write shows in the block writes that follow.
  (void)write_work_file_blocks(0, BLOCK_WORDS, header);
  work_file_areas.blocks[WORKING_DRAWING] += growth;
  directory_word(DIR_BLOCK_LIMIT) += growth;
  for (int k = WORKING_DRAWING + 1; k < WORK_AREA_COUNT; ++k) work_file_areas.start[k] += growth;
  for (int k = 0; k < 4; ++k) CMDSTA.work_area_start[k] += growth;
}

// The bill of materials command: the table on the drawing and the step
// machine that asks for the rows (made in bom_rows.cpp) and writes them.
//
// Sections: the command's state and questions; the dialogue; the output;
// dialog mode; the steps; the worker.
#include "engine/modals/bill_of_materials.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/file_kind_listings.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/property_command.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/font_table.h"
#include "engine/window/bom_dialogs.h"

namespace {

// ---- The command's state and questions

enum BomStep : std::int32_t {
  // The negative of this value, -ENTITIES, is a step of its own: the worker stores it in dialog
  // mode, and the format dialog then stands in for this menu.
  ENTITIES = 1,
  FILE_NAME = 2,
  HEADER_COUNT = 3,
  HEADER_LINE = 4,
  COLUMN_COUNT = 5,
  COLUMN_HEADER = 6,
  COLUMN_WIDTH = 7,
  COLUMN_CONTENTS = 8,
  ATTRIBUTE_SPEC = 9,
  ATTRIBUTE_NAME_KEY = 10,
  ATTRIBUTE_NUMBER_KEY = 11,
  SUB_SPEC = 12,
  SUB_NAME_KEY = 13,
  SUB_NUMBER_KEY = 14,
  SORTING = 15,
  GROUP_WANTED = 16,
  TABLE_LEVEL = 17,
  TABLE_FONT = 18,
  CHARACTERS = 19,
  ORIGIN_KIND = 20,
  ORIGIN_CURSOR = 21,
  ORIGIN_KEYED = 22,
  ORIGIN_POINT = 23,
  SEQUENCING = 24,
  ORIGIN_SIDE = 25,
  // draw_table stores this step once the table exists. The worker ends the command on it, so
  // entering at this step doesn't draw a second table.
  TABLE_DRAWN = 26,
  FILE_PICKED = 27,  // a name picked in the listing of report files
  OUTPUT = 28,
  SELECT_ENTITIES = 29,
  LEVEL_PRINTING = 30,
  LENGTHS_CHOICE = 31,
  COMPARE_FIELDS = 32,
  FILE_EXISTS = 33,
};

// What the command remembers between one question and the next. It is emptied when the first
// question is answered and again by end_bom, so no answer carries over into the next run.
struct BomWork {
  bool dialog = false;  // the answers come from the two dialogs
  // Bit 0 is output to a file, bit 1 selection by the user, bits 2-3 the sorting, bit 4 upward
  // rows, bits 5-6 the kind of origin, bit 7 the origin side, bit 8 the group, bits 9-18 the level
  // and bits 19-31 the font. Level 5 with upward rows is 5 * 512 + 16 = 2576.
  std::int32_t format = 0;  // the format dialog's word
  // When set, build_rows counts just the selected carriers of a property and leaves out a property
  // that has none.
  bool selected_mode = false;
  bool selecting = false;  // the selection of step 29 is under way
  bool picking_point = false;  // the point pick of step 23 is under way
  bool to_file = false;
  std::string file;
  // How many lines the HEADER_LINE step asks for. The table and the report go by header_lines
  // itself, which is what the contents dialog fills.
  std::int32_t header_count = 0;
  std::vector<std::string> header_lines;
  std::int32_t column_count = 0;
  // Grows by one as each header is keyed, so during the header, width and lengths questions the
  // last element is column k. For the contents questions it is complete.
  std::vector<BomColumn> columns;
  // Header lines, column headers and column contents share this counter, so each list has to start
  // with it at 0.
  std::size_t k = 0;  // the column or header line asked, from 0
  bool adding_lengths = false;
  // The two fields compared when lengths are added, and the column that holds the lengths, counted
  // from 1.
  std::int32_t from = 2, to = 2, length_column = 0;
  // level_column counts from 1, and 0 means that no column shows the level.
  std::int32_t level_printing = 0, level_column = 0;
  bool level_chosen = false;
  // One note per cell instead of one per line. It is switched on for fonts above 10 when TrueType
  // is loaded: each cell then starts at its own column whatever the widths of the characters
  // before it.
  bool per_cell = false;
  std::int32_t sorting = SORT_NONE;
  std::vector<BomRow> rows;
  // True when the first column is the row number; a row number column further right does not set
  // it.
  bool numbered = false;
  // The table.
  bool upward = false, group = false, right_side = false;
  std::int32_t level = 0, font = 0;
  BomTableSize size;
  // The start of the table: its top edge when rows run downward, its bottom edge when they run
  // upward. With the origin on the right side, x0 is moved to the left edge just before drawing.
  float x0 = 0, y0 = 0;
};
BomWork work;

// Returns a reference, so an assignment to step() changes the shared word from which the worker
// picks the next question.
std::int32_t& step() { return CMDSTA.step; }

// Menu (18, 1, 5, n), or for n below 0 a menu no file replaces: the item,
// ANSWER_BACK or ANSWER_DONE.
constexpr std::int32_t NO_MENU_FILE = -1;
// Callers rely on the sign of the result: an item is 1 or more, back is 0 and done is negative. A
// test for a <= 0 therefore catches both ways of leaving the menu.
std::int32_t ask_menu(std::int32_t n, std::string_view title, std::int32_t count, std::string_view options) {
  if (n < 0) {
    Prompt36 prompt(title);
    OptionList<420> list(count, options);
    ig02(prompt, list);
    // key_status is negative for a picked item, 0 for back and positive for done. The same reading
    // holds at the other questions in this file.
    if (CMDSTA.key_status < 0) return CMDSTA.reply;
    return CMDSTA.key_status == 0 ? ANSWER_BACK : ANSWER_DONE;
  }
  // One buffer pair per menu key: a menu file is read once per pair.
  static std::array<Prompt36, 9> titles;
  static std::array<OptionList<420>, 9> lists;
  // Clamped so that the index stays inside the nine pairs.
  const auto at = static_cast<std::size_t>(std::clamp(n, 0, 8));
  titles[at] = Prompt36(title);
  lists[at] = OptionList<420>(count, options);
  return ask_modal_menu(18, 1, 5, n, titles[at], lists[at]);
}

// The steps a name-or-number menu goes on at.
struct NameOrNumberSteps {
  std::int32_t back;  // back or done
  std::int32_t name;  // the first item: the name is keyed
  std::int32_t number;  // the second item: the number is keyed
};

// Menu (18, 1, 5, n) of an attribute's or sub-attribute's name or number:
// the step that follows goes into CMDSTA.step.
void ask_name_or_number(std::int32_t n, std::string_view title, std::string_view options,
                        const NameOrNumberSteps& steps) {
  const std::int32_t a = ask_menu(n, title, 2, options);
  // Back and done share one target here, since both give a value of 0 or less.
  step() = a <= 0 ? steps.back : a == 2 ? steps.number : steps.name;
}

// The close-down every end runs; the entry then goes to the Property
// command.
bool bom_ended = false;
void end_bom() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  work = {};
  step() = 1;
  bom_ended = true;
}

// ---- The dialogue

constexpr std::string_view CONTENTS =
    "Row Number*Property Name*Property Value*Property Quantity*Attribute Name*Attribute Number*Attribute Value*"
    "Sub-Attribute Name*Sub-Attribute Number*Sub-Attribute Value*Level*";

// A form of one integer: its value, or nothing for back or done.
std::optional<std::int32_t> ask_count(std::int32_t form, std::int32_t preset) {
  // Starts at the preset, so the result is defined even if the form leaves the variable alone.
  std::int32_t keyed = preset;
  if (!ask_int_form(form, preset, keyed)) return std::nullopt;
  return keyed;
}

// Moves to the next column and wraps to 0 after the last one. after_selectors reads that 0 as
// "every column is done": with three columns k goes 0, 1, 2 and then 0.
void next_column() {
  ++work.k;
  if (work.k < work.columns.size()) return;
  work.k = 0;
}

// After column k's header (and its lengths): the next column's header, or
// the contents from the first column once every column has a header.
void next_column_header() {
  ++work.k;
  // Measured against column_count and not columns.size(), because at this point the vector holds
  // just the columns whose headers have been keyed.
  if (work.k >= static_cast<std::size_t>(work.column_count)) {
    work.k = 0;
    step() = COLUMN_CONTENTS;
  } else {
    step() = COLUMN_HEADER;
  }
}

// Back at answer k of a list of answers: the question before the list at
// the first answer, else the previous answer, taken off, is asked again.
template <typename Answers>
void back_in_list(Answers& answers, std::int32_t before) {
  if (work.k == 0) {
    step() = before;
  } else {
    --work.k;
    answers.pop_back();
  }
}

// After the selectors of column k: the next column's contents, or the rows.
void after_selectors();

// Makes one row for each property definition that can be read. It needs the finished columns,
// since bom_row lays out each row by them, and it also sets level_column and numbered for the
// output that follows.
void build_rows() {
  // Counted from 1 so that 0 can mean no level column. If several columns show the level, the last
  // one counts.
  std::int32_t level_col = 0;
  for (std::size_t j = 0; j < work.columns.size(); ++j)
    if (work.columns[j].kind == BOM_LEVEL) level_col = static_cast<std::int32_t>(j + 1);
  work.level_column = level_col;
  work.numbered = !work.columns.empty() && work.columns[0].kind == BOM_ROW_NUMBER;
  BomRowOptions o{CMDSTA.dim_decimals, work.adding_lengths, level_col > 0};
  work.rows.clear();
  for (const std::int32_t id : property_definition_ids()) {
    const auto p = read_property(id);
    if (!p) continue;
    BomSource s;
    s.property = *p;
    // The level shown in a row comes from one carrier: the first in the list or, in selected mode,
    // the first live and selected one.
    std::int32_t level_member = p->carriers.empty() ? 0 : p->carriers.front();
    if (work.selected_mode) {
      level_member = 0;
      for (const std::int32_t c : p->carriers) {
        // Tested before eu02, whose header is read from ENTHDR on the next lines.
        if (!is_live_entity(c)) continue;
        eu02(c);
        if (ENTHDR.selected != 1) continue;
        // The old count of 0 marks the first hit. With carriers 7, 9 and 12, of which 9 and 12 are
        // selected, the quantity ends at 2 and the level is taken from 9.
        if (s.quantity++ == 0) level_member = c;
      }
      if (s.quantity == 0) continue;
    } else {
      // Without a selection the whole carrier list counts, so a property that nothing carries
      // still gets a row, with quantity 0.
      s.quantity = static_cast<std::int32_t>(p->carriers.size());
    }
    for (const std::int32_t a : p->attributes) {
      const auto r = read_attribute(a);
      // An attribute that cannot be read leaves an empty record in its place, so the attributes
      // after it keep their positions in the list.
      s.attributes.push_back(r ? *r : AttributeRecord{});
    }
    if (level_member > 0 && is_live_entity(level_member)) {
      eu02(level_member);
      // The level is used as an index into the name table, so one out of range leaves the name
      // empty.
      if (ENTHDR.level >= 0 && ENTHDR.level < LEVEL_COUNT) {
        const LevelNameRow& row = drawing_words.level_name_table[ENTHDR.level];
        // The name is taken by its count, not up to a terminator. The clamp to 0-32 comes before
        // the cast, as a negative count would become a huge length.
        s.level_name.assign(row.text, static_cast<std::size_t>(std::clamp(row.count, 0, 32)));
      }
    }
    work.rows.push_back(bom_row(s, work.columns, o));
  }
}

// Called when column k has its contents. It asks for the next column or, after the last, builds
// the rows and goes on to sorting.
void after_selectors() {
  // Must run before the test: k is 0 afterwards only if the column just finished was the last.
  next_column();
  if (work.k != 0) {
    step() = COLUMN_CONTENTS;
    return;
  }
  build_rows();
  if (work.adding_lengths) {
    // With no rows there is nothing to merge, and the output question is asked again.
    if (work.rows.empty()) {
      step() = OUTPUT;
      return;
    }
    work.rows = merge_bom_lengths(work.rows, bom_column_ends(work.columns), work.from, work.to, work.length_column);
  }
  step() = SORTING;
}

// Writes the finished, sorted rows as text. It needs at least one column, because the last column
// end is read as the width of the line.
void write_report() {
  const std::vector<std::int32_t> p = bom_column_ends(work.columns);
  std::vector<std::string> headers = work.header_lines;
  if (p.back() > 128) {
    show_message({"Warning: Line Truncated"});
    // The smaller of the two sizes is used so that a short header line keeps its length; resizing
    // to 128 outright would pad it with null characters.
    for (std::string& h : headers) h.resize(std::min<std::size_t>(h.size(), 128));
  }
  // Opening with trunc empties the file, so nothing that was in it remains ahead of the report.
  std::ofstream out(work.file, std::ios::trunc);
  const std::vector<std::string> rows =
      bom_output_rows(work.rows, work.columns, work.numbered, work.level_column, work.level_printing);
  for (const std::string& line : bom_report_lines(headers, work.columns, rows)) out << line << '\n';
}

// ---- The output

void store_line(float x1, float y1, float x2, float y2, std::vector<std::int32_t>& ids) {
  // Both ends lie at the current work depth, which keeps the table in one plane.
  const float z = CMDSTA.work_depth;
  const float r[8] = {0.0f, 1.0f, x1, y1, z, x2, y2, z};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, r, id, status);
  // An entity that was not stored gives no positive id and stays out of the list, so the group and
  // the display list hold real entities.
  if (id > 0) ids.push_back(id);
}

// A note through the general note's builder, at the table's character
// values; `centred` for the table header lines.
void store_note(std::string_view text, float x, float y, bool centred, std::vector<std::int32_t>& ids) {
  // An empty cell or header line makes no entity.
  if (text.empty()) return;
  // The note builder takes its character values from shared words, not from arguments. They are
  // saved here, set for this one note and put back at the end, so the user's own text settings are
  // unchanged after the table.
  const float kept_size = CMDSTA.char_size;
  float kept_ratios[3];
  std::copy(CMDSTA.char_ratios, CMDSTA.char_ratios + 3, kept_ratios);
  const std::int32_t kept_font = CMDSTA.text_font, kept_just = SYSMOD.text_justification;
  CMDSTA.char_size = work.size.s;
  CMDSTA.char_ratios[0] = work.size.delta;
  CMDSTA.char_ratios[1] = work.size.aspect;
  CMDSTA.char_ratios[2] = work.size.down;
  CMDSTA.text_font = work.font;
  SYSMOD.text_justification = centred ? 1 : 0;
  // Text beyond NOTE_MOST_CHARS is cut. The count goes into the second integer and the characters
  // are packed from the third on, so count and text have to be cut to the same length.
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), NOTE_MOST_CHARS));
  CONWRK.int_params[1] = n;
  pack_text_chars(std::span<std::int32_t>(CONWRK.int_params + 2, 1000), 0, text.substr(0, static_cast<std::size_t>(n)));
  CONREAL.real_params[0] = x;
  CONREAL.real_params[1] = y;
  CONREAL.real_params[2] = CMDSTA.work_depth;
  CONREAL.real_params[9] = 0;
  // Has to come after the parameters are filled and before eu11, which is passed the entity type,
  // subtype and counts from CONWRK.
  build_general_note_header();
  std::int32_t id = 0, status = 0;
  eu11(CONWRK.entity_type, CONWRK.subtype, CONWRK.int_count, CONWRK.int_params, CONWRK.real_count, CONREAL.real_params,
       id, status);
  if (id > 0) ids.push_back(id);
  CMDSTA.char_size = kept_size;
  std::copy(kept_ratios, kept_ratios + 3, CMDSTA.char_ratios);
  CMDSTA.text_font = kept_font;
  SYSMOD.text_justification = kept_just;
}

// One line of the table: one note, or one per cell in per-cell mode (each
// at the x of its column's separator, the aspect ratio included).
void store_line_notes(const std::string& shortened, float x1, float y, std::vector<std::int32_t>& ids) {
  // In the usual mode the line is a single note, and its columns line up through the blanks within
  // the text.
  if (!work.per_cell) return store_note(shortened, x1, y, false, ids);
  const std::vector<std::int32_t> p = bom_column_ends(work.columns);
  const BomTableSize& t = work.size;
  for (std::size_t j = 0; j < work.columns.size(); ++j) {
    // For every column but the first, the column end p[j] is also the index at which the cell
    // starts in the shortened line.
    const auto from = static_cast<std::size_t>(j == 0 ? 0 : p[j]);
    const auto width = static_cast<std::size_t>(work.columns[j].width);
    // A line may stop before this column. substr would throw for a start beyond the end, so the
    // cell is made empty instead.
    const std::string cell = from < shortened.size() ? shortened.substr(from, width) : std::string();
    // The offset is the one draw_table uses for the separators, measured from x1 instead of x0.
    // With p[j] = 10, size 2, delta 1 and aspect 0.5 it is 9 * 1 + 1 = 10; x1 is 1 right of the
    // left edge, so the text begins 1 right of its separator.
    const float x = j == 0 ? x1 : x1 + (static_cast<float>(p[j]) - 1) * t.s * t.delta * t.aspect + t.s * t.aspect;
    // The padding at the end is cut off, so a cell of blanks alone comes out empty and store_note
    // skips it.
    store_note(std::string_view(cell).substr(0, trimmed_length(cell)), x, y, false, ids);
  }
}

// Draws the frame, the separators and the text from work, with x0 already at the left edge. Every
// stored id is collected, since the group and the display list at the end are made from them.
void draw_table() {
  // New entities are stored under the current level and line font, so both are changed for the
  // table and restored once the last entity, the group included, exists.
  const std::int32_t kept_level = ADCOM.current_level, kept_font = CMDSTA.line_font;
  ADCOM.current_level = work.level;
  CMDSTA.line_font = 0;
  const BomTableSize& t = work.size;
  const std::vector<std::int32_t> p = bom_column_ends(work.columns);
  // All vertical steps away from y0 are multiplied by dir, so one set of formulas serves both
  // directions.
  const float dir = work.upward ? 1.0f : -1.0f, x0 = work.x0, y0 = work.y0, wt = t.width(), hh = t.header_height();
  const float g = t.gap(), s = t.s;
  std::vector<std::int32_t> ids;
  store_line(x0, y0, x0 + wt, y0, ids);
  store_line(x0, y0 + dir * hh, x0 + wt, y0 + dir * hh, ids);
  const auto rows = static_cast<std::int32_t>(work.rows.size());
  float yb = y0 + dir * hh;
  // One line more than there are rows, as the column headers take a row of their own. Three rows
  // give four lines, the last at a distance of hh plus four pitches from y0.
  for (std::int32_t r = 1; r <= rows + 1; ++r) {
    // Worked out from y0 each time instead of added up, so rounding does not build up over a long
    // table. After the loop yb is the far edge, which the sides and separators use.
    yb = y0 + dir * (hh + static_cast<float>(r) * t.row_pitch());
    store_line(x0, yb, x0 + wt, yb, ids);
  }
  store_line(x0, yb, x0, y0, ids);
  store_line(x0 + wt, yb, x0 + wt, y0, ids);
  // Starts at 1 because the left edge is already drawn. The separators stop at the line under the
  // header block, so the header lines run across the full width.
  for (std::size_t j = 1; j < work.columns.size(); ++j) {
    const float x = x0 + (static_cast<float>(p[j]) - 1) * s * t.delta * t.aspect + s * t.aspect;
    store_line(x, yb, x, y0 + dir * hh, ids);
  }
  // The top of the header block for either direction. Header lines are placed downward from it, so
  // they read from top to bottom even when the rows run upward.
  const float yr = work.upward ? y0 + hh : y0;
  for (std::size_t i = 0; i < work.header_lines.size(); ++i)
    store_note(work.header_lines[i], x0 + wt / 2, yr - static_cast<float>(i + 1) * s * t.down - g * s, true, ids);
  // One character step in from the left edge. It stands in for the first character of each line,
  // which substr(1) drops below; that call needs a line of at least one character.
  const float x1 = x0 + s * t.delta * t.aspect;
  float y = work.upward ? y0 + hh + g * s : y0 - hh - s * t.down;
  store_line_notes(bom_column_header_line(work.columns).substr(1), x1, y, ids);
  for (const std::string& row :
       bom_output_rows(work.rows, work.columns, work.numbered, work.level_column, work.level_printing)) {
    y += dir * t.row_pitch();
    store_line_notes(row.substr(1), x1, y, ids);
  }
  const auto count = static_cast<std::int32_t>(ids.size());
  // The display list takes at most 256 ids here, so a larger table fills it with its first 256
  // entities.
  for (std::int32_t k = 0; k < std::min(count, 256); ++k) display_id_list[k] = ids[static_cast<std::size_t>(k)];
  if (work.group) {
    // A group takes at most 240 members. In a larger table the entities stored first are grouped,
    // and the rest stay ungrouped.
    const std::int32_t n = std::min(count, 240);
    std::vector<std::int32_t> members = {n};
    for (std::int32_t k = 0; k < n; ++k) {
      const std::int32_t id = ids[static_cast<std::size_t>(k)];
      // Each member's header is loaded, marked and handed to eu03 before the next one, since
      // ENTHDR holds one entity's header at a time.
      eu02(id);
      ENTHDR.field_w3_10 = 1;
      eu03(id);
      members.push_back(id);
    }
    std::int32_t id = 0, status = 0;
    // The integers are the member count followed by the ids, hence n + 1.
    eu11(TYPE_GROUP, 1, n + 1, members.data(), 0, nullptr, id, status);
  }
  ADCOM.current_level = kept_level;
  CMDSTA.line_font = kept_font;
  // Set before anything is shown, so if the command is entered again from here on it finds the
  // table done.
  step() = TABLE_DRAWN;
  // Used only when every id fitted into the list above; the repaint that follows runs in either
  // case.
  if (count <= 256) eg08(-count);
  repaint_views(TABLE_DRAWN);
}

// ---- Dialog mode

std::vector<std::string> font_names() {
  // Static, so the large list is kept off the stack; it is built again on each call. Options are
  // numbered from 1.
  static OptionList<1400> fonts;
  build_font_name_list(fonts);
  std::vector<std::string> names;
  for (std::int32_t k = 1; k <= fonts.count; ++k)
    names.emplace_back(option_text(std::string_view(fonts.text, sizeof fonts.text), k));
  return names;
}

// After the output choice: the report file, or the contents.
void after_output_choice() {
  if (!work.to_file) {
    step() = HEADER_COUNT;
    return;
  }
  // The dialog's name is used as typed, and an existing file still asks.
  step() = std::filesystem::exists(work.file) ? FILE_EXISTS : HEADER_COUNT;
}

// The next column from `from` (0-based) whose header asks about lengths,
// or the rows when there is none.
void dialog_lengths_from(std::size_t from) {
  // Stops at the first such column and leaves k on it. The lengths steps come back here with k +
  // 1, so each column is asked about once.
  for (std::size_t j = from; j < work.columns.size(); ++j) {
    if (bom_header_asks_lengths(work.columns[j].header)) {
      work.k = j;
      step() = LENGTHS_CHOICE;
      return;
    }
  }
  // Put on the last column so that after_selectors wraps to 0 and builds the rows at once. There
  // must be a column, which take_contents ensures by returning false for none.
  work.k = work.columns.size() - 1;
  after_selectors();
}

// The contents record's columns; false after Cancel.
bool take_contents() {
  // The record stays valid until free_bom_contents below, so everything needed is copied out first
  // and there is no return in between.
  BomContentsRecord* r = run_bom_contents_dialog();
  if (r == nullptr) return false;
  work.header_lines.clear();
  // One buffer serves all the texts. Each copy gives its length, and the strings are made from
  // that length before the buffer is used again.
  std::array<char, 256> text{};
  for (std::int32_t n = 1; n <= get_bom_header_line_count(r); ++n)
    work.header_lines.emplace_back(text.data(), static_cast<std::size_t>(copy_bom_header_line(r, text, n)));
  work.columns.clear();
  for (std::int32_t n = 1; n <= count_bom_columns(r) && n <= MOST_BOM_COLUMNS; ++n) {
    BomColumn c;
    c.header.assign(text.data(), static_cast<std::size_t>(copy_bom_column_header(r, text, n)));
    c.width = std::clamp(get_bom_column_width(r, n), 1, MOST_BOM_WIDTH);
    BomValueRecord a, sub;
    // Limited to 0-10, the same eleven kinds as the keyed menu, where the kind is the item minus
    // 1.
    c.kind = std::clamp(get_bom_column_contents(r, n, a, sub), 0, 10);
    if (c.kind == BOM_LEVEL) {
      // For a level column the first word is the printing choice instead of part of an attribute.
      // A value outside 1-3 is taken as every occurrence.
      work.level_printing = a.word0 >= 1 && a.word0 <= 3 ? a.word0 : LEVEL_EVERY;
    } else {
      c.attribute = {a.name, a.word1};
      c.sub = {sub.name, sub.word1};
    }
    work.columns.push_back(c);
  }
  free_bom_contents(r);
  work.column_count = static_cast<std::int32_t>(work.columns.size());
  // A dialog confirmed without any column is treated like Cancel, since the later steps read the
  // last column.
  return !work.columns.empty();
}

// The table's words from the format word and CONREAL.real_params 1-6.
void take_table_format() {
  // The word 2576 gives (2576 >> 4) & 1 = 1, so upward, and (2576 >> 9) & 1023 = 5, so level 5.
  // Its font and group are 0.
  const std::int32_t w = work.format;
  work.upward = (w >> 4) & 1;
  work.group = (w >> 8) & 1;
  work.level = (w >> 9) & 1023;
  work.font = (w >> 19) & 0x1FFF;
  if (TXTMOD.truetype_loaded == 1 && work.font > 10) work.per_cell = true;
  const float* r = CONREAL.real_params;
  const float scale = CMDSTA.drafting_scale_factor;
  // The text size is divided by the drafting scale, as the CHARACTERS step does; a scale of 0
  // leaves it as it is. The header lines and columns must be known by now, because they fix the
  // height and width.
  work.size = {
      scale != 0 ? r[2] / scale : r[2],    r[3], r[4], r[5], static_cast<std::int32_t>(work.header_lines.size()),
      bom_column_ends(work.columns).back()};
  work.x0 = r[0];
  work.y0 = r[1];
  const std::int32_t origin = (w >> 5) & 3;
  // A crosshair or point origin still has to be shown on the screen. For any other value the
  // coordinates just taken from the dialog stand, and the side comes next.
  step() = origin == 1 ? ORIGIN_CURSOR : origin == 3 ? ORIGIN_POINT : ORIGIN_SIDE;
}

// ---- The steps

// The selector of step `name_step` (by name) or the step after it (by
// number, form `form`); false when the question goes back or is asked again.
bool ask_selector(std::int32_t name_step, std::string_view prompt, std::int32_t form, BomSelector& selector) {
  // One function serves both steps of a pair. By name the number is 0, by number the name is
  // empty, so a selector holds one or the other.
  if (step() == name_step) {
    const TextAnswer a = ask_text(prompt, 64);
    if (a.status >= 0 || a.text.empty()) {
      step() = COLUMN_CONTENTS;
      return false;
    }
    selector = {a.text, 0};
    return true;
  }
  const auto n = ask_count(form, 1);
  if (!n) {
    step() = COLUMN_CONTENTS;
    return false;
  }
  if (*n < 1) refuse_setting(name_step + 1, ENTRY_ERROR_NOT_POSITIVE);
  // The step has not changed, so returning false brings up the same form again.
  if (*n > 10) return false;  // asked again
  selector = {"", *n};
  return true;
}

// The listing of report files and its code in SYSMOD.list_kind.
constexpr std::int32_t LIST_BOM_FILES = 20;
constexpr std::int32_t BOM_LISTING = 47;

// The name is a field of fixed width, so its padding is cut off before it is shown or used as a
// file name.
std::string drawing_name_text() {
  std::string drawing(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  drawing.resize(trimmed_length(drawing));
  return drawing;
}

// Opens the report named in work.file for writing; on failure "File Cannot
// Be Opened", then the name again (done key) or the end.
void open_report_file() {
  // Opened for appending, which creates a missing file without emptying an existing one. The
  // stream closes at once; write_report opens the file again when the rows are ready.
  if (std::ofstream(work.file, std::ios::app)) {
    step() = HEADER_COUNT;
    return;
  }
  show_message({"File Cannot Be Opened"});
  if (CMDSTA.key_status == 1) {
    step() = FILE_NAME;
  } else {
    end_bom();
  }
}

// A typed or picked report name: ".bom" added, then the existence test.
void take_report_name(const std::string& typed) {
  // Gives no value for a name it does not accept. The message then works as a question: key status
  // 1 asks for the name again, anything else ends the command.
  const auto name = bom_report_name(typed);
  if (!name) {
    show_message({"ERROR - Invalid Character Range"});
    if (CMDSTA.key_status == 1) {
      step() = FILE_NAME;
    } else {
      end_bom();
    }
    return;
  }
  work.file = *name;
  if (std::filesystem::exists(work.file)) {
    step() = FILE_EXISTS;
    return;
  }
  open_report_file();
}

// Handles one question per call and stores the step that follows. A return that leaves the step
// alone asks the same question again, which is how values out of range are dealt with.
void dialogue_step() {
  switch (step()) {
    case ENTITIES: {
      const std::int32_t a = ask_menu(0, "Entities to Process", 2, "All Defined*Selected By User*");
      if (a < 1) return end_bom();
      // Emptied before per_cell is set; the other order would lose it.
      work = {};
      work.per_cell = TXTMOD.truetype_loaded == 1 && CMDSTA.text_font >= 11;
      step() = a == 2 ? SELECT_ENTITIES : OUTPUT;
      return;
    }
    case -ENTITIES: {
      // Dialog mode: the format dialog answers the first questions.
      work = {};
      work.per_cell = TXTMOD.truetype_loaded == 1 && CMDSTA.text_font >= 11;
      std::string file;
      // A result of 0 means the dialog was left without an answer, and the command ends.
      const std::int32_t w = run_bom_format_dialog(font_names(), file);
      if (w == 0) return end_bom();
      work.dialog = true;
      work.format = w;
      work.to_file = (w & 1) != 0;
      work.file = file.substr(0, trimmed_length(file));
      if ((w & 2) != 0) {
        step() = SELECT_ENTITIES;
      } else {
        after_output_choice();
      }
      return;
    }
    case SELECT_ENTITIES: {
      // The flag splits the step in two: the first entry sets up and starts the selection, and an
      // entry with the flag already set goes straight to reading the result.
      if (!work.selecting) {
        work.selecting = true;
        eg02(1);
        ICNTL.property_pick_only = 1;
        ig10(CMDSTA.id_list_capacity, SELECT_FULL_MENU_NO_IDS, 0, 0);
      }
      work.selecting = false;
      // Reset before the result is looked at, so it does not stay on for later picks whichever way
      // the step is left.
      ICNTL.property_pick_only = 0;
      if (CMDSTA.key_status == 0) {
        eg01();
        // In dialog mode the worker turns this step into its negative, so going back opens the
        // format dialog again.
        step() = ENTITIES;
      } else if (ENTHDR.adcom_selection_count > 0) {
        work.selected_mode = true;
        if (work.dialog) {
          after_output_choice();
        } else {
          step() = OUTPUT;
        }
      } else {
        end_bom();
      }
      return;
    }
    case OUTPUT: {
      const std::int32_t a = ask_menu(1, "Bill of Materials", 2, "Summarize On Drawing*Output To ASCII File*");
      if (a == 0) {
        step() = ENTITIES;
      } else if (a < 0) {
        end_bom();
      } else {
        work.to_file = a == 2;
        step() = work.to_file ? FILE_NAME : HEADER_COUNT;
      }
      return;
    }
    case FILE_NAME: {
      const std::string drawing = drawing_name_text();
      if (ICNTL.file_choosers != 0) {
        std::string path = drawing + ".bom";
        if (!choose_bom_file(path)) {
          step() = OUTPUT;
          return;
        }
        // The chooser asked before replacing a file itself.
        work.file = path;
        // The error code form of remove does not throw. Whether the file can be written is decided
        // by the open that follows.
        std::error_code ec;
        std::filesystem::remove(work.file, ec);
        open_report_file();
        return;
      }
      Prompt36 shown(drawing);
      ig01(MESSAGE_AREA, shown);
      // The sign tells whether the name question is open: positive while it waits, negative
      // afterwards. Another kind of listing is left untouched.
      if (std::abs(SYSMOD.list_kind) == BOM_LISTING) SYSMOD.list_kind = BOM_LISTING;
      const TextAnswer a = ask_text("Press ENTER Or Enter New File Name", 97);
      if (SYSMOD.list_kind == BOM_LISTING) SYSMOD.list_kind = -BOM_LISTING;
      if (a.status == 0) {
        step() = OUTPUT;
        return;
      }
      // Empty text has two meanings. With the done key it asks for the listing; with ENTER it
      // falls through and the drawing's name is used.
      if (a.status > 0 && a.text.empty()) {
        // The report files, each a pick that comes back at FILE_PICKED;
        // then the question again.
        std::int32_t kind = LIST_BOM_FILES;
        list_files_of_kind(kind);
        step() = FILE_NAME;
        return;
      }
      take_report_name(a.text.empty() ? drawing : a.text);
      return;
    }
    case FILE_PICKED: {
      SYSMOD.list_kind = -BOM_LISTING;
      // The reply is the length of the picked name. It is limited to the size of the field so that
      // the copy stays inside it.
      const auto n =
          static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
      std::string picked(CONWRK.name_field, n);
      picked.resize(trimmed_length(picked));
      take_report_name(picked.empty() ? drawing_name_text() : picked);
      return;
    }
    case FILE_EXISTS: {
      // At 0 the user is asked, at 2 the existing file is refused, and with any other value it is
      // replaced without a question.
      if (ICNTL.output_overwrite == 0) {
        Prompt36 q("File Exists, Overwrite?");
        ig04(q);
        if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) {
          if (work.dialog) return end_bom();
          step() = FILE_NAME;
          return;
        }
      } else if (ICNTL.output_overwrite == 2) {
        show_message({"File Exists, Overwrite Not Allowed"});
        // The format dialog again in dialog mode.
        if (work.dialog) return end_bom();
        step() = FILE_NAME;
        return;
      }
      std::error_code ec;
      // The old file is removed first, and creating it anew shows whether the name can be written.
      std::filesystem::remove(work.file, ec);
      if (!std::ofstream(work.file)) {
        show_message({"File Cannot Be Opened"});
        // end_bom already sets step 1. The comma expression yields the same 1, so the assignment
        // does not undo it.
        step() = CMDSTA.key_status == 1 ? FILE_NAME : (end_bom(), 1);
        return;
      }
      step() = HEADER_COUNT;
      return;
    }
    case HEADER_COUNT: {
      if (work.dialog) {
        // The contents dialog replaces the header, column and contents questions. What is left to
        // ask is how to treat columns whose headers call for lengths.
        if (!take_contents()) return end_bom();
        return dialog_lengths_from(0);
      }
      const auto n = ask_count(174, 1);
      if (!n) {
        step() = OUTPUT;
        return;
      }
      if (*n < 0) refuse_setting(HEADER_COUNT, ENTRY_ERROR_NEGATIVE);
      if (*n > MOST_BOM_HEADER_LINES) {
        // The limit, asked again.
        const auto again = ask_count(174, MOST_BOM_HEADER_LINES);
        // A second answer outside the limits leaves the step unchanged, so the question starts
        // over with its usual preset.
        if (!again || *again < 0 || *again > MOST_BOM_HEADER_LINES) return;
        work.header_count = *again;
      } else {
        work.header_count = *n;
      }
      work.header_lines.clear();
      work.k = 0;
      // With no header lines the step is skipped; HEADER_LINE would otherwise ask for one before
      // it compares the count.
      step() = work.header_count > 0 ? HEADER_LINE : COLUMN_COUNT;
      return;
    }
    case HEADER_LINE: {
      const TextAnswer a = ask_text("Key In Line Number " + std::to_string(work.k + 1), 34);
      if (a.status == 0) return back_in_list(work.header_lines, HEADER_COUNT);
      if (a.text.empty()) return end_bom();
      work.header_lines.push_back(a.text);
      if (++work.k >= static_cast<std::size_t>(work.header_count)) step() = COLUMN_COUNT;
      return;
    }
    case COLUMN_COUNT: {
      const auto n = ask_count(175, 3);
      if (!n) {
        step() = HEADER_COUNT;
        return;
      }
      if (*n < 1) refuse_setting(COLUMN_COUNT, ENTRY_ERROR_NOT_POSITIVE);
      work.column_count = std::min(*n, MOST_BOM_COLUMNS);
      if (*n > MOST_BOM_COLUMNS) {
        const auto again = ask_count(175, MOST_BOM_COLUMNS);
        if (!again || *again < 1 || *again > MOST_BOM_COLUMNS) return;
        work.column_count = *again;
      }
      work.columns.clear();
      work.k = 0;
      step() = COLUMN_HEADER;
      return;
    }
    case COLUMN_HEADER: {
      const TextAnswer a = ask_text("Key In Column Header " + std::to_string(work.k + 1), 34);
      if (a.status == 0) return back_in_list(work.columns, COLUMN_COUNT);
      if (a.text.empty()) return end_bom();
      // Drops anything from column k on, so the column added next lands at index k and is also the
      // last element.
      work.columns.resize(work.k);
      // The width starts as the header's length, and the kind is a placeholder until the contents
      // are asked.
      work.columns.push_back({a.text, static_cast<std::int32_t>(a.text.size()), BOM_PROPERTY_NAME, {}, {}});
      step() = COLUMN_WIDTH;
      return;
    }
    case COLUMN_WIDTH: {
      BomColumn& c = work.columns.back();
      const auto header = static_cast<std::int32_t>(c.header.size());
      const auto w = ask_count(176, header);
      if (!w) {
        work.columns.pop_back();
        step() = COLUMN_HEADER;
        return;
      }
      if (*w < 1) refuse_setting(COLUMN_WIDTH, ENTRY_ERROR_NOT_POSITIVE);
      // In a line written as one note the header must fit its column: "Quantity" has 8 letters, so
      // a width of 7 is asked again. With one note per cell a narrower column is accepted.
      if ((*w < header && !work.per_cell) || *w > MOST_BOM_WIDTH) return;  // asked again
      c.width = *w;
      if (bom_header_asks_lengths(c.header)) {
        step() = LENGTHS_CHOICE;
        return;
      }
      return next_column_header();
    }
    case LENGTHS_CHOICE: {
      const std::int32_t a = ask_menu(NO_MENU_FILE, "PROPERTIES WITH LENGTHS", 2, "INDIVIDUALLY LIST*ADD LENGTHS*");
      // In dialog mode the columns are all there already, so the search goes on to the next header
      // that calls for lengths and not to the next header question.
      if (work.dialog && a == 1) return dialog_lengths_from(work.k + 1);
      if (work.dialog && a == 0) return end_bom();
      if (a == 0) {
        // The column is taken off while k stays the same, so its header is keyed afresh.
        work.columns.pop_back();
        step() = COLUMN_HEADER;
        return;
      }
      if (a < 0) return end_bom();
      if (a == 2) {
        step() = COMPARE_FIELDS;
        return;
      }
      return next_column_header();
    }
    case COMPARE_FIELDS: {
      Prompt36 title("ATTRIBUTES TO COMPARE");
      ig01(MESSAGE_AREA, title);
      const TextAnswer f = ask_text("FROM FIELD", 4);
      if (f.status >= 0) {
        step() = LENGTHS_CHOICE;
        return;
      }
      const TextAnswer t = ask_text("TO FIELD", 4);
      // Leaving the second question keeps the step, so both fields are asked again from the first.
      if (t.status >= 0) return;
      // Just ENTER gives field 2. Text that does not begin with a number gives 0, as atoi does.
      work.from = f.text.empty() ? 2 : std::atoi(f.text.c_str());
      work.to = t.text.empty() ? 2 : std::atoi(t.text.c_str());
      work.adding_lengths = true;
      work.length_column = static_cast<std::int32_t>(work.k + 1);
      if (work.dialog) return dialog_lengths_from(work.k + 1);
      return next_column_header();
    }
    case COLUMN_CONTENTS: {
      // Level is the last of the eleven items. Once its printing has been chosen the menu shows
      // ten, so it cannot be picked for another column.
      const std::int32_t count = work.level_chosen ? 10 : 11;
      const std::int32_t a = ask_menu(2, "Column " + std::to_string(work.k + 1) + " Contents", count, CONTENTS);
      if (a <= 0) {
        if (work.k == 0) {
          step() = OUTPUT;
        } else {
          --work.k;
        }
        return;
      }
      BomColumn& c = work.columns[work.k];
      // The kinds follow the order of the menu, starting at 0: item 5, Attribute Name, is kind 4.
      c.kind = a - 1;
      // The column may have been answered before and come up again after going back, so its old
      // selectors are cleared.
      c.attribute = {};
      c.sub = {};
      // The first four kinds need no attribute, so the column is complete.
      if (c.kind <= BOM_PROPERTY_QUANTITY) return after_selectors();
      if (c.kind == BOM_LEVEL) {
        step() = LEVEL_PRINTING;
      } else if (c.kind == BOM_ATTRIBUTE_NAME) {
        step() = ATTRIBUTE_NAME_KEY;
      } else if (c.kind == BOM_ATTRIBUTE_NUMBER) {
        step() = ATTRIBUTE_NUMBER_KEY;
      } else {
        // An attribute value or a sub-attribute column can find its attribute by name or by
        // number, so that is asked first.
        step() = ATTRIBUTE_SPEC;
      }
      return;
    }
    case LEVEL_PRINTING: {
      const std::int32_t a = ask_menu(7, "Print Level Name On:", 3,
                                      "First Occurrence Only*First Occurrence Plus Ditto Marks*Every Occurrence*");
      if (a <= 0) {
        step() = COLUMN_CONTENTS;
        return;
      }
      work.level_printing = a;
      work.level_chosen = true;
      return after_selectors();
    }
    case ATTRIBUTE_SPEC:
      return ask_name_or_number(5, "Attribute Specification", "Attribute Name*Attribute Number*",
                                {COLUMN_CONTENTS, ATTRIBUTE_NAME_KEY, ATTRIBUTE_NUMBER_KEY});
    case ATTRIBUTE_NAME_KEY:
    case ATTRIBUTE_NUMBER_KEY: {
      BomColumn& c = work.columns[work.k];
      if (!ask_selector(ATTRIBUTE_NAME_KEY, "Key In Attribute Name", 177, c.attribute)) return;
      // A sub-attribute column needs a second selector. Its name or number is asked for directly,
      // while a value needs the choice between the two first.
      if (c.kind == BOM_SUB_NAME) {
        step() = SUB_NAME_KEY;
      } else if (c.kind == BOM_SUB_NUMBER) {
        step() = SUB_NUMBER_KEY;
      } else if (c.kind == BOM_SUB_VALUE) {
        step() = SUB_SPEC;
      } else {
        after_selectors();
      }
      return;
    }
    case SUB_SPEC:
      return ask_name_or_number(6, "Sub-Attribute Specification", "Sub-Attribute Name*Sub-Attribute Number*",
                                {ATTRIBUTE_SPEC, SUB_NAME_KEY, SUB_NUMBER_KEY});
    case SUB_NAME_KEY:
    case SUB_NUMBER_KEY: {
      if (!ask_selector(SUB_NAME_KEY, "Key In Sub-Attribute Name", 178, work.columns[work.k].sub)) return;
      return after_selectors();
    }
    case SORTING: {
      // Bits 2-3 of the format word; 0 is raised to 1, None, so the dialog's answer cannot be
      // mistaken for going back.
      const std::int32_t a = work.dialog ? std::max((work.format >> 2) & 3, 1)
                                         : ask_menu(3, "Property Name Sorting", 3, "None*Ascending*Descending*");
      if (a <= 0) {
        step() = OUTPUT;
        return;
      }
      work.sorting = a;
      sort_bom_rows(work.rows, a);
      // A report ends the command here. The steps after this one place the table on the drawing.
      if (work.to_file) {
        write_report();
        return end_bom();
      }
      step() = SEQUENCING;
      return;
    }
    default: end_bom();
  }
}

// The questions for a table on the drawing: direction, group, level, font, characters and origin.
// The rows are already built and sorted, and the last step draws.
void table_step() {
  switch (step()) {
    case SEQUENCING: {
      // The format word answers everything up to the origin, so the steps in between are passed
      // over.
      if (work.dialog) return take_table_format();
      const std::int32_t a = ask_menu(4, "Row Sequencing", 2, "Downward*Upward*");
      if (a <= 0) {
        step() = OUTPUT;
        return;
      }
      work.upward = a == 2;
      step() = GROUP_WANTED;
      return;
    }
    case GROUP_WANTED: {
      Prompt36 q("Group Desired?");
      ig04(q);
      if (CMDSTA.key_status >= 0) {
        step() = SEQUENCING;
        return;
      }
      work.group = CMDSTA.reply == 1;
      work.level = ADCOM.current_level;
      step() = TABLE_LEVEL;
      return;
    }
    case TABLE_LEVEL: {
      const auto n = ask_count(179, work.level);
      if (!n) {
        step() = GROUP_WANTED;
        return;
      }
      if (*n < 0) refuse_setting(TABLE_LEVEL, ENTRY_ERROR_NEGATIVE);
      if (*n >= LEVEL_COUNT) return;
      work.level = *n;
      // Presets for the character form. The size is shown multiplied by the drafting scale and
      // divided again when it is accepted: 3 at scale 2 is shown as 6 and stored as 3.
      work.size = {CMDSTA.char_size * CMDSTA.drafting_scale_factor,
                   CMDSTA.char_ratios[0],
                   CMDSTA.char_ratios[1],
                   CMDSTA.char_ratios[2],
                   static_cast<std::int32_t>(work.header_lines.size()),
                   bom_column_ends(work.columns).back()};
      step() = TABLE_FONT;
      return;
    }
    case TABLE_FONT: {
      static Prompt36 title("Fonts");
      static OptionList<1400> fonts;
      build_font_name_list(fonts);
      fonts.count = std::min(fonts.count, 19);
      ig02(title, fonts);
      if (CMDSTA.key_status == 0) {
        step() = TABLE_LEVEL;
        return;
      }
      if (CMDSTA.key_status > 0) {
        step() = OUTPUT;
        return;
      }
      // Menu items count from 1 and fonts from 0, so item 12 is font 11, the first that switches
      // to one note per cell.
      work.font = CMDSTA.reply - 1;
      if (TXTMOD.truetype_loaded == 1 && work.font > 10) work.per_cell = true;
      ig08(CLEAR_QUESTION_COLUMN);
      step() = CHARACTERS;
      return;
    }
    case CHARACTERS: {
      Prompt36 title("Character Specifications");
      ig01(MESSAGE_AREA, title);
      const float preset[4] = {work.size.s, work.size.delta, work.size.aspect, work.size.down};
      float out[6] = {preset[0], preset[1], preset[2], preset[3], 0, 0};
      const FormAnswer a = ask_form(180, CMDSTA.option_word, preset, out);
      if (a == FormAnswer::BACK) {
        step() = TABLE_FONT;
        return;
      }
      if (out[0] <= 0 || out[1] <= 0 || out[2] <= 0 || out[3] <= 0)
        refuse_setting(CHARACTERS, ENTRY_ERROR_NOT_POSITIVE);
      const float scale = CMDSTA.drafting_scale_factor;
      work.size.s = scale != 0 ? out[0] / scale : out[0];
      work.size.delta = out[1];
      work.size.aspect = out[2];
      work.size.down = out[3];
      step() = ORIGIN_KIND;
      return;
    }
    case ORIGIN_KIND: {
      const std::int32_t a =
          ask_menu(NO_MENU_FILE, "BOM Report Origin", 3, "Crosshair Position*Key In Coordinates*Choose Point*");
      if (a == 0) {
        step() = CHARACTERS;
      } else if (a < 0) {
        step() = OUTPUT;
      } else {
        step() = a == 1 ? ORIGIN_CURSOR : a == 2 ? ORIGIN_KEYED : ORIGIN_POINT;
      }
      return;
    }
    case ORIGIN_CURSOR: {
      Prompt36 q("Indicate Origin");
      // Set just for the wait and cleared before the answer is looked at, so that no way out of
      // the step leaves it on.
      SYSMOD.position_wait = 1;
      wait_key_with_prompt_c(q);
      SYSMOD.position_wait = 0;
      if (CMDSTA.key_status == 0) {
        step() = ORIGIN_KIND;
        return;
      }
      if (CMDSTA.key_status > 0) {
        step() = OUTPUT;
        return;
      }
      float at[3];
      map06(CMDSTA.cursor_pixel, at);
      work.x0 = at[0];
      work.y0 = at[1];
      step() = ORIGIN_SIDE;
      return;
    }
    case ORIGIN_KEYED: {
      const float preset[2] = {0, 0};
      float out[6] = {0, 0, 0, 0, 0, 0};
      const FormAnswer a = ask_form(37, CMDSTA.option_word, preset, out);
      // ']' ends a form with the values it shows, as every coordinate form does.
      if (a == FormAnswer::BACK) {
        step() = ORIGIN_KIND;
        return;
      }
      work.x0 = out[0];
      work.y0 = out[1];
      step() = ORIGIN_SIDE;
      return;
    }
    case ORIGIN_POINT: {
      // Split by a flag like the selection of entities: the first entry starts the pick, and an
      // entry during it goes on to the result.
      if (!work.picking_point) {
        work.picking_point = true;
        eg02(0);
        set_pick_types({TYPE_POINT});
        SYSMOD.position_wait = 1;
        ig10(1, 1, 0, 0);
      }
      work.picking_point = false;
      SYSMOD.position_wait = 0;
      if (CMDSTA.key_status == 0) {
        step() = ORIGIN_KIND;
        return;
      }
      // Done, a pick still pending or an id below 1 all mean there is no point to read, so the
      // coordinates are fetched only after this test.
      if (CMDSTA.key_status > 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) {
        step() = OUTPUT;
        return;
      }
      float at[3];
      gm03t(CMDSTA.reply, at);
      eg07(CMDSTA.reply, 0);
      work.x0 = at[0];
      work.y0 = at[1];
      step() = ORIGIN_SIDE;
      return;
    }
    case ORIGIN_SIDE: {
      const std::int32_t a =
          work.dialog ? ((work.format >> 7) & 1) + 1 : ask_menu(8, "Origin On,", 2, "Left Side*Right Side*");
      if (a == 0) {
        step() = ORIGIN_KIND;
        return;
      }
      if (a < 0) {
        step() = OUTPUT;
        return;
      }
      // Moves the origin to the left edge, which draw_table expects: with x0 = 100 and a width of
      // 40 it becomes 60. The table is drawn right after, so the shift is made once.
      if (a == 2) work.x0 -= work.size.width();
      draw_table();
      return;
    }
    default: end_bom();
  }
}

}  // namespace

// ---- The worker

void run_attributes_bom() {
  // Runs one step per turn until the command ends. Nothing but the shared step word and work links
  // one turn to the next, so the loop can be entered at whatever step is stored.
  for (;;) {
    const std::int32_t s = step();
    if (s == TABLE_DRAWN) {
      end_bom();
      // The flag is cleared here because this return does not pass the test at the end of the
      // loop; left set, it would end the next run after its first step.
      bom_ended = false;
      return;
    }
    if (s >= GROUP_WANTED && s <= ORIGIN_SIDE && s != 26) {
      table_step();
    } else {
      // A step outside the known range starts from the first question. That includes -ENTITIES,
      // which becomes ENTITIES here and is turned negative again below while dialog mode is on.
      if (s < 1 || s > FILE_EXISTS) step() = ENTITIES;
      // The format dialog stands for the first question in dialog mode.
      if (step() == ENTITIES && ICNTL.dialog_mode == 1) step() = -ENTITIES;
      dialogue_step();
    }
    if (bom_ended) {
      // The entry goes on to the Property command.
      bom_ended = false;
      return;
    }
  }
}

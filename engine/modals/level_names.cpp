// Level names: the management steps of the entity characteristics command
// and the level-name report.
//
// Sections: rules without shared words; the report (screen and file); the
// steps (naming, deleting, renaming, clearing, the report's questions).
#include "engine/modals/level_names.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "engine/construct/block_conwrk.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/property_command.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/modal_dialogs.h"

// ---- Rules

namespace {

// `text` placed from 1-based column `column` of `line` (widened with blanks).
void put_at(std::string& line, std::int32_t column, std::string_view text) {
  // Columns count from 1, so column 36 on an empty line gives 35 blanks and then the text; a
  // column below 1 is taken as 1.
  const auto from = static_cast<std::size_t>(std::max(column, 1) - 1);
  if (line.size() < from) line.resize(from, ' ');
  // Only the part of the text that overlaps the line replaces old characters; the rest is
  // appended. The count is therefore limited to what the line still holds, while the whole text
  // goes in.
  line.replace(from, std::min(text.size(), line.size() - from), text);
}

// The count decides whether a level has a name, not the text: a count of 0 or less gives an empty
// view, which the reports take as unnamed. The view points into the row and must not outlive a
// change of it.
std::string_view row_name(const LevelNameRow& row) {
  return {row.text, static_cast<std::size_t>(std::clamp(row.count, 0, static_cast<std::int32_t>(LEVEL_NAME_MOST)))};
}

}  // namespace

// Lines come back without the leading blank and line end, which the file writer adds. A level's
// number is its index in `table`, so the span must start at level 0.
std::vector<std::string> level_names_report_lines(std::span<const LevelNameRow> table, std::string_view drawing_name,
                                                  std::string_view date) {
  std::vector<std::string> lines;
  lines.emplace_back();
  std::string title;
  put_at(title, 36, "Level Names ");
  lines.push_back(title);
  lines.emplace_back();
  // A long name would start left of the line: it starts at the first column then.
  const auto n = static_cast<std::int32_t>(drawing_name.size());
  // The start moves left by half the name's length: 10 characters give column 29, so the
  // 13-character label fills 29 to 41 and the name starts at 43. From 66 characters on the start
  // stays at column 1.
  const std::int32_t c = std::max(34 - n / 2, 1);
  std::string name_line;
  put_at(name_line, c, "Drawing Name:");
  put_at(name_line, c + 14, drawing_name);
  lines.push_back(name_line);
  std::string date_line;
  put_at(date_line, 31, date.substr(0, 20));
  // The date starts at column 31, so 49 columns keep 19 of its characters and drop the 20th
  // position; a shorter date is padded to the same width.
  date_line.resize(49, ' ');
  lines.push_back(date_line);
  lines.emplace_back();
  std::string heading;
  put_at(heading, 20, "Level No.");
  put_at(heading, 43, "Level Name ");
  lines.push_back(heading);
  lines.emplace_back();
  for (std::size_t level = 0; level < table.size(); ++level) {
    const std::string_view name = row_name(table[level]);
    if (name.empty()) continue;
    std::string line;
    put_at(line, 23, std::to_string(level));
    put_at(line, 32, name);
    lines.push_back(line);
  }
  return lines;
}

// Gives the name with its suffix, or nothing when more than 96 characters were typed. The limit
// applies before the suffix, so the result can have 100 characters.
std::optional<std::string> level_names_file_name(std::string_view typed) {
  if (typed.size() > 96) return std::nullopt;
  std::string name(typed);
  // The cast keeps characters above 127 as they are: where char is signed they would be negative,
  // and the test would turn them into underscores too.
  for (char& ch : name)
    if (static_cast<unsigned char>(ch) < 32) ch = '_';
  // Five characters are the least for a name with a suffix, so a bare ".lvl" becomes ".lvl.lvl".
  // Mixed case such as ".Lvl" does not count as the suffix and also gets one appended.
  const bool has = name.size() >= 5 && (name.ends_with(".lvl") || name.ends_with(".LVL"));
  if (!has) name += ".lvl";
  return name;
}

std::string_view cut_level_name(std::string_view typed) {
  return typed.substr(0, std::min(typed.size(), LEVEL_NAME_MOST));
}

// ---- The report

namespace {

std::string drawing_name() {
  std::string name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  name.resize(trimmed_length(name));
  return name;
}

std::string date_text() {
  std::array<std::int32_t, 2> now{};
  datim(now);
  std::array<char, 20> text;
  text.fill(' ');  // dtbcd leaves the 20th position
  dtbcd(now, text);
  return {text.data(), text.size()};
}

void draw_line(std::string_view text, std::int32_t x, std::int32_t y) {
  const std::int32_t at[2] = {x, y};
  gru02(static_cast<std::int32_t>(text.size()), text.data(), at, 1);
}

void report_on_screen() {
  repntm();
  gru8b(0);
  // A cell size of at least 1 keeps the line position moving down, so that the page test below can
  // still take effect.
  const std::int32_t cw = std::max(CMDSTA.cell_width, 1), lh = std::max(CMDSTA.cell_height, 1);
  const std::int32_t xl = CMDSTA.display_mode == 9 ? VIEWST.screen_min[0] : 37 * cw;
  const std::int32_t xr = VIEWST.screen_max[0], top = VIEWST.screen_max[1], bottom = VIEWST.screen_min[1];
  const std::int32_t xc = (xl + xr) / 2;
  // Half the text's width goes left of the middle, but a text wider than the area starts at its
  // left edge instead of outside it.
  const auto centred = [&](std::string_view text) {
    return std::max(xl, xc - static_cast<std::int32_t>(text.size()) * cw / 2);
  };
  const auto down = [&](float lines) { return static_cast<std::int32_t>(lines * static_cast<float>(lh)); };
  std::int32_t y = top - 3 * lh;
  draw_line("Level Names", centred("Level Names"), y);
  y -= down(1.1f);
  const std::string date = date_text();
  draw_line(date, centred(date), y);
  y -= down(1.1f);
  const std::int32_t x0 = std::max(xl, xc - 20 * cw);
  draw_line("Level No.", x0, y);
  draw_line("Level Name", x0 + 25 * cw - 5 * cw, y);
  y -= down(1.5f);
  const std::int32_t first_line = y;
  for (std::int32_t level = 0; level < LEVEL_COUNT; ++level) {
    const std::string_view name = row_name(drawing_words.level_name_table[level]);
    if (name.empty()) continue;
    // The room is tested before a named level is drawn, so the question appears only when there is
    // another name to show. Any answer but yes ends the report here.
    if (y < bottom + 15) {
      static Prompt36 question("Continue?");
      ig04(question);
      if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) return;
      gru8b(0);
      // The headings take 3 + 1.1 + 1.1 + 1.5 = 6.7 line heights. Each part is cut to whole units
      // on its own, so the sums can differ: with a height of 15 the first page starts 99 below the
      // top and this formula gives 100. The lower position is used.
      y = std::min(first_line, top - down(6.7f));
    }
    const std::string number = std::to_string(level);
    // The number is right-aligned to end four cells from `x0`: level 7 starts at the third cell,
    // level 1023 at `x0` itself.
    draw_line(number, x0 + 4 * cw - static_cast<std::int32_t>(number.size()) * cw, y);
    draw_line(name, x0 + 9 * cw, y);
    y -= lh;
  }
}

}  // namespace

// On the screen `path` is ignored and the result is true even when the user stops between pages.
// False means only that the file failed, and the message has then already been shown.
bool write_level_names_report(bool to_file, const std::string& path) {
  if (!to_file) {
    report_on_screen();
    return true;
  }
  // Truncated on opening: a shorter report leaves nothing of a longer one.
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (out) {
    // The drawing name and date are temporaries, but the lines own their characters, so the loop
    // does not depend on them. The blank before each line shifts every report column right by one
    // in the file.
    for (const std::string& line :
         level_names_report_lines(drawing_words.level_name_table, drawing_name(), date_text()))
      out << ' ' << line << '\n';
    out.close();
  }
  // Tested after closing, so a failed opening, a failed write and a failed flush all end in the
  // same message.
  if (!out) {
    show_message({"File Cannot Be Opened"});
    return false;
  }
  return true;
}

// Writes the names of another table by lending it to the report, which reads only the shared
// table. `page_table` must hold LEVEL_COUNT rows. The length is passed apart, so `path` needs no
// terminator; the outcome is not returned.
void write_level_names_file(const char* path, LevelNameRow* page_table, std::int32_t path_length) {
  if (page_table == nullptr) return;
  const std::string name(path != nullptr ? path : "",
                         path != nullptr ? static_cast<std::size_t>(std::max(path_length, 0)) : 0);
  // The two swaps belong together: the second puts the drawing's own names back and returns the
  // caller's rows. Since the table ends as it began, `changed` is not called.
  std::swap_ranges(page_table, page_table + LEVEL_COUNT, drawing_words.level_name_table);
  (void)write_level_names_report(true, name);
  std::swap_ranges(page_table, page_table + LEVEL_COUNT, drawing_words.level_name_table);
}

// ---- The steps

namespace {

// The values are stored in CMDSTA.step and accepted as entry points by
// `run_level_name_management`, so they are not free to renumber. The gaps 32, 34 and 36 are
// accepted there as the step before them.
enum LevelStep : std::int32_t {
  MANAGEMENT = 30,
  NAME_LEVEL = 31,
  DELETE_LEVEL = 33,
  RENAME_LEVEL = 35,
  CLEAR_ALL = 37,
  REPORT_MENU = 45,
  REPORT_NAME = 46,
  NAME_PICKED = 47,
  REPORT_EXISTS = 48,
  REPORT_WRITE = 49,
  BACK_TO_MAIN = 1,
};

constexpr std::int32_t NEGATIVE_LEVEL = 23;

bool named_in_loop = false;  // a name was given since Name A Level began
// Set by `take_name` or the chooser branch of `report_name`, and read by the two steps after them.
// It must be set before REPORT_EXISTS or REPORT_WRITE runs.
std::string report_file;  // the report file being written

// No range check: the level must already lie between 0 and LEVEL_COUNT - 1.
LevelNameRow& row(std::int32_t level) { return drawing_words.level_name_table[level]; }

// Storing, deleting and clearing all end here, so that both shared words record the change; a new
// step that edits the table must call it too.
void changed() {
  ICNTL.level_names_changed = 2;
  SYSMOD.drawing_modified = 1;
}

void store_name(std::int32_t level, std::string_view name) {
  const std::string_view cut = cut_level_name(name);
  LevelNameRow& r = row(level);
  // The whole field is blanked first, so a shorter name leaves no tail of a longer one: "ABC" over
  // "WALLS" leaves "ABC" and blanks, with count 3.
  std::fill(std::begin(r.text), std::end(r.text), ' ');
  std::copy(cut.begin(), cut.end(), r.text);
  r.count = static_cast<std::int32_t>(cut.size());
  changed();
}

void show_on_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// Form 46 with the current level: the level, or nothing on '[' (key status
// 0) or ']' (1); a level above 1023 is asked again, a negative one refused.
std::optional<std::int32_t> ask_level(std::int32_t step) {
  for (;;) {
    std::int32_t in[1] = {ADCOM.current_level}, out[1] = {ADCOM.current_level};
    key_in_numbered_form(46, FORM_MODE_EDIT, in, nullptr, out, nullptr);
    // The key status is left as it is, because `name_level` reads it afterwards to tell back from
    // done.
    if (CMDSTA.key_status >= 0) return std::nullopt;
    if (out[0] < 0) refuse_setting(step, NEGATIVE_LEVEL);
    if (out[0] < LEVEL_COUNT) return out[0];
  }
}

std::int32_t management_menu() {
  static Prompt36 title("Level Name Management");
  static OptionList<160> options(
      5, "Name A Level*List Level Names*Delete Level Name*Modify Level Name*Initialize Level Names*");
  ICNTL.help_context = HELP_LEVEL_NAMES;
  ig08(CLEAR_MESSAGE_LINE);
  const std::int32_t item = ask_modal_menu(5, 10, 0, 0, title, options);
  // Back, done and any other answer outside the five items leave level-name management altogether.
  if (item < 1 || item > 5) return BACK_TO_MAIN;
  // Each item has its own help context, 1024 apart: item 3 adds 3072 to the base.
  ICNTL.help_context = HELP_LEVEL_NAMES + 1024 * item;
  // Reset here and not in `name_level`, because that step returns to itself after each name and
  // would otherwise forget that one was given.
  named_in_loop = false;
  switch (item) {
    case 1: return NAME_LEVEL;
    case 2: return REPORT_MENU;
    case 3: return DELETE_LEVEL;
    case 4: return RENAME_LEVEL;
    default: return CLEAR_ALL;
  }
}

std::int32_t name_level() {
  show_on_message("Name a Level");
  const auto level = ask_level(NAME_LEVEL);
  // Back leaves at once, but done leaves only after at least one name was given; before that the
  // level is asked again.
  if (!level) return CMDSTA.key_status == 0 || named_in_loop ? MANAGEMENT : NAME_LEVEL;
  // A name is never replaced here; an existing one has to go through the modify or delete step.
  if (row(*level).count > 0) {
    show_message({"Level Already Named"});
    return NAME_LEVEL;
  }
  const TextAnswer a = ask_text("Key In Level Name", static_cast<std::int32_t>(LEVEL_NAME_MOST));
  // Back at the name returns to the level question, one step back, and not to the menu.
  if (a.status == 0) return NAME_LEVEL;
  if (a.status > 0 && named_in_loop) return MANAGEMENT;
  if (a.text.empty()) return MANAGEMENT;
  store_name(*level, a.text);
  named_in_loop = true;
  return NAME_LEVEL;
}

// The named level that a step works on, asked under `title` at `step`: the
// level, then shown by its name; or, when there is none to work on, the step
// that follows (the management menu after back or done, `step` again after
// `unnamed` for a level without a name).
struct NamedLevel {
  std::optional<std::int32_t> level;
  std::int32_t otherwise;
};
NamedLevel ask_named_level(std::string_view title, std::int32_t step, std::string_view unnamed) {
  show_on_message(title);
  const auto level = ask_level(step);
  if (!level) return {std::nullopt, MANAGEMENT};
  if (row(*level).count <= 0) {
    show_message({unnamed});
    return {std::nullopt, step};
  }
  // The present name is shown before the caller asks its question, so the user sees what is about
  // to be deleted or replaced.
  show_on_message(row_name(row(*level)));
  return {level, step};
}

std::int32_t delete_level() {
  const NamedLevel named = ask_named_level("Delete A Level Name", DELETE_LEVEL, "Level Already Deleted");
  if (!named.level) return named.otherwise;
  const std::int32_t level = *named.level;
  static Prompt36 question("Delete?");
  ig04(question);
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) {
    // The count alone unnames the level. The old text stays in the row but is no longer read, and
    // `store_name` blanks it before the next name.
    row(level).count = 0;
    changed();
  }
  return DELETE_LEVEL;
}

std::int32_t rename_level() {
  const NamedLevel named = ask_named_level("Modify A Level Name", RENAME_LEVEL, "Level Has Not Been Named");
  if (!named.level) return named.otherwise;
  const TextAnswer a = ask_text("Key In New Level Name", static_cast<std::int32_t>(LEVEL_NAME_MOST));
  if (a.status == 0) return RENAME_LEVEL;
  // An empty answer keeps the old name; storing it would set the count to 0 and so unname the
  // level.
  if (a.text.empty()) return MANAGEMENT;
  store_name(*named.level, a.text);
  return RENAME_LEVEL;
}

std::int32_t clear_all() {
  static Prompt36 question("Eliminate All Level Names?");
  ig04(question);
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) {
    for (LevelNameRow& r : drawing_words.level_name_table) r.count = 0;
    changed();
  }
  return MANAGEMENT;
}

std::int32_t report_menu() {
  static Prompt36 title("Level Names");
  static OptionList<60> options(2, "List On Drawing*Output To ASCII File*");
  const std::int32_t item = ask_modal_menu(5, 10, 1, 0, title, options);
  // Tested before the range check, which would otherwise send back to the main step instead of the
  // management menu.
  if (item == ANSWER_BACK) return MANAGEMENT;
  if (item < 1 || item > 2) return BACK_TO_MAIN;
  if (item == 1) {
    (void)write_level_names_report(false, {});
    return MANAGEMENT;
  }
  return REPORT_NAME;
}

// The name keyed or picked: on to the overwrite question or the writing.
std::int32_t take_name(std::string_view typed) {
  // Both the typed and the picked name pass here, so they get the same length limit, character
  // replacement and suffix.
  const auto name = level_names_file_name(typed);
  if (!name) {
    show_message({"ERROR - Invalid Character Range"});
    return CMDSTA.key_status == 1 ? REPORT_NAME : MANAGEMENT;
  }
  report_file = *name;
  return std::filesystem::exists(report_file) ? REPORT_EXISTS : REPORT_WRITE;
}

std::int32_t report_name() {
  const std::string drawing = drawing_name();
  show_on_message(drawing);
  if (ICNTL.file_choosers == 1) {
    std::string path = drawing + ".lvl";
    if (!choose_level_names_file(path)) return REPORT_MENU;
    // The chooser asked before it let an existing file be chosen; a policy
    // that forbids overwriting still holds.
    report_file = path;
    // An existing file goes to the question only when the overwrite setting is 2; with any other
    // setting the chooser's own question is enough.
    return std::filesystem::exists(report_file) && ICNTL.output_overwrite == 2 ? REPORT_EXISTS : REPORT_WRITE;
  }
  for (;;) {
    // The sign is turned for the length of the text question: -39 becomes 39 before it and goes
    // back after it. Any other kind is left alone.
    if (SYSMOD.list_kind == -39) SYSMOD.list_kind = 39;
    // One more than the 96 characters that `level_names_file_name` accepts, so a name that is too
    // long arrives as such and is refused, not silently cut to a valid one.
    const TextAnswer a = ask_text("Press ENTER Or Enter New File Name", 97);
    if (SYSMOD.list_kind == 39) SYSMOD.list_kind = -39;
    if (a.status == 0) return REPORT_MENU;
    if (a.status > 0 && a.text.empty()) {
      list_files_for_pick(NAME_PICKED, 16);  // a file picked in the listing comes back there
      continue;
    }
    // Enter without text takes the drawing's name, so drawing "PART" gives "PART.lvl".
    return take_name(a.text.empty() ? std::string_view(drawing) : std::string_view(a.text));
  }
}

std::int32_t name_picked() {
  restoreview();
  // Puts back the value that `report_name` looks for, in case the name is refused and asked again.
  SYSMOD.list_kind = -39;
  // The reply holds the length of the picked name; it is limited to the field so that the copy
  // cannot read past it.
  const auto n =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
  std::string name(CONWRK.name_field, n);
  name.resize(trimmed_length(name));
  return take_name(name);
}

std::int32_t report_exists() {
  if (!existing_file_may_be_overwritten()) return REPORT_NAME;
  std::error_code ec;
  // The error code form keeps a failed removal from throwing. The failure is not reported here,
  // since the writing step truncates the file anyway and shows its own message if it cannot.
  std::filesystem::remove(report_file, ec);
  return REPORT_WRITE;
}

std::int32_t report_write() {
  if (write_level_names_report(true, report_file)) return MANAGEMENT;
  return CMDSTA.key_status == 1 ? REPORT_NAME : MANAGEMENT;
}

}  // namespace

// Each step returns the number of the next one, and the loop runs until BACK_TO_MAIN. A report to
// an existing file goes 45, 46, 48, 49 and back to 30. `step` may be any of these numbers, so a
// command can resume in the middle; an unknown one opens the management menu.
void run_level_name_management(std::int32_t step) {
  for (;;) {
    // Stored before the step runs, so the shared word names the step in progress while its
    // questions are open.
    CMDSTA.step = step;
    switch (step) {
      case NAME_LEVEL:
      case NAME_LEVEL + 1: step = name_level(); break;
      case DELETE_LEVEL:
      case DELETE_LEVEL + 1: step = delete_level(); break;
      case RENAME_LEVEL:
      case RENAME_LEVEL + 1: step = rename_level(); break;
      case CLEAR_ALL: step = clear_all(); break;
      case REPORT_MENU: step = report_menu(); break;
      case REPORT_NAME: step = report_name(); break;
      case NAME_PICKED: step = name_picked(); break;
      case REPORT_EXISTS: step = report_exists(); break;
      case REPORT_WRITE: step = report_write(); break;
      case BACK_TO_MAIN: CMDSTA.step = BACK_TO_MAIN; return;
      default: step = management_menu(); break;
    }
  }
}

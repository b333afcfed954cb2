// General Note I/O (link 103): writing note text to files and reading files
// into stacked notes.
//
// Sections: the decisions; the command's state and file name; writing;
// reading; the command.
#include "engine/drafting/note_files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/current_view_as.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/annotation_prompting.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/command_prompts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/annotation_dialogs.h"
#include "engine/window/draw_primitives.h"

// ---- The decisions ------------------------------------------------------------------------------

std::vector<std::string> note_text_records(std::string_view text) {
  // Cuts at each separator and keeps the empty lines between them. With # for the separator,
  // "A##B#" has 5 characters: A ends at 1, an empty record at 2 and B at 4, then `at` is 5, the
  // size, and the loop stops. Testing after the body is what gives an empty text its one record.
  std::vector<std::string> records;
  std::size_t at = 0;
  do {
    const std::size_t end = std::min(text.find(TEXT_LINE_SEPARATOR, at), text.size());
    records.emplace_back(text.substr(at, end - at));
    at = end + 1;
  } while (at < text.size());
  return records;
}

std::vector<std::string> read_note_records(std::istream& in) {
  std::vector<std::string> records;
  for (std::string line; std::getline(in, line);) {
    // The carriage return goes before the length cut and the blank search, so that it neither
    // counts as a character nor hides trailing blanks.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > NOTE_RECORD_MOST) line.resize(NOTE_RECORD_MOST);
    const std::size_t last = line.find_last_not_of(' ');
    // npos means that the line is empty or holds nothing but blanks. It becomes an empty record,
    // which stacked_note_origins and read_step take as a blank line. A tab is not a blank here, so
    // a line with just a tab still makes a note.
    line.resize(last == std::string::npos ? 0 : last + 1);
    records.push_back(std::move(line));
  }
  return records;
}

std::optional<std::string> note_text_file_name(std::string_view typed) { return output_file_name(typed, ".txt"); }

std::string note_asc_name(std::string_view name) {
  // Drops the last four characters whatever they are, so it expects a name that already has its
  // ending: "plan.txt" gives "plan.asc". A name shorter than four characters gives ".asc" alone.
  std::string out(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
  return out + ".asc";
}

std::vector<std::array<float, 2>> stacked_note_origins(const std::vector<std::string>& records,
                                                       const std::array<float, 2>& origin, float size, float downspace,
                                                       float blank_spacing, float angle_radians) {
  // Unit vector from one line to the next: straight down, (0, -1), at angle 0, and (1, 0) at 90
  // degrees.
  const float dx = std::sin(angle_radians), dy = -std::cos(angle_radians);
  const float h = downspace * size;
  std::vector<std::array<float, 2>> origins;
  // One line up first, so that the first note lands on the origin.
  float x = origin[0] - h * dx, y = origin[1] - h * dy;
  bool moved = false;  // the line step taken for the record in hand
  std::int32_t blanks = 0;
  for (const std::string& r : records) {
    // The commas keep both moves and the flag under the one condition. After a blank line the step
    // is already taken, so the note that follows it adds no second one.
    if (!moved) x += h * dx, y += h * dy, moved = true;
    if (r.empty()) {
      // The line step h was just taken, so it is subtracted to make the whole move s + b. With s =
      // 2, d = 1.5, b = 4 and angle 0, h is 3: after a note at y = 0, one blank line puts the next
      // note at -3 - 3 = -6, and a second blank line at -10. Blank lines at the top of the records
      // count too and shift the first note off the origin.
      const float step = blanks == 0 ? size + blank_spacing - h : blank_spacing;
      x += step * dx, y += step * dy;
      ++blanks;
      continue;
    }
    blanks = 0;
    // One origin for each non-empty record, in order; read_step relies on this when it pairs notes
    // with origins.
    origins.push_back({x, y});
    moved = false;
  }
  return origins;
}

namespace {

// ---- The command's state and file name ----------------------------------------------------------

enum Step : std::int32_t {
  // Values of CMDSTA.step, which tells run_note_file_io_cmd where to go on when the command is
  // entered again. A value without a case of its own there opens the menu.
  MENU = 1,
  ORIGIN = 2,
  ANGLE = 3,
  READING = 4,
  FILE_NAME = 5,
  READ_DRAWN = 6,
  SPACING = 7,
  NAME_HANDED_OVER = 8,
  WRITE_SELECTED = 9,
  OVERWRITE = 10,
};

// Numbered as the options of the menu are, because the menu reply is compared with READ directly.
enum Mode : std::int32_t { WRITE = 1, READ = 2 };

constexpr std::int32_t SPACING_FORM = 95;
constexpr std::int32_t NON_POSITIVE_VALUE = 24;
constexpr std::int32_t NOTE_TYPES = 0x20;  // type mask word of types 32-47: notes
constexpr std::int32_t SELECTION_MENU = -8;  // the selection-modes menu, ids kept
constexpr std::int32_t IDS_FROM_ENTRY = 6;  // the chosen ids from entry 7 of the id list
constexpr std::int32_t MOST_NOTES_CHOSEN = 1000;
constexpr std::int32_t TEXT_FILE_LISTING = 19;

// What must outlast a single step. Selecting and drawing leave the command, which is then entered
// afresh, so local variables would be lost.
struct NoteFileWork {
  std::int32_t mode = WRITE;
  float blank_spacing = 0.0f;  // b, model units
  float origin[3] = {0, 0, 0};
  float angle = 0.0f;  // degrees
  std::vector<std::int32_t> chosen;  // the notes to write
  std::int32_t last_entity = 0;  // the last note read, kept across the drawing of the notes
};
NoteFileWork work;

void end_command() {
  eg01();
  CMDSTA.step = MENU;
  ig08(CLEAR_MESSAGE_LINE);
}

// How the file name was answered.
enum class NameAnswer { NAMED, BACK, END };

// The file name in `name`: from the chooser in dialog mode, else keyed in
// ("Key In File Name"; a done answer without a name lists the text files).
NameAnswer ask_file_name(std::string& name) {
  // Goes round again just for an unusable name. `name` is set only with NAMED; BACK comes from the
  // keyed branch alone, as the chooser gives either a name or END.
  for (;;) {
    std::string typed;
    if (ICNTL.dialog_mode == 1 || ICNTL.file_choosers != 0) {
      // A copy, so that nothing the chooser does to its argument can change work.mode.
      std::int32_t mode = work.mode;
      char chosen[256];
      const std::int32_t n = choose_note_text_file(mode, chosen, static_cast<std::int32_t>(sizeof chosen));
      if (n <= 0) return NameAnswer::END;
      typed.assign(chosen, static_cast<std::size_t>(n));
    } else {
      switch (key_in_file_name("Key In File Name", TEXT_FILE_LISTING, 100, typed)) {
        case KeyedName::BACK: return NameAnswer::BACK;
        case KeyedName::EMPTY: return NameAnswer::END;
        case KeyedName::NAMED: break;
      }
    }
    if (SYSMOD.screen_direct > 1) {
      SYSMOD.screen_direct = 0;
      restoreview();
    }
    const std::optional<std::string> made = note_text_file_name(typed);
    if (!made) {
      show_message_waiting("ERROR - Invalid Character Range");
      continue;
    }
    name = *made;
    return NameAnswer::NAMED;
  }
}

// "File Cannot Be Opened": true when the name is to be asked again.
bool cannot_be_opened() {
  show_message_waiting("File Cannot Be Opened");
  // A negative key status gives up. Both callers then return 0, which ends the command.
  return CMDSTA.key_status >= 0;
}

// ---- Writing ------------------------------------------------------------------------------------

[[noreturn]] void select_notes() {
  eg02(0);
  CMDSTA.type_mask[2] = NOTE_TYPES;
  show_message_line("Output A General Note");
  // Set before ig10, which does not come back here: the command is entered again at
  // WRITE_SELECTED, and write_step collects what was chosen.
  CMDSTA.step = WRITE_SELECTED;
  ig10(MOST_NOTES_CHOSEN, SELECTION_MENU, IDS_FROM_ENTRY, 1);
}

// The chosen notes, oldest first.
std::vector<std::int32_t> chosen_notes() {
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  // Walks the entities from id 0 until eu01a gives no positive id. The notes therefore come in the
  // order of the walk, not in the order they were picked, and the type is tested again whatever
  // the selection let through.
  for (eu01a(id); id > 0; eu01a(id)) {
    eu02(id);
    if (ENTHDR.selected == 1 && ENTHDR.entity_type == TYPE_NOTE) ids.push_back(id);
  }
  return ids;
}

// The text of note `id` (integer word 1 its count, the characters from
// word 2), held to the words it has.
std::string note_text(std::int32_t id) {
  eu04(id);
  const std::vector<std::int32_t> w = current_entity_ints();
  if (w.size() < 2) return {};
  // Words 0 and 1 are not text, hence the 2. A negative count gives an empty text, and a count of
  // 10 in a note of 4 words is held to (4 - 2) * 4 = 8 characters.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(w[1], 0)), (w.size() - 2) * 4);
  std::string text(n, ' ');
  // Four characters to a word, the first in the lowest byte: character 5 is in word 2 + 5 / 4 = 3,
  // shifted down by 8 bits.
  for (std::size_t i = 0; i < n; ++i)
    text[i] = static_cast<char>((static_cast<std::uint32_t>(w[2 + i / 4]) >> (8 * (i % 4))) & 0xFF);
  return text;
}

// Writes the chosen notes to `name`; false when the file could not be
// written.
bool write_notes(const std::string& name) {
  // Binary mode keeps each line end a single '\n' on every platform; trunc empties a file that
  // already exists.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  // Nothing marks where one note ends and the next begins. A note of three lines gives three
  // records, and reading the file back makes three notes of them.
  for (const std::int32_t id : work.chosen)
    for (const std::string& r : note_text_records(note_text(id))) out << r << '\n';
  // Flushed before the state is tested, so that a failure to write buffered text counts as well.
  return static_cast<bool>(out.flush());
}

// Entered after the selection. Backing out of it leads to the menu, and an empty choice ends the
// command.
std::int32_t write_step() {
  if (CMDSTA.key_status == 0) return MENU;
  work.chosen = chosen_notes();
  if (work.chosen.empty()) return 0;
  for (;;) {
    show_message_line("Text File Output");
    std::string name;
    switch (ask_file_name(name)) {
      // select_notes never returns, so this case does not run on into END.
      case NameAnswer::BACK: select_notes();
      case NameAnswer::END: return 0;
      case NameAnswer::NAMED: break;
    }
    CMDSTA.step = OVERWRITE;
    // A refusal to overwrite asks for another name, with the chosen notes kept.
    if (!overwrite_allowed(name, ICNTL.dialog_mode == 1 || ICNTL.file_choosers != 0)) continue;
    if (!write_notes(name)) {
      if (cannot_be_opened()) continue;
      return 0;
    }
    // After a successful write the selection opens again for a further file, so the command ends
    // through a later answer, not here.
    eg01();
    select_notes();
  }
}

// ---- Reading ------------------------------------------------------------------------------------

std::int32_t origin_step() {
  show_message_line("Input A General Note");
  if (locate_drafting_text() != TextOriginAnswer::COMPLETE) {
    ig08(CLEAR_MESSAGE_LINE);
    return MENU;
  }
  // Copied out because real_params is shared: store_note puts each note's own origin in the same
  // three words.
  std::copy(CONREAL.real_params, CONREAL.real_params + 3, work.origin);
  return ANGLE;
}

std::int32_t angle_step() {
  ICNTL.help_context = HELP_NOTE_FILE_READ;
  // Without the angle question the notes are horizontal, whatever angle CMDSTA.text_angle still
  // holds.
  if (!text_angle_asked()) {
    work.angle = 0.0f;
    return SPACING;
  }
  show_message_line("Text File Input");
  if (!ask_text_angle()) {
    // Going back restarts the origin question from its beginning instead of from where it had
    // finished.
    CONWRK.text_step = TEXT_STEP_START;
    return ORIGIN;
  }
  work.angle = CMDSTA.text_angle;
  return SPACING;
}

std::int32_t spacing_step() {
  show_message_line("Spacing For Blank Lines");
  const float scale = CMDSTA.drafting_scale_factor > 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
  // With character ratio r and size s the preset is (2r - 1)s, which makes s + b equal to 2rs: a
  // single blank line then takes exactly two line steps. For r = 1.5, s = 2 and scale 1 it is 4.
  const float preset[1] = {(2.0f * (CMDSTA.char_ratios[2] - 1.0f) + 1.0f) * CMDSTA.char_size * scale};
  float out[6] = {preset[0]};
  if (ask_form(SPACING_FORM, 0, preset, out) == FormAnswer::BACK) {
    // angle_step passes straight on to SPACING when no angle is asked, so going back to it would
    // only show this form again.
    if (text_angle_asked()) return ANGLE;
    return MENU;
  }
  // Written as a negated test so that a value that is not a number is caught along with zero and
  // negative ones.
  if (!(out[0] > 0.0f)) go_to_link_with_option(NON_POSITIVE_VALUE);
  // The form works in scaled units and the stacking does not: with scale 2 the preset above shows
  // as 8 and is kept as 4.
  work.blank_spacing = out[0] / scale;
  return READING;
}

// Opens `name` or, failing that, the same name ending in ".asc".
std::optional<std::vector<std::string>> open_note_file(const std::string& name) {
  for (const std::string& candidate : {name, note_asc_name(name)}) {
    std::error_code ec;
    // Passes over directories and missing names; the error code keeps the test from throwing. An
    // empty file still counts as opened and gives no records, which is different from nullopt.
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    std::ifstream in(candidate, std::ios::binary);
    if (in) return read_note_records(in);
  }
  return std::nullopt;
}

// Stores one note of `text` at `at` in the work view through the note
// builder; its id.
std::int32_t store_note(const std::string& text, const std::array<float, 2>& at) {
  const auto n = static_cast<std::int32_t>(std::min(text.size(), static_cast<std::size_t>(NOTE_MOST_CHARS)));
  CONWRK.int_params[1] = n;
  // Blanks fill the unused end of the last word: 5 characters take (5 + 3) / 4 = 2 words, with
  // three blanks in the second.
  std::fill(CONWRK.int_params + 2, CONWRK.int_params + 2 + (n + 3) / 4, 0x20202020);
  pack_text_chars(std::span<std::int32_t>(CONWRK.int_params + 2, static_cast<std::size_t>((n + 3) / 4)), 0,
                  std::string_view(text).substr(0, static_cast<std::size_t>(n)));
  CONREAL.real_params[0] = at[0];
  CONREAL.real_params[1] = at[1];
  CONREAL.real_params[2] = work.origin[2];
  CONREAL.real_params[9] = work.angle;
  // Comes before eu11, which takes the type, subtype and counts from CONWRK; this function does
  // not set them itself.
  build_general_note_header();
  std::int32_t id = 0, status = 0;
  // Must be a named object: it lasts until the return and so covers eu11, where a temporary would
  // be gone at the end of its own line.
  const CurrentViewAs in_work_view(VIEWST.work_view);
  eu11(CONWRK.entity_type, CONWRK.subtype, CONWRK.int_count, CONWRK.int_params, CONWRK.real_count, CONREAL.real_params,
       id, status);
  return id;
}

std::int32_t read_step() {
  ig08(CLEAR_MESSAGE_LINE);
  repntm();
  for (;;) {
    show_message_line("Text File Input");
    std::string name;
    switch (ask_file_name(name)) {
      case NameAnswer::BACK: return SPACING;
      case NameAnswer::END: return 0;
      case NameAnswer::NAMED: break;
    }
    const std::optional<std::vector<std::string>> records = open_note_file(name);
    if (!records) {
      if (cannot_be_opened()) continue;
      return 0;
    }
    // All origins are worked out before the first note is stored. The angle is turned into radians
    // here, while store_note hands it on in degrees.
    const std::vector<std::array<float, 2>> origins =
        stacked_note_origins(*records, {work.origin[0], work.origin[1]}, CMDSTA.char_size, CMDSTA.char_ratios[2],
                             work.blank_spacing, work.angle * CMDSTA.deg_to_rad);
    // Only the notes made here are listed for drawing, never more than the
    // list holds.
    const std::int32_t listed_most = std::clamp(ADCOM.redraw_list_limit, 0, DISPLAY_ID_LIST_SIZE);
    std::int32_t listed = 0;
    std::size_t made = 0;
    for (const std::string& r : *records) {
      // Blank records have no origin, so `made` advances for non-empty ones only; both loops must
      // use the same test or the notes shift against their places.
      if (r.empty()) continue;
      const std::int32_t id = store_note(r, origins[made++]);
      // Notes beyond the limit are still stored; they are just not listed for drawing.
      if (id > 0 && listed < listed_most) display_id_list[listed++] = id;
    }
    if (listed == 0) return 0;
    work.last_entity = ENTHDR.adcom_last_entity;
    // Set before eg08 so that the next entry finds READ_DRAWN, puts the last entity back and ends
    // the command.
    CMDSTA.step = READ_DRAWN;
    std::int32_t drawn = -listed;
    eg08(drawn);
  }
}

}  // namespace

// ---- The command --------------------------------------------------------------------------------

void run_note_file_io_cmd() {
  std::int32_t step = CMDSTA.step;
  if (step == READ_DRAWN) {
    ENTHDR.adcom_last_entity = work.last_entity;
    return end_command();
  }
  for (;;) {
    // Kept equal to the local step, so that a call that leaves the command from inside a step
    // comes back to that step unless the step set another.
    CMDSTA.step = step;
    switch (step) {
      case WRITE_SELECTED:
        ICNTL.help_context = HELP_NOTE_FILE_WRITE;
        step = write_step();
        break;
      case ORIGIN: step = origin_step(); break;
      case ANGLE: step = angle_step(); break;
      case SPACING: step = spacing_step(); break;
      case READING: step = read_step(); break;
      default: {
        ICNTL.help_context = HELP_NOTE_FILE_MENU;
        ig08(CLEAR_MESSAGE_LINE);
        static Prompt36 title("General Note I/O");
        static OptionList<80> options(2, "Create A Text File*Read A Text File*");
        ask_menu_with_file(16, 14, 0, 0, title, options);
        // Only a negative key status means that an option was chosen.
        if (CMDSTA.key_status >= 0) return end_command();
        work.mode = CMDSTA.reply == READ ? READ : WRITE;
        if (work.mode == WRITE) {
          ICNTL.help_context = HELP_NOTE_FILE_WRITE;
          // Does not return; everything below is for reading.
          select_notes();
        }
        ICNTL.help_context = HELP_NOTE_FILE_READ;
        CONWRK.text_step = TEXT_STEP_START;
        step = ORIGIN;
        break;
      }
    }
    // Zero from a step means finished, whether by success or by giving up.
    if (step == 0) return end_command();
  }
}

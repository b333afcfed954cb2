// The character editor (link 180): character files created from drawn
// lines, arcs, planar splines and 2-D strings, read back as lines, deleted,
// and the character template drawn.
//
// Sections: names; writing; reading and deleting; the template; the editor.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "engine/display/block_dspsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_words.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fntmod.h"
#include "engine/text/character_files.h"
#include "engine/text/font_commands.h"
#include "engine/views/view_fit.h"
#include "engine/window/font_file_chooser.h"

namespace {

// Turns drawn geometry into character files and character files back into drawn lines.
// run_character_editor picks the work from CMDSTA.sub_item and CMDSTA.step; ask_character_name
// fills `work`, and the writing, reading and deleting routines take the file from there. When
// entities are picked on screen, control leaves and enters again with step SELECTED, so `work` has
// to be a static that still holds the file name. Segments pass from entity_segments through
// sort_character_segments to character_record on the way out, and from read_character_records to
// store_line on the way in.
enum Item : std::int32_t { CREATE = 1, READ = 2, REMOVE = 3, TEMPLATE = 6 };
enum Step : std::int32_t { NAME = 1, SELECTED = 5 };

constexpr std::int32_t CHARACTER_FILE_LISTING = 35;
// Type filter word of types 0-15: points, lines, arcs, planar splines and
// 2-D strings.
constexpr std::int32_t CHARACTER_TYPES = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 5) | (1 << 8);

// The file the editor works on, kept across the entity selection.
struct EditorWork {
  std::string file;  // with ".chr"
  std::string character;  // what the messages name
};
EditorWork work;

// Does not return, so code placed after a call to it is not reached. Step and sub_item are reset
// first, so the next command does not start at a step left over from this one.
[[noreturn]] void end_editor() {
  ig08(CLEAR_MESSAGE_LINE);
  ig08(CLEAR_QUESTION_LINE);
  CMDSTA.step = 1;
  CMDSTA.sub_item = 0;
  transfer_to_link(LINK_USER_FONTS);
}

// ---- Names --------------------------------------------------------------------------------------

// The character file of the item in hand; nothing when the editor ends.
bool ask_character_name() {
  eg01();
  const std::int32_t item = CMDSTA.sub_item;
  for (;;) {
    std::string typed;
    if (ICNTL.file_choosers != 0) {
      if (!choose_character_file(item == CREATE, typed)) return false;
      // A chosen file is named by code, while the delete messages name the character itself: "c65"
      // gives 65 and then "A". The code must lie in 1 to 255 because it is narrowed to one char,
      // and character_code_of_name accepts up to 9999.
      if (item == REMOVE) {
        const std::optional<std::int32_t> code = character_code_of_name(typed);
        if (!code || *code < 1 || *code > 255) {
          show_message_waiting("ERROR - Invalid Character Range");
          continue;
        }
        work.character = std::string(1, static_cast<char>(*code));
      } else {
        work.character = typed;
      }
      work.file = typed + ".chr";
      return true;
    }
    static constexpr std::int32_t HELP[4] = {0, HELP_CREATE_CHARACTER, HELP_READ_CHARACTER, HELP_DELETE_CHARACTER};
    static constexpr const char* TITLE[4] = {"", "Create Character File", "Read Character File",
                                             "Delete Character File"};
    // Serves as index into HELP and TITLE, whose entry 0 is only a filler; the clamp keeps any
    // other sub_item inside the arrays.
    const std::int32_t k = std::clamp(item, 1, 3);
    ICNTL.help_context = HELP[k];
    show_message_line(TITLE[k]);
    switch (key_in_file_name("Key In Character Name", CHARACTER_FILE_LISTING, 100, typed)) {
      case KeyedName::BACK: return false;
      // An empty answer asks again, while BACK gives up the name and with it the editor.
      case KeyedName::EMPTY: continue;
      case KeyedName::NAMED: break;
    }
    const std::optional<std::string> file = character_file_name(typed);
    if (!file) {
      show_message_waiting("ERROR - Invalid Character Range");
      // After the message, a positive key status asks for another name; any other ends the editor.
      if (CMDSTA.key_status > 0) continue;
      return false;
    }
    work.file = *file;
    work.character = typed;
    return true;
  }
}

// ---- Writing ------------------------------------------------------------------------------------

// The segments entity `id` gives (only x and y; the depth is dropped).
void entity_segments(std::int32_t id, std::vector<CharacterSegment>& out) {
  eu04(id);
  if (ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0) return;
  const std::vector<float> w = current_entity_reals();
  switch (ENTHDR.entity_type) {
    case TYPE_LINE:
      // The size tests here and below keep a short record from being indexed past its end; such an
      // entity simply adds no segments.
      if (w.size() >= 8) out.push_back({w[LINE_START], w[LINE_START + 1], w[LINE_END], w[LINE_END + 1]});
      break;
    case TYPE_ARC:
      if (w.size() >= 6) {
        // The first two reals are the start and end angles in radians, the same order in which
        // create_character_template stores its circle. A factor of zero or less counts as 1.
        const auto arc = arc_character_segments(w[ARC_CENTRE], w[ARC_CENTRE + 1], w[ARC_RADIUS], w[0], w[1],
                                                std::max(FNTMOD.arc_factor, 1));
        out.insert(out.end(), arc.begin(), arc.end());
      }
      break;
    case TYPE_PLANAR_SPLINE: {
      if (w.size() < 2 || ENTHDR.int_count < 1) break;
      // Factor 4 with 5 fitted points gives 4 x 5 - 2 = 18 steps. The result is at least 1, which
      // the division by `steps` below relies on.
      const std::int32_t steps = spline_character_steps(std::max(FNTMOD.spline_factor, 1), entity_int(0));
      const float t0 = w[RANGE_START], t1 = w[RANGE_END];
      float last[2] = {0, 0};
      for (std::int32_t i = 0; i <= steps; ++i) {
        float p[6];
        evcur(i == 0 ? -1 : 1, id, t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(steps), p);
        // The point at i = 0 only fills `last`, so steps + 1 evaluated points give `steps`
        // segments, each starting exactly where the one before ended.
        if (i > 0) out.push_back({last[0], last[1], p[0], p[1]});
        last[0] = p[0], last[1] = p[1];
      }
      break;
    }
    case TYPE_2D_STRING: {
      // The stored point count is trusted only as far as the reals present: a count of 10 with
      // room for 6 pairs gives 6 points and 5 segments. A count of 0 or 1 gives none.
      const std::int32_t n = std::clamp(ENTHDR.int_count > 0 ? entity_int(0) : 0, 0,
                                        std::max((static_cast<std::int32_t>(w.size()) - STRING2D_POINTS) / 2, 0));
      for (std::int32_t i = 0; i + 1 < n; ++i) {
        const float* p = w.data() + STRING2D_POINTS + 2 * i;
        out.push_back({p[0], p[1], p[2], p[3]});
      }
      break;
    }
    default: break;
  }
}

// Writes the chosen (or every) entity into the character file, its
// segments ordered into chains.
void write_character_data(bool selected_only) {
  show_message_line("Writing Character Data");
  // The request is held at 1 while the data is written. Afterwards an earlier value of 1 becomes
  // 0, and any other value is put back as it was.
  const std::int32_t redraw = CMDSTA.redraw_request;
  CMDSTA.redraw_request = 1;
  std::vector<std::int32_t> ids;
  for (const std::int32_t id : all_entity_ids(1)) {
    eu02(id);
    if (!selected_only || ENTHDR.selected == 1) ids.push_back(id);
  }
  std::vector<CharacterSegment> segments;
  for (const std::int32_t e : ids) entity_segments(e, segments);
  Prompt36 sorting("Sorting Character Data");
  ig01(QUESTION_AREA, sorting);
  // Opening empties an existing file, so the overwrite question must have been answered before
  // this point. Entities that give no segments leave an empty file.
  std::ofstream out(work.file, std::ios::binary | std::ios::trunc);
  for (const CharacterSegment& s : sort_character_segments(segments)) out << character_record(s) << '\n';
  // A stream that failed to open stays failed, so this single test after the flush covers opening
  // as well as writing.
  if (!out.flush()) show_message_waiting("File Cannot Be Opened");
  CMDSTA.redraw_request = redraw == 1 ? 0 : redraw;
  ig08(CLEAR_MESSAGE_LINE);
}

// "Entities To Output": a selection (entered again at SELECTED) or every
// entity. False when no item was chosen.
bool choose_entities_to_output() {
  static Prompt36 title("Entities To Output");
  static OptionList<60> items(2, "Screen Select*All Displayed*");
  ask_menu_with_file(16, 1, 12, 2, title, items);
  // The key status is left as it stands, because run_character_editor reads it to decide between
  // asking for a name again and ending.
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1) return false;
  if (CMDSTA.reply == 2) {
    write_character_data(false);
    return true;
  }
  eg02(0);
  CMDSTA.type_mask[0] = CHARACTER_TYPES;
  // Set before the selection starts: on the next entry this value leads run_character_editor
  // straight to write_character_data(true) instead of the name prompt.
  CMDSTA.step = SELECTED;
  ig10(32767, -8, 0, 0);
}

// ---- Reading and deleting -----------------------------------------------------------------------

void store_line(const CharacterSegment& s) {
  // Eight reals, the number entity_segments asks of a line: 0 and 1, then the start and the end,
  // each with depth 0 because a character file holds no depth.
  const float reals[8] = {0.0f, 1.0f, s.x1, s.y1, 0.0f, s.x2, s.y2, 0.0f};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
}

// Reads the file whole first: a record that cannot be read leaves the
// drawing as it was.
void read_character_data() {
  Prompt36 title("Reading Character Data File");
  ig01(QUESTION_AREA, title);
  std::error_code ec;
  // The error_code form gives false on a failed lookup instead of throwing.
  if (std::filesystem::is_regular_file(work.file, ec)) {
    std::ifstream in(work.file, std::ios::binary);
    if (!in) {
      show_message_waiting("File Cannot Be Opened");
      return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    const CharacterFileRead read = read_character_records(content.str());
    // Must be tested before the segments are used, since those read ahead of the bad record are
    // still in the result.
    if (read.bad_line != 0) {
      show_message_waiting("Bad Line " + std::to_string(read.bad_line) + " In " + work.file);
      return;
    }
    for (const CharacterSegment& s : read.segments) store_line(s);
  }
  ig08(CLEAR_MESSAGE_LINE);
  vz05();
}

// Works on the file that ask_character_name put into `work`. A file that is not there is reported
// without asking, and only a yes leads to the removal.
void delete_character_file() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(work.file, ec)) {
    show_message_waiting(work.character + " Does Not Exist");
    return;
  }
  if (answered_yes_to("Delete " + work.character + " ?")) {
    std::filesystem::remove(work.file, ec);
    show_message_waiting(work.character + " Deleted");
  } else {
    show_message_waiting(work.character + " Not Deleted");
  }
}

// ---- The template -------------------------------------------------------------------------------

void create_character_template() {
  ICNTL.help_context = HELP_CHARACTER_TEMPLATE;
  static Prompt36 title("Character Template Size");
  static OptionList<60> items(4, "X-Large*Large*Medium*Small *");
  ask_menu_with_file(16, 1, 12, 3, title, items);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1) return;
  const CharacterTemplate t = character_template(character_template_size(CMDSTA.reply));
  for (const CharacterSegment& s : t.lines) store_line(s);
  // Start angle, end angle, centre x and y, depth, radius. For Medium (127) the centre is (0, 36)
  // and the radius 1.
  const float circle[6] = {0.0f, static_cast<float>(2.0 * std::numbers::pi), t.cx, t.cy, 0.0f, t.radius};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_ARC, 1, 0, nullptr, 6, circle, id, status);
  vz05();
}

}  // namespace

// ---- The editor ---------------------------------------------------------------------------------

void run_character_editor() {
  // Comes first because the template needs no character name and leaves `work` alone.
  if (CMDSTA.sub_item == TEMPLATE) {
    create_character_template();
    end_editor();
  }
  if (CMDSTA.step == SELECTED) {
    // Leaving the selection with nothing selected and no negative key status skips the writing, so
    // the file is not emptied.
    if (CMDSTA.key_status < 0 || ENTHDR.adcom_selection_count > 0) write_character_data(true);
    eg01();
    end_editor();
  }
  for (;;) {
    CMDSTA.step = NAME;
    if (!ask_character_name()) end_editor();
    switch (CMDSTA.sub_item) {
      case CREATE:
        // Asked before the entities are chosen; a refusal goes back to the name prompt with
        // nothing written.
        if (!overwrite_allowed(work.file, ICNTL.file_choosers != 0)) continue;
        if (choose_entities_to_output()) end_editor();
        // A key status of 0 from the output menu returns to the name prompt; other values end the
        // editor.
        if (CMDSTA.key_status == 0) continue;
        end_editor();
      // No break is needed only because end_editor does not return; otherwise reading would run on
      // into the delete case.
      case READ: read_character_data(); end_editor();
      // Deleting goes round the loop and asks for the next name, whereas creating and reading
      // leave the editor when done.
      case REMOVE: delete_character_file(); break;
      default: end_editor();
    }
  }
}

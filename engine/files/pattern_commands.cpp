// The Pattern Management commands: the pattern name, listing, deletion,
// library and level choices (link 33), the entities and origin of a new
// pattern (link 34) and its store (link 36), and the retrieval questions,
// read and placement (links 35 and 37).
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/extension_links.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/drawing_management.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/pattern_file.h"
#include "engine/files/pattern_format.h"
#include "engine/files/pattern_library.h"
#include "engine/files/pattern_library_words.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/mirror_copy.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/pattern_dialogs.h"

namespace {

// The entity list of a creation, and the created entities of a retrieval,
// kept between links.
std::vector<std::int32_t> pattern_list;
std::size_t placed_count = 0;
// The entities being placed came from the clipboard's paste.
bool placing_paste = false;
std::int32_t read_group = 0;
std::int32_t mirror_mode = 1;  // 1 none, 2 vertical axis, 3 horizontal axis
std::int32_t location_step = 5;
// The placement of the retrieval running: point, scale and angle.
float placement_point[3] = {0, 0, 0};
float placement_scale = 1.0f;
float placement_angle = 0.0f;

constexpr std::int32_t MOST_LISTED = 200'000;

// Real parameter k, counted from 1: 1-3 the origin or placement point, 4 the
// scale, 5 the angle.
float& real_param(std::int32_t k) { return CONREAL.real_params[k - 1]; }

// Starts the pick of one point under `line`; the pick enters the link again
// at the step already set.
[[noreturn]] void pick_one_point(std::string_view line) {
  eg01();
  set_pick_types({TYPE_POINT});
  show_pattern_line(line);
  ig10(1, 1, 0, 0);
}

// The picked point (deselected) in current-view coordinates once the pick
// came back: -1, or the key status (0 back, 1 the pick ended without one).
std::int32_t picked_point(float out[3]) {
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) return 1;
  const std::int32_t point = CMDSTA.reply;
  gm03t(point, out);
  eg07(point, 0);
  return -1;
}

// Shows `line` and waits at "Indicate Pattern Origin": the cursor's point
// in current-view coordinates, or the key status (0 back, 1 done) when the
// wait was not answered with a position.
std::int32_t crosshair_point(std::string_view line, float out[3]) {
  show_pattern_line(line);
  Prompt36 prompt("Indicate Pattern Origin");
  ig07(prompt);
  if (CMDSTA.key_status >= 0) return CMDSTA.key_status;
  map06(CMDSTA.cursor_pixel, out);
  return -1;
}

// Link 33's stage after a pick in the pattern listing (the input layer's).
constexpr std::int32_t PICKED_FROM_LISTING = 10;

// The Pattern Management items as link 33 knows them.
enum Item : std::int32_t {
  CREATE = 1,
  RETRIEVE = 2,
  LIST = 3,
  DELETE = 4,
  LIBRARY = 5,
  LEVELS = 6,
  SNAPSHOT = 8,
  MODALS = 10
};

// "Key In 28-Character Name"; false when the command ends.
bool ask_pattern_name() {
  if (SYSMOD.list_kind == 7) SYSMOD.list_kind = 8;
  show_pattern_line("Patterns");
  std::array<char, 28> typed;
  typed.fill(' ');
  Prompt36 question("Key In 28-Character Name");
  ig05a(question, 28, std::span<char>(typed));
  if (SYSMOD.list_kind == 8) SYSMOD.list_kind = 7;
  std::int32_t length = std::clamp(CMDSTA.reply, 0, 28);
  if (CMDSTA.key_status == 0 || length == 0) return false;
  replace_control_chars(std::span<char>(typed), length);
  const std::string name = safe_file_component(std::string_view(typed.data(), static_cast<std::size_t>(length)));
  std::fill(std::begin(CONWRK.pattern_name), std::end(CONWRK.pattern_name), ' ');
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 28), CONWRK.pattern_name);
  return true;
}

// "    Percent Complete" with the share written over its first characters.
void show_progress(std::int32_t percent) {
  std::string line = "    Percent Complete";
  const std::string number = std::to_string(percent);
  line.replace(0, number.size(), number);
  Prompt36 record(line);
  ig01(QUESTION_AREA, record);
}

bool yes_to(std::string_view text) {
  Prompt36 question(text);
  ig04(question);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}

}  // namespace

// ---- Link 33

void run_patterns_command() {
  // Stage 2 is a command under way (a listing's pick comes back to it),
  // stages 3 (a new name) and 4 (the same name) come from the retrieval's
  // continuation menu; anything else is a first entry.
  if (CMDSTA.sub_step != 2 && CMDSTA.sub_step != 3 && CMDSTA.sub_step != 4 && CMDSTA.sub_step != PICKED_FROM_LISTING) {
    CMDSTA.sub_step = 2;
    CMDSTA.step = 1;
    CMDSTA.drafting_kind = 1;
  }
  if (CMDSTA.sub_step == 3) CMDSTA.step = 1;
  const std::int32_t item = CMDSTA.sub_item;
  if (CMDSTA.sub_step == PICKED_FROM_LISTING) {
    // A name picked in the listing answered the name question.
    const std::string picked(CONWRK.name_field, std::min<std::size_t>(sizeof CONWRK.name_field, 28));
    std::fill(std::begin(CONWRK.pattern_name), std::end(CONWRK.pattern_name), ' ');
    std::copy(picked.begin(), picked.end(), CONWRK.pattern_name);
    CMDSTA.sub_step = 4;
    CMDSTA.step = 1;
  }
  switch (item) {
    case LIST:
      SYSMOD.list_kind = 7;
      list_pattern_library();
      return;
    case LEVELS: {
      static Prompt36 title("Level Processing");
      static OptionList<80> options(2, "Maintain Entity Level*Set To Current Level*");
      ask_menu_with_file(6, 2, 6, 0, title, options);
      if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= 2) SYSMOD.pattern_layer_mode = CMDSTA.reply - 1;
      return;
    }
    case LIBRARY: choose_pattern_library(); return;
    case MODALS:
      SYSMOD.pattern_mirror_prompt = yes_to("Prompt For Pattern Mirroring?") ? 1 : 0;
      SYSMOD.drawing_modified = 1;
      return;
    case SNAPSHOT: CMDSTA.drafting_kind = 2; break;
    case CREATE:
    case RETRIEVE:
    case DELETE: break;
    default: return;
  }
  if (CMDSTA.sub_step != 4 && !(item == DELETE && ICNTL.dialog_mode == 1)) {
    // The extension library may take creation or retrieval over: any
    // status but 0 skips the name question.
    std::int32_t handled = 0;
    if (item == CREATE) call_extension_status_routine("dbms4", handled);
    if (item == RETRIEVE) call_extension_status_routine("dbms5", handled);
    if (handled != 0) {
      CMDSTA.sub_step = 1;
      CMDSTA.sub_item = 1;
      transfer_to_link(CMDSTA.next_link);
    }
    if (SYSMOD.list_kind == 7) SYSMOD.list_kind = 8;
    if (ICNTL.dialog_mode == 1) {
      // The dialog takes the name and every further choice.
      const bool retrieve = item == RETRIEVE;
      show_pattern_line(retrieve ? "Retrieve Pattern" : "Create Pattern");
      const std::int32_t result = retrieve ? run_retrieve_pattern_dialog() : run_create_pattern_dialog();
      if (SYSMOD.list_kind == 8) SYSMOD.list_kind = 7;
      CMDSTA.key_status = result;
      CMDSTA.reply = retrieve ? result >> 5 : result >> 4;
      CMDSTA.gui_item = result;
      if (result == 0) return;
    } else if (ICNTL.file_choosers == 1) {
      std::string chosen;
      const bool write = item == CREATE || item == SNAPSHOT;
      const bool ok = write ? choose_pattern_to_write(chosen) : choose_pattern_to_read(chosen);
      if (SYSMOD.list_kind == 8) SYSMOD.list_kind = 7;
      if (!ok) return;
      chosen = chosen.substr(0, chosen.find_last_not_of(' ') + 1);
      std::fill(std::begin(CONWRK.pattern_name), std::end(CONWRK.pattern_name), ' ');
      std::copy_n(chosen.begin(), std::min<std::size_t>(chosen.size(), 28), CONWRK.pattern_name);
    } else if (!ask_pattern_name()) {
      return;
    }
  }
  if (item == DELETE) {
    show_pattern_line(typed_pattern_name());
    if (!yes_to("Delete?")) {
      // "No" asks the name again.
      CMDSTA.sub_step = 2;
      transfer_to_link(LINK_PATTERNS);
    }
    report_pattern_deletion();
    return;
  }
  CMDSTA.sub_step = 1;
  CMDSTA.sub_item = 1;
  transfer_to_link(CMDSTA.next_link);
}

// ---- Link 34

namespace {

enum DefineStep : std::int32_t {
  DEFINE_ORIGIN_DONE = 1,
  DEFINE_ENTITIES = 2,
  DEFINE_SELECTED = 3,
  DEFINE_DUPLICATES = 4,
  DEFINE_EXISTS = 10,
  DEFINE_ORIGIN = 12,
  DEFINE_CROSSHAIR = 13,
  DEFINE_POINT = 14,
  DEFINE_KEYED = 15,
  DEFINE_START = 16,
  DEFINE_LOWER_LEFT = 17,
};

bool dialog_mode() { return ICNTL.dialog_mode == 1; }

[[noreturn]] void end_define() {
  eg01();
  pattern_list.clear();
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// Back to link 33's name stage, which shows the dialog again.
[[noreturn]] void back_to_dialog() {
  eg01();
  CMDSTA.sub_step = 3;
  CMDSTA.sub_item = CMDSTA.drafting_kind == 2 ? SNAPSHOT : CREATE;
  transfer_to_link(LINK_PATTERNS);
}

void set_pattern_pick_filter(bool snapshot) {
  if (snapshot) {
    set_pick_types({1,  2,  3,  8,  10, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                    28, 29, 30, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43});
  } else {
    set_pick_types({1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 15, 18, 19, 20, 21, 22, 23, 24, 25,
                    26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46});
  }
}

// The selected entities in drawing order; a group or a composite curve
// gives its members instead of itself.
std::vector<std::int32_t> collected_selection() {
  std::vector<std::int32_t> ids;
  for (const std::int32_t id : selected_entity_ids([] { return ENTHDR.flag_18 == 0; })) {
    eu04(id);
    if (ENTHDR.entity_type == TYPE_GROUP || ENTHDR.entity_type == TYPE_COMPOSITE) {
      const std::vector<std::int32_t> ints = resident_int_data();
      const std::int32_t n = ints.empty() ? 0 : std::clamp(ints[0], 0, static_cast<std::int32_t>(ints.size()) - 1);
      for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t m = std::abs(ints[static_cast<std::size_t>(k)]);
        if (m > 0 && is_live_entity(m)) {
          eu02(m);
          if (ENTHDR.flag_18 == 0) ids.push_back(m);
        }
      }
    } else {
      ids.push_back(id);
    }
    if (static_cast<std::int32_t>(ids.size()) >= MOST_LISTED) break;
  }
  if (static_cast<std::int32_t>(ids.size()) > MOST_LISTED) ids.resize(MOST_LISTED);
  return ids;
}

// The origin's question: the choice 1-4, or 0 back and -1 end.
std::int32_t ask_origin_choice() {
  if (dialog_mode()) return (CMDSTA.gui_item & 3) + 1;
  static Prompt36 title("Pattern Origin");
  static OptionList<120> options(4, "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*");
  ig02(title, options);
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > 4) return -1;
  return CMDSTA.reply;
}

// The origin is known: the duplicates question of a snapshot, then link 36.
void origin_taken(const float origin[3]) {
  std::copy_n(origin, 3, &real_param(1));
  CMDSTA.step = DEFINE_ORIGIN_DONE;
  CONWRK.int_params[1] = 0;
  if (CMDSTA.drafting_kind == 2) {
    CMDSTA.step = DEFINE_DUPLICATES;
    const bool delete_them = dialog_mode() ? (CMDSTA.gui_item & 8) != 0 : yes_to("Delete Duplicates?");
    CONWRK.int_params[1] = delete_them ? 0 : 1;
    CMDSTA.step = DEFINE_ORIGIN_DONE;
  }
}

// Back from an origin question: the selection again after a screen
// selection in dialog mode, the dialog after "All Displayed", else the
// origin menu.
[[noreturn]] void origin_back() {
  if (dialog_mode()) {
    if ((CMDSTA.gui_item & 4) == 0) {
      CMDSTA.step = DEFINE_ENTITIES;
      transfer_to_link(LINK_PATTERN_DEFINE);
    }
    back_to_dialog();
  }
  CMDSTA.step = DEFINE_ORIGIN;
  transfer_to_link(LINK_PATTERN_DEFINE);
}

// Asks the origin; returns once it is known.
void ask_origin() {
  for (;;) {
    CMDSTA.step = DEFINE_ORIGIN;
    const std::int32_t choice = ask_origin_choice();
    if (choice == 0) {
      CMDSTA.step = DEFINE_ENTITIES;
      transfer_to_link(LINK_PATTERN_DEFINE);
    }
    if (choice < 0) end_define();
    float origin[3] = {0, 0, CMDSTA.work_depth};
    switch (choice) {
      case 1: {
        CMDSTA.step = DEFINE_CROSSHAIR;
        const std::int32_t answer = crosshair_point("Then the pattern will be defined and stored", origin);
        if (answer == 0) origin_back();
        if (answer > 0) end_define();
        return origin_taken(origin);
      }
      case 2: {
        CMDSTA.step = DEFINE_KEYED;
        if (dialog_mode()) {
          origin[0] = real_param(1);
          origin[1] = real_param(2);
          return origin_taken(origin);
        }
        const float preset[3] = {0, 0, CMDSTA.work_depth};
        float out[3] = {0, 0, CMDSTA.work_depth};
        if (ask_form(172, 0, preset, out) != FormAnswer::VALUES && CMDSTA.key_status == 0) continue;
        return origin_taken(out);
      }
      case 3: CMDSTA.step = DEFINE_POINT; pick_one_point("Then the pattern will be defined and stored");
      default: {
        CMDSTA.step = DEFINE_LOWER_LEFT;
        float corner[2] = {0, 0};
        gm33(static_cast<std::int32_t>(pattern_list.size()), pattern_list.data(), corner);
        origin[0] = corner[0];
        origin[1] = corner[1];
        origin[2] = 0;
        return origin_taken(origin);
      }
    }
  }
}

// The list is complete: its origin next, or the end when it is empty.
void entities_taken() {
  if (pattern_list.empty()) end_define();
  ask_origin();
}

}  // namespace

void define_pattern_command() {
  const bool snapshot = CMDSTA.drafting_kind == 2;
  switch (CMDSTA.step) {
    case DEFINE_EXISTS:
      if (dialog_mode() || ICNTL.file_choosers == 1) {
        // The dialog's chooser asked before overwriting.
      } else if (ICNTL.output_overwrite == 2) {
        show_pattern_line("File Exists, Overwrite Not Allowed");
        end_define();
      } else if (ICNTL.output_overwrite == 0 && !yes_to("File Exists, Overwrite?")) {
        end_define();
      }
      [[fallthrough]];
    case DEFINE_START:
      eg01();
      pattern_list.clear();
      [[fallthrough]];
    case DEFINE_ENTITIES: {
      CMDSTA.step = DEFINE_ENTITIES;
      bool all = false;
      if (dialog_mode()) {
        all = (CMDSTA.gui_item & 4) != 0;
      } else {
        static Prompt36 title("Pattern Entities");
        static OptionList<80> options(2, "Screen Select*All Displayed*");
        ask_menu_with_file(6, 2, 1, 0, title, options);
        if (CMDSTA.key_status == 0) end_define();
        if (CMDSTA.key_status > 0) {
          // Exit takes what is selected already.
          pattern_list = collected_selection();
          return entities_taken();
        }
        all = CMDSTA.reply == 2;
      }
      if (all) {
        pattern_list = all_displayed_pattern_entities(snapshot);
        return entities_taken();
      }
      set_pattern_pick_filter(snapshot);
      CMDSTA.step = DEFINE_SELECTED;
      ig10(MOST_LISTED, SELECT_FULL_MENU_NO_IDS, 0, 0);
    }
    case DEFINE_SELECTED:
      if (CMDSTA.key_status == 0) {
        if (dialog_mode()) back_to_dialog();
        CMDSTA.step = DEFINE_ENTITIES;
        transfer_to_link(LINK_PATTERN_DEFINE);
      }
      if (CMDSTA.pick_pending != 0) end_define();
      pattern_list = collected_selection();
      return entities_taken();
    case DEFINE_POINT: {
      float origin[3] = {0, 0, 0};
      const std::int32_t answer = picked_point(origin);
      if (answer == 0) origin_back();
      if (answer > 0) end_define();
      return origin_taken(origin);
    }
    case DEFINE_ORIGIN: return ask_origin();
    default:
      CMDSTA.sub_item = 1;
      CMDSTA.step = DEFINE_START;
      transfer_to_link(LINK_PATTERN_STORE);
  }
}

// ---- Link 36

std::int32_t locate_pattern_file() { return pattern_file_exists() ? 2 : 1; }

void store_pattern_command() {
  PatternSave save;
  save.path = pattern_file_path();
  save.name = typed_pattern_name();
  save.list = pattern_list;
  std::copy_n(&real_param(1), 3, save.origin);
  save.flattened = CMDSTA.drafting_kind != 1;
  save.keep_duplicates = CONWRK.int_params[1] == 1;
  ICNTL.pattern_lock = 0;
  save.progress = show_progress;
  show_pattern_line("Pattern Being Saved");
  const std::int32_t status = write_pattern_file(save);
  pattern_list.clear();
  if (status == PATTERN_LOCKED) {
    show_pattern_message(
        "PATTERN SAVE CANNOT BE PERFORMED/WHEN THERE ARE TWO OR MORE/USERS ACCESSING THE SAME PATTERN/FILE.");
  } else if (status == PATTERN_NOT_CREATED) {
    show_pattern_message("Unable To Create Pattern File/In Pattern Directory");
  } else if (status == PATTERN_STREAM_FULL) {
    show_pattern_line("**Error** In Pattern Save");
  } else {
    ig08(CLEAR_MESSAGE_LINE);
  }
  eg01();
}

// ---- Link 35: questions

namespace {

enum RetrieveStep : std::int32_t {
  RETRIEVE_START = 1,
  RETRIEVE_GROUP = 2,
  RETRIEVE_LOCATION = 3,
  RETRIEVE_CROSSHAIR = 4,
  RETRIEVE_KEYED = 5,
  RETRIEVE_SCALE = 6,
  RETRIEVE_POINT_PICKED = 7,
  RETRIEVE_MIRROR = 8,
  RETRIEVE_POINT = 9,
};

[[noreturn]] void end_retrieval() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = RETRIEVE_START;
  CMDSTA.sub_step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// Back from a location step: the location menu, or in dialog mode the
// dialog again.
[[noreturn]] void location_back() {
  if (ICNTL.dialog_mode == 1) {
    CMDSTA.sub_step = 3;
    CMDSTA.step = 1;
    CMDSTA.sub_item = RETRIEVE;
    transfer_to_link(LINK_PATTERNS);
  }
  CMDSTA.step = RETRIEVE_LOCATION;
  CMDSTA.sub_item = 1;
  transfer_to_link(LINK_PATTERN_PLACE);
}

// The mirroring, then back to link 35, which reads the file.
void ask_mirroring(std::int32_t used_step) {
  CMDSTA.drafting_kind = used_step;
  location_step = used_step;
  mirror_mode = 1;
  CMDSTA.step = RETRIEVE_MIRROR;
  if (ICNTL.dialog_mode == 1) {
    mirror_mode = std::clamp((CMDSTA.gui_item >> 3) & 3, 1, 3);
  } else if (SYSMOD.pattern_mirror_prompt == 1) {
    static Prompt36 title("Mirroring of Pattern");
    static OptionList<120> options(3, "None*Vertical Axis Mirror*Horizontal Axis Mirror*");
    ask_menu_with_file(6, 2, 2, 0, title, options);
    if (CMDSTA.key_status == 0) location_back();
    if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= 3) mirror_mode = CMDSTA.reply;
  }
  CMDSTA.step = RETRIEVE_START;
}

void at_point(const float p[3], std::int32_t used_step) {
  std::copy_n(p, 3, &real_param(1));
  std::copy_n(p, 3, placement_point);
  ask_mirroring(used_step);
}

// One location step: 4 the crosshair, 5 keyed coordinates, 9 a point pick.
void locate_at(std::int32_t step) {
  float p[3] = {0, 0, CMDSTA.work_depth};
  switch (step) {
    case RETRIEVE_CROSSHAIR: {
      CMDSTA.step = RETRIEVE_CROSSHAIR;
      const std::int32_t answer = crosshair_point("Then the pattern will be recalled, scaled and rotated", p);
      if (answer == 0) location_back();
      if (answer > 0) end_retrieval();
      return at_point(p, RETRIEVE_CROSSHAIR);
    }
    case RETRIEVE_KEYED: {
      CMDSTA.step = RETRIEVE_KEYED;
      if (ICNTL.dialog_mode == 1) {
        p[0] = real_param(1);
        p[1] = real_param(2);
        return at_point(p, RETRIEVE_KEYED);
      }
      const float preset[3] = {0, 0, CMDSTA.work_depth};
      float out[3] = {0, 0, CMDSTA.work_depth};
      if (ask_form(1, 0, preset, out) == FormAnswer::BACK) location_back();
      return at_point(out, RETRIEVE_KEYED);
    }
    default:
      CMDSTA.step = RETRIEVE_POINT_PICKED;
      pick_one_point("Then the pattern will be recalled, scaled and rotated");
  }
}

// "Retrieval Location Mode": 1 crosshair, 2 keyed, 3 a chosen point.
void ask_location() {
  std::int32_t choice = 0;
  if (ICNTL.dialog_mode == 1) {
    choice = std::clamp(CMDSTA.gui_item & 3, 1, 3);
  } else {
    CMDSTA.step = RETRIEVE_LOCATION;
    static Prompt36 title("Retrieval Location Mode");
    static OptionList<120> options(3, "Crosshair Position*Key In Coordinates*Choose Point*");
    ig02(title, options);
    if (CMDSTA.key_status == 0) {
      CMDSTA.step = RETRIEVE_GROUP;
      CMDSTA.sub_item = 1;
      transfer_to_link(LINK_PATTERN_PLACE);
    }
    if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > 3) end_retrieval();
    choice = CMDSTA.reply;
  }
  locate_at(choice == 1 ? RETRIEVE_CROSSHAIR : choice == 2 ? RETRIEVE_KEYED : RETRIEVE_POINT);
}

// Group, then scale and angle: false when the user went back.
bool ask_group_scale_angle() {
  CMDSTA.step = RETRIEVE_GROUP;
  if (ICNTL.dialog_mode == 1) {
    // CONWRK head word 2: 1 when the entities read become one group.
    CONWRK.head[1] = (CMDSTA.gui_item & 4) != 0 ? 1 : 0;
    return true;
  }
  Prompt36 question("Group Desired?");
  ig04(question);
  if (CMDSTA.key_status == 0) return false;
  CMDSTA.sub_step = 1;
  CONWRK.head[1] = CMDSTA.key_status < 0 && CMDSTA.reply == 2 ? 0 : 1;
  for (;;) {
    CMDSTA.step = RETRIEVE_SCALE;
    const float preset[2] = {SYSMOD.pattern_scale > 0 ? SYSMOD.pattern_scale : 1.0f, SYSMOD.pattern_angle};
    float out[2] = {preset[0], preset[1]};
    ask_form(173, 0, preset, out);
    if (CMDSTA.key_status == 0) return ask_group_scale_angle();
    if (!(out[0] > 0)) {
      show_pattern_message("The Entry Of A Non-Positive/Value Is Not Legal Here");
      continue;
    }
    SYSMOD.pattern_scale = out[0];
    SYSMOD.pattern_angle = std::isfinite(out[1]) ? out[1] : 0.0f;
    return true;
  }
}

}  // namespace

void ask_pattern_to_retrieve() {
  switch (CMDSTA.step) {
    case RETRIEVE_POINT_PICKED: {
      float p[3] = {0, 0, 0};
      const std::int32_t answer = picked_point(p);
      if (answer == 0) location_back();
      if (answer > 0) end_retrieval();
      return at_point(p, RETRIEVE_POINT_PICKED);
    }
    case RETRIEVE_CROSSHAIR:
    case RETRIEVE_KEYED:
    case RETRIEVE_POINT:
      // The quick repeat: the location and mirroring only.
      return locate_at(CMDSTA.step);
    case RETRIEVE_LOCATION: return ask_location();
    case RETRIEVE_GROUP: break;
    default:
      if (!pattern_file_exists()) {
        show_pattern_message("Pattern Not Found");
        end_retrieval();
      }
  }
  if (!ask_group_scale_angle()) end_retrieval();
  real_param(4) = SYSMOD.pattern_scale > 0 ? SYSMOD.pattern_scale : 1.0f;
  real_param(5) = SYSMOD.pattern_angle;
  ask_location();
}

// ---- Link 37

void read_pattern_file() {
  PatternPlacement place;
  const bool pasted = ICNTL.window_request == 1;
  if (pasted) {
    // The clipboard's paste: at the indicated point, as it was copied.
    std::copy_n(&real_param(1), 3, placement_point);
    SYSMOD.pattern_template_mode = 0;
    CONWRK.head[1] = 0;
    mirror_mode = 1;
  }
  std::copy_n(placement_point, 3, place.offset);
  placement_scale = pasted ? 1.0f : SYSMOD.pattern_scale > 0 ? SYSMOD.pattern_scale : 1.0f;
  placement_angle = pasted ? 0.0f : SYSMOD.pattern_angle;
  place.scale = placement_scale;
  place.level_mode = SYSMOD.pattern_layer_mode;
  place.view_mode = SYSMOD.pattern_template_mode;
  place.group = CONWRK.head[1] == 1;
  show_pattern_line("Pattern Being Retrieved");
  Prompt36 level(place.level_mode == 0 ? "Maintain Entity Definition Level" : "Assign Entities To Current Level");
  ig01(QUESTION_AREA, level);
  place.progress = show_progress;
  std::string message;
  const std::string path = pattern_file_path();
  pattern_list = read_pattern_file_at(path, place, read_group, message);
  if (!message.empty()) show_pattern_line(message);
  placed_count = 0;
  placing_paste = pasted;
  if (pasted) {
    std::error_code error;
    std::filesystem::remove(path, error);
    use_clipboard_pattern_file("");
    ICNTL.window_request = 0;
  }
}

bool take_paste_placement() {
  const bool was = placing_paste;
  placing_paste = false;
  return was;
}

// ---- Link 35: placement

std::size_t pattern_batch_size(std::size_t left, std::int32_t limit) {
  const auto room = static_cast<std::size_t>(DISPLAY_ID_LIST_SIZE);
  const std::size_t most = limit < 1 ? room : std::min(static_cast<std::size_t>(limit), room);
  return std::min(left, most);
}

void place_pattern_entities() {
  // The display pass of each batch notes a drawing outside the window; the
  // placement asks "Rescale?" once, after the last batch.
  if (placed_count == 0)
    CMDSTA.rescale_wanted = 0;
  else if (CMDSTA.rescale_wanted == 1)
    CONWRK.head[2] = 1;  // rescale pending
  const std::size_t left = pattern_list.size() - std::min(placed_count, pattern_list.size());
  if (left == 0) {
    // The one refresh of the screen over what the batches drew.
    if (placed_count > 0) flush_graphics();
    if (read_group > 0) ENTHDR.adcom_last_entity = read_group;
    return;
  }
  // The batches add to one refresh instead of refreshing after each entity.
  if (ICNTL.batch_state != 2 && ICNTL.batch_state != 3) ICNTL.batch_state = 2;
  const std::size_t batch = pattern_batch_size(left, ADCOM.batch_limit);
  const float* point = placement_point;
  const float angle = placement_angle;
  float plane[4] = {0, 0, 0, 0};
  bool mirror = false;
  if (mirror_mode == 2 || mirror_mode == 3) {
    const float a[3] = {point[0], point[1], point[2]};
    const float b[3] = {point[0] + (mirror_mode == 3 ? 1.0f : 0.0f), point[1] + (mirror_mode == 2 ? 1.0f : 0.0f),
                        point[2]};
    float ma[3], mb[3], z0[3], z1[3];
    map15(a, ma);
    map15(b, mb);
    const float o[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    map15(o, z0);
    map15(up, z1);
    const float axis[3] = {ma[0] - mb[0], ma[1] - mb[1], ma[2] - mb[2]};
    const float z[3] = {z1[0] - z0[0], z1[1] - z0[1], z1[2] - z0[2]};
    float n[3] = {axis[1] * z[2] - axis[2] * z[1], axis[2] * z[0] - axis[0] * z[2], axis[0] * z[1] - axis[1] * z[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 1e-6f) {
      for (float& c : n) c /= len;
      plane[0] = n[0], plane[1] = n[1], plane[2] = n[2];
      plane[3] = n[0] * ma[0] + n[1] * ma[1] + n[2] * ma[2];
      mirror = true;
      eu14(plane);
    }
  }
  std::int32_t n = 0;
  for (std::size_t k = 0; k < batch; ++k) {
    const std::int32_t id = pattern_list[placed_count + k];
    eu02(id);
    const std::int32_t t = ENTHDR.entity_type;
    const bool rotates = (t >= 1 && t <= 5) || t == 8 || t == 10 || t == 11 || t == 34 || t == 37 || t == 38 || t == 39;
    const bool mirrors = (t >= 1 && t <= 5) || t == 8 || t == 10 || t == 11 || t == 39;
    if (angle != 0 && rotates) {
      const float c[2] = {point[0], point[1]};
      const float p[2] = {angle, 1.0f};
      const float d[3] = {0, 0, 0};
      gm35(id, c, p, -2, d);
    }
    if (mirror && mirrors) {
      const std::int32_t kept = CMDSTA.modify_mode;
      CMDSTA.modify_mode = 1;
      std::int32_t result = 0;
      eu12(id, result);
      CMDSTA.modify_mode = kept;
    }
    display_id_list[n++] = id;
  }
  placed_count += batch;
  eg08(-n);
}

void show_pattern_library() {
  SYSMOD.list_kind = 7;
  list_pattern_library();
}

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
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/drawing_management.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/pattern_file.h"
#include "engine/files/pattern_format.h"
#include "engine/files/pattern_library.h"
#include "engine/files/pattern_library_words.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/mirror_copy.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"

namespace {

// The entity list of a creation, and the created entities of a retrieval,
// kept between links.
std::vector<std::int32_t> pattern_list;
std::size_t placed_count = 0;
std::int32_t read_group = 0;
std::int32_t mirror_mode = 1;  // 1 none, 2 vertical axis, 3 horizontal axis
std::int32_t location_step = 5;

constexpr std::int32_t MOST_LISTED = 200'000;

// Real parameter k, counted from 1: 1-3 the origin or placement point, 4 the
// scale, 5 the angle.
float& real_param(std::int32_t k) { return CONREAL.real_params[k - 1]; }

void show_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

std::string typed_pattern_name() {
  std::string name(CONWRK.pattern_name, sizeof CONWRK.pattern_name);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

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
  show_message("Patterns");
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

bool yes_to(std::string_view text) {
  Prompt36 question(text);
  ig04(question);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}

}  // namespace

// ---- Link 33

void run_patterns_command() {
  // Stages 3 (a new name) and 4 (the same name) come from the retrieval's
  // continuation menu; anything else is a fresh start.
  if (CMDSTA.sub_step != 3 && CMDSTA.sub_step != 4) {
    CMDSTA.step = 1;
    CMDSTA.drafting_kind = 1;
  }
  if (CMDSTA.sub_step == 3) CMDSTA.step = 1;
  const std::int32_t item = CMDSTA.sub_item;
  switch (item) {
    case LIST:
      SYSMOD.list_kind = 7;
      list_pattern_library();
      return;
    case LEVELS: {
      static Prompt36 title("Level Processing");
      static OptionList<80> options(2, "Maintain Entity Level*Set To Current Level*");
      load_menu_file(6, 2, 6, 0, title, options);
      ig02(title, options);
      if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= 2) SYSMOD.pattern_level_mode = CMDSTA.reply - 1;
      return;
    }
    case LIBRARY: choose_pattern_library(); return;
    case MODALS:
      SYSMOD.pattern_mirror_prompt = yes_to("Prompt For Pattern Mirroring?") ? 1 : 0;
      SYSMOD.drawing_changed = 1;
      return;
    case SNAPSHOT: CMDSTA.drafting_kind = 2; break;
    case CREATE:
    case RETRIEVE:
    case DELETE: break;
    default: return;
  }
  if (CMDSTA.sub_step != 4) {
    if (!ask_pattern_name()) return;
  }
  CMDSTA.sub_step = 2;
  if (item == DELETE) {
    show_message(typed_pattern_name());
    if (!yes_to("Delete?")) return;
    report_pattern_deletion();
    return;
  }
  CMDSTA.sub_item = 1;
  transfer_to_link(CMDSTA.next_link);
}

// ---- Link 34

void define_pattern_command() {
  switch (CMDSTA.step) {
    case 10:
      if (ICNTL.output_overwrite == 2) {
        show_message("File Exists, Overwrite Not Allowed");
        pattern_list.clear();
        CMDSTA.sub_item = 0;
        transfer_to_link(LINK_OPERATIONS_MENU);
      }
      if (ICNTL.output_overwrite == 0 && ICNTL.dialog_mode == 0 && !yes_to("File Exists, Overwrite?")) {
        pattern_list.clear();
        transfer_to_link(LINK_OPERATIONS_MENU);
      }
      [[fallthrough]];
    case 16: break;
    default:
      CMDSTA.sub_item = 1;
      CMDSTA.step = 16;
      transfer_to_link(LINK_PATTERN_STORE);
  }
  eg01();
  pattern_list.clear();
  const bool snapshot = CMDSTA.drafting_kind == 2;
  for (;;) {
    static Prompt36 title("Pattern Entities");
    static OptionList<80> options(2, "Screen Select*All Displayed*");
    load_menu_file(6, 2, 1, 0, title, options);
    ig02(title, options);
    if (CMDSTA.key_status >= 0 || CMDSTA.reply != 2) {
      // Screen selection is offered by the window's selection; without it
      // the command ends.
      eg01();
      transfer_to_link(LINK_OPERATIONS_MENU);
    }
    for (const std::int32_t id : all_displayed_pattern_entities(snapshot)) {
      if (static_cast<std::int32_t>(pattern_list.size()) >= MOST_LISTED) break;
      pattern_list.push_back(id);
    }
    if (pattern_list.empty()) transfer_to_link(LINK_OPERATIONS_MENU);
    // The origin.
    static Prompt36 origin_title("Pattern Origin");
    static OptionList<120> origins(4, "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*");
    ig02(origin_title, origins);
    if (CMDSTA.key_status > 0) transfer_to_link(LINK_OPERATIONS_MENU);
    if (CMDSTA.key_status == 0) continue;
    float origin[3] = {0, 0, CMDSTA.work_depth};
    if (CMDSTA.reply == 4) {
      float corner[2] = {0, 0};
      gm33(static_cast<std::int32_t>(pattern_list.size()), pattern_list.data(), corner);
      origin[0] = corner[0];
      origin[1] = corner[1];
      origin[2] = 0;
    } else {
      const float preset[3] = {0, 0, CMDSTA.work_depth};
      float out[3] = {0, 0, 0};
      if (ask_form(172, 0, preset, out) != FormAnswer::VALUES && CMDSTA.key_status == 0) continue;
      std::copy_n(out, 3, origin);
    }
    std::copy_n(origin, 3, &real_param(1));
    CMDSTA.step = 1;
    CONWRK.int_params[1] = 0;
    if (snapshot) CONWRK.int_params[1] = yes_to("Delete Duplicates?") ? 0 : 1;
    return;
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
  show_message("Pattern Being Saved");
  const std::int32_t status = write_pattern_file(save);
  pattern_list.clear();
  if (status == PATTERN_NOT_CREATED) {
    ig06(2, 2, "Unable To Create Pattern File/In Pattern Directory");
  } else if (status == PATTERN_STREAM_FULL) {
    show_message("**Error** In Pattern Save");
  } else {
    ig08(CLEAR_MESSAGE_LINE);
  }
  eg01();
}

// ---- Link 35: questions

void ask_pattern_to_retrieve() {
  if (!pattern_file_exists()) {
    show_message("Pattern Not Found");
    CMDSTA.step = 1;
    CMDSTA.sub_step = 1;
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  const bool quick = CMDSTA.step == 4 || CMDSTA.step == 5 || CMDSTA.step == 9;
  if (!quick) {
    CONWRK.group_wanted = yes_to("Group Desired?") ? 1 : 0;
    if (CMDSTA.key_status == 0) transfer_to_link(LINK_OPERATIONS_MENU);
    for (;;) {
      const float preset[2] = {SYSMOD.pattern_scale > 0 ? SYSMOD.pattern_scale : 1.0f, SYSMOD.pattern_angle};
      float out[2] = {preset[0], preset[1]};
      ask_form(173, 0, preset, out);
      if (CMDSTA.key_status == 0) transfer_to_link(LINK_OPERATIONS_MENU);
      if (!(out[0] > 0)) {
        show_message("The Entry Of A Non-Positive/Value Is Not Legal Here");
        continue;
      }
      SYSMOD.pattern_scale = out[0];
      SYSMOD.pattern_angle = std::isfinite(out[1]) ? out[1] : 0.0f;
      break;
    }
  }
  real_param(4) = SYSMOD.pattern_scale > 0 ? SYSMOD.pattern_scale : 1.0f;
  real_param(5) = SYSMOD.pattern_angle;
  for (;;) {
    static Prompt36 title("Retrieval Location Mode");
    static OptionList<120> options(3, "Crosshair Position*Key In Coordinates*Choose Point*");
    ig02(title, options);
    if (CMDSTA.key_status != -1) transfer_to_link(LINK_OPERATIONS_MENU);
    const float preset[3] = {0, 0, CMDSTA.work_depth};
    float out[3] = {0, 0, CMDSTA.work_depth};
    ask_form(1, 0, preset, out);
    if (CMDSTA.key_status == 0) continue;
    std::copy_n(out, 3, &real_param(1));
    location_step = 5;
    break;
  }
  CMDSTA.drafting_kind = location_step;
  mirror_mode = 1;
  if (SYSMOD.pattern_mirror_prompt == 1) {
    static Prompt36 title("Mirroring of Pattern");
    static OptionList<120> options(3, "None*Vertical Axis Mirror*Horizontal Axis Mirror*");
    load_menu_file(6, 2, 2, 0, title, options);
    ig02(title, options);
    if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= 3) mirror_mode = CMDSTA.reply;
  }
}

// ---- Link 37

void read_pattern_file() {
  PatternPlacement place;
  std::copy_n(&real_param(1), 3, place.offset);
  place.scale = real_param(4) > 0 ? real_param(4) : 1.0f;
  place.level_mode = SYSMOD.pattern_level_mode;
  place.view_mode = SYSMOD.pattern_view_mode;
  place.group = CONWRK.group_wanted == 1;
  show_message("Pattern Being Retrieved");
  std::string message;
  pattern_list = read_pattern_file_at(pattern_file_path(), place, read_group, message);
  if (!message.empty()) show_message(message);
  placed_count = 0;
}

// ---- Link 35: placement

void place_pattern_entities() {
  const std::size_t left = pattern_list.size() - std::min(placed_count, pattern_list.size());
  if (left == 0) {
    if (read_group > 0) ADCOM.last_entity = read_group;
    return;
  }
  const std::size_t batch = std::min<std::size_t>(left, DISPLAY_ID_LIST_SIZE);
  const float* point = &real_param(1);
  const float angle = real_param(5);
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

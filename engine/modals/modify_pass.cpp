// The modify pass of the entity characteristics command: the characteristic
// just set is written into existing entities, journalled, carried into their
// dependents and shown.
//
// Sections: rules without shared words; the pass's state; choosing the
// entities (steps 24-26); the walk; the screen (steps 27-29).
#include "engine/modals/modify_pass.h"

#include <algorithm>
#include <array>

#include "engine/display/screen_layer.h"
#include "engine/display/type_chooser.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/display_id_list.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Rules

namespace {

// The curves that carry a line font, and groups (whose curve members take it).
bool is_font_type(std::int32_t type) { return carries_line_font(type) || type == TYPE_GROUP; }

bool is_area_fill_type(std::int32_t type, std::int32_t subtype) {
  return type == TYPE_ARC || (type == TYPE_2D_STRING && subtype == 1) || type == TYPE_GROUP;
}

bool is_drafting_type(std::int32_t type) { return type >= 32 && type <= 43; }

// A count at word `count_word` (from 0) and the ids after it.
std::vector<std::int32_t> counted_ids(std::span<const std::int32_t> ints, std::int64_t count_word) {
  std::vector<std::int32_t> ids;
  const auto size = static_cast<std::int64_t>(ints.size());
  if (count_word < 0 || count_word >= size) return ids;
  const std::int64_t n = std::clamp<std::int64_t>(ints[static_cast<std::size_t>(count_word)], 0, size - count_word - 1);
  for (std::int64_t k = 1; k <= n; ++k) {
    const std::int32_t id = ints[static_cast<std::size_t>(count_word + k)];
    // A member taken in reverse is stored negated; the most negative id names nothing.
    if (id != INT32_MIN) ids.push_back(id < 0 ? -id : id);
  }
  return ids;
}

}  // namespace

bool modify_applies(std::int32_t flag, std::int32_t type, std::int32_t subtype, bool all) {
  switch (flag) {
    case MODIFY_LINE_FONT: return is_font_type(type);
    case MODIFY_AREA_FILL: return is_area_fill_type(type, subtype);
    case MODIFY_GEOMETRY_VIEWS: return !all || !is_drafting_type(type);
    case MODIFY_DRAFTING_VIEWS: return !all || is_drafting_type(type);
    default: return true;
  }
}

std::int32_t applied_modify_flags(std::int32_t flags) { return flags == MODIFY_LEVEL ? flags : flags & ~MODIFY_LEVEL; }

std::vector<std::int32_t> modify_dependent_ids(std::int32_t type, std::int32_t subtype,
                                               std::span<const std::int32_t> ints) {
  const auto word = [&](std::size_t k) { return k < ints.size() ? ints[k] : 0; };
  switch (type) {
    case TYPE_COMPOSITE:
    case TYPE_GROUP:
    case TYPE_3D_STRING:
    case TYPE_CROSSHATCH: return counted_ids(ints, 0);
    case TYPE_3D_SPLINE: {
      if (subtype == 2) return {};
      std::vector<std::int32_t> ids;
      for (std::size_t k : {std::size_t{1}, std::size_t{2}})
        if (word(k) > 0) ids.push_back(word(k));
      return ids;
    }
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE: return counted_ids(ints, 5);
    case TYPE_PLANE: return subtype == 9 ? std::vector<std::int32_t>{} : counted_ids(ints, 6);
    case TYPE_RULED_SURFACE: return counted_ids(ints, 6);
    case TYPE_FREE_FORM_SURFACE:
      return counted_ids(ints, static_cast<std::int64_t>(word(1)) + static_cast<std::int64_t>(word(2)) + 7);
    case TYPE_FILLET_SURFACE: return counted_ids(ints, 7);
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: return counted_ids(ints, 9);
    default: return {};
  }
}

namespace {

// ---- The pass's state, kept across the selection and the display passes

enum PassStep : std::int32_t {
  CHOOSE = 24,
  FROM_TYPE = 25,
  SELECTION = 26,
  SCREEN_DONE = 27,
  NEXT_REDRAW = 28,
  NEW_LOOK = 29,
};

// The header fields a pass can change.
struct Look {
  std::int32_t font = 0, level = 0, pen = 0, colour = 0, weight = 0, area_fill = 0, layout = 0, views = 0;
};

struct Listed {
  std::int32_t id = 0;
  Look before;  // the look it is erased in
  Look after;  // the look it is drawn in again
};

struct PassWork {
  std::int32_t flags = 0;  // as asked
  std::int32_t applied = 0;  // the flags that are written
  bool all = false;  // the all-entities variant
  std::vector<Listed> listed;  // the changed list
  bool overflow = false;  // more changed entities than the list holds
  std::size_t next = 0;  // next entry of the redraw
  std::int32_t kept_rebuild = 0;  // DSPSTA.rebuild_display_list before the walk
  std::int32_t kept_last = 0;  // ENTHDR.adcom_last_entity kept over the redraw
};

PassWork work;

constexpr std::size_t CHANGED_LIST_SIZE = 256;

Look look_of_header() {
  return {ENTHDR.field_26_31, ENTHDR.level,       ENTHDR.pen,        ENTHDR.colour,
          ENTHDR.weight,      ENTHDR.field_24_25, ENTHDR.flag_w5_17, ENTHDR.flag_21};
}

void put_look(const Look& l) {
  ENTHDR.field_26_31 = l.font;
  ENTHDR.level = l.level;
  ENTHDR.pen = l.pen;
  ENTHDR.colour = l.colour;
  ENTHDR.weight = l.weight;
  ENTHDR.field_24_25 = l.area_fill;
  ENTHDR.flag_w5_17 = l.layout;
  ENTHDR.flag_21 = l.views;
}

// The look `l` with the flags in `flags` that apply to `type` written.
Look changed_look(Look l, std::int32_t flags, std::int32_t type, std::int32_t subtype, bool all) {
  const auto on = [&](std::int32_t f) { return (flags & f) != 0 && modify_applies(f, type, subtype, all); };
  if (on(MODIFY_LINE_FONT)) l.font = CMDSTA.line_font;
  if (on(MODIFY_LEVEL)) l.level = ADCOM.current_level;
  if (on(MODIFY_PEN)) l.pen = ADCOM.current_pen;
  if (on(MODIFY_COLOUR)) l.colour = SYSMOD.colour;
  if (on(MODIFY_WEIGHT)) l.weight = SYSMOD.weight;
  if (on(MODIFY_AREA_FILL)) l.area_fill = SYSMOD.area_fill;
  if (on(MODIFY_LAYOUT_MODE)) l.layout = ATTMOD.layout_mode;
  if (on(MODIFY_GEOMETRY_VIEWS)) l.views = CMDSTA.geometry_views;
  if (on(MODIFY_DRAFTING_VIEWS)) l.views = SYSMOD.drafting_views;
  return l;
}

bool same(const Look& a, const Look& b) {
  return a.font == b.font && a.level == b.level && a.pen == b.pen && a.colour == b.colour && a.weight == b.weight &&
         a.area_fill == b.area_fill && a.layout == b.layout && a.views == b.views;
}

bool level_or_pen_only(std::int32_t flags) { return (flags & ~(MODIFY_LEVEL | MODIFY_PEN)) == 0; }

void list_changed(std::int32_t id, const Look& before, const Look& after) {
  if (work.listed.size() < CHANGED_LIST_SIZE)
    work.listed.push_back({id, before, after});
  else
    work.overflow = true;
}

// ---- Choosing the entities

void back_to_menu() {
  CMDSTA.step = 1;
  eg02(0);
}

void walk();

// Step 24: which entities.
void choose() {
  eg02(0);
  const bool views = (work.flags & (MODIFY_GEOMETRY_VIEWS | MODIFY_DRAFTING_VIEWS)) != 0;
  static Prompt36 title("Select Entities To Modify");
  static OptionList<60> displayed(3, "From All*From Type*All Displayed*");
  static OptionList<60> defined(3, "From All*From Type*All Defined*");
  OptionList<60>& options = views ? defined : displayed;
  load_menu_file(0, views ? 8 : 3, 0, 0, title, options);
  ask_menu_choice(title, options);
  if (CMDSTA.key_status >= 0) return back_to_menu();
  if (CMDSTA.reply == 3) {
    work.all = true;
    return walk();
  }
  work.all = false;
  if (CMDSTA.reply == 2) {
    CMDSTA.step = FROM_TYPE;
    choose_entity_filter();
    if (CMDSTA.key_status == 0) {
      CMDSTA.step = CHOOSE;
      return choose();
    }
  } else {
    eg02(1);
  }
  // Step 26: the filter narrowed to the types the flag changes.
  const auto keep_type = [&](std::int32_t type) {
    if ((work.flags & MODIFY_LINE_FONT) != 0) return is_font_type(type);
    if ((work.flags & MODIFY_AREA_FILL) != 0) return type == TYPE_ARC || type == TYPE_2D_STRING || type == TYPE_GROUP;
    if ((work.flags & MODIFY_GEOMETRY_VIEWS) != 0)
      return (type >= 1 && type <= 5) || (type >= 8 && type <= 13) || type == TYPE_GROUP || (type >= 18 && type <= 27);
    if ((work.flags & MODIFY_DRAFTING_VIEWS) != 0) return type == TYPE_GROUP || is_drafting_type(type);
    return true;
  };
  for (std::int32_t type = 0; type < 64; ++type)
    if (!keep_type(type)) CMDSTA.type_mask[type / 16] &= ~(1 << (type % 16));
  CMDSTA.step = SELECTION;
  ig10(SELECT_ANY_NUMBER, SELECT_FULL_MENU_NO_IDS, 0, 0);
}

// ---- The walk

// Whether an entity with ENTHDR unpacked is a candidate of the pass.
bool candidate() {
  if (!work.all) return ENTHDR.selected == 1;
  if (ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0) return false;
  const bool views = (work.flags & (MODIFY_GEOMETRY_VIEWS | MODIFY_DRAFTING_VIEWS)) != 0;
  if (!views && ENTHDR.flag_17 != 0) return false;
  switch (ENTHDR.entity_type) {
    case TYPE_POINT_RECORD:
    case TYPE_PROPERTY:
    case TYPE_ATTRIBUTE:
    case TYPE_TOOL:
    case TYPE_DAMAGED: return false;
    default: return true;
  }
}

// Takes the selected flag off entity `id` (ENTHDR holds its header).
void deselect_header() {
  if (ENTHDR.selected != 1) return;
  ENTHDR.selected = 0;
  if (ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
}

// The selection look of `id` taken away (the selected variant).
void remove_highlight(std::int32_t id, std::int32_t type) {
  eu04(id);
  if (type == TYPE_LINE_ARC_STRING) remark_string_midpoints(id);
  if (ATTMOD.highlight_mode == 0) {
    // The XOR box drawn again removes it.
    const std::int32_t pixel[2] = {ENTHDR.field_w4_a, ENTHDR.field_w4_b};
    if (type != TYPE_LINE_ARC_STRING && type != TYPE_GROUP && type != TYPE_COMPOSITE) draw_cursor_marker(pixel, 8);
  } else {
    gru12a(id, -1);
  }
}

// A dependent curve or record gets the pen, colour, weight, area-fill,
// layout and view values; it is journalled so that undo takes it back with
// its owner.
void change_dependent(std::int32_t id) {
  if (!is_live_entity(id)) return;
  eu02(id);
  const std::int32_t flags = work.applied & ~(MODIFY_LEVEL | MODIFY_LINE_FONT);
  const Look before = look_of_header();
  const Look after = changed_look(before, flags, ENTHDR.entity_type, ENTHDR.subtype, work.all);
  if (same(before, after)) return;
  write_journal_record('P', id, 1);
  eu02(id);
  put_look(after);
  eu03(id);
}

// A member of a group or composite curve gets the full change.
void change_member(std::int32_t id) {
  if (!is_live_entity(id)) return;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> ints = current_entity_ints();
  // The font reaches only curve members: changed_look passes the others over.
  const Look before = look_of_header();
  const Look after = changed_look(before, work.applied, type, subtype, false);
  if (same(before, after)) {
    if (ENTHDR.selected == 1) eg07(id, 0);
    return;
  }
  write_journal_record('P', id, 1);
  eu02(id);
  put_look(after);
  deselect_header();
  eu03(id);
  if (!work.all && level_or_pen_only(work.applied) && ATTMOD.highlight_mode == 1) {
    eu04(id);
    gru12a(id, -1);
  }
  if (type != TYPE_GROUP && !level_or_pen_only(work.applied)) {
    // Erased as it was drawn: in its own old look, which may differ from its owner's.
    list_changed(id, before, after);
  }
  if (type != TYPE_GROUP && type != TYPE_COMPOSITE && (work.applied & ~(MODIFY_LEVEL | MODIFY_LINE_FONT)) != 0)
    for (std::int32_t d : modify_dependent_ids(type, subtype, ints)) change_dependent(d);
}

void change_entity(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const bool protected_entity = ENTHDR.seq_word != 0;
  const bool was_selected = ENTHDR.selected == 1;
  const Look before = look_of_header();
  const Look after = protected_entity ? before : changed_look(before, work.applied, type, subtype, work.all);
  const bool changed = !same(before, after);
  if (changed) write_journal_record('P', id, 1);
  eu02(id);
  put_look(after);
  deselect_header();
  eu03(id);
  if (!work.all && was_selected) remove_highlight(id, type);
  if (!changed) return;
  if (!level_or_pen_only(work.applied) && type != TYPE_GROUP) list_changed(id, before, after);
  const std::vector<std::int32_t> dependents = modify_dependent_ids(type, subtype, ints);
  if (type == TYPE_GROUP || type == TYPE_COMPOSITE) {
    for (std::int32_t m : dependents) change_member(m);
  } else if ((work.applied & ~(MODIFY_LEVEL | MODIFY_LINE_FONT)) != 0) {
    for (std::int32_t d : dependents) change_dependent(d);
  }
}

void show_changes();

void walk() {
  work.kept_rebuild = DSPSTA.rebuild_display_list;
  DSPSTA.rebuild_display_list = 1;
  work.listed.clear();
  work.overflow = false;
  // The ids are gathered first: journal records must not disturb a walk in progress.
  std::vector<std::int32_t> ids;
  for (const std::int32_t id : all_entity_ids(-1)) {
    eu02(id);
    if (candidate()) ids.push_back(id);
  }
  for (std::int32_t each : ids) {
    if (ICNTL.stop_repaint == 1) {
      ICNTL.stop_repaint = 0;
      break;
    }
    if (!is_live_entity(each)) continue;
    change_entity(each);
  }
  eg02(0);
  show_changes();
}

// ---- The screen

void finish() {
  ENTHDR.adcom_last_entity = work.kept_last;
  CMDSTA.pass_return = 0;
  SYSMOD.highlight_mode = 0;
  back_to_menu();
}

// Steps 28 and 29: each listed entity erased in its old look, then drawn in
// its new one; the display pass comes back each time.
void redraw_next() {
  while (work.next < work.listed.size()) {
    const Listed& l = work.listed[work.next];
    ++work.next;
    if (!is_live_entity(l.id)) continue;
    eu02(l.id);
    put_look(l.before);
    eu03(l.id);
    SYSMOD.highlight_mode = 1;
    CMDSTA.pass_return = 1;
    CMDSTA.step = NEW_LOOK;
    std::int32_t id = l.id;
    eg08(id);
  }
  finish();
}

void show_changes() {
  if (level_or_pen_only(work.applied) || (work.listed.empty() && !work.overflow)) {
    DSPSTA.rebuild_display_list = work.kept_rebuild;
    return back_to_menu();
  }
  DSPSTA.rebuild_display_list = work.kept_rebuild;
  work.kept_last = ENTHDR.adcom_last_entity;
  if (work.overflow || work.listed.size() >= CHANGED_LIST_SIZE) {
    CMDSTA.step = SCREEN_DONE;
    if (CMDSTA.display_mode == 9) repntd();
    repnt();
    return finish();
  }
  if ((work.applied & ~(MODIFY_COLOUR | MODIFY_PEN)) == 0) {
    const auto n = static_cast<std::int32_t>(work.listed.size());
    for (std::int32_t k = 0; k < n; ++k) display_id_list[k] = work.listed[static_cast<std::size_t>(k)].id;
    CMDSTA.pass_return = 1;
    CMDSTA.step = SCREEN_DONE;
    eg08(-n);
  }
  work.next = 0;
  redraw_next();
}

}  // namespace

void start_modify_pass(std::int32_t flags) {
  work = PassWork{};
  work.flags = flags;
  work.applied = applied_modify_flags(flags);
  CMDSTA.step = CHOOSE;
  choose();
}

void continue_modify_pass(std::int32_t step) {
  switch (step) {
    case CHOOSE:
    case FROM_TYPE: choose(); break;
    case SELECTION:
      if (CMDSTA.key_status == 0) {
        CMDSTA.step = CHOOSE;
        choose();
        break;
      }
      if (ENTHDR.adcom_selection_count < 1 && CMDSTA.reply < 1) {
        back_to_menu();
        break;
      }
      walk();
      break;
    case NEW_LOOK:
      SYSMOD.highlight_mode = 0;
      if (work.next >= 1 && work.next <= work.listed.size()) {
        const Listed& l = work.listed[work.next - 1];
        if (is_live_entity(l.id)) {
          eu02(l.id);
          put_look(l.after);
          eu03(l.id);
          CMDSTA.step = NEXT_REDRAW;
          std::int32_t id = l.id;
          eg08(id);
        }
      }
      redraw_next();
      break;
    case NEXT_REDRAW: redraw_next(); break;
    default: finish(); break;
  }
}

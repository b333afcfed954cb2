// The Delete command (link 3, item 2) and the deletion of the newest run of
// trace records (link 3, item 4).
//
// Sections: rules without shared words; the command's own state; the menu
// and its items; deleting the list entity by entity (each erase goes through
// the display pass and comes back at a step); the end; the trace records.
#include "engine/select/delete_command.h"

#include <algorithm>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/display/type_chooser.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/entity_sets.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"

// ---- Rules

bool owns_sub_entities(std::int32_t type, std::int32_t subtype) {
  switch (type) {
    case TYPE_3D_SPLINE: return subtype != 2;
    case TYPE_3D_STRING:
    case TYPE_CROSSHATCH:
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH:
    case 47:
    case 48:
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE:
    case 30:
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE:
    case TYPE_SURFACE_28:
    case 53:
    case 54:
    case 55:
    case 56:
    case TYPE_FREE_FORM_SURFACE:
    case TYPE_FILLET_SURFACE:
    case 52: return true;
    default: return false;
  }
}

bool deletable_from_selection(std::int32_t type) { return type >= TYPE_POINT && !is_untouchable_type(type); }

std::vector<std::int32_t> next_point_batch(const std::vector<PointCandidate>& candidates,
                                           std::vector<std::int32_t>& offered) {
  std::vector<std::int32_t> batch;
  for (const PointCandidate& c : candidates) {
    if (static_cast<std::int32_t>(batch.size()) >= POINT_BATCH_SIZE) break;
    if (c.nesting != 0) continue;
    if (std::find(offered.begin(), offered.end(), c.id) != offered.end()) continue;
    batch.push_back(c.id);
    offered.push_back(c.id);
  }
  return batch;
}

std::vector<std::int32_t> composite_surface_members(const std::vector<std::int32_t>& data) {
  std::vector<std::int32_t> ids;
  if (data.empty()) return ids;
  const std::int64_t n = std::max(data[0], 0);
  for (std::int64_t k = 0; k < n; ++k) {
    const std::int64_t at = 1 + 3 * k;
    if (at >= static_cast<std::int64_t>(data.size())) break;
    const std::int32_t id = data[static_cast<std::size_t>(at)];
    if (id != INT32_MIN) ids.push_back(id < 0 ? -id : id);
  }
  return ids;
}

namespace {

// ---- The command's own state, kept across the display passes it calls

// Steps of the command (CMDSTA.step).
enum DeleteStep : std::int32_t {
  STEP_START = 1,
  STEP_MENU = 2,
  STEP_SELECTION = 5,
  STEP_CONFIRMED_ERASED = 6,
  STEP_RELEASED_MEMBER_ERASED = 7,
  STEP_OWNER_ERASED = 10,
  STEP_ENTITY_ERASED = 11,
  STEP_MEMBER_ERASED = 12,
  STEP_SURFACE_ERASED = 16,
  STEP_SURFACE_MEMBER_DRAWN = 17,
};

// Where the entity in hand stands.
enum class Phase : std::int8_t {
  NONE,  // no entity in hand
  START,  // read it and decide
  CONFIRMED_ERASED,  // confirmed and erased: hide it
  RELEASED_MEMBERS,  // hiding the released members one by one
  OWNER_ERASED,  // erased: delete it with what it owns
  SURFACE_ERASED,  // composite surface erased: delete, ask about members
  SURFACE_MEMBERS,  // the composite surface's members one by one
  GROUP_MEMBERS,  // deleting a group's or composite curve's members
  ENTITY,  // erase it
  ENTITY_ERASED,  // erased: delete it
};

struct DeleteWork {
  std::int32_t mode = 0;  // the delete mode word (the item, 50 for nothing listed)
  std::vector<std::int32_t> ids;  // the work list
  std::size_t next = 0;  // next entry of the list
  ProgressCounter progress;  // percentage messages
  bool full_repaint = false;  // a member question answered No with "All Displayed"
  bool points = false;  // "All Points": further batches follow
  std::vector<std::int32_t> offered;  // point ids already put in a batch
  std::int32_t id = 0;  // entity in hand
  std::int32_t type = 0;  // its type
  Phase phase = Phase::NONE;  // where it stands
  std::vector<std::int32_t> members;  // its members
  std::size_t member = 0;  // next member
  bool member_erased = false;  // the member in hand came back from its erase
  bool keep_members = true;  // members answered No
};

DeleteWork work;

// ---- Prompts

Prompt36 delete_title("Delete");
OptionList<400> delete_options(11,
                               "All Points*From Type*From All*Last Entity*All Displayed*All Not Displayed*"
                               "All Of Displayed Type*All Of Not Displayed Type*All Of A Level*Processing Mode*"
                               "Duplicates*");
Prompt36 mode_title("Delete Processing Mode");
OptionList<80> mode_options(2, "Data Packing As You Delete*Fast Delete, Pack With Reload*");

constexpr std::int32_t ENTRY_ERROR_LAST_ENTITY_GONE = 20;
constexpr std::int32_t ENTRY_ERROR_NOT_AUTHORIZED = 33;
constexpr std::int32_t PREFERENCE_DELETE_MODE = 29;
constexpr std::int32_t MARKER_SELECTED = 8;
constexpr std::int32_t MARKER_CAUTION = 4;

bool answered_back() { return CMDSTA.key_status == 0; }

void marker_at_entity(std::int32_t kind) {
  const std::int32_t pixel[2] = {ENTHDR.field_w4_a, ENTHDR.field_w4_b};
  draw_cursor_marker(pixel, kind);
}

void erase_done() {
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
}

// ---- Starting a list

void start_list(std::vector<std::int32_t> ids) {
  work.ids = std::move(ids);
  work.next = 0;
  work.id = 0;
  work.phase = Phase::NONE;
  work.progress.start(static_cast<std::int32_t>(work.ids.size()));
}

// The next "All Points" batch, walking from the newest; false when no point
// is left.
bool collect_point_batch() {
  std::vector<PointCandidate> candidates;
  std::int32_t id = 0;
  for (;;) {
    eu01(id);
    if (id < 1) break;
    eu02(id);
    if (ENTHDR.entity_type == TYPE_POINT) candidates.push_back({id, ENTHDR.field_w3_10});
  }
  std::vector<std::int32_t> batch = next_point_batch(candidates, work.offered);
  if (batch.empty()) return false;
  start_list(std::move(batch));
  return true;
}

// The selected entities that may be deleted, walking also over blanked ones.
std::vector<std::int32_t> selected_entities() {
  return selected_entity_ids([] { return ENTHDR.flag_22 == 0 && deletable_from_selection(ENTHDR.entity_type); });
}

// The ids the collector wrote to the word stream at `position`.
std::vector<std::int32_t> read_collected_ids(std::int32_t position, std::int32_t count) {
  std::vector<std::int32_t> ids;
  if (count <= 0) return ids;
  std::int32_t buffer[128] = {128};
  std::int32_t block = position;
  (void)read_block_stream(0, block, buffer, nullptr);
  constexpr std::int32_t CHUNK = 240;
  std::int32_t chunk[CHUNK];
  for (std::int32_t left = count; left > 0;) {
    std::int32_t n = std::min(left, CHUNK);
    (void)read_block_stream(1, n, buffer, chunk);
    for (std::int32_t k = 0; k < n; ++k)
      if (chunk[k] >= 1) ids.push_back(chunk[k]);
    left -= n;
  }
  return ids;
}

// ---- The end

void end_command() {
  CMDSTA.step = STEP_START;
  work.points = false;
  work.offered.clear();
  work.ids.clear();
  work.id = 0;
  work.phase = Phase::NONE;
  if (work.mode == DELETE_ALL_DISPLAYED && !work.full_repaint)
    clear_graphics_area(SYSMOD.status_line == 1 && CMDSTA.display_mode == 7);
  ig08(CLEAR_MESSAGE_LINE);
  if (work.full_repaint) {
    work.full_repaint = false;
    if (CMDSTA.display_mode == 9) repntd();
    repnt();
  } else {
    // An erase drew the deleted pictures in the background colour over the
    // pixels they shared with the grid and the curves they crossed: the
    // views are drawn whole, and the operations menu follows the redraw as
    // it follows the command's end.
    redraw_if_erased(LINK_OPERATIONS_MENU);
  }
}

// ---- Deleting the list

void finish_entity() {
  work.id = 0;
  work.phase = Phase::NONE;
  work.members.clear();
  work.member = 0;
  work.member_erased = false;
  show_percent_complete(work.progress.advance());
}

// Hides a confirmed entity instead of deleting it: it stays in the store,
// passed over by walks, drawing and picking.
void hide_entity(std::int32_t id) {
  if (!is_live_entity(id)) return;
  write_journal_record('P', id, 2);
  eu02(id);
  if (ENTHDR.selected == 1 && ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
  ENTHDR.flag_22 = 1;
  ENTHDR.flag_17 = 1;
  ENTHDR.selected = 0;
  eu03(id);
}

// A confirmed group or composite curve lets its members go: each becomes
// top-level (when no other group holds it) and asks for confirmation itself.
void release_members(const std::vector<std::int32_t>& members) {
  for (std::int32_t m : members) {
    if (!is_live_entity(m)) continue;
    eu02(m);
    ENTHDR.field_w3_10 = std::max(ENTHDR.field_w3_10 - 1, 0);
    ENTHDR.flag_19 = 1;
    eu03(m);
    eg07(m, ENTHDR.selected == 1 ? 0 : 1);
  }
}

std::string_view member_question(std::int32_t type) {
  return type == TYPE_GROUP ? "Delete Entities In Group?" : "Delete Curves In Composite Curve?";
}

// Asks the question about a group's or composite curve's members; for a
// group the message line is cleared first.
bool ask_about_members(std::int32_t type) {
  if (type == TYPE_GROUP) ig08(CLEAR_MESSAGE_LINE);
  return answered_yes_to(member_question(type));
}

// A member that stays is shown again without its highlight.
void show_member_plain(std::int32_t m) {
  if (!is_live_entity(m)) return;
  eu04(m);
  if (ENTHDR.entity_type == TYPE_LINE_ARC_STRING) {
    if (ATTMOD.highlight_mode == 1)
      gru12a(m, 0);
    else
      remark_string_midpoints(m);
  } else if (ATTMOD.highlight_mode == 1) {
    gru12a(m, -1);
  }
}

void delete_member(std::int32_t m) {
  if (!is_live_entity(m)) return;
  eu02(m);
  const std::int32_t type = ENTHDR.entity_type;
  const bool spline_kept = type == TYPE_3D_SPLINE && ENTHDR.subtype == 2;
  if (owns_sub_entities(type, ENTHDR.subtype) && !spline_kept) {
    std::vector<std::int32_t> deleted;
    std::int32_t fields[2] = {0, 0};
    eu15a(m, deleted, fields);
    return;
  }
  if (type == TYPE_GROUP) write_journal_record('D', m, 4);
  eu15(m);
}

// The first look at the entity in hand: what its deletion takes.
void decide_entity() {
  const std::int32_t id = work.id;
  if (!is_live_entity(id)) {
    finish_entity();
    return;
  }
  eu04(id);
  work.type = ENTHDR.entity_type;
  if (ENTHDR.flag_19 == 1) {
    CMDSTA.option_word = 51;
    marker_at_entity(MARKER_CAUTION);
    const bool yes = answered_yes_to("Caution-Delete Entity?");
    eu02(id);
    marker_at_entity(MARKER_CAUTION);
    if (!yes) {
      finish_entity();
      return;
    }
    work.phase = Phase::CONFIRMED_ERASED;
    if (work.type != TYPE_GROUP) erase_image_then(id, STEP_CONFIRMED_ERASED);
    return;
  }
  if (owns_sub_entities(work.type, ENTHDR.subtype)) {
    work.phase = Phase::OWNER_ERASED;
    if (work.mode != DELETE_ALL_DISPLAYED) erase_image_then(id, STEP_OWNER_ERASED);
    return;
  }
  if (work.type == TYPE_COMPOSITE_SURFACE) {
    work.members = composite_surface_members(current_entity_ints());
    highlight_entity_and_members(-id);
    if (work.mode != DELETE_ALL_DISPLAYED) {
      eu02(id);
      if (ATTMOD.highlight_mode == 1)
        gru12a(id, -1);
      else if (ENTHDR.selected == 1)
        marker_at_entity(MARKER_SELECTED);
    }
    work.phase = Phase::SURFACE_ERASED;
    if (work.mode != DELETE_ALL_DISPLAYED) erase_image_then(id, STEP_SURFACE_ERASED);
    return;
  }
  if (work.type == TYPE_GROUP || work.type == TYPE_COMPOSITE) {
    work.members = current_member_ids();
    const std::int32_t subtype = ENTHDR.subtype;
    highlight_entity_and_members(-id);
    const bool yes = ask_about_members(work.type);
    if (answered_back()) {
      // Back leaves the list: nothing more is deleted.
      work.ids.resize(work.next);
    }
    if (work.type == TYPE_GROUP) {
      write_journal_record('D', id, 4);
      eg07(id, 0);
    }
    work.member = 0;
    work.member_erased = false;
    if (yes || (work.type == TYPE_GROUP && subtype == 2)) {
      work.keep_members = false;
      work.phase = Phase::GROUP_MEMBERS;
    } else {
      work.keep_members = true;
      if (work.mode == DELETE_ALL_DISPLAYED) work.full_repaint = true;
      for (std::int32_t m : work.members) show_member_plain(m);
      work.phase = Phase::ENTITY;
    }
    return;
  }
  work.phase = Phase::ENTITY;
}

// The walk over the members of the entity in hand starts from the first, in `phase`.
void start_members(Phase phase) {
  work.member = 0;
  work.member_erased = false;
  work.phase = phase;
}

// Goes on with the entity in hand until it is done or an erase transfers.
void step_entity() {
  const std::int32_t id = work.id;
  switch (work.phase) {
    case Phase::NONE: return;
    case Phase::START: decide_entity(); return;
    case Phase::CONFIRMED_ERASED: {
      std::vector<std::int32_t> members;
      if ((work.type == TYPE_GROUP || work.type == TYPE_COMPOSITE) && is_live_entity(id)) {
        eu04(id);
        members = current_member_ids();
      }
      hide_entity(id);
      if (members.empty()) {
        finish_entity();
        return;
      }
      release_members(members);
      if (!ask_about_members(work.type)) {
        finish_entity();
        return;
      }
      work.members = std::move(members);
      start_members(Phase::RELEASED_MEMBERS);
      return;
    }
    case Phase::RELEASED_MEMBERS:
      while (work.member < work.members.size()) {
        const std::int32_t m = work.members[work.member];
        if (!work.member_erased && is_live_entity(m)) {
          work.member_erased = true;
          erase_image_then(m, STEP_RELEASED_MEMBER_ERASED);
        }
        hide_entity(m);
        ++work.member;
        work.member_erased = false;
      }
      eg01a();
      finish_entity();
      return;
    case Phase::OWNER_ERASED: {
      std::vector<std::int32_t> deleted;
      std::int32_t fields[2] = {0, 0};
      eu15a(id, deleted, fields);
      finish_entity();
      return;
    }
    case Phase::SURFACE_ERASED: {
      eu15(id);
      const bool yes = answered_yes_to("Delete Entities In Composite Surf?");
      std::reverse(work.members.begin(), work.members.end());
      work.keep_members = !yes;
      start_members(Phase::SURFACE_MEMBERS);
      return;
    }
    case Phase::SURFACE_MEMBERS:
      while (work.member < work.members.size()) {
        const std::int32_t m = work.members[work.member];
        if (is_live_entity(m)) {
          if (!work.keep_members) {
            std::vector<std::int32_t> deleted;
            std::int32_t fields[2] = {0, 0};
            eu15a(m, deleted, fields);
          } else if (!work.member_erased) {
            eu02(m);
            ENTHDR.flag_18 = 0;
            eu03(m);
            if (work.mode != DELETE_ALL_DISPLAYED) {
              work.member_erased = true;
              CMDSTA.step = STEP_SURFACE_MEMBER_DRAWN;
              std::int32_t drawn = m;
              eg08(drawn);
            }
          }
        }
        ++work.member;
        work.member_erased = false;
      }
      finish_entity();
      return;
    case Phase::GROUP_MEMBERS:
      while (work.member < work.members.size()) {
        const std::int32_t m = work.members[work.member];
        if (!is_live_entity(m)) {
          ++work.member;
          continue;
        }
        if (!work.member_erased && work.mode != DELETE_ALL_DISPLAYED) {
          work.member_erased = true;
          eu04(m);
          if (ATTMOD.highlight_mode == 1) gru12a(m, -1);
          if (ENTHDR.entity_type == TYPE_LINE_ARC_STRING) remark_string_midpoints(m);
          erase_image_then(m, STEP_MEMBER_ERASED);
        }
        delete_member(m);
        ++work.member;
        work.member_erased = false;
      }
      work.phase = Phase::ENTITY;
      return;
    case Phase::ENTITY: {
      if (!is_live_entity(id)) {
        finish_entity();
        return;
      }
      eu02(id);
      const bool group_like = work.type == TYPE_GROUP || work.type == TYPE_COMPOSITE;
      work.phase = Phase::ENTITY_ERASED;
      if (work.mode == DELETE_ALL_DISPLAYED) return;
      // The selection marker is taken away only where one was drawn.
      const bool no_marker = work.mode == DELETE_ALL_OF_DISPLAYED_TYPE || work.mode == DELETE_ALL_OF_A_LEVEL ||
                             work.type == TYPE_LINE_ARC_STRING || ATTMOD.highlight_mode == 1;
      if (!no_marker && ENTHDR.selected == 1) marker_at_entity(MARKER_SELECTED);
      if (!group_like) erase_image_then(id, STEP_ENTITY_ERASED);
      return;
    }
    case Phase::ENTITY_ERASED:
      // Members that stay are released from the group that goes, so that
      // they can be picked and deleted by themselves.
      eu15(id);
      finish_entity();
      return;
  }
}

// Deletes the list from where it stands; returns when it is done.
void continue_deleting() {
  for (;;) {
    if (work.phase == Phase::NONE) {
      if (work.next >= work.ids.size()) {
        if (work.points && collect_point_batch()) continue;
        return;
      }
      work.id = work.ids[work.next++];
      work.phase = Phase::START;
    }
    step_entity();
  }
}

// ---- The menu and its items

void delete_last_entity_item() {
  if (ENTHDR.adcom_last_entity < 1) {
    CMDSTA.step = STEP_MENU;
    go_to_link_with_option(ENTRY_ERROR_LAST_ENTITY_GONE);
  }
  const std::int32_t id = ENTHDR.adcom_last_entity;
  ENTHDR.adcom_last_entity = 0;
  start_list({id});
}

// Back from the selection: the selected entities become the list. False when
// the command is to go back to the menu (or end, in dialog mode).
bool take_selection() {
  ig08(CLEAR_MESSAGE_LINE);
  if (CMDSTA.pick_pending != 0 || answered_back()) return false;
  start_list(selected_entities());
  return true;
}

void processing_mode_item() {
  std::int32_t slot = -PREFERENCE_DELETE_MODE;
  std::int32_t value = 0;
  process_preferences_file(slot, value);
  if (slot < 0) go_to_link_with_option(ENTRY_ERROR_NOT_AUTHORIZED);
  load_menu_file(3, 10, 0, 0, mode_title, mode_options);
  ask_menu_choice(mode_title, mode_options);
  if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= 2) {
    ATTMOD.fast_delete = CMDSTA.reply - 1;
    SYSMOD.drawing_modified = 1;
  }
}

// Runs the collector of items 5-9; false when it was answered with back.
bool collect_bulk() {
  // The collector streams its ids from the second work area; one block of
  // buffer is all it needs.
  std::vector<std::int32_t> buffer(std::max<std::int32_t>(CMDSTA.block_words, 128));
  CONWRK.pick_list[0] = 0;
  run_delete_command(buffer.data());
  if (answered_back()) return false;
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 2) {
    if (work.mode == DELETE_ALL_DISPLAYED) work.mode = DELETE_NOTHING_DISPLAYED;
    start_list({});
    return true;
  }
  const std::int32_t count = std::clamp(CONWRK.pick_list[0], 0, 1 << 24);
  start_list(read_collected_ids(CMDSTA.work_area_start[1], count));
  show_message_line("Deleting Entities");
  ig08(CLEAR_QUESTION_LINE);
  return true;
}

// The menu; true when a list to delete was made, false when the command ends.
bool delete_menu() {
  for (;;) {
    CMDSTA.step = STEP_MENU;
    CMDSTA.skip_selected = 1;
    CMDSTA.option_word = 49;
    work.full_repaint = false;
    ICNTL.help_context = HELP_DELETE;
    ask_menu_with_file(3, 0, 0, 0, delete_title, delete_options);
    if (CMDSTA.key_status >= 0) return false;
    const std::int32_t item = CMDSTA.reply;
    if (item < DELETE_ALL_POINTS || item > DELETE_DUPLICATES) continue;
    work.mode = item;
    ICNTL.help_context = HELP_DELETE + HELP_PER_ITEM * item;
    switch (item) {
      case DELETE_ALL_POINTS:
        CMDSTA.option_word = 50;
        if (!answered_yes_to("Delete All Points?")) continue;
        work.offered.clear();
        work.points = true;
        if (!collect_point_batch()) start_list({});
        return true;
      case DELETE_FROM_TYPE:
        show_message_line("Delete - From Type");
        choose_entity_filter();
        if (answered_back()) continue;
        [[fallthrough]];
      case DELETE_FROM_ALL:
        if (item == DELETE_FROM_ALL) {
          eg02(1);
          show_message_line("Delete - From All");
        }
        CMDSTA.step = STEP_SELECTION;
        CMDSTA.option_word = 56;
        show_message_line(item == DELETE_FROM_ALL ? "Delete - From All" : "Delete - From Type");
        ig10(SELECT_ANY_NUMBER, SELECT_FULL_MENU_NO_IDS, 0, 0);
      case DELETE_LAST_ENTITY: delete_last_entity_item(); return true;
      case DELETE_PROCESSING_MODE: processing_mode_item(); continue;
      case DELETE_DUPLICATES: delete_duplicates(); continue;
      default:
        CMDSTA.step = 15;
        if (!collect_bulk()) continue;
        return true;
    }
  }
}

}  // namespace

// The work position is not used: the bulk collector streams into the second
// work area and the other items keep their lists in memory.
void run_delete_cmd(std::int32_t& /*work_position*/) {
  switch (CMDSTA.step) {
    case STEP_SELECTION:
      if (!take_selection()) {
        if (ICNTL.dialog_mode == 1) {
          end_command();
          return;
        }
        if (!delete_menu()) {
          end_command();
          return;
        }
      }
      break;
    case STEP_CONFIRMED_ERASED:
    case STEP_RELEASED_MEMBER_ERASED:
    case STEP_OWNER_ERASED:
    case STEP_ENTITY_ERASED:
    case STEP_MEMBER_ERASED:
    case STEP_SURFACE_ERASED:
    case STEP_SURFACE_MEMBER_DRAWN:
      erase_done();
      if (work.phase == Phase::NONE && work.ids.empty()) {
        end_command();
        return;
      }
      break;
    default:
      work = DeleteWork{};
      if (!delete_menu()) {
        end_command();
        return;
      }
      break;
  }
  continue_deleting();
  end_command();
}

void delete_newest_type14_run() {
  const std::int32_t kept = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  for (std::int32_t seq = ENTHDR.adcom_next_seq - 1; seq >= 1; --seq) {
    std::int32_t id = -1;
    find_entity_by_sequence(seq, id);
    if (id < 1) break;
    eu02(id);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD) break;
    eu15(id);
  }
  DSPSTA.walk_all = kept;
}

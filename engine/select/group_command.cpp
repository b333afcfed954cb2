// Groups: the Group command (link 13, item 3), Group Explode (link 14, item
// 2) and the group builder that the command, the macro interpreter and the
// journal's replay share.
//
// Sections: rules without shared words; the builder; Group; Group Explode.
#include "engine/select/group_command.h"

#include <algorithm>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_builders.h"
#include "engine/select/entity_words.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Rules

std::string grouped_message(std::int32_t count) {
  // A full group gives "510 Entities Now Grouped", 24 characters, well inside the limit of 34.
  std::string text = std::to_string(count) + " Entities Now Grouped";
  if (text.size() > 34) text.resize(34);
  return text;
}

// Both ranges go by the numeric order of the type codes, so a code added inside one of them
// becomes groupable without a change here.
bool groupable_type(std::int32_t type) {
  return (type >= TYPE_POINT && type <= TYPE_PLANAR_SPLINE) || type == TYPE_2D_STRING || type == TYPE_3D_STRING ||
         type == TYPE_LINE_ARC_STRING || type == TYPE_GROUP || (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_NOTE) ||
         (type >= TYPE_CROSSHATCH && type <= TYPE_TOLERANCE_FRAME);
}

namespace {

constexpr std::int32_t GROUP_SUBTYPE = 1;

// What the builder's walk needs of `id`; a member whose count may still rise
// is raised here, as it is listed.
GroupMemberInfo raise_and_describe(std::int32_t id) {
  // The count handed back is the one from before the raise. flat_group_list lists an id by the
  // same test on that count, so an entity is raised exactly when it is listed. Grouping a group G
  // of a and b gives the list G, a, b: G goes from 0 to 1, a and b from 1 to 2.
  GroupMemberInfo info;
  if (!is_live_entity(id)) return info;
  info.live = true;
  eu04(id);
  info.count = ENTHDR.field_w3_10;
  if (ENTHDR.entity_type == TYPE_GROUP) info.members = current_member_ids();
  // Only a header that was just read is written back; the member ids were copied out before this
  // read.
  eu02(id);
  if (info.count < MAX_GROUP_NESTING) {
    ENTHDR.field_w3_10 = info.count + 1;
    eu03(id);
  }
  return info;
}

}  // namespace

// ---- The builder

namespace {

// The group's member list from the ids listed in CONWRK, the members'
// counts raised; the list goes to CONWRK.int_params (count first).
std::int32_t list_group_members(std::int32_t count) {
  // Word 0 is kept for the count, so at most one id less than the array has words can be listed.
  count = std::clamp(count, 0, static_cast<std::int32_t>(std::size(CONWRK.int_params)) - 1);
  // The ids are copied out first because the finished list is written over the same words. It can
  // be longer than the input, since groups bring their members along.
  const std::vector<std::int32_t> listed(CONWRK.int_params + 1, CONWRK.int_params + 1 + count);
  const std::vector<std::int32_t> members = flat_group_list(listed, raise_and_describe);
  const auto n = static_cast<std::int32_t>(members.size());
  CONWRK.int_params[0] = n;
  std::copy(members.begin(), members.end(), CONWRK.int_params + 1);
  return n;
}

}  // namespace

// The caller has put the ids in CONWRK.int_params from word 1 on. Control leaves through the store
// link and does not come back here, so a command sets its next step before calling.
void mark_members_grouped(std::int32_t count) {
  const std::int32_t n = list_group_members(count);
  // The header is filled only after the list is built, because the walk reads each member into
  // ENTHDR and would overwrite these fields. The integer count is n + 1 for the count word and the
  // ids: 3 members make 4 words.
  ENTHDR.entity_type = TYPE_GROUP;
  ENTHDR.subtype = GROUP_SUBTYPE;
  ENTHDR.int_count = n + 1;
  ENTHDR.real_count = 0;
  Prompt36 message(grouped_message(n));
  ig01(MESSAGE_AREA, message);
  transfer_to_link(LINK_STORE_ENTITY);
}

// Builds the same list as mark_members_grouped but stores the group at once and returns to the
// caller, with no message and no change of link.
void store_group_of_listed(std::int32_t count) {
  const std::int32_t n = list_group_members(count);
  std::int32_t id = 0, status = 0;
  eu11(TYPE_GROUP, GROUP_SUBTYPE, n + 1, CONWRK.int_params, 0, nullptr, id, status);
}

namespace {

// ---- Group

enum GroupStep : std::int32_t { GROUP_START = 1, GROUP_MENU = 2, GROUP_SELECTED = 3, GROUP_SHOWN = 4 };

Prompt36 group_title("Group Entities");
// The order of the texts fixes the reply numbers: group_menu takes reply 2 as "All Displayed" and
// goes on to the screen selection otherwise.
OptionList<40> group_options(2, "Screen Select*All Displayed*");

// Groups are in the filter, so a whole group can be picked and nested in the new one.
void set_group_filter() {
  set_pick_types({TYPE_POINT,
                  TYPE_LINE,
                  TYPE_ARC,
                  TYPE_CONIC,
                  TYPE_PLANAR_SPLINE,
                  TYPE_2D_STRING,
                  TYPE_3D_STRING,
                  TYPE_LINE_ARC_STRING,
                  TYPE_GROUP,
                  TYPE_LINEAR_DIMENSION,
                  TYPE_RADIUS_DIMENSION,
                  TYPE_LABEL,
                  TYPE_DIAMETER_DIMENSION,
                  TYPE_ANGULAR_DIMENSION,
                  TYPE_NOTE,
                  TYPE_CROSSHATCH,
                  TYPE_ORDINATE_DIMENSION,
                  TYPE_IGES_DRAFTING,
                  TYPE_RUNNING_DIMENSION,
                  TYPE_TOLERANCE_FRAME});
}

// Setting the step back makes the next entry of run_group_cmd begin with start_group instead of
// resuming an old selection.
void end_group() {
  CMDSTA.step = GROUP_START;
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
}

// Whether any member of the current group is shown and not blanked.
bool any_member_shown() {
  // The ids are a copy, so reading members does not disturb the loop. ENTHDR is left on the last
  // member read, so the caller must take what it needs of the group's header beforehand.
  for (const std::int32_t m : current_member_ids()) {
    if (!is_live_entity(m)) continue;
    eu02(m);
    if (ENTHDR.flag_17 == 0 && ENTHDR.flag_18 == 0) return true;
  }
  return false;
}

// "All Displayed": the top-level entities shown and not blanked, newest
// first, and the top-level groups with a member shown.
std::vector<std::int32_t> displayed_entities() {
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  // The limit counts top-level ids only. Members of the groups among them are added later by
  // flat_group_list, which applies the limit again to the whole list.
  while (static_cast<std::int32_t>(ids.size()) < MAX_GROUP_MEMBERS) {
    eu01(id);
    if (id < 1) break;
    eu04(id);
    // An entity already in a group comes in through that group. Listing it here as well would put
    // it in the new group twice and raise its count twice.
    if (ENTHDR.field_w3_10 != 0) continue;
    const std::int32_t type = ENTHDR.entity_type;
    if (type == TYPE_GROUP) {
      if (any_member_shown()) ids.push_back(id);
      continue;
    }
    const bool kind = (type >= TYPE_POINT && type <= TYPE_2D_STRING) || type == TYPE_3D_STRING ||
                      type == TYPE_LINE_ARC_STRING || (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_NOTE) ||
                      (type >= TYPE_CROSSHATCH && type <= TYPE_TOLERANCE_FRAME);
    if (kind && ENTHDR.flag_17 == 0 && ENTHDR.flag_18 == 0) ids.push_back(id);
  }
  return ids;
}

// The selected top-level entities, blanked ones included.
std::vector<std::int32_t> selected_entities() {
  // flag_22 is the mark copy_sub_entities puts on the copies a 3-D spline owns, so such parts are
  // not grouped apart from their owner.
  std::vector<std::int32_t> ids = selected_entity_ids([] { return ENTHDR.field_w3_10 == 0 && ENTHDR.flag_22 == 0; });
  if (static_cast<std::int32_t>(ids.size()) > MAX_GROUP_MEMBERS) ids.resize(MAX_GROUP_MEMBERS);
  return ids;
}

// The step is set first because mark_members_grouped does not return; run_group_cmd then goes on
// at GROUP_SHOWN once the group is stored. Word 0 is left for the count.
[[noreturn]] void group_these(const std::vector<std::int32_t>& ids) {
  CMDSTA.step = GROUP_SHOWN;
  const auto n = std::min<std::int32_t>(static_cast<std::int32_t>(ids.size()), MAX_GROUP_MEMBERS);
  std::copy_n(ids.begin(), n, CONWRK.int_params + 1);
  mark_members_grouped(n);
}

// The menu; returns when the command ends.
void group_menu() {
  CMDSTA.step = GROUP_MENU;
  CMDSTA.option_word = 356;
  ig08(CLEAR_MESSAGE_LINE);
  ask_menu_with_file(13, 3, 0, 0, group_title, group_options);
  show_on_message_line("Group");
  // A negative key status means a choice was made, and only then is the reply looked at.
  if (CMDSTA.key_status >= 0) return end_group();
  // group_these does not return, so the lines below serve the screen selection alone.
  if (CMDSTA.reply == 2) group_these(displayed_entities());
  set_group_filter();
  CMDSTA.step = GROUP_SELECTED;
  ig10(MAX_GROUP_MEMBERS, SELECT_FULL_MENU_NO_IDS, 0, 0);
}

void start_group() {
  eg01();
  eg02(0);
  ICNTL.help_context = HELP_GROUP;
  show_on_message_line("Group");
  set_group_filter();
  group_menu();
}

}  // namespace

// The command is left for picking and for storing, and entered again from the top each time;
// CMDSTA.step is what tells it where to go on.
void run_group_cmd() {
  switch (CMDSTA.step) {
    case GROUP_SELECTED:
      if (CMDSTA.key_status > 0 || CMDSTA.pick_pending != 0) return end_group();
      // Key status 0 goes back to the menu, a positive one or a pending pick ends the command, and
      // a negative one takes the selection.
      if (CMDSTA.key_status == 0) return start_group();
      // This does not return, so control cannot run on into the next case.
      group_these(selected_entities());
    case GROUP_SHOWN:
      // The new group's marker belongs to no drawn point.
      if (is_live_entity(ENTHDR.adcom_last_entity)) {
        const std::int32_t id = ENTHDR.adcom_last_entity;
        eu02(id);
        ENTHDR.field_w4_a = 0;
        ENTHDR.field_w4_b = 0;
        eu03(id);
      }
      eg01();
      if (ICNTL.dialog_mode == 1) {
        std::int32_t event_class = 0, answer = 0;
        gru03(event_class, answer);
      }
      // Back to the menu, so that several groups can be made in one run.
      return group_menu();
    case GROUP_MENU: return group_menu();
    default: return start_group();
  }
}

// ---- Group Explode

namespace {

// The step at which run_group_explode_cmd resumes. EXPLODE_START has no case of its own and takes
// the default, which asks for a group.
enum ExplodeStep : std::int32_t {
  EXPLODE_START = 1,
  EXPLODE_GROUP_PICKED = 2,
  EXPLODE_MEMBER_PICKED = 3,
  EXPLODE_MENU = 6,
};

Prompt36 explode_title("Element Select Mode");
OptionList<20> explode_options(2, "Single*All*");

// The group being exploded.
std::int32_t exploded_group = 0;

// The members-only switch is shared with other picking, so it must not stay on after the command
// ends.
void end_explode() {
  CMDSTA.step = EXPLODE_START;
  SYSMOD.pick_members_only = 0;
  exploded_group = 0;
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
}

[[noreturn]] void pick_group() {
  CMDSTA.step = EXPLODE_GROUP_PICKED;
  show_on_message_line("Group Explode");
  eg02(0);
  set_pick_types({TYPE_GROUP});
  // pick_member turns this on; a group is wanted here, not a member.
  SYSMOD.pick_members_only = 0;
  CMDSTA.option_word = 372;
  SYSMOD.position_wait = 1;
  ig10(1, 1, 0, 0);
}

// The option word is 0 for a first pick and 374 when the pick before was refused. Groups are not
// in the filter, so a nested group cannot be taken out as a single member.
[[noreturn]] void pick_member(std::int32_t option_word) {
  CMDSTA.step = EXPLODE_MEMBER_PICKED;
  show_on_message_line("Indicate Element");
  set_pick_types({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_STRING,
                  TYPE_LINE_ARC_STRING, TYPE_LINEAR_DIMENSION, TYPE_RADIUS_DIMENSION, TYPE_LABEL,
                  TYPE_DIAMETER_DIMENSION, TYPE_ANGULAR_DIMENSION, TYPE_NOTE, TYPE_CROSSHATCH, TYPE_ORDINATE_DIMENSION,
                  TYPE_IGES_DRAFTING, TYPE_RUNNING_DIMENSION});
  SYSMOD.pick_members_only = 1;
  CMDSTA.option_word = option_word;
  // A plain pick: a 2-D string member is taken like any other.
  ig10(1, 1, 0, 1);
}

void wait_on(std::string_view text) {
  const Prompt36 chain[] = {Prompt36(text)};
  show_message_wait_key(chain);
}

// A group's deletion with its journal record: its members' counts go down.
void delete_group(std::int32_t group) {
  // The journal record is written while the group is still stored.
  write_journal_record('D', group, 4);
  eu15(group);
}

// "All": every member leaves the group, which goes.
void explode_all(std::int32_t group) {
  eg07(group, 0);
  delete_group(group);
}

// "Single": the member picked at position p of the group's list leaves it;
// the group is made again without it. Returns the group left (0 none).
std::int32_t explode_member(std::int32_t group, std::vector<std::int32_t> members, std::size_t p) {
  // `members` is this function's own copy, so the erase leaves the caller's list alone.
  eg07(members[p], 0);
  members.erase(members.begin() + static_cast<std::ptrdiff_t>(p));
  // The deletion lowers the counts of all members, the picked one too, and the loop below raises
  // only those that stay. With three members at count 1, all drop to 0, then two return to 1 and
  // the picked one stays at 0.
  delete_group(group);
  if (members.empty()) return 0;
  std::vector<std::int32_t> ints = {static_cast<std::int32_t>(members.size())};
  ints.insert(ints.end(), members.begin(), members.end());
  std::int32_t made = 0, status = 0;
  eu11(TYPE_GROUP, GROUP_SUBTYPE, static_cast<std::int32_t>(ints.size()), ints.data(), 0, nullptr, made, status);
  for (const std::int32_t m : members) {
    if (!is_live_entity(m)) continue;
    eu02(m);
    if (ENTHDR.field_w3_10 < MAX_GROUP_NESTING) {
      ENTHDR.field_w3_10 = ENTHDR.field_w3_10 + 1;
      eu03(m);
    }
  }
  // The new group stays highlighted in the selection.
  eu02(made);
  ENTHDR.selected = 1;
  eu03(made);
  // The selection count goes up together with the group's selected mark, so that the two agree.
  ++ENTHDR.adcom_selection_count;
  ICNTL.selection_pending = 1;
  return made;
}

void explode_menu() {
  CMDSTA.step = EXPLODE_MENU;
  load_menu_file(13, 13, 0, 0, explode_title, explode_options);
  ask_menu_choice(explode_title, explode_options);
  if (CMDSTA.key_status == 0) {
    eg07(exploded_group, 0);
    pick_group();
  }
  if (CMDSTA.key_status > 0) return end_explode();
  if (CMDSTA.reply == 2) {
    explode_all(exploded_group);
    // The id names a deleted group from here on, so it is cleared before the next pick.
    exploded_group = 0;
    pick_group();
  }
  pick_member(0);
}

void member_picked() {
  // Switched off before any of the exits below, so no path leaves it on; pick_member sets it again
  // when another member is wanted.
  SYSMOD.pick_members_only = 0;
  eg02(0);
  if (CMDSTA.key_status == 0) return explode_menu();
  if (CMDSTA.key_status > 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) return end_explode();
  const std::int32_t picked = CMDSTA.reply;
  CMDSTA.step = EXPLODE_GROUP_PICKED;
  if (!is_live_entity(exploded_group)) return end_explode();
  eu04(exploded_group);
  const std::vector<std::int32_t> members = current_member_ids();
  const auto at = std::find(members.begin(), members.end(), picked);
  // Read after the group's list was copied out, so the count tested below is the picked entity's
  // and not the group's.
  eu02(picked);
  if (at == members.end()) {
    eg07(picked, 0);
    wait_on("Element Not In Indicated Group");
    pick_member(374);
  }
  // A count of 2 or more means that other groups list this entity too: a member of G1 is also
  // listed in a G2 that holds G1. Taking it out of this one list would leave it in the others.
  if (ENTHDR.field_w3_10 >= 2) {
    eg07(picked, 0);
    wait_on("Nested Group Element Not valid");
    pick_member(374);
  }
  // The group is stored anew under the id returned, so the old id must be replaced; 0 means its
  // last member has left.
  exploded_group = explode_member(exploded_group, members, static_cast<std::size_t>(at - members.begin()));

  // Picking goes on in the same group while it has members, then asks for another group.
  if (exploded_group != 0) pick_member(0);
  pick_group();
}

}  // namespace

void run_group_explode_cmd() {
  ICNTL.help_context = HELP_GROUP_EXPLODE;
  switch (CMDSTA.step) {
    case EXPLODE_GROUP_PICKED:
      // No group picked ends the command.
      if (picked_entity() == 0) return end_explode();
      exploded_group = picked_entity();
      return explode_menu();
    case EXPLODE_MEMBER_PICKED: return member_picked();
    case EXPLODE_MENU:
      if (exploded_group != 0) return explode_menu();
      pick_group();
    default: pick_group();
  }
}

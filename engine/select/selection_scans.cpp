// The scans that select many entities at once and the taking they share
// with window and fence selection.
#include "engine/select/selection_scans.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_attmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/select/block_selwrk.h"
#include "engine/select/entity_words.h"
#include "engine/select/nearest_pick.h"
#include "engine/select/selection_set.h"
#include "engine/select/selection_stream.h"
#include "engine/store/entity_read.h"
#include "engine/store/entity_sets.h"
#include "engine/store/saved_state.h"

std::int32_t chosen_levels[LEVEL_COUNT] = {};

namespace {

constexpr std::int32_t HEAD_ENTRIES = static_cast<std::int32_t>(sizeof(ConwrkBlock::head) / sizeof(std::int32_t));
constexpr std::int32_t INT_WORDS = static_cast<std::int32_t>(sizeof(ConwrkBlock::int_params) / sizeof(std::int32_t));

bool never_scanned(std::int32_t type) { return type == TYPE_TOOL || (type >= TYPE_DAMAGED && type <= 60); }

bool not_displayed_kind(std::int32_t type) {
  return type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE || type == 50;
}

bool more_than_one_wanted() { return ADCOM.select_wanted > 1; }

}  // namespace

std::int32_t id_list_last_entry() {
  const std::int32_t last = HEAD_ENTRIES + INT_WORDS - 1;
  return CMDSTA.id_list_capacity > 0 ? std::min(CMDSTA.id_list_capacity, last) : last;
}

std::int32_t* id_list_entry(std::int32_t k) {
  if (k < 1 || k > id_list_last_entry()) return nullptr;
  return k < HEAD_ENTRIES ? &CONWRK.head[k] : &CONWRK.int_params[k - HEAD_ENTRIES];
}

std::int32_t listed_id(std::int32_t offset, std::int32_t k) {
  if (k < 1 || offset > id_list_last_entry() - k) return 0;
  const std::int32_t* w = id_list_entry(offset + k);
  return w != nullptr ? *w : 0;
}

bool passes_scan_filters(std::int32_t id, ScanKind kind) {
  (void)id;
  const std::int32_t type = ENTHDR.entity_type;
  if (ENTHDR.field_w3_10 != 0 || ENTHDR.flag_22 != 0) return false;
  const std::int32_t selected = ENTHDR.selected != 0 ? 1 : 0;
  if (CMDSTA.skip_selected == 1 && selected == ICNTL.select_mode) return false;
  // Nothing unselected can be taken out of the set.
  if (ICNTL.select_mode == 0 && selected == 0) return false;
  if (ICNTL.property_pick_only != 0 && ENTHDR.field_w3_26 == 0) return false;
  if (never_scanned(type) || (kind == ScanKind::DISPLAYED && not_displayed_kind(type))) return false;
  if (!passes_pick_masks(type, ENTHDR.field_26_31, false, CMDSTA.type_mask, CMDSTA.class_mask)) return false;
  return passes_parallel_view_rule(type);
}

// ---- Taking ----

ScanTaker::ScanTaker() : count_(std::max(ADCOM.select_done, 0)) {}

bool ScanTaker::more_wanted() const { return !ended_ && count_ < ADCOM.select_wanted; }

void ScanTaker::take(std::int32_t id) {
  const bool adding = ICNTL.select_mode == 1;
  const std::int32_t offset = ADCOM.select_list_offset;
  const bool listed = ADCOM.select_kind >= 0 && offset >= 2;
  // A full list ends the scan before the entity is taken, so that the set
  // and the list agree.
  if (adding && listed && id_list_entry(offset + count_ + 1) == nullptr) {
    ended_ = true;
    return;
  }
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_GROUP || type == TYPE_COMPOSITE || type == TYPE_LINE_ARC_STRING) {
    highlight_entity_and_members(id);
  } else if (adding) {
    if (ATTMOD.highlight_mode == 1) gru12a(id, 1);
    eg07(id, 1);
    if (ATTMOD.highlight_mode != 1) show_selection_look(id);
  } else {
    eg07(id, 0);
  }
  count_ += adding ? 1 : -1;
  CMDSTA.pick_pending = 0;

  if (ADCOM.select_kind < 0) return;
  if (offset == 0) {
    if (adding) append_to_selection_stream(id);
    return;
  }
  if (offset == 1) {
    CMDSTA.reply = id;
    ended_ = true;
    return;
  }
  if (offset < 2) return;
  if (adding) {
    *id_list_entry(offset + count_) = id;
    return;
  }
  // Taking out: the id leaves the list and the later entries move down.
  // The list runs from the head into the integer data, so it is gathered
  // entry by entry.
  if (id_list_entry(offset + 1) == nullptr) return;
  const std::int32_t held = std::clamp(count_ + 1, 0, id_list_last_entry() - offset);
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 1; k <= held; ++k) ids.push_back(*id_list_entry(offset + k));
  (void)remove_picked_id(ids, held, id);
  for (std::int32_t k = 1; k <= held; ++k) *id_list_entry(offset + k) = ids[static_cast<std::size_t>(k - 1)];
}

void ScanTaker::finish() const {
  if (more_than_one_wanted()) ADCOM.select_done = count_;
}

void walk_scan(ScanKind kind, const ScanTaker& taker, const std::function<void(std::int32_t)>& visit) {
  const std::int32_t kept = DSPSTA.walk_all;
  DSPSTA.walk_all = 0;
  std::int32_t e = 0;
  for (eu01(e); e >= 1 && taker.more_wanted(); eu01(e)) {
    eu02(e);
    if (!passes_scan_filters(e, kind)) continue;
    visit(e);
  }
  DSPSTA.walk_all = kept;
}

// ---- Matching ----

namespace {

// Whether the entity in hand (a composite curve or a group read by eu04, or
// any other entity by its header) matches by `matches` on a header: a
// composite by the first member that is not a line, arc, conic, planar
// spline or type-7 curve, else by its last member; a group as soon as one
// member matches.
template <class Match>
bool matches_by_members(std::int32_t id, Match&& matches) {
  const std::int32_t type = ENTHDR.entity_type;
  if (type != TYPE_COMPOSITE && type != TYPE_GROUP) return matches();
  eu04(id);
  const std::vector<std::int32_t> members = current_member_ids();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!is_live_entity(members[i])) continue;
    eu02(members[i]);
    if (type == TYPE_GROUP) {
      if (matches()) return true;
      continue;
    }
    const std::int32_t t = ENTHDR.entity_type;
    const bool passed_over =
        t == TYPE_LINE || t == TYPE_ARC || t == TYPE_CONIC || t == TYPE_PLANAR_SPLINE || t == TYPE_NO_GEOMETRY;
    if (passed_over && i + 1 < members.size()) continue;
    return matches();
  }
  return false;
}

bool skipped_by_attribute_scans(std::int32_t type) {
  return type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE;
}

// A group counts as displayed while one of its members is neither hidden nor
// blanked.
bool group_shows_a_member(std::int32_t id) {
  eu04(id);
  for (const std::int32_t m : current_member_ids()) {
    if (!is_live_entity(m)) continue;
    eu02(m);
    if (ENTHDR.flag_17 == 0 && ENTHDR.flag_18 == 0) return true;
  }
  return false;
}

template <class Match>
void scan_by_attribute(Match&& matches) {
  ScanTaker taker;
  walk_scan(ScanKind::MATCHING, taker, [&](std::int32_t id) {
    if (skipped_by_attribute_scans(ENTHDR.entity_type)) return;
    if (matches_by_members(id, matches)) taker.take(id);
  });
  taker.finish();
}

}  // namespace

void select_all_of_colour() {
  const std::int32_t colour = SELWRK.mode_value;
  scan_by_attribute([colour] { return ENTHDR.colour == colour; });
}

void select_all_displayed() {
  ScanTaker taker;
  walk_scan(ScanKind::DISPLAYED, taker, [&](std::int32_t id) {
    if (ENTHDR.entity_type == TYPE_GROUP && !group_shows_a_member(id)) return;
    taker.take(id);
  });
  taker.finish();
}

void select_on_chosen_levels(std::int32_t*) {
  scan_by_attribute([] {
    const std::int32_t level = ENTHDR.level;
    return level >= 0 && level < LEVEL_COUNT && chosen_levels[level] == 1;
  });
}

// "Duplicates" of the Delete menu: of every set of entities with the same
// type, attributes and data the oldest stays and the younger copies go.
//
// Each taking part entity is read once into a signature; signatures are
// grouped by a hash of their words and compared exactly within a group, so
// the scan stays near linear while the comparison is the exact one (reals
// as 32-bit values, 0.0 equal to -0.0, NaN equal to nothing).
#include "engine/select/delete_duplicates.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/delete_command.h"
#include "engine/select/entity_words.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

bool takes_part_in_duplicate_scan(const DuplicateHeader& h) {
  // The sub_entity field is filled from flag_22, which hide_entity in delete_command.cpp also
  // sets, so entities hidden by a confirmed delete stay out as well. A nonzero nesting count keeps
  // out members still held by a group.
  if (h.sub_entity || h.nesting != 0 || h.seq_word != 0) return false;
  if (h.type == TYPE_GROUP || h.type == TYPE_COMPOSITE) return false;
  return !is_untouchable_type(h.type);
}

// Gives the index in `ints` of the word that names the sub-entity to compare. -1 means the
// entity's own data is compared, and -2 means the index falls outside the data, which makes
// read_signature leave the entity out.
std::int32_t compared_sub_entity_word(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints) {
  auto word = [&](std::int64_t k) -> std::int32_t {
    // A word beyond the data reads as 0, so short data cannot cause a read past the end.
    return k >= 0 && k < static_cast<std::int64_t>(ints.size()) ? ints[static_cast<std::size_t>(k)] : 0;
  };
  switch (type) {
    case TYPE_3D_SPLINE: return subtype == 2 ? -1 : 1;
    case TYPE_3D_STRING:
    case TYPE_CROSSHATCH: return 1;
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE:
    case TYPE_FILLET_SURFACE: return 7;
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE: return 6;
    case TYPE_FREE_FORM_SURFACE: {
      // The index depends on two counts in the data: with words 1 and 2 both 4 it is 8 + 4 + 4 =
      // 16, which needs at least 17 words. The sum is made in 64 bits so that large words cannot
      // overflow it.
      const std::int64_t at = 8 + static_cast<std::int64_t>(word(1)) + word(2);
      return at >= 0 && at < static_cast<std::int64_t>(ints.size()) ? static_cast<std::int32_t>(at) : -2;
    }
    default: return -1;
  }
}

bool same_entity(const DuplicateSignature& a, const DuplicateSignature& b) {
  const DuplicateHeader& x = a.header;
  const DuplicateHeader& y = b.header;
  if (x.type != y.type || x.subtype != y.subtype || x.view != y.view || x.weight != y.weight || x.colour != y.colour ||
      x.level != y.level)
    return false;
  // Area fill and line font count only for the types named here; for others a difference in them
  // does not prevent a match.
  if ((x.type == TYPE_ARC || x.type == TYPE_2D_STRING) && x.area_fill != y.area_fill) return false;
  if (carries_line_font(x.type) && x.line_font != y.line_font) return false;
  if (a.ints != b.ints || a.reals.size() != b.reals.size()) return false;
  // Exact comparison without a tolerance. A NaN fails it even against itself, so an entity holding
  // one is never reported as a duplicate.
  for (std::size_t k = 0; k < a.reals.size(); ++k)
    if (!(a.reals[k] == b.reals[k])) return false;
  return true;
}

// Returns indices into `entities`, not entity ids. The first of equal entries stays, so input
// order decides which one survives: for A, B, A, A the result is 2 and 3.
std::vector<std::size_t> find_duplicates(const std::vector<DuplicateSignature>& entities) {
  // Hash of everything same_entity compares, with -0.0 taken as 0.0.
  auto hash_of = [](const DuplicateSignature& s) {
    std::size_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint32_t w) { h = (h ^ w) * 1099511628211ull; };
    const DuplicateHeader& x = s.header;
    // Area fill and line font are not mixed in. Entities that differ only there share a bucket,
    // and same_entity tells them apart.
    for (std::int32_t w : {x.type, x.subtype, x.view, x.weight, x.colour, x.level}) mix(static_cast<std::uint32_t>(w));
    for (std::int32_t w : s.ints) mix(static_cast<std::uint32_t>(w));
    for (float r : s.reals) {
      // Both zeros must hash alike because same_entity takes them as equal; otherwise such a pair
      // would land in different buckets and never be compared.
      const float v = r == 0.0f ? 0.0f : r;
      std::uint32_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      mix(bits);
    }
    return h;
  };
  std::unordered_map<std::size_t, std::vector<std::size_t>> kept;  // hash -> entities that stay
  std::vector<std::size_t> duplicates;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    std::vector<std::size_t>& bucket = kept[hash_of(entities[i])];
    bool repeated = false;
    // The bucket holds only entities that stay, so a hash collision costs an extra comparison but
    // cannot make a false duplicate.
    for (std::size_t k : bucket) {
      if (same_entity(entities[k], entities[i])) {
        repeated = true;
        break;
      }
    }
    if (repeated)
      duplicates.push_back(i);
    else
      bucket.push_back(i);
  }
  return duplicates;
}

// `next_threshold` carries the progress between calls, and 0 is returned when no new threshold is
// passed. With four entities the fractions 0, 0.25, 0.5 and 0.75 give 0, 40, 70 and 90.
std::int32_t duplicate_scan_percent(float fraction, std::int32_t& next_threshold) {
  static constexpr float THRESHOLDS[] = {0.05f, 0.09f, 0.16f, 0.22f, 0.29f, 0.37f, 0.45f, 0.55f, 0.68f};
  constexpr std::int32_t COUNT = static_cast<std::int32_t>(std::size(THRESHOLDS));
  std::int32_t percent = 0;
  while (next_threshold >= 0 && next_threshold < COUNT && fraction > THRESHOLDS[next_threshold]) {
    ++next_threshold;
    percent = next_threshold * 10;
  }
  return percent;
}

namespace {

// The header fields the scan compares, from ENTHDR.
DuplicateHeader header_in_hand() {
  DuplicateHeader h;
  h.type = ENTHDR.entity_type;
  h.subtype = ENTHDR.subtype;
  h.view = ENTHDR.view;
  h.weight = ENTHDR.weight;
  h.colour = ENTHDR.colour;
  h.level = ENTHDR.level;
  h.area_fill = ENTHDR.field_24_25;
  h.line_font = ENTHDR.field_26_31;
  h.nesting = ENTHDR.field_w3_10;
  h.seq_word = ENTHDR.seq_word;
  h.sub_entity = ENTHDR.flag_22 != 0;
  return h;
}

// The signature of entity `id`; false when it does not take part.
bool read_signature(std::int32_t id, DuplicateSignature& s) {
  eu04(id);
  s.id = id;
  // The header is copied out before the sub-entity is read, since eu04 reuses the shared ENTHDR
  // words.
  s.header = header_in_hand();
  if (!takes_part_in_duplicate_scan(s.header)) return false;
  s.ints = current_entity_ints();
  s.reals = current_entity_reals();
  const std::int32_t word = compared_sub_entity_word(s.header.type, s.header.subtype, s.ints);
  if (word == -2) return false;
  if (word >= 0) {
    const std::int32_t sub =
        word < static_cast<std::int32_t>(s.ints.size()) ? s.ints[static_cast<std::size_t>(word)] : 0;
    if (!is_live_entity(sub)) return false;
    eu04(sub);
    // The sub-entity's data replaces the owner's, while the header stays the owner's. Two owners
    // can therefore match although they name different sub-entity ids.
    s.ints = current_entity_ints();
    s.reals = current_entity_reals();
  }
  return true;
}

void show_question(std::string_view text) {
  Prompt36 record(text);
  ig01(QUESTION_AREA, record);
}

}  // namespace

void delete_duplicates() {
  ICNTL.help_context = HELP_DELETE_DUPLICATES;
  Prompt36 title("Delete - Duplicates");
  ig01(MESSAGE_AREA, title);
  Prompt36 ready("Ready To Proceed?");
  ig04(ready);
  // Any answer other than the first choice returns before anything is marked or deleted.
  if (!(CMDSTA.key_status < 0 && CMDSTA.reply == 1)) return;
  eg01a();
  show_question("Scanning For Duplicates");

  // All signatures are gathered before the first deletion, so the walk never runs over a store
  // that is changing.
  std::vector<DuplicateSignature> entities;
  std::int32_t id = 0;
  for (;;) {
    eu01a(id);
    if (id < 1) break;
    DuplicateSignature s;
    if (read_signature(id, s)) entities.push_back(std::move(s));
  }
  const std::vector<std::size_t> duplicates = find_duplicates(entities);
  std::int32_t next_threshold = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    // The loop body runs only when there are entities, so the divisor is never zero.
    const float fraction = static_cast<float>(i) / static_cast<float>(entities.size());
    show_percent_complete(duplicate_scan_percent(fraction, next_threshold));
  }
  for (std::size_t k : duplicates) {
    const std::int32_t dup = entities[k].id;
    // The header is read, changed and written back, because eu03 stores what stands in ENTHDR.
    eu02(dup);
    ENTHDR.selected = 1;
    eu03(dup);
    ICNTL.selection_pending = 1;
  }

  ig08(CLEAR_QUESTION_LINE);
  show_question("Deleting Duplicates");
  if (duplicates.empty()) {
    // Step 1 is STEP_START in delete_command.cpp, where run_delete_cmd resets its work state and
    // asks the menu.
    CMDSTA.step = 1;
    static const Prompt36 none[] = {Prompt36("There Are No Duplicates")};
    show_message_wait_key(none);
    return;
  }
  for (std::size_t k : duplicates) {
    const DuplicateSignature& s = entities[k];
    // Checked at each turn because the deletions before it have changed the store since the scan.
    if (!is_live_entity(s.id)) continue;
    // The same choice as in delete_member: eu15a takes the sub-entities along, eu15 deletes an
    // entity that owns none.
    if (owns_sub_entities(s.header.type, s.header.subtype)) {
      std::vector<std::int32_t> deleted;
      std::int32_t fields[2] = {0, 0};
      eu15a(s.id, deleted, fields);
    } else {
      eu15(s.id);
    }
  }
  CMDSTA.step = 1;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}

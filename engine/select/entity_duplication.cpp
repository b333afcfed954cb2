// Entity duplication (dupl): a copy of one stored entity in the same place
// with the same data, for the commands that then move, rotate, project or
// trim the copy. Groups and composite curves bring copies of their members,
// owners of sub-entities copies of those, and a copy is listed by every
// property entity that lists its source.
//
// Sections: rules without shared words; the attribute words a copy is made
// under; copying one entity; copying a group or composite curve; carrying
// properties; dupl.
#include "engine/select/entity_duplication.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_words.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Rules

CopyShape copy_shape(std::int32_t type, std::int32_t subtype, std::int32_t int_count, std::int32_t real_count) {
  switch (type) {
    case TYPE_POINT: return {1, 0, 3};
    case TYPE_LINE: return {1, 0, 8};
    case TYPE_ARC: return subtype == 10 ? CopyShape{10, 0, 10} : CopyShape{1, 0, 6};
    case TYPE_CONIC: return {subtype, 2, 13};
    case TYPE_NO_GEOMETRY: return {1, 0, 15};
    case TYPE_2D_STRING: return {subtype, 1, real_count};
    default: return {subtype, int_count, real_count};
  }
}

SubEntityList sub_entity_list(std::int32_t type, std::int32_t subtype) {
  switch (type) {
    case TYPE_3D_SPLINE: return subtype == 2 ? SubEntityList{} : SubEntityList{SPLINE_PAIR, 1};
    case TYPE_3D_STRING:
    case TYPE_FREE_FORM_SURFACE:
    case TYPE_CROSSHATCH: return {COUNTED_LIST, 0};
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: return {COUNTED_LIST, 6};
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_FILLET_SURFACE:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE: return {COUNTED_LIST, 5};
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: return {COUNTED_LIST, 9};
    default: return type >= 44 ? SubEntityList{COUNTED_LIST, 0} : SubEntityList{};
  }
}

std::int32_t property_id_count_word(std::span<const std::int32_t> ints) {
  const auto size = static_cast<std::int64_t>(ints.size());
  if (size < 1 || ints[0] < 0) return -1;
  const std::int64_t name_words = (static_cast<std::int64_t>(ints[0]) + 3) / 4;
  const std::int64_t c_word = name_words + 3;
  if (c_word >= size || ints[static_cast<std::size_t>(c_word)] < 0) return -1;
  const std::int64_t n_word = c_word + ints[static_cast<std::size_t>(c_word)] + 1;
  if (n_word >= size) return -1;
  const std::int64_t n = ints[static_cast<std::size_t>(n_word)];
  if (n < 0 || n_word + n >= size) return -1;
  return static_cast<std::int32_t>(n_word);
}

namespace {

// ---- The attribute words a copy is made under

// The seven current attribute words, put back when the copy is done (also
// when a full store ends the command on the way). Colour cross-reference is
// held off meanwhile, so that a copy keeps its source's colour.
class CurrentAttributes {
 public:
  CurrentAttributes()
      : words_(CurrentAttributeWords::now()), view_(VIEWST.current_view), colour_xref_(ATTMOD.colour_xref_on) {
    ATTMOD.colour_xref_on = 0;
  }
  ~CurrentAttributes() {
    words_.put_back();
    VIEWST.current_view = view_;
    ATTMOD.colour_xref_on = colour_xref_;
  }
  CurrentAttributes(const CurrentAttributes&) = delete;
  CurrentAttributes& operator=(const CurrentAttributes&) = delete;

  std::int32_t view() const { return view_; }
  // Makes the current entity's attributes current; its level too unless
  // copies go to the current level.
  void take_from_header() const {
    CMDSTA.line_font = ENTHDR.field_26_31;
    SYSMOD.area_fill = ENTHDR.field_24_25;
    SYSMOD.colour = ENTHDR.colour;
    ADCOM.current_pen = ENTHDR.pen;
    SYSMOD.weight = ENTHDR.weight;
    ADCOM.current_level = SYSMOD.copy_layer_mode == 0 ? ENTHDR.level : words_.level;
  }

 private:
  CurrentAttributeWords words_;  // the caller's attribute words
  std::int32_t view_;  // the caller's current view
  std::int32_t colour_xref_;  // the caller's colour cross-reference
};

// ---- Copying one entity

std::int32_t store_copy(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                        const std::vector<float>& reals) {
  std::int32_t id = 0;
  std::int32_t status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  return id;
}

std::vector<std::int32_t> current_ints(std::int32_t n) {
  std::vector<std::int32_t> w(static_cast<std::size_t>(std::clamp(n, 0, MAX_INT_WORDS)));
  for (std::size_t k = 0; k < w.size(); ++k) w[k] = entity_int(static_cast<std::int32_t>(k));
  return w;
}

std::vector<float> current_reals(std::int32_t n) {
  std::vector<float> w(static_cast<std::size_t>(std::clamp(n, 0, MAX_REAL_WORDS)));
  for (std::size_t k = 0; k < w.size(); ++k) w[k] = entity_real(static_cast<std::int32_t>(k));
  return w;
}

// A copy of sub-entity `id` with its own type, subtype and counts under the
// attributes in force; `own_view` stores it in its own view. Its id, or the
// id given when it is not a live entity (the list then keeps the word).
std::int32_t copy_sub_entity(std::int32_t id, bool own_view) {
  if (!is_live_entity(id)) return id;
  eu04(id);
  if (own_view) VIEWST.current_view = ENTHDR.view;
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> ints = current_ints(ENTHDR.int_count);
  const std::vector<float> reals = current_reals(ENTHDR.real_count);
  return store_copy(type, subtype, ints, reals);
}

// Replaces the sub-entity ids of the list in `ints` (the owner's integer
// data) by the ids of their copies. The owner is read again afterwards.
void copy_sub_entities(std::int32_t owner, std::int32_t type, SubEntityList list, std::vector<std::int32_t>& ints,
                       const CurrentAttributes& saved) {
  const auto size = static_cast<std::int32_t>(ints.size());
  const std::int32_t owner_view = ENTHDR.view;
  if (list.kind == SPLINE_PAIR) {
    for (std::int32_t k = 1; k <= 2 && k < size; ++k) {
      const std::int32_t copy = copy_sub_entity(ints[static_cast<std::size_t>(k)], true);
      if (copy == ints[static_cast<std::size_t>(k)]) continue;
      ints[static_cast<std::size_t>(k)] = copy;
      eu02(copy);
      ENTHDR.flag_22 = 1;
      eu03(copy);
    }
    VIEWST.current_view = saved.view();
  } else {
    const std::int32_t c = list.count_word;
    // The ids the entity's own words hold, however large the count.
    const std::int32_t n = c < size ? std::clamp(ints[static_cast<std::size_t>(c)], 0, size - c - 1) : 0;
    if (type == TYPE_CROSSHATCH) VIEWST.current_view = owner_view;
    for (std::int32_t k = c + 1; k <= c + n; ++k)
      ints[static_cast<std::size_t>(k)] = copy_sub_entity(ints[static_cast<std::size_t>(k)], false);
    VIEWST.current_view = type == TYPE_CROSSHATCH ? owner_view : saved.view();
  }
  eu04(owner);
}

// The copy of entity `id` (neither a group nor a composite curve), made
// under the attributes of its own header.
std::int32_t copy_one(std::int32_t id, const CurrentAttributes& saved) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const CopyShape shape = copy_shape(type, ENTHDR.subtype, ENTHDR.int_count, ENTHDR.real_count);
  const SubEntityList list = sub_entity_list(type, ENTHDR.subtype);
  saved.take_from_header();
  std::vector<std::int32_t> ints = current_ints(shape.int_count);
  if (list.kind != NO_SUB_ENTITIES) copy_sub_entities(id, type, list, ints, saved);
  const bool own_view = list.kind == NO_SUB_ENTITIES || type == TYPE_3D_SPLINE || type == TYPE_CROSSHATCH;
  VIEWST.current_view = own_view ? ENTHDR.view : saved.view();
  if (type == TYPE_PLANAR_SPLINE && !ints.empty()) {
    const std::int32_t n = ints[0];
    for (std::int32_t k = std::max(n, 0); k < 2 * n && k < static_cast<std::int32_t>(ints.size()); ++k)
      ints[static_cast<std::size_t>(k)] = 0;
  }
  const std::vector<float> reals = current_reals(shape.real_count);
  const std::int32_t copy = store_copy(type, shape.subtype, ints, reals);
  VIEWST.current_view = saved.view();
  return copy;
}

// ---- Copying a group or composite curve

bool is_group_or_composite(std::int32_t type) { return type == TYPE_GROUP || type == TYPE_COMPOSITE; }

// The copy of group or composite `id`: its members copied, nested groups
// and composite curves (and members that no longer exist) left out of it.
std::int32_t copy_group(std::int32_t id, const CurrentAttributes& saved) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> words = current_entity_ints();
  const std::int32_t n = words.empty() ? 0 : std::clamp(words[0], 0, static_cast<std::int32_t>(words.size()) - 1);
  std::vector<std::int32_t> members;
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t signed_id = words[static_cast<std::size_t>(k)];
    const std::int32_t sign = signed_id > 0 ? 1 : -1;
    const std::int32_t member = std::abs(signed_id == INT32_MIN ? 0 : signed_id);
    if (!is_live_entity(member)) continue;
    eu02(member);
    if (is_group_or_composite(ENTHDR.entity_type)) continue;
    const std::int32_t copy = copy_one(member, saved);
    eu02(copy);
    ENTHDR.field_w3_10 = std::min(ENTHDR.field_w3_10 + 1, MAX_GROUP_NESTING);
    eu03(copy);
    members.push_back(sign * copy);
  }
  eu04(id);
  const std::vector<float> reals = current_entity_reals();
  std::vector<std::int32_t> ints = {static_cast<std::int32_t>(members.size())};
  ints.insert(ints.end(), members.begin(), members.end());
  // The group record itself takes the caller's attributes and view.
  VIEWST.current_view = saved.view();
  return store_copy(type, subtype, ints, reals);
}

// ---- Carrying properties

// Adds `copy` to every property entity that lists `source`; the number of
// property entities extended.
std::int32_t carry_properties(std::int32_t source, std::int32_t copy) {
  // Property entities draw nothing, so the walk also takes entities the
  // display left hidden. The ids are gathered first: replacing an entity's
  // data must not disturb the walk.
  const std::vector<std::int32_t> properties =
      walked_entity_ids(WalkOrder::NEWEST_FIRST, true, [copy](std::int32_t id) {
        return id != copy && ENTHDR.entity_type == TYPE_PROPERTY && ENTHDR.int_count < PROPERTY_FULL_WORDS;
      });
  std::int32_t extended = 0;
  for (const std::int32_t p : properties) {
    eu04(p);
    std::vector<std::int32_t> ints = current_entity_ints();
    const std::int32_t n_word = property_id_count_word(ints);
    if (n_word < 0) continue;
    const std::int32_t n = ints[static_cast<std::size_t>(n_word)];
    const auto first = ints.begin() + n_word + 1;
    if (n < 1 || std::find(first, first + n, source) == first + n) continue;
    ints.insert(first + n, copy);
    ++ints[static_cast<std::size_t>(n_word)];
    const std::vector<float> reals = current_entity_reals();
    std::int32_t status = 0;
    eu11a(p, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()), reals.data(),
          status);
    ++extended;
  }
  return extended;
}

}  // namespace

// ---- dupl

void dupl(std::int32_t& id) {
  // No copy of an id that names no entity: the caller finds 0.
  if (!is_live_entity(id)) {
    ENTHDR.adcom_last_entity = 0;
    return;
  }
  std::int32_t copy = 0;
  eu02(id);
  const std::int32_t property_count = ENTHDR.field_w3_26;
  {
    const CurrentAttributes saved;
    copy = is_group_or_composite(ENTHDR.entity_type) ? copy_group(id, saved) : copy_one(id, saved);
  }
  if (property_count > 0) {
    const std::int32_t extended = carry_properties(id, copy);
    eu02(copy);
    ENTHDR.field_w3_26 = extended;
    eu03(copy);
  }
  ENTHDR.adcom_last_entity = copy;
}

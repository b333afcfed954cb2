// The IGES converters of structure: groups (402), subfigure definitions
// (308) and instances (408), views (410) and drawings (404).
//
// Sections: reads and headers; member notes; groups; definitions;
// instances: placement, copies, fill, the conversion; views; drawings.
#include "exchange/iges/import/iges_structure.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/entity_words.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/entity_sets.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "exchange/iges/import/iges_annotations.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_bsplines.h"
#include "exchange/iges/import/iges_converter_scope.h"
#include "exchange/iges/import/iges_copious.h"
#include "exchange/iges/import/iges_curves.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_parameters.h"
#include "exchange/iges/import/iges_sections.h"
#include "platform/units/units.h"

namespace {

// Caps on lists taken from the exchange data. The member caps cut a longer list short instead of
// rejecting it: a group that claims 600 entries is read as its first 510. MOST_PROPERTIES works
// differently, because read_properties ignores a list that claims more than 255.
constexpr std::size_t MOST_GROUP_MEMBERS = 510;
constexpr std::size_t MOST_SUBFIGURE_MEMBERS = 4999;
constexpr std::size_t MOST_SUBFIGURE_COPIES = 2048;
constexpr std::size_t MOST_FILL_CURVES = 4999;
constexpr std::int32_t MOST_PROPERTIES = 255;
constexpr std::int32_t MEMBER_NOTE_CHARS = 1024;
constexpr std::int32_t IGES_VENDOR_INTERGRAPH = 6;

// ---- Reads and headers ----

// Values of one kind with their value statuses (IgesValueStatus).
template <std::size_t N>
struct Ints {
  std::int32_t v[N] = {};
  std::int32_t s[N] = {};
  // A start of 0 carries on from where the last read stopped, while a parameter pointer moves the
  // reader there first. Consecutive reads therefore have to follow the order of the parameters in
  // the entity.
  std::int32_t read(std::int32_t start = 0) { return read_iges_integers(v, s, start); }
};
template <std::size_t N>
struct Reals {
  float v[N] = {};
  std::int32_t s[N] = {};
  std::int32_t read(std::int32_t start = 0) { return read_iges_reals(v, s, start); }
};

// The value statuses are dropped, so a caller cannot tell a missing number from a stored one. With
// n = 0 the reader is not called, the list is emptied and the cursor stays where it was.
std::int32_t read_list(std::vector<std::int32_t>& out, std::size_t n) {
  out.assign(n, 0);
  std::vector<std::int32_t> s(n, 0);
  return n == 0 ? 0 : read_iges_integers(out, s, 0);
}

// The entry `de` made current, its parameters ready to be read.
void make_current(std::int32_t de) {
  // This overwrites the shared entry number and directory entry. The functions here that call it
  // open a ConverterScope first and keep their own copy of any entry they still need afterwards.
  iges_de_number = de;
  read_iges_directory_entry(de);
}

// The closing header of an entity made for entry `e`: its level (vendor 9:
// the overrides), hidden when its blank status says so, deleted at the end
// when `dependent`.
void close_header(std::int32_t id, const IgesDirectoryEntry& e, bool dependent) {
  // An id below 1 is ignored, so the result of a failed creation can be passed straight in. The
  // header is loaded into ENTHDR by eu02, changed there, and written back by eu03; changes made
  // outside that pair would miss this entity.
  if (id < 1) return;
  eu02(id);
  set_iges_level(e.level);
  // The second status character carries the blank status. Both '0' and a space count as visible,
  // so status "01000000" hides the entity and an empty field does not.
  if (e.status_char(2) != '0' && e.status_char(2) != ' ') ENTHDR.flag_18 = 1;
  if (dependent) ENTHDR.flag_22 = 1;
  eu03(id);
}

// This is the same flag that close_header sets for a dependent entity: 1 asks for deletion at the
// end of the import and 0 withdraws that. Entities that are already gone are passed over, so map
// records may be handed in unchecked.
void set_flag_22(std::int32_t id, std::int32_t value) {
  if (id < 1 || !is_live_entity(id)) return;
  eu02(id);
  ENTHDR.flag_22 = value;
  eu03(id);
}

// ---- Member notes ----

// How a member note is marked deleted at the end of the import.
using DependentRule = bool (*)(const IgesDirectoryEntry& member);

// The native note of the general note `member` of a group or definition,
// its map record naming `record_de`; 0 when the member is no general note
// or its text stays with the driver (an independent note).
std::int32_t convert_member_note(std::int32_t member, std::int32_t record_de, IgesNoteOwner owner,
                                 DependentRule dependent, std::int32_t& status) {
  if (!iges_pointer_names_entry(member)) return 0;
  ConverterScope scope;
  make_current(member);
  // The entry is copied because the text conversion below works through shared state, while the
  // view, the level and the dependency test at the end must come from this note.
  const IgesDirectoryEntry e = iges_directory_entry;
  if (e.entity_type != 212) return 0;
  SYSMOD.colour = iges_colour_of(e.colour);
  if (SYSMOD.colour != 0) SYSMOD.colour_used = 1;
  iges_note_owner = owner;
  // Clearing the pending text first is what makes the emptiness test after the conversion
  // meaningful. Otherwise text left by an earlier note would be turned into a second native note
  // here.
  iges_pending_note.text.clear();
  std::int32_t chars = MEMBER_NOTE_CHARS;
  convert_iges_note_text(1, chars, status);
  if (iges_pending_note.text.empty()) return 0;
  const std::int32_t id = make_iges_pending_note(iges_pending_note.text);
  if (id < 1) return 0;
  // The map record lets later lookups by directory number, such as copy_pass for an instance, find
  // this note like any other converted entity.
  iges_entity_map.push_back({record_de, id, e.view, 0});
  close_header(id, e, dependent(e));
  return id;
}

// Either a blanked note whose use flag is 2, or a physically dependent note from sender 12. Status
// "01000200" qualifies for any sender (character 2 is '1', character 6 is '2'), while "00010000"
// qualifies just for sender 12.
bool group_note_dependent(const IgesDirectoryEntry& e) {
  return (e.status_char(2) != '0' && e.status_char(6) == '2') || (e.status_char(4) == '1' && SYSMOD.iges_vendor == 12);
}

// Character 4 must be '1' in each case; then the sender or the use flag decides. Status "00010000"
// is dependent for sender 4 but not for IGES_VENDOR_INTERGRAPH, which also needs '2' in character
// 6.
bool definition_note_dependent(const IgesDirectoryEntry& e) {
  const std::int32_t v = SYSMOD.iges_vendor;
  return e.status_char(4) == '1' && (v == 4 || v == IGES_VENDOR_CADAM || v == 12 || e.status_char(6) == '2');
}

}  // namespace

// ---- Groups ----

void convert_iges_402(std::int32_t& status) {
  // Members are looked up in iges_entity_map, so they must have been converted before the group.
  // An entry with no live entity there is left out of the group, apart from the notes converted
  // below for one sender.
  ConverterScope scope;
  status = 0;
  const IgesDirectoryEntry group = iges_directory_entry;
  const std::int32_t group_de = iges_de_number;
  // Kept before the placement step, because the member notes further down have to be made in the
  // view that was current on entry.
  const std::int32_t kept_view = VIEWST.current_view;
  IgesPlacement placement;
  if (!place_iges_entry(placement, status)) return;
  Ints<1> n;
  if ((status = n.read(group.parameter_pointer)) != 0) return;
  // A count of one or less makes no group and is not an error: status stays 0.
  if (n.v[0] <= 1) return;
  std::vector<std::int32_t> entries;
  if ((status = read_list(entries, std::min<std::size_t>(static_cast<std::size_t>(n.v[0]), MOST_GROUP_MEMBERS))) != 0)
    return;
  std::vector<bool> found(entries.size(), false);
  std::vector<std::int32_t> members;
  // The walk follows the map and not the group's list, so members are stored in map order. One
  // listed entry can add several entities, for example a subfigure instance whose copies were all
  // recorded under its number.
  for (const IgesMapRecord& r : iges_entity_map) {
    if (members.size() >= MOST_GROUP_MEMBERS) break;
    if (r.flag != 0) continue;
    const auto at = std::find(entries.begin(), entries.end(), r.de_number);
    if (at == entries.end() || r.entity < 1 || !is_live_entity(r.entity)) continue;
    members.push_back(r.entity);
    found[static_cast<std::size_t>(at - entries.begin())] = true;
    eu02(r.entity);
    // Raised by one for each group that takes the entity in, and held at 7 once it gets there.
    ENTHDR.field_w3_10 = std::min(ENTHDR.field_w3_10 + 1, 7);
    eu03(r.entity);
  }
  const bool intergraph = SYSMOD.iges_vendor == IGES_VENDOR_INTERGRAPH;
  // Other senders need two live members at this point. IGES_VENDOR_INTERGRAPH goes on with fewer,
  // since its member notes may not have been converted yet and are added next.
  if (!intergraph && members.size() < 2) return;
  if (intergraph) {
    VIEWST.current_view = kept_view;
    for (std::size_t k = 0; k < entries.size() && members.size() < MOST_GROUP_MEMBERS; ++k) {
      // Entries already matched in the map are skipped; converting them here would produce a
      // second copy of the same note.
      if (found[k]) continue;
      std::int32_t note_status = 0;
      const std::int32_t id =
          convert_member_note(entries[k], entries[k], {group_de, 402, TYPE_NOTE}, group_note_dependent, note_status);
      if (id > 0) members.push_back(id);
    }
  }
  // The integer words are the member count followed by the ids: members 12 and 15 give {2, 12,
  // 15}, which is passed to eu11 with a length of 3.
  std::vector<std::int32_t> ints = {static_cast<std::int32_t>(members.size())};
  ints.insert(ints.end(), members.begin(), members.end());
  std::int32_t id = 0, st = 0;
  eu11(TYPE_GROUP, 0, static_cast<std::int32_t>(ints.size()), ints.data(), 0, nullptr, id, st);
  close_header(id, group, false);
}

// ---- Definitions ----

namespace {

// A definition's DEPTH, NAME and N read at the cursor `start`, then its
// member numbers (at most MOST_SUBFIGURE_MEMBERS). Returns the reader's error.
std::int32_t read_definition(std::int32_t start, std::vector<std::int32_t>& members) {
  // DEPTH and NAME are not used, but they have to be read to bring the cursor to N. A negative N
  // becomes 0 and gives an empty list without an error.
  Ints<1> depth;
  if (const std::int32_t e = depth.read(start); e != 0) return e;
  char name[80];
  std::int32_t length = 0, name_status = 0;
  if (const std::int32_t e = read_iges_text(name, length, name_status, 0); e != 0) return e;
  Ints<1> n;
  if (const std::int32_t e = n.read(); e != 0) return e;
  return read_list(members,
                   std::clamp<std::size_t>(static_cast<std::size_t>(std::max(n.v[0], 0)), 0, MOST_SUBFIGURE_MEMBERS));
}

bool contains(const std::vector<std::int32_t>& list, std::int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// The definition itself gets no native entity. This converts its general notes and settles whether
// its members outlive the import; the geometry is placed later, when an instance copies the
// members.
void convert_iges_308(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  const IgesDirectoryEntry definition = iges_directory_entry;
  IgesPlacement placement;
  if (!place_iges_entry(placement, status)) return;
  std::vector<std::int32_t> members;
  if ((status = read_definition(definition.parameter_pointer, members)) != 0) return;
  const std::int32_t v = SYSMOD.iges_vendor;
  // The condition covers the whole chain of comparisons, so each of the three senders gets the
  // negative owner type and the others the positive one.
  const std::int32_t native = v == 4 || v == IGES_VENDOR_CADAM || v == 12 ? -TYPE_NOTE : TYPE_NOTE;
  for (const std::int32_t member : members) {
    if (!iges_pointer_names_entry(member)) continue;
    read_iges_directory_type(member);
    const bool note = iges_directory_entry.entity_type == 212;
    // read_iges_directory_type has just overwritten the shared entry with the member's, so the
    // definition's is put back before anything else relies on it.
    iges_directory_entry = definition;
    if (!note) continue;
    std::int32_t note_status = 0;
    (void)convert_member_note(member, member, {member, 308, native}, definition_note_dependent, note_status);
    // A failing note does not stop the loop. The remaining members are still tried, and the last
    // error is the one reported.
    if (note_status != 0) status = note_status;
  }
  // An eighth label character of '1', '2' or '3' leaves the members' deletion marks alone. For
  // other labels the marks are taken off, including those just put on the notes above, because
  // their map records carry the member numbers too.
  const char last = definition.label[7];
  if (last == '1' || last == '2' || last == '3') return;
  for (const IgesMapRecord& r : iges_entity_map)
    if (contains(members, r.de_number)) set_flag_22(r.entity, 0);
}

// ---- Instances ----

namespace {

// Where the copies of one instance go.
struct InstancePlacement {
  bool has_matrix = false;
  float matrix[12] = {};
  float t[3] = {};
  // The instance's own scale S is not part of place_point. copy_pass applies it to the whole copy
  // first, so S acts about the origin, ahead of the matrix and the translation.
  float s = 1.0f;
  float view_scale = 1.0f;
  bool has_view_matrix = false;
  float view_matrix[12] = {};
  // The origin of the drawing view that shows the instance. It stays 0 unless iges_drawing_views
  // holds that view, which means the drawing has to be set up before the instance is converted.
  float ox = 0.0f, oy = 0.0f;
};

// The placed point of p: matrix, translation, view matrix, view scale and offset.
void place_point(const InstancePlacement& ip, float (&p)[3]) {
  // The order matters, since the view scale also shrinks the translation. With no matrices, t =
  // (10, 0, 0), view_scale 0.5 and ox = 100, a point at x = 4 lands at (4 + 10) * 0.5 + 100 = 107.
  // Depth is scaled but gets no offset.
  if (ip.has_matrix) gm15(p, ip.matrix, p);
  for (int k = 0; k < 3; ++k) p[k] += ip.t[k];
  if (ip.has_view_matrix) gm15(p, ip.view_matrix, p);
  p[0] = p[0] * ip.view_scale + ip.ox;
  p[1] = p[1] * ip.view_scale + ip.oy;
  p[2] *= ip.view_scale;
}

// The point of real words (x_at, y_at) with the depth word z_at placed in place.
void place_words(const InstancePlacement& ip, std::vector<float>& r, std::size_t x_at, std::size_t y_at,
                 std::size_t z_at) {
  // A record too short to hold the three words is left unchanged, so no read goes past its end.
  if (std::max({x_at, y_at, z_at}) >= r.size()) return;
  float p[3] = {r[x_at], r[y_at], r[z_at]};
  place_point(ip, p);
  r[x_at] = p[0];
  r[y_at] = p[1];
  r[z_at] = p[2];
}

// Planar points at (x, x + 1) pairs sharing one depth word: every point
// placed from the depth as it was.
void place_planar(const InstancePlacement& ip, std::vector<float>& r, std::span<const std::size_t> xs,
                  std::size_t z_at) {
  if (z_at >= r.size()) return;
  // Taken once, ahead of the loop, so that the shift is not added again for each point. With depth
  // 1 and a depth translation of 5 each point gives 6; reading the stored word back would give 6,
  // then 11. The depth of the last point placed is the one stored.
  const float depth = r[z_at];
  float placed_depth = depth;
  for (const std::size_t x : xs) {
    if (x + 1 >= r.size()) continue;
    float p[3] = {r[x], r[x + 1], depth};
    place_point(ip, p);
    r[x] = p[0];
    r[x + 1] = p[1];
    placed_depth = p[2];
  }
  r[z_at] = placed_depth;
}

// The points of boundary record `record`; the box of them widened.
void place_boundary(const InstancePlacement& ip, std::int32_t record, float (&box)[4]) {
  if (record < 1 || !is_live_entity(record)) return;
  eu04(record);
  const std::vector<std::int32_t> ints = current_entity_ints();
  std::vector<float> r = current_entity_reals();
  if (ints.size() < 2 || r.empty()) return;
  // Word 1 of the integers is the point count; the reals hold the depth and then x, y pairs from
  // word 1. Five points give xs = 1, 3, 5, 7, 9 and need 11 reals. A larger count stops at the
  // last complete pair.
  const auto n = static_cast<std::size_t>(std::max(ints[1], 0));
  std::vector<std::size_t> xs;
  for (std::size_t k = 0; k < n && 2 + 2 * k < r.size(); ++k) xs.push_back(1 + 2 * k);
  place_planar(ip, r, xs, 0);
  // The box is widened and never reset here, so a hatch with several boundaries can pass the same
  // box through all of them.
  for (const std::size_t x : xs) {
    box[0] = std::min(box[0], r[x]);
    box[1] = std::min(box[1], r[x + 1]);
    box[2] = std::max(box[2], r[x]);
    box[3] = std::max(box[3], r[x + 1]);
  }
  std::int32_t st = 0;
  // The boundary is an entity of its own and is rewritten in place, separately from the hatch that
  // refers to it.
  eu11a(record, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(r.size()), r.data(), st);
}

// The arc's angles turned by a matrix's turn about the depth axis.
void turn_arc_angles(std::vector<float>& r, const float (&m)[12]) {
  // The clamp keeps rounding from pushing the matrix word just past 1, where acos would return NaN
  // and spoil both angles.
  const float turn = std::acos(std::clamp(m[0], -1.0f, 1.0f));
  r[0] -= turn;
  r[1] -= turn;
}

// The arc's angles from its placed end points about its placed centre,
// running counter-clockwise from 0 up.
void place_arc_ends(std::vector<float>& r, const float (&ends)[2][3]) {
  constexpr float TURN = 6.2831853f;
  // r[2] and r[3] must already be the placed centre, because the directions are measured from it
  // to the placed ends.
  float a = at2pi(ends[0][1] - r[3], ends[0][0] - r[2]);
  float b = at2pi(ends[1][1] - r[3], ends[1][0] - r[2]);
  // An end angle below the start gets a full turn, so the arc still runs forward: a = 5.5 and b =
  // 1.0 become 5.5 and 7.283.
  if (b < a) b += TURN;
  if (b < a) std::swap(a, b);
  if (a < 0.0f || b < 0.0f) {
    // Both angles move by the same turn, which leaves the sweep b - a unchanged.
    a += TURN;
    b += TURN;
  }
  r[0] = a;
  r[1] = b;
}

// Copy `c` placed by its type (after its scale by S).
void place_copy(const InstancePlacement& ip, std::int32_t c) {
  // The words are read once, changed in the local vector r, and written back once at the end.
  // Cases that return early have either changed the stored entity by other calls or have nothing
  // to write.
  eu04(c);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> ints = current_entity_ints();
  std::vector<float> r = current_entity_reals();
  // A count word that is missing or negative reads as 0, so the loops below then add no points.
  const auto count_at = [&](std::size_t k) {
    return k < ints.size() ? static_cast<std::size_t>(std::max(ints[k], 0)) : std::size_t{0};
  };
  switch (type) {
    case TYPE_POINT: place_words(ip, r, 0, 1, 2); break;
    case TYPE_LINE:
      place_words(ip, r, 2, 3, 4);
      place_words(ip, r, 5, 6, 7);
      break;
    case TYPE_ARC: {
      if (r.size() < 6) return;
      // The sender's arcs keep their ends: the angles are taken again from
      // the placed end points.
      float ends[2][3] = {};
      // The ends are worked out from the old centre, angles and radius, so this has to come before
      // those words are changed.
      for (int k = 0; k < 2; ++k) {
        ends[k][0] = r[2] + r[5] * std::cos(r[static_cast<std::size_t>(k)]);
        ends[k][1] = r[3] + r[5] * std::sin(r[static_cast<std::size_t>(k)]);
        ends[k][2] = r[4];
        place_point(ip, ends[k]);
      }
      place_planar(ip, r, std::array<std::size_t, 1>{2}, 4);
      // Only the view scale is applied here; the instance's S has already changed the radius
      // through gm35 in copy_pass.
      r[5] *= ip.view_scale;
      if (ip.has_matrix) turn_arc_angles(r, ip.matrix);
      if (ip.has_view_matrix) turn_arc_angles(r, ip.view_matrix);
      // For this sender the turned angles are replaced by those measured from the placed ends;
      // other senders keep the turned ones.
      if (SYSMOD.iges_vendor == IGES_VENDOR_CADAM) place_arc_ends(r, ends);
      break;
    }
    // Three x, y pairs, at words 3, 5 and 7, share the depth in word 2.
    case TYPE_CONIC: place_planar(ip, r, std::array<std::size_t, 3>{3, 5, 7}, 2); break;
    case TYPE_PLANAR_SPLINE: {
      std::vector<std::size_t> xs = {3, 5};
      // Each counted point takes six words from word 10 on, of which the first two are placed: a
      // count of 3 gives words 10, 16 and 22. Indexes past the end of the record are ignored by
      // place_planar.
      for (std::size_t k = 0; k < count_at(0); ++k) xs.push_back(10 + 6 * k);
      place_planar(ip, r, xs, 7);
      break;
    }
    case TYPE_2D_STRING: {
      std::vector<std::size_t> xs;
      for (std::size_t k = 0; k < count_at(0); ++k) xs.push_back(3 + 2 * k);
      place_planar(ip, r, xs, 2);
      break;
    }
    case TYPE_3D_STRING: {
      // This type is moved as a whole, by the displacement of a probe point at (1, 1, 1). A
      // translation of (10, 0, 5) alone gives d = (10, 0, 5); a view scale of 0.5 on top takes the
      // probe to (5.5, 0.5, 3), so d = (4.5, -0.5, 2).
      float q[3] = {1.0f, 1.0f, 1.0f};
      place_point(ip, q);
      const float origin[2] = {0.0f, 0.0f}, unit[2] = {0.0f, 1.0f};
      const float d[3] = {q[0] - 1.0f, q[1] - 1.0f, q[2] - 1.0f};
      gm35(c, origin, unit, 1, d);
      // The common write below is skipped because r was read before gm35 ran; writing it would put
      // the old coordinates back.
      return;
    }
    case TYPE_LABEL: place_planar(ip, r, std::array<std::size_t, 4>{0, 3, 5, 7}, 9); break;
    case TYPE_NOTE: place_planar(ip, r, std::array<std::size_t, 1>{0}, 3); break;
    case TYPE_CROSSHATCH: {
      // The box starts inside out, so the first boundary point replaces all four limits.
      float box[4] = {1e8f, 1e8f, -1e8f, -1e8f};
      if (subtype >= 8) {
        // From subtype 8 on there is a single boundary, named in word 1, and the hatch's own words
        // are left as they are. Other subtypes list their boundaries after a count and take the
        // new box into real words 3 to 6.
        if (ints.size() > 1) place_boundary(ip, ints[1], box);
        return;
      }
      for (std::size_t k = 0; k < count_at(0) && k + 1 < ints.size(); ++k) place_boundary(ip, ints[k + 1], box);
      if (r.size() >= 7) std::copy_n(box, 4, r.begin() + 3);
      break;
    }
    // A type without a case is not moved; it keeps the scale by S and whatever attributes it was
    // given.
    default: return;
  }
  std::int32_t st = 0;
  eu11a(c, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(r.size()), r.data(), st);
}

// The instance's own attributes on copy `c`, when its hierarchy says so.
void take_instance_attributes(std::int32_t c, const IgesDirectoryEntry& inst) {
  eu02(c);
  if (inst.line_font > 0) {
    // Positive font numbers are stored one lower: font 1 becomes 0 and font 3 becomes 2.
    ENTHDR.field_26_31 = inst.line_font - 1;
  } else {
    const IgesDirectoryEntry kept = iges_directory_entry;
    // The line font call is given no entry of its own, so the instance's entry is put in the
    // shared one for its duration and the previous entry restored right after.
    iges_directory_entry = inst;
    (void)apply_iges_line_font(IGES_GIVE_LINE_FONT);
    iges_directory_entry = kept;
  }
  ENTHDR.weight = iges_weight_of(inst.line_weight, SYSMOD.iges_vendor);
  ENTHDR.colour = iges_colour_of(inst.colour);
  set_iges_level(inst.level);
  eu03(c);
}

// One instance's conversion: its entry, placement and lists.
struct Instance {
  IgesDirectoryEntry entry;
  std::int32_t de = 0;
  InstancePlacement place;
  bool filled = false;
  // Replaced for each nested pass, whereas own_members stays fixed because next_nested walks it
  // between passes.
  std::vector<std::int32_t> members;  // of the pass
  std::vector<std::int32_t> own_members;  // of the instance's own definition
  std::vector<std::pair<std::int32_t, std::int32_t>> copies;  // (member, copy) of the pass
  std::vector<std::int32_t> curves;  // copies collected for the fill
  // These keep each warning to one line per instance, however many passes run into the limit.
  bool copies_full = false, curves_full = false;
};

void warn_full(const Instance& in, const char* what) {
  write_iges_summary_line("DE" + units::format_integer(in.de, 8) + " TYPE 408: MORE " + what +
                          " THAN AN INSTANCE HOLDS, THE REST NOT PLACED");
}

// The copy of map entity `e` for one placement; 0 when none was made.
std::int32_t copy_of(std::int32_t e) {
  if (e < 1 || !is_live_entity(e)) return 0;
  std::int32_t c = e;
  dupl(c);
  // The new id is taken from the header block's record of the last entity made, so nothing may
  // create an entity between the two lines.
  c = ENTHDR.adcom_last_entity;
  // For this sender the originals are to disappear once copied. Each one is listed a single time
  // here, and delete_iges_placed_originals removes them later, since another instance may still
  // need to copy them.
  if (c > 0 && SYSMOD.iges_vendor == IGES_VENDOR_INTERGRAPH && !contains(iges_placed_originals, e))
    iges_placed_originals.push_back(e);
  return c;
}

// One copy pass over the map. `nested_de` is the nested entry of the pass, 0 the first.
void copy_pass(Instance& in, std::int32_t nested_de) {
  show_iges_text(QUESTION_AREA, "Processing Instance Entity");
  in.copies.clear();
  const std::int32_t v = SYSMOD.iges_vendor;
  // The length is fixed before the loop. The copies made here enter the map in record_copies,
  // after the pass, so a pass does not copy its own results.
  const std::size_t records = iges_entity_map.size();
  for (std::size_t k = 0; k < records; ++k) {
    const IgesMapRecord r = iges_entity_map[k];
    if (nested_de != 0) {
      if (r.de_number == nested_de) {
        // Entities already recorded under the nested entry's own number are marked for deletion at
        // the end of the import.
        set_flag_22(r.entity, 1);
        continue;
      }
      // For these two senders a nested pass does no more than that marking and makes no copies.
      if (v == IGES_VENDOR_CADAM || v == 12) continue;
    }
    // The loop does not stop at the first match: a member listed twice is copied twice.
    for (const std::int32_t member : in.members) {
      if (member != r.de_number) continue;
      // Reaching the limit ends the whole pass. Copies made up to then stay in in.copies and are
      // still recorded by the caller.
      if (in.copies.size() >= MOST_SUBFIGURE_COPIES) {
        if (!in.copies_full) warn_full(in, "COPIES");
        in.copies_full = true;
        return;
      }
      const std::int32_t c = copy_of(r.entity);
      if (c < 1) continue;
      if (in.filled && nested_de == 0) {
        // Only the first pass collects curves for the fill. Past the limit the copy is still made
        // and placed but takes no part in the boundary; the second condition also sets the flag
        // that silences further warnings.
        if (in.curves.size() < MOST_FILL_CURVES)
          in.curves.push_back(c);
        else if (!in.curves_full && (in.curves_full = true))
          warn_full(in, "FILL CURVES");
      }
      // Hierarchy '0' in character 8 lets the instance's line font, weight, colour and level
      // replace those the copy took over from the member.
      if (in.entry.status_char(8) == '0') take_instance_attributes(c, in.entry);
      in.copies.emplace_back(r.de_number, c);
      // The scale acts about the origin and must precede place_copy; afterwards it would also
      // multiply the translation. A point at x = 3 with S = 2 and t = 10 belongs at 16, not at 26.
      if (in.place.s != 1.0f) {
        const float origin[2] = {0.0f, 0.0f}, scale[2] = {0.0f, in.place.s}, zero[3] = {0.0f, 0.0f, 0.0f};
        gm35(c, origin, scale, 1, zero);
      }
      place_copy(in.place, c);
    }
  }
}

// The closed boundary of the filled instance's copies, and its fill.
void fill_instance(Instance& in) {
  std::vector<std::int32_t> ids = in.curves;
  if (ids.empty()) return;
  std::int32_t n = static_cast<std::int32_t>(ids.size());
  // One spare slot is added for the first id to be repeated after the last, so that each curve has
  // a successor. The ordering call can change n, so the slot used is ids[n] and not the end of the
  // vector.
  ids.resize(ids.size() + 1, 0);
  order_composite_curve_ids(ids.data(), n);
  if (n < 1) return;
  ids[static_cast<std::size_t>(n)] = ids[0];
  float line[4] = {};
  gm05a(ids[0], line);
  // The reference point starts on the first curve and moves to each corner as it is found, so each
  // intersection is asked for relative to the previous corner.
  float ref[2] = {line[0], line[1]};
  std::vector<float> reals = {CMDSTA.work_depth};
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t pair[2] = {ids[static_cast<std::size_t>(k)], ids[static_cast<std::size_t>(k) + 1]};
    float p[2] = {};
    gm02b(pair, ref, p);
    reals.push_back(p[0]);
    reals.push_back(p[1]);
    ref[0] = p[0];
    ref[1] = p[1];
  }
  // The first corner is repeated to close the outline. Four curves give the depth, four corners
  // and the repeat: 11 reals and a point count of n + 1 = 5, the layout place_boundary reads.
  reals.push_back(reals[1]);
  reals.push_back(reals[2]);
  const std::int32_t record_ints[3] = {1, n + 1, -1};
  std::int32_t record = 0, st = 0;
  eu11(TYPE_POINT_RECORD, 0, 3, record_ints, static_cast<std::int32_t>(reals.size()), reals.data(), record, st);
  if (record < 1) return;
  const std::int32_t hatch_ints[2] = {1, record};
  const float box[7] = {CMDSTA.work_depth, 0.0f, 0.0f, 1e6f, 1e6f, -1e6f, -1e6f};
  std::int32_t hatch = 0;
  eu11(TYPE_CROSSHATCH, 8, 2, hatch_ints, 7, box, hatch, st);
  // The hatch is added after the copies, so record_copies maps it under the instance's number and,
  // as it is the last, gives it the instance's level and hidden flag.
  if (hatch > 0) in.copies.emplace_back(in.de, hatch);
}

// The copies of the pass in the map, the last with the instance's level and hidden flag.
void record_copies(const Instance& in) {
  // Everything is recorded under the instance's number and not the member's, so a group or an
  // outer definition that names the instance finds all the results of the pass.
  for (const auto& [member, copy] : in.copies) iges_entity_map.push_back({in.de, copy, in.entry.view, 0});
  if (!in.copies.empty()) close_header(in.copies.back().second, in.entry, false);
}

// The instance's placement words: definition pointer, X, Y, Z, S at `start`.
std::int32_t read_instance_head(std::int32_t start, std::int32_t& definition, float (&xyzs)[4]) {
  Ints<1> d;
  if (const std::int32_t e = d.read(start); e != 0) return e;
  definition = d.v[0];
  Reals<4> r;
  if (const std::int32_t e = r.read(); e != 0) return e;
  std::copy_n(r.v, 4, xyzs);
  // An absent S means unscaled. Without this default a missing value would be used as the scale of
  // the copies.
  if (r.s[3] != IGES_VALUE_PRESENT) xyzs[3] = 1.0f;
  return 0;
}

// The members of definition `definition` when it is a 308; false when it is not.
bool load_definition(std::int32_t definition, std::vector<std::int32_t>& members, std::int32_t& status) {
  // A false result has two meanings that callers tell apart by status: 0 means the number does not
  // name a 308, anything else is a read error.
  if (!iges_pointer_names_entry(definition)) return false;
  ConverterScope scope;
  make_current(definition);
  if (iges_directory_entry.entity_type != 308) return false;
  status = read_definition(iges_directory_entry.parameter_pointer, members);
  return status == 0;
}

// Whether the instance's properties hold a fill (a form-4 property whose
// second parameter is 0). Returns the reader's error.
std::int32_t read_properties(bool& filled) {
  filled = false;
  // Must run right after read_instance_head, with the cursor still behind S. The associativity
  // list is skipped by its count to reach the property count.
  Ints<1> na;
  if (const std::int32_t e = na.read(); e != 0) return e;
  if (na.v[0] > 0)
    if (const std::int32_t e = skip_iges_parameters(na.v[0], 0); e != 0) return e;
  Ints<1> np;
  if (const std::int32_t e = np.read(); e != 0) return e;
  // A property count outside 1 to 255 is treated as no fill, and status stays 0.
  if (np.v[0] <= 0 || np.v[0] > MOST_PROPERTIES) return 0;
  std::vector<std::int32_t> properties;
  if (const std::int32_t e = read_list(properties, static_cast<std::size_t>(np.v[0])); e != 0) return e;
  // The whole pointer list is read before this loop, because reading a property's parameters moves
  // the cursor away from the instance. A property that cannot be read is skipped and does not fail
  // the instance.
  for (const std::int32_t p : properties) {
    if (!iges_pointer_names_entry(p)) continue;
    ConverterScope scope;
    make_current(p);
    if (iges_directory_entry.form != 4) continue;
    Ints<2> head;
    if (head.read(iges_directory_entry.parameter_pointer) != 0) continue;
    if (head.v[1] == 0) {
      filled = true;
      break;
    }
  }
  return 0;
}

// The view scale and, for the senders that place through it, the view
// matrix of the instance's view entity. Returns the reader's error.
std::int32_t read_instance_view(Instance& in) {
  const std::int32_t view = in.entry.view;
  if (view == 0) return 0;
  if (!iges_pointer_names_entry(view)) return 0;
  ConverterScope scope;
  make_current(view);
  const IgesDirectoryEntry v = iges_directory_entry;
  // The view number is of no use here, but it comes before the scale and has to be read to reach
  // it.
  Ints<1> vno;
  if (const std::int32_t e = vno.read(v.parameter_pointer); e != 0) return e;
  Reals<1> scale;
  if (const std::int32_t e = scale.read(); e != 0) return e;
  // An absent scale leaves the 1.0 set in InstancePlacement.
  if (scale.s[0] == IGES_VALUE_PRESENT) in.place.view_scale = scale.v[0];
  const std::int32_t vendor = SYSMOD.iges_vendor;
  if ((vendor == IGES_VENDOR_CADAM || vendor == 12) && v.entity_type == 410 && v.transformation_matrix != 0)
    in.place.has_view_matrix = read_iges_transform(v.transformation_matrix, in.place.view_matrix);
  return 0;
}

// The next nested entry of the instance's own definition after index `i`:
// its members (and translation for a 408) loaded; false when none is left.
bool next_nested(Instance& in, std::size_t& i, const float (&outer_t)[3], std::int32_t& nested_de,
                 std::int32_t& status) {
  // Only the instance's own definition is walked, so this expands one level of nesting. The index
  // i belongs to the caller and carries the position from call to call.
  for (; i < in.own_members.size(); ++i) {
    const std::int32_t de = in.own_members[i];
    if (!iges_pointer_names_entry(de)) continue;
    read_iges_directory_type(de);
    const std::int32_t type = iges_directory_entry.entity_type;
    if (type != 408 && type != 102) continue;
    ConverterScope scope;
    make_current(de);
    nested_de = de;
    // Advanced before any return, so the next call starts behind this entry even when it turns out
    // to be empty.
    ++i;
    if (type == 102) {
      Ints<1> n;
      if ((status = n.read(iges_directory_entry.parameter_pointer)) != 0) return false;
      const std::size_t count =
          std::clamp<std::size_t>(static_cast<std::size_t>(std::max(n.v[0], 0)), 0, MOST_SUBFIGURE_MEMBERS);
      if ((status = read_list(in.members, count)) != 0) return false;
      // A composite curve has no translation of its own. The outer one is put back because a
      // nested instance handled earlier may have left its sum in place.t.
      std::copy_n(outer_t, 3, in.place.t);
      return true;
    }
    std::int32_t definition = 0;
    float xyzs[4] = {};
    if ((status = read_instance_head(iges_directory_entry.parameter_pointer, definition, xyzs)) != 0) return false;
    // The sum starts from the outer translation and not from the previous pass. With an outer x of
    // 10, nested instances at 5 and 2 are placed at 15 and 12, not at 15 and 17.
    for (int k = 0; k < 3; ++k) in.place.t[k] = outer_t[k] + xyzs[k];
    // Cleared first, so an entry that names no 308 gives an empty pass and not a repeat of the
    // previous members.
    in.members.clear();
    if (!load_definition(definition, in.members, status) && status != 0) return false;
    return true;
  }
  return false;
}

void convert_iges_subfigure_instance(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  Instance in;
  in.entry = iges_directory_entry;
  in.de = iges_de_number;
  VIEWST.current_view = VIEWST.model_view;
  std::int32_t definition = 0;
  float xyzs[4] = {};
  if ((status = read_instance_head(in.entry.parameter_pointer, definition, xyzs)) != 0) return;
  std::copy_n(xyzs, 3, in.place.t);
  in.place.s = xyzs[3];
  // A view number of 0 never matches. If the list holds the same view twice, the later offsets
  // apply.
  for (const IgesDrawingView& d : iges_drawing_views)
    if (d.de_number == in.entry.view && in.entry.view != 0) {
      in.place.ox = d.x_offset;
      in.place.oy = d.y_offset;
    }
  // These three calls depend on each other's order: the properties continue at the instance's
  // cursor, while the view and the definition move the reader elsewhere.
  if ((status = read_properties(in.filled)) != 0) return;
  if ((status = read_instance_view(in)) != 0) return;
  if (!load_definition(definition, in.own_members, status)) return;
  if (in.entry.transformation_matrix != 0)
    in.place.has_matrix = read_iges_transform(in.entry.transformation_matrix, in.place.matrix);
  in.members = in.own_members;
  const float outer_t[3] = {in.place.t[0], in.place.t[1], in.place.t[2]};
  copy_pass(in, 0);
  // The fill has to come between the copy pass and the recording: it needs the placed curves, and
  // its hatch has to be in in.copies when they are recorded.
  if (in.filled) fill_instance(in);
  record_copies(in);
  std::size_t i = 0;
  std::int32_t nested_de = 0;
  // An error while loading a nested entry also ends the loop, with the error left in status. The
  // passes completed before it stay recorded.
  while (next_nested(in, i, outer_t, nested_de, status)) {
    copy_pass(in, nested_de);
    record_copies(in);
  }
}

}  // namespace

std::int32_t import_iges_subfigure(std::int32_t& status) {
  // The return value is 1 whether or not the conversion worked; errors are reported through
  // status.
  convert_iges_subfigure_instance(status);
  return 1;
}

void delete_iges_placed_originals() {
  // To be run after the last instance is converted, because copy_of makes nothing from a deleted
  // original. Clearing the list makes a second call do nothing.
  for (const std::int32_t id : iges_placed_originals)
    if (id > 0 && is_live_entity(id)) eu15(id);
  iges_placed_originals.clear();
}

// ---- Views ----

void convert_iges_410(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  const IgesDirectoryEntry view = iges_directory_entry;
  // The shared entry is made to look like a transformation (124) while the placement runs on it,
  // and is restored before the view's own parameters are read.
  iges_directory_entry.entity_type = 124;
  IgesPlacement placement;
  std::int32_t view_number = 0;
  const std::int32_t how = place_iges_transformation(placement, view_number);
  iges_directory_entry = view;
  // Only a positive result is an error; zero and negative results go on to record the view.
  if (how > 0) {
    status = how;
    return;
  }
  Ints<1> vno;
  if ((status = vno.read(view.parameter_pointer)) != 0) return;
  std::int32_t number = 0;
  view_id_to_number(VIEWST.current_view, number);
  if (iges_view_table.size() >= IGES_MOST_VIEW_ROWS) {
    write_iges_summary_line("IGES VIEW NUMBER " + units::format_integer(vno.v[0], 3) +
                            " NOT KEPT: MORE THAN 100 VIEWS");
    return;
  }
  // This row is the link drawings use later: layout_view_number finds it by directory number and
  // project_visible by view number. Views therefore have to be converted before the drawings that
  // show them.
  iges_view_table.push_back({vno.v[0], VIEWST.current_view, iges_de_number, number});
  write_iges_summary_line("IGES VIEW NUMBER " + units::format_integer(vno.v[0], 3) +
                          " CORRESPONDS TO CAD Vek VIEW NUMBER       " + units::format_integer(number, 3));
}

// ---- Drawings ----

namespace {

constexpr std::int32_t LAYOUT_VIEWS = 16;
// Sixteen view number words plus the count. In the real words the eight origins fill 0 to 15 and
// the scales start at 32.
constexpr std::int32_t LAYOUT_INT_WORDS = 17;
constexpr std::int32_t LAYOUT_REAL_WORDS = 51;
constexpr std::int32_t LAYOUT_ORIGINS = 8;
constexpr std::size_t MOST_VISIBLE_POINTERS = 5000;

// Where the drawing's own entities go on the sheet, kept from the set-up
// call to the annotation call.
struct DrawingPlacement {
  float scale = 1.0f;
  // Stays 0 until set_up_drawing finds a first view to measure from, and is handed to gm35
  // together with the offset.
  std::int32_t mode = 0;
  float offset[3] = {0.0f, 0.0f, 0.0f};
};
// Shared between separate calls of convert_iges_404: the call with 0 resets it, set_up_drawing
// fills it, and the annotation call reads it.
DrawingPlacement drawing_placement;

// What the drawing gives the layout record: the origins of its first views
// and, in the first call, their scales.
struct LayoutWords {
  std::int32_t ints[LAYOUT_INT_WORDS] = {};
  float reals[LAYOUT_REAL_WORDS] = {};
  float origins[2 * LAYOUT_ORIGINS] = {};
  std::vector<float> scales;
};

// The drawing's view list read past (N views of one I and two R), then M.
std::int32_t skip_views_read_count(std::int32_t n, std::int32_t& m) {
  for (std::int32_t k = 0; k < n; ++k) {
    Ints<1> de;
    Reals<2> xy;
    if (const std::int32_t e = de.read(); e != 0) return e;
    if (const std::int32_t e = xy.read(); e != 0) return e;
    // Past the end of the list every value reads as ended: a damaged view
    // count is not walked to its end.
    if (xy.s[1] == IGES_VALUE_ENDED) break;
  }
  Ints<1> count;
  const std::int32_t e = count.read();
  m = e == 0 ? count.v[0] : 0;
  return e;
}

// The engine view number drawing view k (from 0) shows: the view of the
// table row of its view entity (the last), else of row k.
std::int32_t layout_view_number(std::size_t k) {
  // A view with no row of its own falls back on the row at the same position, then on id 0.
  std::int32_t id = 0;
  bool matched = false;
  for (const IgesViewRow& row : iges_view_table)
    if (row.de_number == iges_drawing_views[k].de_number) {
      id = row.view_id;
      matched = true;
    }
  if (!matched && k < iges_view_table.size()) id = iges_view_table[k].view_id;
  std::int32_t number = 0;
  view_id_to_number(id, number);
  return number;
}

// The drawing layout record pointed at the drawing's views.
void set_up_layout(LayoutWords& words) {
  const auto count = static_cast<std::int32_t>(iges_drawing_views.size());
  if (count > LAYOUT_ORIGINS) write_iges_summary_line("VIEWS FOR A DRAWING LAYOUT CANNOT CURRENTLY EXCEED 8");
  // A reference, so the id of a newly made record stored below goes straight into VIEWST.
  std::int32_t& layout = VIEWST.layout_entity;
  if (layout > 0 && is_live_entity(layout)) {
    eu04(layout);
    const std::vector<std::int32_t> ints = current_entity_ints();
    const std::vector<float> reals = current_entity_reals();
    std::copy_n(ints.begin(), std::min<std::size_t>(ints.size(), LAYOUT_INT_WORDS), words.ints);
    std::copy_n(reals.begin(), std::min<std::size_t>(reals.size(), LAYOUT_REAL_WORDS), words.reals);
  }
  // Entries from the second on are made negative, and the first n are then overwritten. Slots
  // beyond the drawing's views thus keep their old number with a minus sign.
  for (std::int32_t k = 1; k < LAYOUT_VIEWS; ++k) words.ints[k] = -std::abs(words.ints[k]);
  std::copy_n(words.origins, 2 * LAYOUT_ORIGINS, words.reals);
  // Scales are gathered only in the call with 0. In a later call this loop does nothing, and an
  // existing layout keeps the scales loaded from its record.
  for (std::size_t k = 0; k < words.scales.size() && k < LAYOUT_VIEWS; ++k)
    words.reals[2 * LAYOUT_VIEWS + k] = words.scales[k];
  const std::int32_t n = std::min(count, LAYOUT_VIEWS);
  words.ints[LAYOUT_VIEWS] = n;
  for (std::int32_t k = 0; k < n; ++k) words.ints[k] = layout_view_number(static_cast<std::size_t>(k));
  std::int32_t st = 0;
  if (layout > 0 && is_live_entity(layout)) {
    eu11a(layout, LAYOUT_INT_WORDS, words.ints, LAYOUT_REAL_WORDS, words.reals, st);
  } else {
    std::int32_t id = 0;
    eu11(TYPE_ATTRIBUTE, 1, LAYOUT_INT_WORDS, words.ints, LAYOUT_REAL_WORDS, words.reals, id, st);
    if (id > 0) layout = id;
  }
  std::copy_n(words.ints, LAYOUT_VIEWS, VIEWST.layout_views);
  VIEWST.layout_view_count = n;
  for (std::int32_t k = 0; k < n; ++k) {
    std::int32_t id = 0;
    view_number_to_id(std::abs(words.ints[k]), id);
    // The view table has five words per view: the third view (k = 2) writes its id to word 10.
    VIEWST.view_table[k * 5] = id;
  }
}

std::int32_t set_up_drawing(const IgesDirectoryEntry& drawing, std::int32_t n, std::int32_t call) {
  LayoutWords words;
  iges_drawing_views.clear();
  if (n > static_cast<std::int32_t>(IGES_MOST_DRAWING_VIEWS))
    write_iges_summary_line("DE" + units::format_integer(iges_de_number, 8) +
                            " TYPE 404: " + units::format_integer(n, 4) + " VIEWS, ONLY THE FIRST 32 KEPT");
  // Views past the 32 kept are still read, because M comes after the whole list.
  for (std::int32_t k = 0; k < n; ++k) {
    Ints<1> de;
    Reals<2> xy;
    if (const std::int32_t e = de.read(); e != 0) return e;
    if (const std::int32_t e = xy.read(); e != 0) return e;
    if (iges_drawing_views.size() < IGES_MOST_DRAWING_VIEWS) iges_drawing_views.push_back({de.v[0], xy.v[0], xy.v[1]});
    if (k < LAYOUT_ORIGINS) {
      words.origins[2 * k] = xy.v[0];
      words.origins[2 * k + 1] = xy.v[1];
    }
    // Past the end of the list every view reads as an empty one, and past
    // the views kept one changes nothing: a damaged count stops here.
    if (xy.s[1] == IGES_VALUE_ENDED && k + 1 >= static_cast<std::int32_t>(IGES_MOST_DRAWING_VIEWS)) break;
  }
  const std::int32_t v = SYSMOD.iges_vendor;
  const bool layout = v == IGES_VENDOR_TARVO || v == 4 || v == IGES_VENDOR_CATIA;
  Ints<1> m;
  if (const std::int32_t e = m.read(); e != 0) return e;
  float t[3] = {0.0f, 0.0f, 0.0f};
  for (std::size_t k = 0; k < iges_drawing_views.size(); ++k) {
    const std::int32_t view_de = iges_drawing_views[k].de_number;
    if (!iges_pointer_names_entry(view_de)) continue;
    ConverterScope scope;
    make_current(view_de);
    Ints<1> vno;
    Reals<1> scale;
    float s = 1.0f;
    if (vno.read(iges_directory_entry.parameter_pointer) == 0 && scale.read() == 0 && scale.s[0] == IGES_VALUE_PRESENT)
      s = scale.v[0];
    // The first view alone fixes how the drawing's own entities are brought onto the sheet: its
    // scale and translation go into drawing_placement below.
    if (k == 0) {
      drawing_placement.scale = s;
      IgesPlacement placement;
      std::int32_t view_number = 0;
      if (const std::int32_t how = place_iges_transformation(placement, view_number); how > 0) return how;
      std::copy_n(placement.translation, 3, t);
    }
    if (call == 0) words.scales.push_back(s);
  }
  if (layout) set_up_layout(words);
  // The loop above moved both the shared entry and the cursor to the views, so the drawing is put
  // back and its list read again from the start.
  iges_directory_entry = drawing;
  Ints<1> again;
  std::int32_t count = 0;
  if (again.read(iges_directory_entry.parameter_pointer) != 0) return 0;
  if (skip_views_read_count(std::min(again.v[0], static_cast<std::int32_t>(IGES_MOST_DRAWING_VIEWS)), count) == 0 &&
      !iges_drawing_views.empty()) {
    const IgesDrawingView& first = iges_drawing_views.front();
    drawing_placement.mode = 1;
    // The negated sheet position of the first view: an x_offset of 100, a scale of 0.5 and a
    // translation of 20 give -(50 + 20) = -70. If the second reading fails or no view was kept,
    // the offset and mode are left as they were.
    drawing_placement.offset[0] = -(first.x_offset * drawing_placement.scale + t[0]);
    drawing_placement.offset[1] = -(first.y_offset * drawing_placement.scale + t[1]);
    drawing_placement.offset[2] = 0.0f;
  }
  return 0;
}

// One annotation of the drawing converted with the drawing's attributes
// where its hierarchy says so.
void convert_annotation(const IgesDirectoryEntry& drawing, std::int32_t de, std::int32_t& status) {
  if (!iges_pointer_names_entry(de)) return;
  ConverterScope scope;
  make_current(de);
  IgesDirectoryEntry& e = iges_directory_entry;
  const std::int32_t v = SYSMOD.iges_vendor;
  // With '1' the annotation's own colour and weight are made the current ones. With '0' the
  // drawing's attributes are written into the shared entry through the reference e, where the
  // converters called below will find them. Other values change neither.
  if (drawing.status_char(8) == '1') {
    SYSMOD.colour = iges_colour_of(e.colour);
    if (SYSMOD.colour != 0) SYSMOD.colour_used = 1;
    SYSMOD.weight = iges_weight_of(e.line_weight, v == IGES_VENDOR_PRO_ENGINEER ? 0 : v);
  } else if (drawing.status_char(8) == '0') {
    e.line_font = drawing.line_font;
    e.level = drawing.level;
    e.view = drawing.view;
    e.line_weight = drawing.line_weight;
    e.colour = drawing.colour;
  }
  // The first four status characters cover blank and subordinate status, so annotations of a
  // hidden drawing are treated as hidden.
  std::copy_n(drawing.status, 4, e.status);
  std::int32_t own = 1;
  // Remembered so that the end of the function can tell whether the converter made anything;
  // without a new entity no map record is added.
  const std::int32_t last_before = ENTHDR.adcom_last_entity;
  const std::int32_t type = e.entity_type;
  switch (type) {
    case 100: convert_iges_100(own); break;
    case 104: convert_iges_104(own); break;
    case 110: convert_iges_110(own); break;
    case 116: convert_iges_116(own); break;
    case 206: convert_iges_206(own); break;
    case 210: convert_iges_210(own); break;
    case 314: convert_iges_314(own); return;
    // An instance records its own copies in record_copies, so it returns before the shared map
    // record at the end; falling through would record the last copy twice.
    case 408: (void)import_iges_subfigure(own); return;
    case 212: {
      // Notes drop the drawing's status again and are converted as visible and independent.
      std::copy_n("0000", 4, e.status);
      IgesPlacement placement;
      if (!place_iges_entry(placement, status)) return;
      iges_note_owner = {de, 212, TYPE_NOTE};
      std::int32_t chars = 1012;
      convert_iges_note_text(0, chars, own);
      return;  // the conversion records the notes it makes
    }
    case 106: convert_iges_106(own); break;
    case 214: convert_iges_214(own); break;
    case 230: convert_iges_230(own); break;
    case 126: convert_iges_126(own); break;
    default: return;
  }
  if (ENTHDR.adcom_last_entity != last_before) iges_entity_map.push_back({de, ENTHDR.adcom_last_entity, e.view, 0});
}

// The views-visible associativities (402 form 3) among the view's
// associativity pointers, read at the cursor; at most
// MOST_VISIBLE_POINTERS are kept. Returns the reader's error.
std::int32_t read_visible_sets(std::vector<std::int32_t>& kept) {
  // Six pointers stand between the view's scale and its associativity count. They are read to move
  // the cursor, which the caller must leave right behind the scale.
  Ints<6> planes;
  if (const std::int32_t e = planes.read(); e != 0) return e;
  Ints<1> na;
  if (na.read() != 0 || na.v[0] <= 1) return 0;
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(na.v[0]), MOST_VISIBLE_POINTERS);
  std::vector<std::int32_t> pointers;
  if (const std::int32_t e = read_list(pointers, n); e != 0) return e;
  for (const std::int32_t p : pointers) {
    if (kept.size() >= MOST_VISIBLE_POINTERS) break;
    // Directory entries take two lines each, so their numbers are odd; even or out-of-range
    // pointers are passed over.
    if (p < 1 || p % 2 == 0 || p >= iges_section_counts.directory) continue;
    ConverterScope scope;
    make_current(p);
    if (iges_directory_entry.entity_type == 402 && iges_directory_entry.form == 3) kept.push_back(p);
  }
  return 0;
}

// A copy of line `line` as view `view_id` shows it, moved onto the sheet.
void project_line(std::int32_t line, std::int32_t view_id, float scale, const float (&offset)[3]) {
  eu04(line);
  std::vector<float> r = current_entity_reals();
  if (r.size() < 8) return;
  float m[12];
  gm14(view_id, VIEWST.model_view, m);
  float a[3] = {r[2], r[3], r[4]}, b[3] = {r[5], r[6], r[7]};
  gm15(a, m, a);
  gm15(b, m, b);
  // A line seen end-on shrinks to a point in this view. It is dropped before the copy is made, so
  // no zero-length line is left on the sheet.
  if (std::fabs(b[0] - a[0]) <= 0.0001f && std::fabs(b[1] - a[1]) <= 0.0001f) return;
  std::int32_t c = line;
  dupl(c);
  c = ENTHDR.adcom_last_entity;
  if (c < 1) return;
  eu04(c);
  const std::vector<std::int32_t> ints = current_entity_ints();
  // r still holds the original's words; only its two ends are replaced by the projected ones
  // before they are written into the copy.
  std::copy_n(a, 3, r.begin() + 2);
  std::copy_n(b, 3, r.begin() + 5);
  std::int32_t st = 0;
  eu11a(c, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(r.size()), r.data(), st);
  const std::int32_t kept_view = VIEWST.current_view;
  // The move onto the sheet is done in the model view, and the caller's view is put back straight
  // after.
  VIEWST.current_view = VIEWST.model_view;
  const float origin[2] = {0.0f, 0.0f}, p[2] = {0.0f, scale};
  gm35(c, origin, p, drawing_placement.mode, offset);
  VIEWST.current_view = kept_view;
  eu04(c);
  // Read again because gm35 has changed the stored copy. Flattening the older words would write
  // back the unscaled, unmoved ends.
  r = current_entity_reals();
  if (r.size() < 8) return;
  r[4] = 0.0f;
  r[7] = 0.0f;
  eu11a(c, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(r.size()), r.data(), st);
}

// The lines visible in a drawing view, projected onto the sheet at the
// view's origin and scale. Returns the reader's error of the pointer list.
std::int32_t project_visible(const IgesDrawingView& view) {
  if (!iges_pointer_names_entry(view.de_number)) return 0;
  ConverterScope scope;
  make_current(view.de_number);
  IgesPlacement placement;
  std::int32_t view_number = 0;
  (void)place_iges_transformation(placement, view_number);
  Ints<1> vno;
  Reals<1> scale;
  if (vno.read(iges_directory_entry.parameter_pointer) != 0) return 0;
  // Even when the value is absent, this read leaves the cursor where read_visible_sets expects it,
  // so it must stay between the view number and that call.
  const float s = scale.read() == 0 && scale.s[0] == IGES_VALUE_PRESENT ? scale.v[0] : 1.0f;
  std::vector<std::int32_t> sets;
  if (const std::int32_t e = read_visible_sets(sets); e != 0) return e;
  if (sets.empty()) return 0;
  std::int32_t view_id = 0;
  bool row = false;
  // The view's number must already have a row in the table from convert_iges_410; without one
  // nothing is projected. The last matching row is used.
  for (const IgesViewRow& r : iges_view_table)
    if (r.vno == vno.v[0]) {
      view_id = r.view_id;
      row = true;
    }
  if (!row) return 0;
  const float offset[3] = {view.x_offset, view.y_offset, 0.0f};
  // Steps over the odd directory numbers. An entity is taken when its view field names one of the
  // collected associativities, and just the first live map record of it is used.
  for (std::int32_t de = 1; de <= iges_section_counts.directory; de += 2) {
    read_iges_directory_type(de);
    const std::int32_t shown_in = iges_directory_entry.view;
    if (shown_in == 0 || !contains(sets, shown_in)) continue;
    const auto record = std::find_if(iges_entity_map.begin(), iges_entity_map.end(), [&](const IgesMapRecord& r) {
      return r.de_number == de && r.entity > 0 && is_live_entity(r.entity);
    });
    if (record == iges_entity_map.end()) continue;
    eu02(record->entity);
    // Other entity types are not projected. The copies made here are not entered in
    // iges_entity_map, so later searches by directory number do not find them.
    if (ENTHDR.entity_type == TYPE_LINE) project_line(record->entity, view_id, s, offset);
  }
  return 0;
}

// The drawing's annotation list, converted (a sender chosen) or moved onto
// the sheet (none chosen: the driver converted it already).
std::int32_t annotate_drawing(const IgesDirectoryEntry& drawing, std::int32_t m, std::int32_t& status) {
  show_iges_text(QUESTION_AREA, "Processing Drawing Entity");
  std::vector<std::int32_t> list;
  // M is held between 0 and 100000, so a damaged count cannot ask for an enormous list.
  if (const std::int32_t e = read_list(list, static_cast<std::size_t>(std::clamp(m, 0, 100000))); e != 0) return e;
  const std::int32_t v = SYSMOD.iges_vendor;
  // A negative sender number means none was chosen. Otherwise the annotations are converted here,
  // with no projection of visible lines.
  if (v >= 0) {
    for (const std::int32_t de : list) convert_annotation(drawing, de, status);
    if (v == IGES_VENDOR_TARVO || v == 4)
      for (const IgesMapRecord& r : iges_entity_map)
        if (contains(list, r.de_number) && r.entity > 0 && is_live_entity(r.entity)) {
          eu02(r.entity);
          ENTHDR.flag_w5_17 = 1;
          eu03(r.entity);
        }
    return 0;
  }
  const float origin[2] = {0.0f, 0.0f}, scale[2] = {0.0f, drawing_placement.scale};
  for (const std::int32_t de : list) {
    std::int32_t moved = 0;
    for (const IgesMapRecord& r : iges_entity_map) {
      // The comparison with moved skips a repeated record of the entity just handled, which would
      // otherwise be scaled and shifted twice.
      if (r.de_number != de || r.entity == moved || r.entity < 1 || !is_live_entity(r.entity)) continue;
      gm35(r.entity, origin, scale, drawing_placement.mode, drawing_placement.offset);
      moved = r.entity;
    }
  }
  for (const IgesDrawingView& view : iges_drawing_views)
    if (const std::int32_t e = project_visible(view); e != 0) return e;
  return 0;
}

}  // namespace

void convert_iges_404(std::int32_t& status, std::int32_t call) {
  ConverterScope scope;
  status = 0;
  // The call number selects the work: 0 clears what an earlier drawing left and sets up, 1
  // converts or moves the annotations, and other values set up again without clearing. The set-up
  // has to come before the call with 1, which uses its views and placement.
  if (call == 0) {
    iges_colour_definitions = IgesColourDefinitions{};
    drawing_placement = DrawingPlacement{};
  }
  const IgesDirectoryEntry drawing = iges_directory_entry;
  Ints<1> n;
  // A drawing without views ends here with status 0, so its annotations are not handled either.
  if ((status = n.read(drawing.parameter_pointer)) != 0 || n.v[0] <= 0) return;
  if (call != 1) {
    status = set_up_drawing(drawing, n.v[0], call);
    return;
  }
  std::int32_t m = 0;
  if ((status = skip_views_read_count(n.v[0], m)) != 0) return;
  // An error returned by the list handling takes precedence; otherwise status keeps what the
  // annotations themselves left in it.
  if (const std::int32_t e = annotate_drawing(drawing, m, status); e != 0) status = e;
}

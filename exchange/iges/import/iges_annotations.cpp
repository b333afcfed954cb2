// The IGES converters of general notes (212) and general labels (210), the
// reads of the leaders (214) and witness lines (106 form 40) that
// annotations point to, and leaders on their own; what the annotation
// converters share. The dimensions and general symbols are in
// iges_dimensions.cpp.
//
// Sections: what the converters share; shared reads; general notes; general
// labels; leaders on their own.
#include "exchange/iges/import/iges_annotations.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/drafting/annotation_builders.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_annotation_parts.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_converter_scope.h"
#include "exchange/iges/import/iges_copious.h"
#include "exchange/iges/import/iges_curves.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_parameters.h"
#include "platform/units/units.h"

using namespace iges_annotation;

namespace {

// A label's leader count is clamped to this, so pointers past the seventh are never read.
constexpr std::int32_t MOST_LABEL_LEADERS = 7;
constexpr std::int32_t LABEL_CHARS = 1012;

// Leader forms and the native arrow types they stand for, both ways.
struct LeaderForm {
  std::int32_t form, arrow;
};
// Each form and each arrow type appears once, so a listed pair converts both ways: form 3 gives
// arrow 2, and arrow 2 gives form 3.
constexpr LeaderForm LEADER_FORMS[] = {{1, 3}, {3, 2}, {5, 7}, {6, 8}, {9, 5}, {10, 6}, {11, 1}};

// Scales before it moves, so the translation must already be in drawing units. With a factor of
// 25.4 and a translation of 10, x = 2 becomes 60.8. t[2] is not used.
void to_drawing(float (&p)[2], const float (&t)[3]) {
  p[0] = p[0] * SYSMOD.iges_unit_factor + t[0];
  p[1] = p[1] * SYSMOD.iges_unit_factor + t[1];
}

// The entry numbered `de` loaded (iges_de_number, iges_directory_entry)
// while an owner reads it; the owner's back when the reading ends.
class SubordinateEntry {
 public:
  // The initialisers save the owner's entry and number before the body overwrites both globals.
  explicit SubordinateEntry(std::int32_t de) : owner_(iges_directory_entry), owner_de_(iges_de_number) {
    iges_de_number = de;
    read_iges_directory_entry(de);
  }
  // Runs on every way out of the reading function, so an early return on a read error also gives
  // the owner back.
  ~SubordinateEntry() {
    iges_directory_entry = owner_;
    iges_de_number = owner_de_;
  }
  // A copy would put the owner back a second time, possibly over an entry loaded since.
  SubordinateEntry(const SubordinateEntry&) = delete;
  SubordinateEntry& operator=(const SubordinateEntry&) = delete;
  const IgesDirectoryEntry& owner() const { return owner_; }

 private:
  IgesDirectoryEntry owner_;
  std::int32_t owner_de_;
};

}  // namespace

// ---- What the converters share ----

namespace iges_annotation {

// Reads at most eight values, the size of the status array. The first read of an entry passes its
// parameter pointer, and later reads carry on from there. The per-value statuses are dropped and
// only the reader's error comes back.
std::int32_t read_ints(std::span<std::int32_t> v, std::int32_t start) {
  std::int32_t s[8];
  return read_iges_integers(v, std::span<std::int32_t>(s, v.size()), start);
}

std::int32_t read_reals(std::span<float> v, std::int32_t start) {
  std::int32_t s[8];
  return read_iges_reals(v, std::span<std::int32_t>(s, v.size()), start);
}

// The flags and the level are words of the shared header ENTHDR, so they must be set between eu02
// and eu03 for the same id. set_iges_level writes there too.
void finish_annotation(std::int32_t id, const IgesDirectoryEntry& e, bool had_view, bool dependent) {
  eu02(id);
  ENTHDR.flag_21 = had_view ? 1 : 0;
  ENTHDR.flag_23 = 1;
  set_iges_level(e.level);
  if (e.status_char(2) != '0' && e.status_char(2) != ' ') ENTHDR.flag_18 = 1;
  if (dependent) ENTHDR.flag_22 = 1;
  eu03(id);
}

// A dependent entry (fourth status digit 1) is marked for certain vendors, or for any vendor when
// the sixth digit is 2. Status 00010000 is therefore marked only under the vendor rule, and
// 00010200 always. The dimension rule narrows the vendors to code 12.
bool deleted_at_end(const IgesDirectoryEntry& e, bool dimension_rule) {
  const std::int32_t v = SYSMOD.iges_vendor;
  const bool vendor = dimension_rule ? v == 12 : v == IGES_VENDOR_CADAM || v == 12;
  return e.status_char(4) == '1' && (vendor || e.status_char(6) == '2');
}

// Makes the annotation's own entry current again even when nothing was made; only an id above 0
// has a header to finish.
void close_annotation(std::int32_t id, const IgesDirectoryEntry& e, bool had_view, bool dimension_rule) {
  iges_directory_entry = e;
  if (id > 0) finish_annotation(id, e, had_view, deleted_at_end(e, dimension_rule));
}

std::int32_t owner_text(std::int32_t note_de, std::int32_t native_type, std::int32_t chars, bool owner_placement) {
  // Must come before the note's entry is loaded, because it takes the number and type from the
  // globals that still describe the owner.
  iges_note_owner = {iges_de_number, iges_directory_entry.entity_type, native_type};
  const SubordinateEntry note(note_de);
  // The note is then converted with the owner's view and matrix in place of its own. The owner's
  // values come from the saved copy, since the global entry is now the note's.
  if (owner_placement) {
    iges_directory_entry.view = note.owner().view;
    iges_directory_entry.transformation_matrix = note.owner().transformation_matrix;
  }
  std::int32_t status = 0;
  convert_iges_note_text(1, chars, status);
  // The form is the note's: the return value is taken before the destructor of `note` puts the
  // owner's entry back.
  return iges_directory_entry.form;
}

// The view and the first four status digits are stored before the placement is tried, so
// iges_note_state describes this entry even when false comes back.
bool place_annotation(IgesPlacement& placement, std::int32_t& status) {
  const IgesDirectoryEntry& e = iges_directory_entry;
  iges_note_state.view = e.view;
  std::copy_n(e.status, 4, iges_note_state.status);
  return place_iges_entry(placement, status);
}

// Builds the integer words of a text: the character count first, then the packed characters.
std::vector<std::int32_t> text_words(const std::string& text) {
  std::vector<std::int32_t> w(static_cast<std::size_t>(annotation_int_count(1, static_cast<std::int32_t>(text.size()))),
                              0);
  w[0] = static_cast<std::int32_t>(text.size());
  pack_text_chars(std::span<std::int32_t>(w).subspan(1), 0, text);
  return w;
}

// Stands in for the text of an annotation without a note. The whole record is reset first, so no
// origin, angle or attribute of an earlier note carries over. The text is one space, with the
// current character size and ratios.
void set_pending_blank() {
  IgesPendingNote& p = iges_pending_note;
  p = IgesPendingNote{};
  p.text = " ";
  p.reals[2] = CMDSTA.char_size;
  p.reals[5] = CMDSTA.char_ratios[0];
  p.reals[6] = CMDSTA.char_ratios[1];
  p.reals[7] = CMDSTA.char_ratios[2];
}

}  // namespace iges_annotation

// ---- Shared reads ----

std::int32_t make_iges_pending_note(const std::string& text) {
  // Only the first eight reals are taken from the pending note; the other five stay 0.
  float n[13] = {};
  std::copy_n(iges_pending_note.reals, 8, n);
  const std::vector<std::int32_t> t = text_words(text);
  // The order matters to the native note: attribute word, character count, packed characters.
  std::vector<std::int32_t> ints = {iges_pending_note.attribute};
  ints.insert(ints.end(), t.begin(), t.end());
  std::int32_t id = 0, st = 0;
  eu11(TYPE_NOTE, 1, static_cast<std::int32_t>(ints.size()), ints.data(), 13, n, id, st);
  return id;
}

std::int32_t iges_arrow_type_of_leader_form(std::int32_t form) {
  for (const LeaderForm& f : LEADER_FORMS)
    if (f.form == form) return f.arrow;
  return 0;
}

std::int32_t iges_leader_form_of_arrow_type(std::int32_t arrow_type) {
  for (const LeaderForm& f : LEADER_FORMS)
    if (f.arrow == arrow_type) return f.form;
  // Form 2 is not in the table, so it reads as arrow type 0 and is written back from it.
  return 2;
}

// An entry takes two directory lines, so valid numbers are odd. With a directory of 10 lines, 9 is
// the last one accepted. The message names the current entry, so call this before loading the
// entry pointed to.
bool iges_pointer_names_entry(std::int32_t de_number) {
  if (de_number > 0 && de_number % 2 == 1 && de_number < iges_section_counts.directory) return true;
  write_iges_summary_line("DE" + units::format_integer(iges_de_number, 8) + " TYPE" +
                          units::format_integer(iges_directory_entry.entity_type, 4) + ": POINTER" +
                          units::format_integer(de_number, 8) + " OUTSIDE THE DIRECTORY, ENTITY SKIPPED");
  return false;
}

std::int32_t read_iges_leader(std::int32_t de_number, std::size_t most_points, const float (&translation)[3],
                              IgesLeader& out) {
  const SubordinateEntry leader(de_number);
  out = IgesLeader{};
  out.form = iges_directory_entry.form;
  std::int32_t e = 0;
  std::int32_t na[1] = {0};
  float heads[3] = {}, head[2] = {};
  // Notes a list that ended before the values asked of it.
  const auto reals_to = [&out](std::span<float> v) {
    // Three statuses are enough, since the largest list read here is the three arrowhead values.
    std::int32_t s[3] = {};
    const std::int32_t error = read_iges_reals(v, std::span<std::int32_t>(s, v.size()), 0);
    for (std::size_t k = 0; k < v.size(); ++k)
      if (s[k] == IGES_VALUE_ENDED) out.short_list = true;
    return error;
  };
  // The reads follow the order of the parameters, each starting where the one before stopped. The
  // chain ends at the first error, and `out` then keeps only its form and the short-list mark.
  if ((e = read_ints(na, iges_directory_entry.parameter_pointer)) == 0 && (e = reals_to(heads)) == 0 &&
      (e = reals_to(head)) == 0) {
    out.na = na[0];
    out.head_height = heads[0] * SYSMOD.iges_unit_factor;
    out.head_width = heads[1] * SYSMOD.iges_unit_factor;
    out.depth = heads[2];
    to_drawing(head, translation);
    std::copy_n(head, 2, out.head);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. With most_points 3, a count of 5 gives 3 and a count of -1 gives 0.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(na[0], 0)), most_points);
    // Stops at the first error; the tail points read before it stay in `out`.
    for (std::size_t k = 0; k < n && e == 0; ++k) {
      float p[2];
      if ((e = reals_to(p)) == 0) {
        to_drawing(p, translation);
        out.tail.push_back({p[0], p[1]});
      }
    }
  }
  return e;
}

std::int32_t read_iges_witness_line(std::int32_t de_number, const float (&translation)[3], IgesWitnessLine& out) {
  const SubordinateEntry witness(de_number);
  out = IgesWitnessLine{};
  out.blanked = iges_directory_entry.status_char(2) != '0' && iges_directory_entry.status_char(2) != ' ';
  // The second integer is the point count, which decides how many reals follow.
  std::int32_t head[2] = {0, 0};
  float zt[1], p[6] = {};
  std::int32_t e = read_ints(head, iges_directory_entry.parameter_pointer);
  if (e == 0) e = read_reals(zt);
  // zt is read only to step over it. Fewer than three points means two x, y pairs are read;
  // otherwise three are, and points past the third are ignored.
  if (e == 0) e = read_reals(std::span<float>(p, head[1] < 3 ? 4 : 6));
  if (e == 0) {
    // With two points the visible part starts at the feature itself: a and b are both the first
    // point and c is the second. With three, a, b and c take them in order.
    float a[2] = {p[0], p[1]}, b[2] = {p[0], p[1]}, c[2] = {p[2], p[3]};
    if (head[1] >= 3) {
      b[0] = p[2];
      b[1] = p[3];
      c[0] = p[4];
      c[1] = p[5];
    }
    to_drawing(a, translation);
    to_drawing(b, translation);
    to_drawing(c, translation);
    std::copy_n(a, 2, out.a);
    std::copy_n(b, 2, out.b);
    std::copy_n(c, 2, out.c);
  }
  return e;
}

// ---- General notes ----

void convert_iges_212(std::int32_t& status) {
  const AnnotationOpening opening(status);
  if (!opening.placed) return;
  const IgesDirectoryEntry& e = iges_directory_entry;
  // For these two vendors a note that is not dependent needs its view's transform and scale in
  // iges_note_state before its text is converted.
  if ((SYSMOD.iges_vendor == IGES_VENDOR_CADAM || SYSMOD.iges_vendor == 12) && e.status_char(4) != '1')
    if ((status = get_iges_view_transform(iges_note_state.matrix, iges_note_state.scale)) != 0) return;
  // Type 0 marks a note met on its own, matching mode 0 below.
  iges_note_owner = {iges_de_number, 0, TYPE_NOTE};
  // A variable of its own, because the conversion may lower the limit in place.
  std::int32_t chars = LABEL_CHARS;
  convert_iges_note_text(0, chars, status);
}

// ---- General labels ----

void convert_iges_210(std::int32_t& status) {
  const AnnotationOpening opening(status);
  if (!opening.placed) return;
  const IgesDirectoryEntry& label = opening.entry;
  const bool had_view = opening.had_view;
  const IgesPlacement& placement = opening.placement;
  if (had_view && get_iges_view_transform(iges_note_state.matrix, iges_note_state.scale) != 0) return;
  std::int32_t head[2] = {0, 0};
  if ((status = read_ints(head, label.parameter_pointer)) != 0) return;
  // A count of 9 becomes 7 and a count of -2 becomes 0. Without leaders the loop below makes no
  // label.
  const std::int32_t leaders = std::clamp(head[1], 0, MOST_LABEL_LEADERS);
  std::int32_t pointers[MOST_LABEL_LEADERS] = {};
  if (leaders > 0 && (status = read_ints(std::span<std::int32_t>(pointers, static_cast<std::size_t>(leaders)))) != 0)
    return;
  const std::int32_t note = head[0];
  if (note != 0 && !iges_pointer_names_entry(note)) return;
  // Converting the note may change the current view, so it is put back before the label entities
  // are made.
  const std::int32_t kept_view = VIEWST.current_view;
  if (note == 0)
    set_pending_blank();
  else
    (void)owner_text(note, TYPE_LABEL, LABEL_CHARS, true);
  VIEWST.current_view = kept_view;
  const IgesPendingNote text = iges_pending_note;
  std::int32_t made = 0;
  for (std::int32_t k = 0; k < leaders; ++k) {
    // A bad leader pointer costs only that leader; a read error in a good one ends the label.
    if (!iges_pointer_names_entry(pointers[k])) continue;
    IgesLeader leader;
    if ((status = read_iges_leader(pointers[k], 3, placement.translation, leader)) != 0) return;
    if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = leader.head_height;
    // Guarantees at least one tail point, so back() below is valid.
    if (leader.tail.empty()) leader.tail.push_back({leader.head[0], leader.head[1]});
    // Layout: text origin and height in 0 to 2, arrowhead in 3 and 4, last leader segment in 5 to
    // 8, text depth and angle in 9 and 10, spacing and ratios in 11 to 13, then a size from the
    // text height and the arrow size. The rest stay 0.
    float r[27] = {};
    std::copy_n(text.reals, 3, r);
    r[3] = leader.head[0];
    r[4] = leader.head[1];
    const auto& last = leader.tail.back();
    // With a single tail point both ends of the last segment are that point.
    const auto& before = leader.tail.size() > 1 ? leader.tail[leader.tail.size() - 2] : last;
    r[5] = before[0];
    r[6] = before[1];
    r[7] = last[0];
    r[8] = last[1];
    r[9] = text.reals[3];
    r[10] = text.reals[4];
    std::copy_n(text.reals + 5, 3, r + 11);
    // Five sixths of the text height: 0.12 gives 0.1.
    r[14] = text.reals[2] * 5.0f * 0.16666667f;
    r[15] = CMDSTA.arrow_size;
    // Kind 3 is for a last segment that runs to the left, kind 2 for the rest. A level segment
    // running right while the text starts left of it is mirrored about its start: from 10 to 12
    // becomes 10 to 8, with kind 3.
    std::int32_t kind = 2;
    if (r[5] > r[7]) {
      kind = 3;
    } else if (text.reals[0] < r[5] && r[6] == r[8]) {
      r[7] -= 2.0f * std::fabs(r[7] - r[5]);
      kind = 3;
    }
    // Done after the mirroring, so the blank text sits at the leader's final end.
    if (note == 0) {
      r[0] = r[7];
      r[1] = r[8];
    }
    // Only the first leader carries the text; the others get a blank, so the text is not repeated.
    const std::string chars = k == 0 && note != 0 ? text.text : std::string(" ");
    // The arrow type goes in from bit 10 up: form 3 is arrow type 2, which adds 2048 to the
    // attribute word.
    std::vector<std::int32_t> ints = {kind, text.attribute | (iges_arrow_type_of_leader_form(leader.form) << 10)};
    const std::vector<std::int32_t> t = text_words(chars);
    ints.insert(ints.end(), t.begin(), t.end());
    std::int32_t id = 0, st = 0;
    eu11(TYPE_LABEL, 0, static_cast<std::int32_t>(ints.size()), ints.data(), 27, r, id, st);
    if (id <= 0) continue;
    // Records the label made before this one, so the last is left out of the map here. With ids
    // 51, 52 and 53, this adds 51 and 52.
    if (made > 0) iges_entity_map.push_back({iges_de_number, made, label.view, 0});
    made = id;
  }
  close_annotation(made, label, had_view, false);
}

// ---- Leaders on their own ----

namespace {

constexpr std::size_t MOST_LEADER_SEGMENTS = 3;
constexpr std::int32_t FILLED_LEADER_FORM = 3;
constexpr std::int32_t TWO_LINE_LEADER_FORM = 1;

// A leader's entities are drawn solid whatever the entry's line font.
void finish_leader_entity(std::int32_t id, bool recorded) {
  if (id < 1) return;
  finish_iges_entity(id, {{IGES_VENDOR_CADAM, 12}, false});
  eu02(id);
  // Cleared after finish_iges_entity, so a font set there does not last.
  ENTHDR.field_26_31 = 0;
  eu03(id);
  if (recorded) iges_entity_map.push_back({iges_de_number, id, iges_directory_entry.view, 0});
}

// Both arguments must point at three floats, x, y and z.
std::int32_t make_leader_line(const float* a, const float* b) {
  float w[8] = {0.0f, 1.0f};
  std::copy_n(a, 3, w + 2);
  std::copy_n(b, 3, w + 5);
  return create_iges_entity(TYPE_LINE, 1, {}, w);
}

}  // namespace

void convert_iges_214(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  IgesPlacement placement;
  std::int32_t view_number = 0;
  const std::int32_t how = place_iges_transformation(placement, view_number);
  if (how > 0) {
    status = how;
    return;
  }
  IgesLeader leader;
  // The points are read without a translation because `placed` below has to turn them before it
  // moves them.
  const float unmoved[3] = {};
  if ((status = read_iges_leader(iges_de_number, MOST_LEADER_SEGMENTS, unmoved, leader)) != 0) return;
  // An incomplete list is reported and nothing is drawn, but status stays 0.
  if (leader.short_list) {
    write_iges_count_beyond_data(leader.na);
    return;
  }
  // The depth is scaled and moved with the points it goes with.
  const float depth = leader.depth * SYSMOD.iges_unit_factor + placement.translation[2];
  const auto placed = [&](const float* q) {
    float x = q[0], y = q[1];
    if (how == IGES_PLACED_PLANAR) {
      const float tx = placement.c11 * x + placement.c12 * y;
      y = placement.c21 * x + placement.c22 * y;
      x = tx;
    }
    return std::array<float, 3>{x + placement.translation[0], y + placement.translation[1], depth};
  };
  std::vector<std::array<float, 3>> points = {placed(leader.head)};
  for (const auto& t : leader.tail) points.push_back(placed(t.data()));
  // The arrowhead points along the first segment that leaves the tip; a
  // leader that never leaves it has nothing to draw.
  const std::array<float, 3>& tip = points[0];
  const auto away =
      std::find_if(points.begin() + 1, points.end(), [&](const auto& p) { return p[0] != tip[0] || p[1] != tip[1]; });
  if (away == points.end()) return;
  float u[2] = {(*away)[0] - tip[0], (*away)[1] - tip[1]};
  gm13(u);
  // The larger size is taken as the length and the smaller as the width, whichever way round the
  // file gives them. For a tip at (0, 0) pointing along x, with sizes 0.3 and 0.1, the corners are
  // (0.3, 0.05) and (0.3, -0.05).
  const float length = std::max(leader.head_height, leader.head_width);
  const float half = std::min(leader.head_height, leader.head_width) / 2.0f;
  const float n[2] = {-u[1], u[0]};
  // The order is fixed: tip, two arrowhead corners, then the tail points. The indexes into in_view
  // and model below rely on it.
  std::vector<std::array<float, 3>> in_view = {tip};
  for (const float side : {half, -half})
    in_view.push_back({tip[0] + length * u[0] + side * n[0], tip[1] + length * u[1] + side * n[1], depth});
  in_view.insert(in_view.end(), points.begin() + 1, points.end());
  // The same points in model coordinates, through the drawing's view when it places the entry.
  std::vector<float> model;
  for (const auto& p : in_view) {
    float m[3];
    map05(p.data(), m);
    model.insert(model.end(), m, m + 3);
  }
  const IgesDirectoryEntry& e = iges_directory_entry;
  const bool view_block = e.view != 0 && (SYSMOD.iges_vendor == IGES_VENDOR_CADAM || SYSMOD.iges_vendor == 12);
  if (view_block) {
    if ((status = apply_iges_view_block(model.data(), static_cast<int>(in_view.size()))) != 0) return;
    // The arrowhead string is built from in_view, so its three points are taken again from the
    // converted coordinates. All get the tip's z, since the string has a single depth.
    for (std::size_t k = 0; k < 3; ++k) in_view[k] = {model[3 * k], model[3 * k + 1], model[2]};
    // The coordinates are now model coordinates, so the entities must be made in the model view.
    VIEWST.current_view = VIEWST.model_view;
  }
  if (e.form == TWO_LINE_LEADER_FORM) {
    finish_leader_entity(make_leader_line(&model[0], &model[3]), true);
    finish_leader_entity(make_leader_line(&model[0], &model[6]), true);
  } else {
    // After two leading words and the depth come four x, y pairs; the fourth repeats the tip to
    // close the outline.
    const float head[11] = {1.0f,          4.0f,          in_view[0][2], in_view[0][0], in_view[0][1], in_view[1][0],
                            in_view[1][1], in_view[2][0], in_view[2][1], in_view[0][0], in_view[0][1]};
    const std::int32_t ints[1] = {4};
    // The fill setting is shared, so it is changed only for this one string and then put back.
    const std::int32_t fill = SYSMOD.area_fill;
    SYSMOD.area_fill = e.form == FILLED_LEADER_FORM ? 1 : 0;
    const std::int32_t id = create_iges_entity(TYPE_2D_STRING, 1, ints, head);
    SYSMOD.area_fill = fill;
    finish_leader_entity(id, true);
  }
  // Segments from the tip through the segment ends; the driver records the last.
  const std::size_t ends = in_view.size() - 3;
  for (std::size_t k = 0; k < ends; ++k) {
    // Steps over the corners at 1 and 2. With two tail points the lines run from point 0 to 3 and
    // from 3 to 4.
    const float* from = k == 0 ? &model[0] : &model[3 * (k + 2)];
    finish_leader_entity(make_leader_line(from, &model[3 * (k + 3)]), k + 1 < ends);
  }
}

// The IGES converter of copious data (106).
//
// Sections: reading; the entities made; the converter.
#include "exchange/iges/import/iges_copious.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_annotations.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_converter_scope.h"
#include "exchange/iges/import/iges_curves.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_parameters.h"
#include "exchange/iges/import/iges_update_records.h"
#include "platform/units/units.h"

namespace {

// The seven words beside the pairs are the leading 1, the count, the depth and the four extents
// that make_path writes, so 508 points fill 1023 reals. convert_iges_106 reads only the first 508
// points of a longer path.
constexpr std::int32_t MOST_PATH_POINTS = 508;  // 2n + 7 real words of a string
// A triple is three reals and a sextuple six, so a full record of either kind holds 510 reals (170
// * 3 or 85 * 6).
constexpr std::int32_t TRIPLES_PER_RECORD = 170;
constexpr std::int32_t SEXTUPLES_PER_RECORD = 85;
// A hatch record starts with the depth and then holds x, y pairs, so a full one has 1 + 2 * 124 =
// 249 reals.
constexpr std::int32_t HATCH_POINTS_PER_RECORD = 124;
constexpr std::int32_t MOST_LISTED_RECORDS = 510;  // 511 integer words of an entity
constexpr std::int32_t CENTRE_LINE_FONT = 3;
constexpr std::int32_t UPDATE_KIND_STRING = 8;
constexpr std::int32_t UPDATE_KIND_CENTRE_LINE = 14;
constexpr float NO_EXTENT = 1e11f;
constexpr float HATCH_BOX = 100000000.0f;
constexpr float DEGREES = 57.29578f;
// It must be told apart from a reader's error before anything goes into a status word: an error
// ends the import, while this only makes the converter skip the entity and list it in the summary.
constexpr std::int32_t LIST_ENDED = -1;  // the parameters ended before the values counted

// ---- Reading ----

// Values at the cursor: 0, the reader's error, or LIST_ENDED.
std::int32_t read_values(std::span<float> out) {
  // There is one status word a value, for six values at most, so a longer span would have only its
  // first six filled.
  std::int32_t st[6] = {};
  const auto n = std::min<std::size_t>(out.size(), 6);
  if (const std::int32_t e = read_iges_reals(out.first(n), std::span<std::int32_t>(st, n), 0); e != 0) return e;
  // The reader can return 0 although the parameters ran out, and then marks the values it did not
  // find; this turns such a mark into LIST_ENDED.
  for (std::size_t k = 0; k < n; ++k)
    if (st[k] == IGES_VALUE_ENDED) return LIST_ENDED;
  return 0;
}

// A planar point read at the cursor: scaled, turned in the plane when the
// placement leaves that to the converter, and moved.
struct Planar {
  // The depth is not read with the points. The caller sets it once, scaled and moved, and every
  // point read through this placement gets the same one.
  IgesPlacement placement;
  bool turned = false;
  float depth = 0.0f;
};

// The entry placed by its matrix; false, with the status, when it fails.
bool place(Planar& p, std::int32_t& status) {
  std::int32_t view_number = 0;
  // A result above 0 is an error code. Of the others, only IGES_PLACED_PLANAR leaves the 2 x 2
  // turn to read_planar_point.
  const std::int32_t how = place_iges_transformation(p.placement, view_number);
  if (how > 0) {
    status = how;
    return false;
  }
  p.turned = how == IGES_PLACED_PLANAR;
  return true;
}

// The order matters: the unit factor comes first, then the turn, then the translation, which is
// added without the factor. With factor 10, c11 = 0, c12 = -1, c21 = 1, c22 = 0 and translation
// (5, 5), the point (2, 1) becomes (20, 10), then (-10, 20), then (-5, 25).
std::int32_t read_planar_point(const Planar& p, std::vector<float>& xyz) {
  float v[2];
  if (const std::int32_t e = read_values(v); e != 0) return e;
  const float f = SYSMOD.iges_unit_factor;
  float x = v[0] * f, y = v[1] * f;
  if (p.turned) {
    // The new x waits in tx because the next line still needs the old one.
    const float tx = p.placement.c11 * x + p.placement.c12 * y;
    y = p.placement.c21 * x + p.placement.c22 * y;
    x = tx;
  }
  xyz.insert(xyz.end(), {x + p.placement.translation[0], y + p.placement.translation[1], p.depth});
  return 0;
}

// n planar points (x, y, depth each); 0, the reader's error or LIST_ENDED.
std::int32_t read_planar_points(const Planar& p, std::int32_t n, std::vector<float>& xyz) {
  // On a failure the points read so far stay in xyz, so the caller has to look at the result
  // before using them.
  for (std::int32_t k = 0; k < n; ++k)
    if (const std::int32_t e = read_planar_point(p, xyz); e != 0) return e;
  return 0;
}

// ---- The entities made ----

std::int32_t create(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                    std::span<const float> reals) {
  return create_iges_entity(type, subtype, ints, reals);
}

// The header rules of every entity made here.
void finish(std::int32_t id, bool line_font) {
  if (id < 1) return;
  finish_iges_entity(id, {{4, 5, 12}, line_font});
  const IgesDirectoryEntry& e = iges_directory_entry;
  if (e.status_char(4) == '3' && SYSMOD.iges_vendor == IGES_VENDOR_CADAM) {
    eu02(id);
    ENTHDR.flag_22 = 1;
    eu03(id);
  }
}

// The Pro/Engineer update of an entity about to be made: true when the
// previous import had it already (the old record is then kept).
bool unchanged_in_previous_import(const IgesUpdateRecord& r) {
  // Other vendors get false at once, so their entities are made on every import. For Pro/Engineer
  // the call also has a side effect: a colour override marks the colour as used, whatever the
  // answer is.
  if (SYSMOD.iges_vendor != IGES_VENDOR_PRO_ENGINEER) return false;
  if (ICNTL.iges_colour_override > 0) SYSMOD.colour_used = 1;
  return ICNTL.iges_update_choice == 1 && iges_record_unchanged_in_previous_import(r);
}

// The record is passed by value because the id goes into its header here, after the entity exists;
// the caller's copy, compared before creation, keeps its own. An id below 1 means nothing was
// made, so nothing is noted.
void note_update_record(IgesUpdateRecord r, std::int32_t id) {
  if (SYSMOD.iges_vendor != IGES_VENDOR_PRO_ENGINEER || id < 1) return;
  r.header[5] = id;
  if (units::is_open(IGES_UPDATE_UNIT_THIS)) (void)write_iges_update_record(IGES_UPDATE_UNIT_THIS, r);
  if (ICNTL.iges_update_mode == 2) iges_kept_entities.push_back(id);
}

// The record of a planar path: its point count (compared as 4 bytes) and
// its x, y pairs.
IgesUpdateRecord path_record(const std::vector<float>& xy) {
  IgesUpdateRecord r;
  const auto n = static_cast<std::int32_t>(xy.size() / 2);
  r.ints = {4, n, 0, 0, 0, 0};
  r.reals = xy;
  // The reals are filled up with zeros to whole rows of six. Four points give 8 values, and (8 +
  // 5) / 6 * 6 = 12, so two rows; the header keeps both the true count 8 and the row count 2.
  r.reals.resize((xy.size() + 5) / 6 * 6, 0.0f);
  const std::int32_t header[6] = {UPDATE_KIND_STRING, 0, 1, 2 * n, static_cast<std::int32_t>(r.reals.size() / 6), 0};
  std::copy_n(header, 6, r.header);
  return r;
}

// Both ends are mapped by map05 here, so callers pass unmapped points. They land in words 2 to 4
// and 5 to 7, behind the two leading words.
std::int32_t make_line(const float* a, const float* b) {
  float w[8] = {0.0f, 1.0f};
  map05(a, w + 2);
  map05(b, w + 5);
  return create(TYPE_LINE, 1, {}, w);
}

// Forms 11 and 63.
void make_path(const std::vector<float>& xyz, float depth, bool closed_form) {
  // Two points make a plain line, even in the closed form and without an update record; fewer make
  // nothing.
  const auto n = static_cast<std::int32_t>(xyz.size() / 3);
  if (n == 2) {
    finish(make_line(xyz.data(), xyz.data() + 3), false);
    return;
  }
  if (n < 2) return;
  std::vector<float> xy;
  for (std::int32_t k = 0; k < n; ++k) xy.insert(xy.end(), {xyz[3 * k], xyz[3 * k + 1]});
  const IgesUpdateRecord record = path_record(xy);
  if (unchanged_in_previous_import(record)) return;
  // The ends are compared exactly, with no tolerance, so a path whose ends differ in the last bit
  // counts as open unless the form itself says closed. The result picks subtype 1 (closed) or 2
  // (open).
  const bool closed = closed_form || (xy[0] == xy[xy.size() - 2] && xy[1] == xy.back());
  std::vector<float> reals = {1.0f, static_cast<float>(n), depth};
  reals.insert(reals.end(), xy.begin(), xy.end());
  // The extents start as an inverted box, minima above maxima, which holds no point; the real ones
  // are not worked out here.
  reals.insert(reals.end(), {NO_EXTENT, NO_EXTENT, -NO_EXTENT, -NO_EXTENT});
  // The fill word is shared, so it is set just around the creation and cleared at once, or later
  // entities would be made under it. The value from before the converter is put back by FillBack
  // in convert_iges_106.
  SYSMOD.area_fill = closed_form ? 1 : 0;
  const std::int32_t ints[1] = {n};
  const std::int32_t id = create(TYPE_2D_STRING, closed ? 1 : 2, ints, reals);
  SYSMOD.area_fill = 0;
  note_update_record(record, id);
  finish(id, !closed_form);
}

// Forms 20 and 21: one line a pair of points, in the centre-line font.
void make_centre_lines(const std::vector<float>& xyz) {
  // Six floats are two points, and a leftover point would be dropped by the division.
  const std::size_t lines = xyz.size() / 6;
  for (std::size_t k = 0; k < lines; ++k) {
    const float* a = xyz.data() + 6 * k;
    float values[6];
    map05(a, values);
    map05(a + 3, values + 3);
    // The record is built from the mapped ends, the same values that make_line stores, and is
    // compared before anything is made. A line found unchanged is neither made nor entered in the
    // map.
    if (unchanged_in_previous_import(iges_update_record(UPDATE_KIND_CENTRE_LINE, 0, values))) continue;
    // The centre-line font goes through the shared command word, so the user's font is put back
    // straight after the creation.
    const std::int32_t font = CMDSTA.line_font;
    CMDSTA.line_font = CENTRE_LINE_FONT;
    const std::int32_t id = make_line(a, a + 3);
    CMDSTA.line_font = font;
    note_update_record(iges_update_record(UPDATE_KIND_CENTRE_LINE, 0, values), id);
    finish(id, false);
    // The line of the last pair gets no map record here; with three pairs, at most the first two
    // lines are entered.
    if (k + 1 < lines && id > 0) iges_entity_map.push_back({iges_de_number, id, iges_directory_entry.view, 0});
  }
}

// Forms 31-38: the points' records and the crosshatch listing them.
void make_section_lines(const std::vector<float>& xyz, float depth, std::int32_t pattern) {
  const std::size_t n = xyz.size() / 3;
  // These settings hold only when there are too few points to measure: the angle needs two and the
  // spacing three.
  float angle = CMDSTA.hatch_angle, spacing = CMDSTA.hatch_distance;
  float box[4] = {HATCH_BOX, HATCH_BOX, -HATCH_BOX, -HATCH_BOX};
  for (std::size_t k = 0; k < n; ++k) {
    const float x = xyz[3 * k], y = xyz[3 * k + 1];
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  }
  // The first two points give the direction of the hatch lines, and the distance of the third from
  // its foot on them gives the spacing. For (0, 0), (10, 10), (10, 0) the angle is 45 degrees, the
  // foot is (5, 5) and the spacing about 7.07.
  if (n >= 2) angle = at2pi(xyz[4] - xyz[1], xyz[3] - xyz[0]) * DEGREES;
  if (n >= 3) {
    const float segment[4] = {xyz[0], xyz[1], xyz[3], xyz[4]};
    const float p[2] = {xyz[6], xyz[7]};
    float foot[2];
    gm01a(segment, p, foot);
    spacing = std::hypot(p[0] - foot[0], p[1] - foot[1]);
  }
  // Word 0 is kept free for the number of records, which is filled in after the loop because a
  // record that could not be created is not listed.
  std::vector<std::int32_t> listed = {0};
  // Points are cut into runs of 124, so 300 points make records of 124, 124 and 52.
  for (std::size_t first = 0; first < n; first += HATCH_POINTS_PER_RECORD) {
    // The size includes the count word, so this is true once 510 records are listed. What has been
    // made by then still goes into the crosshatch.
    if (listed.size() > static_cast<std::size_t>(MOST_LISTED_RECORDS)) {
      write_iges_summary_line("DE" + units::format_integer(iges_de_number, 8) +
                              " TYPE 106: MORE POINTS THAN A CROSSHATCH HOLDS, THE REST NOT KEPT");
      break;
    }
    const std::size_t count = std::min<std::size_t>(HATCH_POINTS_PER_RECORD, n - first);
    std::vector<float> reals = {depth};
    for (std::size_t k = first; k < first + count; ++k) reals.insert(reals.end(), {xyz[3 * k], xyz[3 * k + 1]});
    const std::int32_t ints[3] = {1, static_cast<std::int32_t>(count), -1};
    if (const std::int32_t id = create(TYPE_POINT_RECORD, 0, ints, reals); id > 0) listed.push_back(id);
  }
  listed[0] = static_cast<std::int32_t>(listed.size()) - 1;
  const float reals[7] = {depth, angle, spacing, box[0], box[1], box[2], box[3]};
  finish(create(TYPE_CROSSHATCH, pattern, listed, reals), false);
}

}  // namespace

// Cuts the points, `per` floats each, into records of at most `per_record` points and gathers the
// records into strings of limited length. The ids of the strings made are returned in order. Both
// `per` and `per_record` must be above 0, and a tail shorter than one point is ignored.
std::vector<std::int32_t> make_iges_point_strings(const std::vector<float>& points, std::int32_t per,
                                                  std::int32_t per_record, const IgesPointStringKind& kind) {
  std::vector<std::int32_t> strings;
  const std::size_t n = points.size() / static_cast<std::size_t>(per);
  // Triples give layout 2 and sextuples layout 3.
  const std::int32_t layout = per / 3 + 1;
  std::vector<std::int32_t> listed;
  std::int32_t in_string = 0;
  // Closes the string being gathered: the record count goes in front of the ids, and in_string
  // gives the total of points. Clearing both lets the next record start a new string, and an empty
  // list makes nothing.
  auto make_string = [&] {
    if (listed.empty()) return;
    listed.insert(listed.begin(), static_cast<std::int32_t>(listed.size()));
    const float reals[2] = {1.0f, static_cast<float>(in_string)};
    const std::int32_t id = create(TYPE_3D_STRING, kind.string_subtype, listed, reals);
    finish(id, false);
    if (id > 0) strings.push_back(id);
    listed.clear();
    in_string = 0;
  };
  for (std::size_t first = 0; first < n; first += static_cast<std::size_t>(per_record)) {
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(per_record), n - first);
    const bool last = first + count >= n;
    // A record that ends a string says so; the next string begins with a fresh run.
    const bool ends_string = last || listed.size() + 1 >= static_cast<std::size_t>(STRING3D_MAX_RECORDS);
    // In a chained kind, 2 says that another record of the same string follows and 1 that this is
    // the last. It has to be settled before the record is created, which is why the test for a
    // full string already counts the record about to be made.
    const std::int32_t chain = kind.chained ? (ends_string ? 1 : 2) : 0;
    const std::int32_t ints[3] = {layout, static_cast<std::int32_t>(count), chain};
    const auto at = static_cast<std::ptrdiff_t>(first * static_cast<std::size_t>(per));
    const std::span<const float> reals(points.data() + at, count * static_cast<std::size_t>(per));
    // Only records really created add to the list and to the point total, so the string's count
    // agrees with what it lists.
    if (const std::int32_t id = create(TYPE_POINT_RECORD, kind.record_subtype, ints, reals); id > 0) {
      listed.push_back(id);
      in_string += static_cast<std::int32_t>(count);
    }
    if (ends_string) make_string();
  }
  // Takes up anything still listed; after a last run that closed its string the list is empty and
  // this does nothing.
  make_string();
  // All strings but the last are entered in the map here, for one entry can give several entities.
  for (std::size_t k = 0; k + 1 < strings.size(); ++k)
    iges_entity_map.push_back({iges_de_number, strings[k], iges_directory_entry.view, 0});
  return strings;
}

// ---- The converter ----

std::int32_t create_iges_entity(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                                std::span<const float> reals) {
  // The status from eu11 is not passed on, so callers judge by the id alone: above 0 counts as
  // made.
  std::int32_t id = 0, st = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, st);
  return id;
}

// The line names the entry from the shared words, so the entity being reported must still be the
// current one when this is called.
void write_iges_count_beyond_data(std::int32_t n) {
  write_iges_summary_line("DE" + units::format_integer(iges_de_number, 8) + " TYPE" +
                          units::format_integer(iges_directory_entry.entity_type, 4) + ": COUNT" +
                          units::format_integer(n, 8) + " BEYOND THE PARAMETER DATA, ENTITY SKIPPED");
}

// Reads the whole entry into xyz before making anything, so data that ends early leaves no partial
// entities. Forms outside the four groups end with status 0 and nothing made.
void convert_iges_106(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  // make_path leaves the shared fill word at 0, so the value found on entry is given back by a
  // destructor, which also covers the early returns.
  struct FillBack {
    std::int32_t fill = SYSMOD.area_fill;
    ~FillBack() { SYSMOD.area_fill = fill; }
  } fill_back;
  SYSMOD.area_fill = 0;
  Planar planar;
  if (!place(planar, status)) return;
  const IgesDirectoryEntry& e = iges_directory_entry;
  const std::int32_t form = e.form;
  const bool path = form == 11 || form == 63, points = form == 2 || form == 12 || form == 13;
  const bool centre = form == 20 || form == 21, section = form >= 31 && form <= 38;
  if (!path && !points && !centre && !section) return;
  const std::int32_t v = SYSMOD.iges_vendor;
  const bool view_vendor = v == 4 || v == IGES_VENDOR_CADAM || v == 12;
  if (e.view != 0 && view_vendor) {
    float m[12];
    float scale = 1.0f;
    if ((status = get_iges_view_transform(m, scale)) != 0) return;
  }
  std::int32_t head[1], head_status[1];
  if (read_iges_integers(head, head_status, e.parameter_pointer) != 0) return;
  // This second read goes on at the cursor and overwrites the first integer, so head[0] is now the
  // count.
  if ((status = read_iges_integers(head, head_status, 0)) != 0) return;
  const std::int32_t n = head[0];
  if (n < 0) {
    write_iges_count_beyond_data(n);
    return;
  }
  const float f = SYSMOD.iges_unit_factor;
  std::vector<float> xyz;
  std::int32_t read = 0;
  if (points) {
    const std::int32_t per = form == 13 ? 6 : 3;
    float tuple[6];
    for (std::int32_t k = 0; k < n && read == 0; ++k) {
      if ((read = read_values(std::span<float>(tuple, static_cast<std::size_t>(per)))) != 0) break;
      float p[3];
      // Only the first three values are scaled, moved and mapped. The further three of form 13 are
      // appended as they were read.
      for (int c = 0; c < 3; ++c) p[c] = tuple[c] * f + planar.placement.translation[c];
      map05(p, p);  // a string lies in model coordinates
      xyz.insert(xyz.end(), p, p + 3);
      xyz.insert(xyz.end(), tuple + 3, tuple + per);
    }
  } else {
    // The common depth stands before the pairs in the parameters, so it has to be read first.
    float zt[1];
    read = read_values(zt);
    planar.depth = zt[0] * f + planar.placement.translation[2];
    // A path is cut to what a string holds, centre lines to whole pairs (7 points give 6), and
    // section lines keep all their points.
    const std::int32_t count = path ? std::min(n, MOST_PATH_POINTS) : centre ? n / 2 * 2 : n;
    if (read == 0) read = read_planar_points(planar, count, xyz);
  }
  // This test must come before the result goes into status, so that a count too large for the data
  // costs one entity and not the import.
  if (read == LIST_ENDED) {
    write_iges_count_beyond_data(n);
    return;
  }
  if ((status = read) != 0) return;
  // This counts triples, so it would be twice the number of points for form 13; it is used only
  // after the string forms have returned.
  const auto count = static_cast<int>(xyz.size() / 3);
  if (points) {
    (void)make_iges_point_strings(xyz, form == 13 ? 6 : 3, form == 13 ? SEXTUPLES_PER_RECORD : TRIPLES_PER_RECORD);
    return;
  }
  // Centre lines leave before the view block is applied, so that step touches only paths and
  // section lines.
  if (centre) {
    make_centre_lines(xyz);
    return;
  }
  if (iges_view_block_applies(false, false) && count > 0)
    if ((status = apply_iges_view_block(xyz.data(), count)) != 0) return;
  if (path)
    make_path(xyz, planar.depth, form == 63);
  else
    make_section_lines(xyz, planar.depth, form - 31);
}

// ---- Sectioned areas ----

namespace {

// With the depth in front, 510 points make 1021 reals in one record; each curve of an area gets a
// single record.
constexpr std::int32_t MOST_AREA_POINTS = 510;
// So 509 islands, the boundary and the count word together fill the 511 integer words.
constexpr std::int32_t MOST_AREA_ISLANDS = MOST_LISTED_RECORDS - 1;  // the boundary takes one record
constexpr std::int32_t FILLED_HATCH = 8;
constexpr float FILL_BOX = 1000000.0f;

void area_not_filled(const std::string& why) {
  write_iges_summary_line("DE" + units::format_integer(iges_de_number, 8) + " TYPE 230: " + why);
}

// The entities already made of the boundary marked filled and kept; a
// 2-D string only when it is a closed one of 4 or 5 points (the shapes
// a fill is drawn in).
void mark_boundary_filled(std::int32_t boundary) {
  // One directory entry can have several entities in the map, so the search goes on after a match.
  // Entities no longer live are passed over.
  for (const IgesMapRecord& r : iges_entity_map) {
    if (r.de_number != boundary || r.entity < 1 || !is_live_entity(r.entity)) continue;
    eu04(r.entity);
    if (ENTHDR.entity_type == TYPE_2D_STRING) {
      // The first integer of a 2-D string is its point count, as make_path stores it. A closed
      // string of 5 points is marked, while one of 6 or an open one is left as it is.
      const std::int32_t n = ENTHDR.int_count > 0 ? page_int(INT_KIND, ENTHDR.int_offset) : 0;
      if (ENTHDR.subtype != 1 || (n != 4 && n != 5)) continue;
    }
    ENTHDR.field_24_25 = 1;
    ENTHDR.flag_22 = 0;
    eu03(r.entity);
  }
}

// One planar path (106 form 11) of a sectioned area: its depth and points.
struct AreaCurve {
  float depth = 0.0f;
  std::vector<float> xy;
};

// Reads the curve at `de_number` through the area's placement. 0 with the
// curve read; the reader's error; or LIST_ENDED, with `why` said, when the
// curve is no planar path or its data is damaged.
std::int32_t read_area_curve(std::int32_t de_number, const Planar& p, AreaCurve& out, std::string& why) {
  // The shared entry and its number are moved to the curve and left there on every way out, so the
  // caller has to put the area's own back after each call.
  iges_de_number = de_number;
  read_iges_directory_entry(de_number);
  const IgesDirectoryEntry& e = iges_directory_entry;
  if (e.entity_type != 106 || e.form != 11) {
    why = "CURVE" + units::format_integer(de_number, 8) + " IS NO PLANAR PATH, AREA NOT FILLED";
    return LIST_ENDED;
  }
  std::int32_t head[2] = {}, head_status[2] = {};
  if (const std::int32_t r = read_iges_integers(head, head_status, e.parameter_pointer); r != 0) return r;
  // Points beyond 510 are left out without a message.
  const std::int32_t n = std::min(head[1], MOST_AREA_POINTS);
  if (head[0] != 1 || n < 1 || head_status[1] == IGES_VALUE_ENDED) {
    why = "CURVE" + units::format_integer(de_number, 8) + " IS NO PLANAR PATH, AREA NOT FILLED";
    return LIST_ENDED;
  }
  float zt[1];
  // The depth is set in a copy, because each curve has its own while the area's placement serves
  // them all.
  Planar at = p;
  std::int32_t r = read_values(zt);
  at.depth = zt[0] * SYSMOD.iges_unit_factor + p.placement.translation[2];
  std::vector<float> xyz;
  if (r == 0) r = read_planar_points(at, n, xyz);
  if (r == LIST_ENDED) why = "CURVE" + units::format_integer(de_number, 8) + " COUNT BEYOND THE PARAMETER DATA";
  if (r != 0) return r;
  out.depth = at.depth;
  // Only x and y are kept, since a record stores the depth once for all its points.
  for (std::size_t k = 0; k + 2 < xyz.size(); k += 3) out.xy.insert(out.xy.end(), {xyz[k], xyz[k + 1]});
  return 0;
}

// An entity made in the work view.
std::int32_t create_in_work_view(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                                 std::span<const float> reals) {
  // The current view is shared, so it is switched just for the creation and then put back.
  const std::int32_t kept = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  const std::int32_t id = create(type, subtype, ints, reals);
  VIEWST.current_view = kept;
  return id;
}

}  // namespace

// Fills an area in one of two ways. A boundary that is a circular arc entry (100) or a closed path
// (106 form 63) has its existing entities marked as filled. A boundary of form 11 is read again
// together with the islands and made into a crosshatch of its own. Other boundaries make nothing.
void convert_iges_230(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  Planar planar;
  if (!place(planar, status)) return;
  // This has to be a copy and not a reference, because reading the boundary and the curves
  // overwrites the shared entry.
  const IgesDirectoryEntry area = iges_directory_entry;
  const std::int32_t area_de = iges_de_number;
  std::int32_t head[2] = {}, head_status[2] = {};
  if ((status = read_iges_integers(head, head_status, area.parameter_pointer)) != 0) return;
  const std::int32_t boundary = head[0], pattern = head[1];
  float unused[5];
  std::vector<std::int32_t> curves = {boundary};
  // The five reals are read only to bring the cursor to the island count behind them.
  const std::int32_t r = read_values(unused);
  // Pattern 19 goes on even when this read fails; r stays nonzero, so no island count is read and
  // the area has its boundary alone.
  if (r != 0 && pattern != 19) {
    if (r == LIST_ENDED)
      area_not_filled("PARAMETER DATA ENDED, ENTITY SKIPPED");
    else
      status = r;
    return;
  }
  if (r == 0) {
    std::int32_t count[1] = {0}, count_status[1] = {};
    if ((status = read_iges_integers(count, count_status, 0)) != 0) return;
    // The range is tested before the vectors are sized from the count, and it also keeps the
    // crosshatch within its integer words.
    if (count[0] < 0 || count[0] > MOST_AREA_ISLANDS) {
      write_iges_count_beyond_data(count[0]);
      return;
    }
    if (count[0] > 0) {
      std::vector<std::int32_t> islands(static_cast<std::size_t>(count[0]));
      std::vector<std::int32_t> island_status(islands.size());
      if ((status = read_iges_integers(islands, island_status, 0)) != 0) return;
      if (std::ranges::find(island_status, IGES_VALUE_ENDED) != island_status.end()) {
        write_iges_count_beyond_data(count[0]);
        return;
      }
      curves.insert(curves.end(), islands.begin(), islands.end());
    }
  }
  // Each pointer is tested before an entry is read through it; a single bad one drops the whole
  // area, with status 0.
  for (const std::int32_t c : curves)
    if (!iges_pointer_names_entry(c)) return;
  read_iges_directory_entry(boundary);
  const IgesDirectoryEntry& b = iges_directory_entry;
  if (b.entity_type == 100 || (b.entity_type == 106 && b.form == 63)) {
    // This works through the entity map, so the boundary must have been converted before the area;
    // with no entity in the map nothing changes.
    mark_boundary_filled(boundary);
    return;
  }
  if (b.entity_type != 106 || b.form != 11) return;
  // Every curve is read before anything is made, so that a damaged one
  // leaves no records behind that nothing lists.
  std::vector<AreaCurve> read(curves.size());
  for (std::size_t k = 0; k < curves.size(); ++k) {
    std::string why;
    const std::int32_t e = read_area_curve(curves[k], planar, read[k], why);
    // The area's entry is put back before the result is looked at, so that a summary line names
    // the area and not the curve.
    iges_de_number = area_de;
    iges_directory_entry = area;
    if (e == LIST_ENDED) {
      area_not_filled(why);
      return;
    }
    if ((status = e) != 0) return;
  }
  // The boundary's record comes first, as it does in `curves`, and the islands follow in their
  // order. Word 0 again waits for the number of records really made.
  std::vector<std::int32_t> listed = {0};
  for (const AreaCurve& c : read) {
    std::vector<float> reals = {c.depth};
    reals.insert(reals.end(), c.xy.begin(), c.xy.end());
    const std::int32_t ints[3] = {1, static_cast<std::int32_t>(c.xy.size() / 2), -1};
    if (const std::int32_t id = create_in_work_view(TYPE_POINT_RECORD, 0, ints, reals); id > 0) listed.push_back(id);
  }
  listed[0] = static_cast<std::int32_t>(listed.size()) - 1;
  // The depth is that of the last curve read: the last island, or the boundary when there are
  // none. `read` holds at least the boundary, so back() is valid. The box is inverted, as in an
  // extent without points.
  const float reals[7] = {read.back().depth, 0.0f, 0.0f, FILL_BOX, FILL_BOX, -FILL_BOX, -FILL_BOX};
  (void)create_in_work_view(TYPE_CROSSHATCH, FILLED_HATCH, listed, reals);
}

// The attribute services of the IGES import.
//
// Sections: matrices; placement; the view entity; line fonts; colours.
#include "exchange/iges/import/iges_attributes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/colour_names.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/window/device_palette.h"
#include "exchange/iges/import/iges_annotations.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_parameters.h"

namespace {

constexpr std::int32_t MATRIX_TYPE = 124;
constexpr std::int32_t AUTOCAD = 7;

// Keeps the current directory entry and its number, and gives them back.
class KeptEntry {
 public:
  KeptEntry() : entry_(iges_directory_entry), de_(iges_de_number) {}
  ~KeptEntry() {
    iges_directory_entry = entry_;
    iges_de_number = de_;
  }
  KeptEntry(const KeptEntry&) = delete;
  KeptEntry& operator=(const KeptEntry&) = delete;

 private:
  IgesDirectoryEntry entry_;
  std::int32_t de_;
};

// The 12 parameters of the 124 at directory number `de`; the reader's
// error, or IGES_BACK_POINTER when the entry is no 124.
std::int32_t read_matrix(std::int32_t de, float (&p)[12]) {
  iges_de_number = de;
  read_iges_directory_entry(de);
  if (iges_directory_entry.entity_type != MATRIX_TYPE) return IGES_BACK_POINTER;
  std::int32_t status[12];
  return read_iges_reals(p, status, iges_directory_entry.parameter_pointer);
}

// The placement each constituent of a composite curve (102) with a matrix
// takes from the composites above it, by its directory number: the file
// gives a constituent in its composite's own coordinates.
std::unordered_map<std::int32_t, IgesMatrix>& composite_placements() {
  static std::unordered_map<std::int32_t, IgesMatrix> placements;
  return placements;
}

// a after b: the point b places, placed by a.
IgesMatrix compose(const IgesMatrix& a, const IgesMatrix& b) {
  IgesMatrix m;
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += static_cast<double>(a.r[3 * row + k]) * b.r[3 * k + c];
      m.r[3 * row + c] = static_cast<float>(sum);
    }
    double t = a.t[row];
    for (int k = 0; k < 3; ++k) t += static_cast<double>(a.r[3 * row + k]) * b.t[k];
    m.t[row] = static_cast<float>(t);
  }
  return m;
}

bool is_identity(const IgesMatrix& m) {
  const IgesMatrix identity;
  return std::equal(m.r, m.r + 9, identity.r) && std::equal(m.t, m.t + 3, identity.t);
}

std::int32_t view_id(std::int32_t number) {
  std::int32_t id = 0;
  view_number_to_id(number, id);
  return id;
}

}  // namespace

// ---- Matrices ----

IgesMatrix iges_matrix_of(const float (&p)[12]) {
  IgesMatrix m;
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) m.r[3 * row + c] = p[4 * row + c];
    m.t[row] = p[4 * row + 3];
  }
  return m;
}

bool read_iges_transform(std::int32_t de, float (&m)[12]) {
  if (!iges_pointer_names_entry(de)) return false;
  KeptEntry kept;
  float p[12];
  if (read_matrix(de, p) != IGES_READ_OK) return false;
  const IgesMatrix x = iges_matrix_of(p);
  std::copy_n(x.r, 9, m);
  std::copy_n(x.t, 3, m + 9);
  return true;
}

bool iges_matrix_is_planar(const IgesMatrix& m) {
  return m.r[6] == 0.0f && m.r[7] == 0.0f && m.r[2] == 0.0f && m.r[5] == 0.0f && m.r[8] == 1.0f;
}

// ---- Placement ----

std::int32_t place_iges_transformation(IgesPlacement& placement, std::int32_t& view_number) {
  placement = IgesPlacement{};
  const std::int32_t pointer = iges_directory_entry.transformation_matrix;
  const auto& composites = composite_placements();
  const auto above = composites.find(iges_de_number);
  if (pointer < 1 && above == composites.end()) {
    view_number = 1;
    VIEWST.current_view = view_id(1);
    return IGES_PLACED_IN_VIEW;
  }
  const std::int32_t type = iges_directory_entry.entity_type;
  const std::int32_t form = iges_directory_entry.form;
  IgesMatrix m;
  if (pointer >= 1) {
    KeptEntry kept;
    float p[12];
    if (read_matrix(pointer, p) != IGES_READ_OK) return IGES_PLACEMENT_FAILED;
    m = iges_matrix_of(p);
  }
  if (above != composites.end()) m = compose(above->second, m);
  const float scale = SYSMOD.iges_unit_factor;
  const float t[3] = {m.t[0] * scale, m.t[1] * scale, m.t[2] * scale};
  // Arcs and conic arcs (of every kind: the conic's own matrix of a turned
  // hyperbola or parabola too) turned in the plane come into view 1 turned,
  // not into a view of their own.
  if ((type == 100 || (type == 104 && form >= 1 && form <= 3)) && iges_matrix_is_planar(m)) {
    std::copy_n(t, 3, placement.translation);
    placement.c11 = m.r[0];
    placement.c12 = m.r[1];
    placement.c21 = m.r[3];
    placement.c22 = m.r[4];
    view_number = 1;
    VIEWST.current_view = view_id(1);
    return IGES_PLACED_PLANAR;
  }
  // The view's rotation is the transpose of the 124's, so that turning view
  // coordinates into model coordinates applies the 124.
  float view[12] = {};
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) view[3 * row + c] = m.r[3 * c + row];
  gm15a(t, view, placement.translation);
  view_number = 0;
  std::int32_t id = 0;
  for (std::int32_t n = 1; n <= VIEWST.defined_views && view_number == 0; ++n) {
    float words[12];
    id = view_id(n);
    view_transform(id, words);
    if (std::equal(words, words + 9, view)) view_number = n;
  }
  if (view_number == 0) {
    std::int32_t offset = 0, number = 0;
    store_view_record(view, VIEWST.defined_views, id, offset, number);
    VIEWST.defined_views = number;
    view_number = number;
  }
  // A view found may have a translation of its own: the placement carries it,
  // so that view coordinates turned into model coordinates are R p + T.
  float found[12];
  view_transform(id, found);
  for (int c = 0; c < 3; ++c) placement.translation[c] += found[9 + c];
  VIEWST.current_view = id;
  return IGES_PLACED_IN_VIEW;
}

void find_iges_composite_placements() {
  auto& placements = composite_placements();
  placements.clear();
  KeptEntry kept;
  const std::int32_t directory = iges_section_counts.directory;
  struct Composite {
    IgesMatrix own;
    std::vector<std::int32_t> members;
  };
  std::unordered_map<std::int32_t, Composite> composites;
  bool any_matrix = false;
  for (std::int32_t de = 1; de <= directory; de += 2) {
    read_iges_directory_type(de);
    if (iges_directory_entry.entity_type != 102) continue;
    read_iges_directory_entry(de);
    iges_de_number = de;
    const std::int32_t pointer = iges_directory_entry.transformation_matrix;
    Composite c;
    std::int32_t count[1] = {}, st[1] = {};
    if (read_iges_integers(count, st, iges_directory_entry.parameter_pointer) != IGES_READ_OK) continue;
    const std::int32_t n = std::clamp(count[0], 0, directory / 2);
    c.members.resize(static_cast<std::size_t>(n));
    std::vector<std::int32_t> statuses(c.members.size());
    if (n > 0 && read_iges_integers(c.members, statuses, 0) != IGES_READ_OK) continue;
    if (pointer >= 1) {
      float p[12];
      // A matrix that does not read fails the composite's own placement, not its constituents'.
      if (read_matrix(pointer, p) != IGES_READ_OK) continue;
      c.own = iges_matrix_of(p);
      any_matrix = true;
    }
    composites.emplace(de, std::move(c));
  }
  if (!any_matrix) return;
  // From each composite no other lists, down through the composites among
  // its constituents; each is placed once, so one that lists itself ends.
  std::unordered_map<std::int32_t, bool> listed, placed;
  for (const auto& [de, c] : composites)
    for (const std::int32_t member : c.members)
      if (member != de && composites.contains(member)) listed[member] = true;
  std::vector<std::pair<std::int32_t, IgesMatrix>> open;
  for (const auto& [de, c] : composites)
    if (!listed.contains(de)) open.emplace_back(de, IgesMatrix{});
  while (!open.empty()) {
    const auto [de, from_above] = open.back();
    open.pop_back();
    if (placed[de]) continue;
    placed[de] = true;
    const IgesMatrix here = compose(from_above, composites.at(de).own);
    for (const std::int32_t member : composites.at(de).members) {
      if (member < 1 || member > directory) continue;
      placements.emplace(member, here);
      if (composites.contains(member)) open.emplace_back(member, here);
    }
  }
  // Placements that move nothing leave the constituents to their own.
  std::erase_if(placements, [](const auto& entry) { return is_identity(entry.second); });
}

void forget_iges_composite_placements() { std::unordered_map<std::int32_t, IgesMatrix>().swap(composite_placements()); }

bool place_iges_entry(IgesPlacement& placement, std::int32_t& status) {
  std::int32_t view_number = 0;
  const std::int32_t how = place_iges_transformation(placement, view_number);
  if (how <= 0) return true;
  status = how;
  return false;
}

// ---- The view entity ----

std::int32_t get_iges_view_transform(float matrix[12], float& scale) {
  static constexpr float IDENTITY[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::copy_n(IDENTITY, 12, matrix);
  scale = 1.0f;
  if (iges_directory_entry.view == 0) return IGES_READ_OK;
  KeptEntry kept;
  iges_de_number = iges_directory_entry.view;
  read_iges_directory_entry(iges_de_number);
  std::int32_t number[1], status[1];
  float view_scale[1];
  if (read_iges_integers(number, status, iges_directory_entry.parameter_pointer) == IGES_READ_OK &&
      read_iges_reals(view_scale, status, 0) == IGES_READ_OK && status[0] == IGES_VALUE_PRESENT)
    scale = view_scale[0];
  const std::int32_t pointer = iges_directory_entry.transformation_matrix;
  if (pointer == 0) return IGES_READ_OK;
  read_iges_directory_type(pointer);
  if (iges_directory_entry.entity_type != MATRIX_TYPE) return IGES_READ_OK;
  float p[12];
  if (const std::int32_t e = read_matrix(pointer, p); e != IGES_READ_OK) return e;
  const IgesMatrix m = iges_matrix_of(p);
  std::copy_n(m.r, 9, matrix);
  std::copy_n(m.t, 3, matrix + 9);
  return IGES_READ_OK;
}

// ---- Line fonts ----

std::int32_t apply_iges_line_font(std::int32_t mode) {
  if (SYSMOD.iges_vendor != AUTOCAD) return IGES_READ_OK;
  IgesLineFontDefinitions& d = iges_line_font_definitions;
  if (mode == IGES_RECORD_LINE_FONT) {
    if (d.count >= static_cast<std::int32_t>(IGES_MOST_LINE_FONT_DEFINITIONS)) return IGES_READ_OK;
    std::int32_t font = 0;
    if (std::string_view(iges_directory_entry.label + 2, 6) == "HIDDEN") {
      font = 1;
    } else {
      std::int32_t segments[1], status[1];
      if (const std::int32_t e = read_iges_integers(segments, status, iges_directory_entry.parameter_pointer); e != 0)
        return e;
      font = segments[0] == 2 ? 1 : segments[0] == 4 ? 2 : segments[0] == 6 ? 3 : 0;
    }
    if (font == 0) return IGES_READ_OK;
    d.de_number[static_cast<std::size_t>(d.count)] = iges_de_number;
    d.font[static_cast<std::size_t>(d.count)] = font;
    ++d.count;
    return IGES_READ_OK;
  }
  const std::int32_t wanted = std::abs(iges_directory_entry.line_font);
  for (std::int32_t k = 0; k < d.count; ++k)
    if (d.de_number[static_cast<std::size_t>(k)] == wanted) {
      ENTHDR.field_26_31 = d.font[static_cast<std::size_t>(k)];
      break;
    }
  return IGES_READ_OK;
}

// ---- Colours ----

std::int32_t iges_packed_colour(float red, float green, float blue) {
  auto component = [](float cc) {
    const float v = cc * 255.0f / 100.0f;
    return std::isfinite(v) ? std::clamp(static_cast<std::int32_t>(std::clamp(v, 0.0f, 255.0f)), 0, 255) : 0;
  };
  return component(red) * 65536 + component(green) * 256 + component(blue);
}

void convert_iges_314(std::int32_t& status) {
  status = IGES_READ_OK;
  IgesColourDefinitions& d = iges_colour_definitions;
  if (d.count >= static_cast<std::int32_t>(IGES_MOST_COLOUR_DEFINITIONS)) return;  // a ninth is passed over
  float cc[3];
  std::int32_t value_status[3];
  if (const std::int32_t e = read_iges_reals(cc, value_status, iges_directory_entry.parameter_pointer); e != 0) {
    status = e;
    return;
  }
  const std::int32_t packed = iges_packed_colour(cc[0], cc[1], cc[2]);
  const std::int32_t k = ++d.count;
  d.pointer[static_cast<std::size_t>(k - 1)] = -iges_de_number;
  std::int32_t palette[ENGINE_COLOURS];
  read_palette_colours(palette);
  palette[15 + k] = packed;
  const std::int32_t name_number = 7 + k;  // the colour's name as the user counts, from 1
  colour_map_word(colour_map_word_of_name(name_number)) = packed;
  if (ICNTL.palette_mode > 1) load_palette_colours(palette);
  char name[COLOUR_NAME_CHARS];
  std::memset(name, ' ', sizeof name);
  std::int32_t length = 0, name_status = 0;
  (void)read_iges_text(name, length, name_status, 0);  // a name that does not read leaves the field blank
  std::string_view field(name, sizeof name);
  std::string text;
  if (field.find_first_not_of(' ') == std::string_view::npos)
    text = "COLOR NO. " + std::to_string(name_number);
  else
    text = std::string(field.substr(0, field.find_last_not_of(' ') + 1));
  set_colour_name(name_number, text);
  rebuild_colour_name_list();
}

const IgesDrawingView* iges_drawing_view_of(std::int32_t de_number) {
  for (const IgesDrawingView& d : iges_drawing_views)
    if (d.de_number == de_number) return &d;
  return nullptr;
}

float iges_drawing_view_turn(const float m[12]) {
  float o[3] = {0, 0, 0}, y[3] = {0, 1, 0};
  map05(o, o);
  map05(y, y);
  gm15(o, m, o);
  gm15(y, m, y);
  return at2pi(y[1] - o[1], y[0] - o[0]) - CMDSTA.pi / 2.0f;
}

void set_iges_level(std::int32_t level) {
  constexpr std::int32_t LEVELS = 1024;
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) {
    if (ICNTL.iges_level_override >= 0) ENTHDR.level = ICNTL.iges_level_override;
    if (ICNTL.iges_colour_override >= 0) ENTHDR.colour = ICNTL.iges_colour_override;
  } else if (level >= 0 && level < LEVELS) {
    ENTHDR.level = level;  // a level the drawing cannot hold keeps the current one
  }
}

// Small routines beside the geometry library: side codes, file queries,
// attribute setters, axis mirror planes and the stored ellipse.
#include "engine/geom/small_routines.h"

#include <algorithm>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/conic_definition.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/mirror_copy.h"
#include "engine/store/saved_state.h"

namespace {

enum SideCode : std::int32_t {
  TOWARD_MINUS_X = 1007,
  TOWARD_PLUS_X = 1008,
  TOWARD_MINUS_Y = 1009,
  TOWARD_PLUS_Y = 1010
};

constexpr std::int32_t LONGEST_NAME = 100;
constexpr std::int32_t CONIC_INT_WORDS = 2;
// One fewer than the 14 reals copied into CONREAL.real_params; eu11 is handed this count, not 14.
constexpr std::int32_t CONIC_REAL_WORDS = 13;
constexpr std::int32_t CONIC_BUILT = 1;

void set_mirror_plane(float a, float b, float c) {
  // The fourth word is the offset, so a plane set here passes through the origin.
  const float plane[4] = {a, b, c, 0};
  eu14(plane);
}

}  // namespace

// The signs of dx - dy and dx + dy tell on which side of each diagonal the direction lies, so no
// angle is worked out. For seg = (3, 1, 0, 0), dx = 3 and dy = 1 give across 2 and along 4, hence
// 1008.
void side_code_of_direction(const float seg[4], std::int32_t& code) {
  const float dx = seg[0] - seg[2], dy = seg[1] - seg[3];
  const float across = dx - dy, along = dx + dy;
  if (across > 0)
    code = along > 0 ? TOWARD_PLUS_X : TOWARD_MINUS_Y;
  else if (across == 0)
    code = along > 0 ? TOWARD_PLUS_X : TOWARD_MINUS_X;
  else
    code = along > 0 ? TOWARD_PLUS_Y : TOWARD_MINUS_X;
}

// The cut to 100 comes before the trimming, so blanks that end the first 100 characters are
// dropped even when text follows them. An empty or all-blank name gives 0.
std::int32_t padded_name_length(std::string_view name) {
  std::int32_t n = static_cast<std::int32_t>(std::min<std::size_t>(name.size(), LONGEST_NAME));
  while (n > 0 && name[n - 1] == ' ') --n;
  return n;
}

void count_text_file_lines(std::string_view name, std::int32_t& count) {
  count = count_file_lines(name.substr(0, padded_name_length(name)));
}

void file_size_of_name(std::string_view name, std::int32_t& size) {
  size = get_file_size(name.substr(0, padded_name_length(name)));
}

void set_current_line_font(std::int32_t font) { CMDSTA.line_font = font; }

void set_current_colour(std::int32_t colour) { SYSMOD.colour = colour; }

std::int32_t set_mirror_plane_yz() {
  set_mirror_plane(-1, 0, 0);
  return 0;
}

std::int32_t set_mirror_plane_xz() {
  set_mirror_plane(0, 1, 0);
  return 0;
}

void mirror_entity_keep_attributes(std::int32_t id, std::int32_t& new_id) {
  CMDSTA.modify_mode = 0;
  // Must come before the ENTHDR reads below: it loads the header of id, whose font and colour then
  // replace the current ones while eu12 runs.
  eu02(id);
  const std::int32_t font = CMDSTA.line_font, colour = SYSMOD.colour;
  CMDSTA.line_font = ENTHDR.field_26_31;
  SYSMOD.colour = ENTHDR.colour;
  eu12(id, new_id);
  CMDSTA.line_font = font;
  SYSMOD.colour = colour;
}

void store_ellipse_from_definition(const float reals[14], std::int32_t& new_id) {
  new_id = 0;
  CONWRK.conic_kind = CONIC_ELLIPSE;
  // Cleared before the build so that a result left by an earlier conic cannot pass for CONIC_BUILT
  // in the test below.
  CONWRK.conic_result = 0;
  std::copy(reals, reals + 14, CONREAL.real_params);
  std::int32_t from_equation = 0;
  build_curve_from_stored_params(from_equation);
  if (CONWRK.conic_result != CONIC_BUILT) return;  // nothing to store
  std::int32_t status = 0;
  eu11(TYPE_CONIC, CONIC_ELLIPSE, CONIC_INT_WORDS, CONWRK.int_params, CONIC_REAL_WORDS, CONREAL.real_params, new_id,
       status);
}

void empty_pattern_hook() {}

std::int32_t return_zero_a() { return 0; }

std::int32_t return_zero_b() { return 0; }

// The angular dimension entity (type 36) between two lines: the value text
// in degrees, degrees-minutes-seconds or fractions, the dimension arc about
// the legs' vertex with its gap at the text, the witness lines and the
// text/arrow code, for the build link (93), the recreation and every move of
// the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::int32_t ANGULAR_REAL_WORDS = 38;
inline constexpr std::int32_t ANGULAR_INT_WORDS_BEFORE_TEXT = 4;

// The degree mark of a dimension text.
inline constexpr char DEGREE_MARK = '^';

// The value text of an angle of v degrees with the flags (integer word 1)
// and format bits it adds to `format`. Reads CMDSTA.dim_units,
// CMDSTA.dim_decimals, SYSMOD.list_kind, SYSMOD.angle_units,
// SYSMOD.dim_ref_mode, SYSMOD.tol_upper/_lower, SYSMOD.fraction_step.
struct AngularValueText {
  std::string text;
  std::int32_t flags = 0;
  std::int32_t format = 0;
};
AngularValueText angular_value_text(float v, std::int32_t format);

// angular_dim_text_gap: the angles before and after the direction of the box
// centre t from the vertex v between which the circle about v through t lies
// inside `box` (x min, y min, x max, y max). A circle that crosses no edge
// (t at the vertex among them) gives no gap: both 0. Touches no shared
// words.
struct TextGapAngles {
  float before = 0, after = 0;
};
TextGapAngles angular_dim_text_gap(const float v[2], const float box[4], const float t[2]);

// The text/arrow code (0-3) of `code` once the text lies inside or outside
// the angle: the text half follows the text, the arrow half stays. Touches
// no shared words.
std::int32_t angular_text_arrow_code(std::int32_t code, bool text_inside);

// build_angular_dimension: the legs CONWRK.picked, the pick points
// CONREAL.real_params 7-10, the vertex 5-6, the indicated text position 1-2,
// CONWRK.dim_witness and CONWRK.dim_flags give the entity's words in
// CONWRK.int_params and CONREAL.real_params and the store request in CONWRK.
// The legs are read in the work view and clipped to the graphics area while
// the work view is drawn.
void build_angular_dimension();
// regen_angular_dimension: the same from the legs' end points in
// CONREAL.real_params 101-108, the depth 121 and the pick parameters
// 132-133; no entity is read and nothing is clipped.
void regen_angular_dimension();
// layout_angular_dim_arc: a stored angular dimension's radius, gap angles,
// witness lengths and the text half of its text/arrow code around the text
// origin already in real words 0-1; the automatic text origin mode
// (CMDSTA.text_origin_mode 4) moves a text between the legs onto their
// bisector.
void layout_angular_dim_arc(std::vector<std::int32_t>& int_words, std::vector<float>& real_words);

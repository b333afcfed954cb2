// The linear dimension entity (type 32) built from the work areas: the two
// points, the measured value and its text, the text box and the placement,
// for the build link (93) and for the recreation from stored points.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Entry error of coinciding points.
inline constexpr std::int32_t ERROR_ZERO_DIMENSION = 26;
// Entry error of a parallel dimension of zero span.
inline constexpr std::int32_t ERROR_ZERO_PARALLEL = 32;
// Real and integer words of a linear dimension (the integer count is this
// plus the words of the text).
inline constexpr std::int32_t LINEAR_REAL_WORDS = 41;
inline constexpr std::int32_t LINEAR_INT_WORDS_BEFORE_TEXT = 5;

// ---- Text pieces that every dimension builder writes ----

// v in the decimal form with `decimals` places (flasc2, untrimmed).
std::string dimension_decimal_text(float v, std::int32_t decimals);
// v in the fraction form (format_dimension_fraction).
std::string dimension_fraction_text(float v);
// The tolerance text of SYSMOD.tol_upper and tol_lower with `decimals`
// places.
std::string dimension_tolerance_text(std::int32_t decimals);
// Either tolerance is non-zero.
bool dimension_tolerance_set();
// The units word of units code `units` (" feet", " inches", " mm", " cm",
// " m"), empty for the others. Touches no shared words.
std::string_view dimension_units_word(std::int32_t units);
// The words that close a value of reference mode `ref_mode`
// (SYSMOD.dim_ref_mode): " BSC" (2), ")" (3), " REF" (4), empty for the
// others. Touches no shared words.
std::string_view dimension_reference_end(std::int32_t ref_mode);
// The prefix and suffix texts of ATTMOD (at most 16 characters each).
std::string dimension_prefix_text();
std::string dimension_suffix_text();
// A text the user supplied: its count in integer parameter 2 (0 or less:
// the builder computes the text) and its characters from parameter 3, at
// most `room` of them.
std::int32_t supplied_dimension_count();
std::string supplied_dimension_text(std::size_t room);
// The characters four to a word, the first in the lowest byte, the last
// word padded with blanks; never past `words`.
void pack_dimension_text(std::string_view text, std::span<std::int32_t> words);

// The value text of a measured dimension: the characters, the flags word
// and the text format word (the bits the value adds to `format`).
struct LinearValueText {
  std::string text;
  std::int32_t flags = 0;
  std::int32_t format = 0;
};
// The text of value v: prefix, value by the units code (decimal, fractions,
// feet and inches), tolerance or limits, reference words, units words, the
// dual value; no suffix. `trim` drops trailing zeros of the first value.
// Reads CMDSTA.dim_units, CMDSTA.dim_decimals, ATTMOD prefix and
// tol_as_limits, SYSMOD.tol_upper/_lower, SYSMOD.dim_ref_mode,
// SYSMOD.drafting_standard, SYSMOD.decimal_point_char, SYSMOD.fraction_step.
LinearValueText linear_value_text(float v, std::int32_t format, bool trim);
// The decimal places of the second value of dual units code `units` (10-15)
// for p decimal places of the first. Touches no shared words.
std::int32_t dual_decimal_places(std::int32_t units, std::int32_t p);
// The second value of dual units code `units` (10-15) for v with p decimal
// places of the first: its lines ("(value)" and its tolerance) and the
// format bits of its places and pair. Reads SYSMOD.tol_upper/_lower.
struct DualUnitsText {
  std::string text;
  std::int32_t format = 0;
};
DualUnitsText dual_units_text(float v, std::int32_t units, std::int32_t p);
// The tolerance text of the second value of dual units code `units`, with m
// decimal places: both tolerances carried into the second unit as the value
// is. Reads CMDSTA.dim_decimals, SYSMOD.tol_upper/_lower (kept).
std::string dual_tolerance_text(std::int32_t units, std::int32_t m);
// The second value of dual units code `units` for v. Touches no shared words.
float dual_value(std::int32_t units, float v);

// The measured point of one pick of a linear dimension, at `pick` (work-view
// x, y): a centerline's arm end nearest the pick (the circle's radius plus
// CMDSTA.witness_extension from its centre), a curve's nearer end (the other
// end when the second pick repeats the first entity's end), or a point.
// The point is in work-view coordinates with its depth; the code is the arm
// number, 0 or 1 for a curve's first or second end, 1 for a point. Marks the
// entity with header flag 20.
struct DimensionPoint {
  float point[3] = {0, 0, 0};
  float code = 0;
  bool curve = false;  // a centerline or a line-like entity
};
DimensionPoint measured_dimension_point(std::int32_t id, const float pick[2], const DimensionPoint* first,
                                        std::int32_t first_id);

// build_linear_dimension: resolves the picks (CONWRK.picked, pick positions
// CONREAL.real_params 3-6), measures, writes the text and places the parts;
// leaves the entity's words in CONWRK.int_params and CONREAL.real_params and
// the store request (type 32, subtype 0, counts) in CONWRK. Coinciding
// points leave through entry error 26 with CMDSTA.step 1; a parallel
// dimension of zero span through error 32. Marks the picked entities with
// header flag 20.
void build_linear_dimension();
// regen_linear_dimension: the same from stored points (CONREAL.real_params
// 104-107, depth 116, pick codes 133-134) with the origin unchanged; no
// entity is read and coinciding points are not refused.
void regen_linear_dimension();

// The radius (type 33) and diameter (type 35) dimension entities built from
// the work areas: the value text with its "R" or diameter indicator and
// number of places, the text inside or outside the arc, the arrow point and
// the leader, for the build link (93) and for the recreation from a stored
// arc.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::int32_t RADIUS_REAL_WORDS = 31;
inline constexpr std::int32_t RADIUS_INT_WORDS_BEFORE_TEXT = 3;
inline constexpr std::int32_t DIAMETER_REAL_WORDS = 30;
inline constexpr std::int32_t DIAMETER_INT_WORDS_BEFORE_TEXT = 4;

// Flags of a radius dimension (integer word 0).
inline constexpr std::int32_t RADIUS_TAIL_AT_END = 1;
inline constexpr std::int32_t RADIUS_ARROW_FROM_OUTSIDE = 2;
inline constexpr std::int32_t RADIUS_CENTRE_CROSS = 0x1000;
// Flags of a diameter dimension (integer word 0).
inline constexpr std::int32_t DIAMETER_TAIL_AT_END = 1;
inline constexpr std::int32_t DIAMETER_ARROWS_OUTSIDE = 8;
inline constexpr std::int32_t DIAMETER_TEXT_INSIDE = 0x40;

// The character that stands for the diameter symbol in a dimension text.
inline constexpr char DIAMETER_SYMBOL = static_cast<char>(129);

// A value text with the flags and format bits it sets, and whether it
// stands in two lines (dual units or limits).
struct RadialValueText {
  std::string text;
  std::int32_t flags = 0;
  std::int32_t format = 0;
  bool two_line = false;
};
// The text of a radius of value v with `places` places ("nX", 0 none), the
// builder's form (`regen` false: prefix and suffix included) or the
// recreation's (`regen` true). Reads CMDSTA.dim_units, CMDSTA.dim_decimals,
// ATTMOD.radius_indicator, ATTMOD.tol_as_limits, ATTMOD prefix and suffix,
// SYSMOD.places_position, SYSMOD.dim_ref_mode, SYSMOD.tol_upper/_lower,
// SYSMOD.fraction_step, the "R" and "PLACES" drafting prompt records.
RadialValueText radius_value_text(float v, std::int32_t places, std::int32_t format, bool regen);
// The same for a diameter of value v. Reads ATTMOD.diameter_indicator and
// the "DIA" record in place of the radius words.
RadialValueText diameter_value_text(float v, std::int32_t places, std::int32_t format, bool regen);

// build_radius_dimension, build_diameter_dimension: the arc (radius: its id
// in CONWRK.dim_witness, the flags in CONWRK.dim_flags; diameter: the flags
// in CONWRK.dim_witness, the id in CONWRK.dim_flags), CONWRK.places, the
// indicated text position in CONREAL.real_params 1-2 and a supplied text
// (count in integer parameter 2) give the entity's words in
// CONWRK.int_params and CONREAL.real_params and the store request (type,
// subtype 0, counts) in CONWRK. The arc is read in the work view; the
// downspace ratio the record stores may be widened, the modal is put back.
void build_radius_dimension();
void build_diameter_dimension();
// regen_radius_dimension, regen_diameter_dimension: the same from the arc
// in CONREAL.real_params 101-104 (centre x, y, depth, radius) and, for the
// radius, 105-106 (start and end angle); no entity is read, no prefix or
// suffix is written.
void regen_radius_dimension();
void regen_diameter_dimension();

// The ordinate (type 40) and running (type 42) dimension entities built from
// the work areas: one coordinate of a measured point against a reference
// point, its value text, and the leader or dimension line kept clear of the
// point, for the build links (107, 109) and for the recreation from stored
// points.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::int32_t ORDINATE_REAL_WORDS = 27;
inline constexpr std::int32_t RUNNING_REAL_WORDS = 24;
inline constexpr std::int32_t CHAIN_INT_WORDS_BEFORE_TEXT = 5;

// Kinds (bits 0-1 of the kind word): XT or horizontal, YT or vertical.
inline constexpr std::int32_t CHAIN_KIND_X = 1;
inline constexpr std::int32_t CHAIN_KIND_Y = 2;

// Kind-word bits of an ordinate dimension.
inline constexpr std::int32_t ORDINATE_FRACTION = 4;
inline constexpr std::int32_t ORDINATE_TOLERANCE = 0x800;
inline constexpr std::int32_t ORDINATE_LIMITS = 0x1000;
// Kind-word bit of a running dimension with tolerance text.
inline constexpr std::int32_t RUNNING_TOLERANCE = 0x200;

// The value text of an ordinate or running dimension: the characters and
// the bits they add to the kind and format words.
struct ChainValueText {
  std::string text;
  std::int32_t kind_bits = 0;
  std::int32_t format = 0;
  bool tolerance = false;  // a tolerance text was appended
};

// The ordinate text of value v: `full` (the builder) with prefix, decimal
// comma, reference words, limits, dual units and suffix; the recreation's
// text without them. Reads CMDSTA.dim_units, CMDSTA.dim_decimals, ATTMOD
// prefix, suffix and tol_as_limits, SYSMOD.tol_upper/_lower,
// SYSMOD.dim_ref_mode, SYSMOD.drafting_standard, SYSMOD.decimal_point_char,
// SYSMOD.fraction_step.
ChainValueText ordinate_value_text(float v, std::int32_t format, bool full);
// The running text of value v: fractions, feet and inches, or decimals with
// tolerance and units words. Reads CMDSTA.dim_units, CMDSTA.dim_decimals,
// SYSMOD.tol_upper/_lower, SYSMOD.fraction_step.
ChainValueText running_value_text(float v, std::int32_t format);

// The least clearance between the measured point and the end of the leader
// or dimension line: 0.25 x units scale / modal length scale (a zero scale
// counts as 1). Touches no shared words.
float chain_clearance(float units_scale, float modal_length_scale);

// build_ordinate_dimension, build_running_dimension (drafting_commands.h):
// the points in CONREAL.real_params 104-107 with the pick codes and depth
// (ordinate 110-112, running 112-114), the picked ids in CONWRK.picked, the
// kind in CONWRK.dim_kind, the indicated text position in real parameters
// 1-2 (or CONWRK.text_cursor at the points' depth), CONWRK.text_alignment
// and, for running dimensions, a supplied text (count in integer parameter
// 2). Leave the entity's words in CONWRK.int_params and CONREAL.real_params
// and the store request (type, subtype 0, counts) in CONWRK. Read and write
// CMDSTA.last_dim_line_x/_y.
//
// regen_ordinate_dimension, regen_running_dimension: the same from the work
// areas of a stored dimension, with the whole font word in the format word
// and the text origin taken as it stands.
void regen_ordinate_dimension();
void regen_running_dimension();

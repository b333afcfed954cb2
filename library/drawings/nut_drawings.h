// The nut drawings: hex, hex jam, elastic lock, flange, slotted hex, acorn,
// wing, square and press-in nuts in top or side view.
//
// The record of each kind (six words; the kinds of four use the first four):
//   hex, jam      D nut size, F hex size across flats, H height, P pitch
//   elastic lock  D, Hh plain hex height, Fl lock hex size, Ht lock height, P, Fp plain hex size
//   flange        D, F, T height, P
//   slotted hex   D, F, H, P, W slot width, U unslotted height
//   acorn         D, F, (not read), P, Hh hexagon height, Hd hole depth
//   wing          WW wing width, D, WH wing height, HD hub diameter, HH hub height, P
//   square        D, S square size across flats, H, P
//   press-in      D, Dh head diameter, Hh head height, Ds shank diameter, Lc clinch depth, P
// Top view: the nut seen along its axis about the origin; side view: the
// axis vertical through x0, the bearing face on y0, the nut rising above it
// (the press-in nut's shank below). Sizes are in the units of the size row.
#pragma once

#include <cstdint>
#include <span>

#include "library/drawings/part_drawing.h"

enum class NutKind : std::int32_t {
  HEX = 1,
  JAM = 2,
  ELASTIC_LOCK = 3,
  FLANGE = 4,
  SLOTTED_HEX = 5,
  ACORN = 6,
  WING = 7,
  SQUARE = 8,
  PRESS_IN = 9,
};

inline constexpr std::size_t NUT_RECORD_SIZE = 6;

// The nut stored into the part list (view 2 the side view, any other the
// top view); what its hand-over takes. Reads DELCOM.no_centre_lines, the
// library modals, CONREAL.real_params[0..2]. Writes the entities, IBCOM,
// DELCOM.work and work_ints, the current attribute words.
DrawnPart store_nut(NutKind kind, std::int32_t view, std::span<const float, NUT_RECORD_SIZE> record);

// The drawing routine: the nut stored, finished and shown. Never returns.
[[noreturn]] void draw_nut(NutKind kind, std::int32_t view, std::span<const float, NUT_RECORD_SIZE> record);

// Whether a slotted hex nut's slot fits inside its thread's core: half the
// slot width below D/2 - P (the top view's slot edges stop where the slot
// meets the core). Touches no shared words.
bool slotted_nut_slot_fits(float nut_size, float pitch, float slot_width);

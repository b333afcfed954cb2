// The machine screw drawings: round, flat, pan and fillister heads in top
// or side view, with the drive slot or the cross recess of the head-slot
// modal (SYSMOD.library_head_slot 0 slotted, 1 cross recess).
//
// The record of each head, in order:
//   round, flat  D body size, A head diameter, P pitch, Lt thread length, r recess size
//   pan          D, H head height, P, Lt, r
//   fillister    D, A, H, P, Lt, r
// The screw hangs from its head's underside at the origin (the flat head
// from its top face) down over the length DELCOM.length; L includes the
// flat head. Sizes are in the units of the size row; the slot's fixed sizes
// are inches, taken x 25.4 for metric sizes (SYSMOD.library_metric 1).
#pragma once

#include <cstdint>
#include <span>

#include "library/drawings/part_drawing.h"

enum class ScrewHead : std::int32_t { ROUND = 1, FLAT = 2, PAN = 3, FILLISTER = 4 };

// The words of a head's record.
constexpr std::size_t screw_record_size(ScrewHead head) { return head == ScrewHead::FILLISTER ? 6 : 5; }

// The screw stored into the part list (view 2 the side view, any other the
// top view); what its hand-over takes. The record holds at least
// screw_record_size(head) words. Reads DELCOM.length, DELCOM.no_centre_lines,
// the library modals, CONREAL.real_params[0..2]. Writes the entities, IBCOM,
// DELCOM.work, the current attribute words.
DrawnPart store_screw(ScrewHead head, std::int32_t view, std::span<const float> record);

// The drawing routines: the screw stored, finished and shown. Never return.
[[noreturn]] void draw_screw(ScrewHead head, std::int32_t view, std::span<const float> record);
[[noreturn]] inline void draw_round_head_screw(std::int32_t view, std::span<const float> record) {
  draw_screw(ScrewHead::ROUND, view, record);
}
[[noreturn]] inline void draw_flat_head_screw(std::int32_t view, std::span<const float> record) {
  draw_screw(ScrewHead::FLAT, view, record);
}
[[noreturn]] inline void draw_pan_head_screw(std::int32_t view, std::span<const float> record) {
  draw_screw(ScrewHead::PAN, view, record);
}
[[noreturn]] inline void draw_fillister_head_screw(std::int32_t view, std::span<const float> record) {
  draw_screw(ScrewHead::FILLISTER, view, record);
}

// The smallest head diameter a slot fits (the slot's half width 0.03 inch,
// in row units, must stay inside the head's crown): a round or flat head
// needs A above twice it, a fillister head A above it. Touches no shared
// words.
float smallest_slotted_head(ScrewHead head, std::int32_t metric);
// The fixed slot sizes' unit: 25.4 for metric sizes, else 1. Touches no
// shared words.
float slot_unit(std::int32_t metric);

// The arc command (link 63): the "Arcs/Circles/Fillets" modes asked step by
// step and handed to the arc engine (link 64) or the fillet engine (link 65).
#pragma once

#include <cstdint>

// What the arc command keeps between its entries beside the work areas.
struct ArcCommandState {
  std::int32_t mode = 0;  // menu item the running mode was started in
  std::int32_t centre_choice = 1;  // "Center Definition Mode" of Modify/Replace: 1 crosshair, 2 key-in
};
extern ArcCommandState arc_command;

// prompt_arc_construction is declared with the other construction commands
// (construct_commands.h).

// The fillet questions of step 11, with their sub-step in
// CMDSTA.drafting_kind and the generation mode in CMDSTA.fillet_mode.
// Returns with CMDSTA.key_status 0 when the fillet was abandoned, non-zero
// when its definition is complete; picks leave by a transfer.
void prompt_fillet();

// ---- Rules (touch no shared words) ----

// The fields a radius form offers without a value (bit 0 for the radius):
// the radius when it is not above 0 and the form is a dialog, whose empty
// field then says so. The form in the question area offers it as it
// stands, since a field without a value changes which fields the keys walk.
std::uint32_t radius_fields_without_value(float radius, bool dialog);

// The completion row of a menu item (1-16): subtype, integer and real
// counts, engine link; an item outside 1-16 gives the row of item 1.
struct ArcCompletion {
  std::int32_t subtype;
  std::int32_t int_count;
  std::int32_t real_count;
  std::int32_t link;
};
ArcCompletion arc_completion(std::int32_t item);

// Whether a circle of `radius` fits the graphics area: its size in pixels
// (default scale x radius x zoom, truncated) below the larger extent.
bool circle_fits_screen(float radius, float default_scale, float zoom, const std::int32_t screen_min[2],
                        const std::int32_t screen_max[2]);

// The arc inscribed in three lines l1, l2, l3 (2-D segments x1, y1, x2, y2):
// centre, radius and the angles (degrees) from the direction of line 1's
// nearest point to that of line 3's. Lines that make a triangle give the
// circle inside it; with lines 1 and 3 parallel the bisectors at the
// crossings with line 2 choose. False when the lines give no centre.
bool inscribed_arc(const float l1[4], const float l2[4], const float l3[4], float centre[2], float& radius,
                   float& start, float& end);

// Roller chain sprockets and spur gears: one tooth built about the gear
// centre from circle and line intersections, repeated about the centre as
// often as asked, and the drawn outline ended like every library part.
//
// The tooth frame has the gear centre at (0, 0) and the middle of the
// tooth on the positive x axis, its tip towards +x. Sizes are inches.
#pragma once

#include <array>
#include <cstdint>

// One entity of a tooth in the tooth frame: an arc about (cx, cy) of radius
// r from a0 to a1 (radians, counter-clockwise, not reduced), or a line
// (x1, y1)-(x2, y2).
struct ToothEntity {
  bool arc = false;  // true: an arc, false: a line
  float cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;  // the arc
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the line
};

// A sprocket tooth: the radii and construction points of the tooth form
// and its six arcs (seating, topping and working curves, each with its
// mirror).
struct SprocketTooth {
  float pitch_radius = 0, seat_radius = 0, topping_radius = 0, h = 0, tip_radius = 0, working_radius = 0;
  float a[2] = {}, b[2] = {}, c[2] = {};  // the seating, topping and working curve centres
  float x[2] = {}, y[2] = {};  // seating meets working, topping meets working
  std::array<ToothEntity, 6> entities;
};

// A spur gear tooth: the radii, construction points and entities (face,
// flank and root arcs with their mirrors, the two lines below the base
// circle and the top land). count is 9, or 7 when the base circle is the
// root circle and the two lines would have no length.
struct GearTooth {
  float tip_radius = 0, root_radius = 0, pitch_radius = 0, base_radius = 0;
  float p[2] = {}, flank_centre[2] = {}, q[2] = {}, face_centre[2] = {}, t[2] = {}, r1[2] = {};
  std::array<ToothEntity, 9> entities;
  std::int32_t count = 9;
};

// The chain pitch and roller diameter of sprocket size index 3-16; {0, 0}
// for any other index.
struct ChainSize {
  float pitch = 0, roller = 0;
};
ChainSize chain_size(std::int32_t index);
// The sprocket size index (3-16) of a chain number, 0 when it is not a
// standard chain.
std::int32_t sprocket_index(std::int32_t chain);
// The chain number of size index 3-16, 0 for any other.
std::int32_t chain_number(std::int32_t index);
// The odontograph row (4-39) of a tooth count 10-360, 0 for any other.
std::int32_t odontograph_row(std::int32_t teeth);
// The face and flank radii for one diametral pitch of row 4-39; {0, 0} for
// any other row.
struct OdontographRadii {
  float face = 0, flank = 0;
};
OdontographRadii odontograph_radii(std::int32_t row);
// The first tooth count of row 4-39 (its label in the dialog's list).
std::int32_t odontograph_first_teeth(std::int32_t row);
// The pitch and roller columns of the sprocket sizes and the face and
// flank columns of the odontograph rows, by index from 3 and row from 4
// (the teeth dialog's read-only fields).
const std::array<float, 14>& chain_pitches();
const std::array<float, 14>& chain_rollers();
const std::array<float, 36>& odontograph_faces();
const std::array<float, 36>& odontograph_flanks();

// The tooth of a sprocket of chain pitch and roller diameter with `teeth`
// teeth (6 or more). Uses the library's intersection service (writes
// DELCOM.work).
SprocketTooth sprocket_tooth(float pitch, float roller, std::int32_t teeth);
// The tooth of a spur gear of diametral pitch `pitch` (above 0) with
// `teeth` teeth and the radii of odontograph row `row`. Writes DELCOM.work.
GearTooth spur_gear_tooth(std::int32_t pitch, std::int32_t teeth, std::int32_t row);

// store_chain_sprocket, store_spur_gear: the teeth of the current definition
// (as for the drawings below) stored into the part list; return the count.
std::int32_t store_chain_sprocket(std::int32_t index);
std::int32_t store_spur_gear(std::int32_t row);

// draw_chain_sprocket, draw_spur_gear: the part of the current definition
// (number of teeth DELCOM.form_ints[0], teeth to draw form_ints[1], start
// angle DELCOM.size; the spur gear's diametral pitch DELCOM.view) about
// the origin CONREAL.real_params[0..2], its teeth stored tooth 0 at the
// start angle and the others counter-clockwise; then the part is
// finished in inch sizes and shown, and the library comes back at its
// state. Never return.
[[noreturn]] void draw_chain_sprocket(std::int32_t index);
[[noreturn]] void draw_spur_gear(std::int32_t row);

// The line command (link 58): the "Line/Chamfer" menu's modes asked step by
// step, the gathered data handed to the line engines (links 59-61) or the
// chamfer engine, and the modes that finish in the command itself (infinite
// status, two-position lines).
#pragma once

#include <cstdint>

// What the line command gathers while a mode runs, beside the work areas.
struct LineCommandState {
  std::int32_t line_item =
      0;  // working item: menu item, 20 break line, 19 infinite status, 6/11/12/14 tangent sub-modes
  std::int32_t line_work_ints[8] = {};  // L0...: entity ids and codes, copied to CONWRK.int_params at completion
  float line_work_reals[16] = {};  // W0...: values and pick positions, copied to CONREAL.real_params
  std::int32_t chain_count = 0;  // points of the current chain of crosshair lines; -1 after a closing line
  float chain_start[3] = {};  // first point of the chain (work view)
  float last_end[3] = {};  // end of the last chained line (work view)
  std::int32_t orientation = 1;  // "Line Orientation" answer: 1 horizontal, 2 vertical, 3 both
  std::int32_t break_count = 0;  // break points accepted at crosshair positions
  float break_normal[2] = {};  // unit normal of the line being broken
  std::int32_t delta_line = 0;  // id of the last delta segment (0 none)
  float delta_start[3] = {};  // start of the next delta segment (work view)
  std::int32_t pick_open = 0;  // 1 while a pick of the delta start point is out
  std::int32_t continue_step = 0;  // the step a delta segment continues at
};
extern LineCommandState line_command;

// prompt_line_construction is declared with the other construction
// commands (construct_commands.h).

// The two-position machine of step 43, with its state in
// CMDSTA.drafting_kind: two indicated positions make a line (subtype 1).
void create_line_between_positions();

// The chamfer questions of step 26, with their state in CMDSTA.drafting_kind:
// the generation mode, single or multiple, the picks, the distance and angle
// and the trim ends; on success the line command completes with item 16.
// Returns with CMDSTA.key_status 0 when the user backed out of them.
void ask_chamfer_questions();

// The chamfer questions are complete: `picks` (the first line or the chain,
// the second line, the two trim flags) go to the line command's work words
// and the command completes as its chamfer item, through the engine link of
// the chamfer subtype. Never returns.
[[noreturn]] void complete_line_chamfer(const std::int32_t (&picks)[4]);

// ---- Rules (touch no shared words) ----

// The completion row of a working item (1-20): subtype, integer and real
// counts; an item outside 1-20 gives the row of item 1.
struct LineCompletion {
  std::int32_t subtype;
  std::int32_t int_count;
  std::int32_t real_count;
};
LineCompletion line_completion(std::int32_t line_item);
// The engine link of a line subtype: 60 for 3 and 5, 61 for 10, 11, 13 and
// 19, `chamfer_link` for 15, 59 otherwise.
std::int32_t line_engine_link(std::int32_t subtype, std::int32_t chamfer_link);
// Where a break indicated at p falls on the line s-e: true with the foot
// when the foot lies on the line (parameter 0-1) at least `spacing` away
// from every entry of `taken` (x, y pairs: the ends, then the breaks).
// The plane (unit normal n, offset d = n . a) through three points; false
// when they lie on one line (normal shorter than 1e-4).
bool plane_of_points(const float a[3], const float b[3], const float c[3], float n[3], float& d);
// How a line reflects off a mirror plane.
enum class Reflection { MADE, PARALLEL, DEGENERATE };
// The incident line s-e reflected off the plane (n, d): where the line meets
// the plane it turns back on the mirror's side; its far end (the end away
// from the hit point) and the hit point give the plane of incidence, across
// whose perpendicular through the hit point both ends are mirrored. PARALLEL
// when the line runs along the mirror (|n . (s - e)| below 1e-7).
Reflection reflect_line(const float s[3], const float e[3], const float n[3], float d, float out_s[3], float out_e[3]);
bool accept_break_position(const float s[2], const float e[2], const float p[2], const float* taken,
                           std::int32_t taken_count, float spacing, float foot[2]);

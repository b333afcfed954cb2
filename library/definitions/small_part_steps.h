// Steps the small-part definitions (washers, pins, rivets, holes, set
// screws, slots and teeth) share: their kind menus, their step machine, a
// pen that stores lines and arcs about the part origin into the part list,
// and the finishing of a drawn part.
#pragma once

#include <cstdint>

#include "engine/prompt/prompt_record.h"

// A kind menu of a small-part definition: prompt area 2 cleared, the
// library state set to `state`, the placement started afresh, the menu
// file (18, 2, menu_key, 0) asked under `help`. Returns the reply (also
// kept in DELCOM.kind), or 0 when the menu was left. In dialog mode an
// answer with key status 1 leaves for the attribute editor.
std::int32_t ask_small_part_kind(std::int32_t state, std::int32_t help, std::int32_t menu_key, Prompt36& title,
                                 OptionListRef options);

// Stores part entities relative to the part origin (CONREAL.real_params[0..2])
// and counts them; angles in degrees, counter-clockwise.
class SmallPartPen {
 public:
  SmallPartPen();
  void line(float x1, float y1, float x2, float y2);
  void arc(float cx, float cy, float r, float from_degrees, float to_degrees);
  void circle(float r) { arc(0, 0, r, 0, 360); }
  // The top view's centre lines through the origin, horizontal then
  // vertical, of half-length `half`, in the centre-line class.
  void centre_lines(float half);
  // The last `count` entities turned about the origin by `degrees`.
  void turn_last(std::int32_t count, float degrees);
  std::int32_t count() const { return n_; }
  std::int32_t& count() { return n_; }

 private:
  std::int32_t n_ = 0;
  float ox_, oy_;
};

// The steps of a small-part definition and what moves it between them.
enum class SmallPartStep { MENU, FIRST_ENTRY, REPEAT, PLACE };
struct SmallPartSteps {
  std::int32_t kinds;  // kind-menu replies 1..kinds; any other reply is kind 1
  std::int32_t menu_state, help, menu_key;  // the kind menu (ask_small_part_kind)
  Prompt36& title;
  OptionListRef options;
  SmallPartStep (*first_entry)(std::int32_t kind);  // the values asked: FIRST_ENTRY again, MENU, REPEAT
  SmallPartStep (*repeat)(std::int32_t kind);  // the size known: PLACE, or FIRST_ENTRY on a refusal
  void (*draw)(std::int32_t kind);  // draws and finishes the part; never returns
};
// A value entry of `kind` begun: the library state set to first_state +
// kind - 1, a placement left choosing its point finished first.
void begin_small_part_values(std::int32_t first_state, std::int32_t kind);

// Library message n shown; the values are asked again (FIRST_ENTRY).
SmallPartStep refuse_small_part(std::int32_t message);

// Where a definition resumes at library state `state`: the first entry of
// kind k at first_state + k - 1 (k 1..kinds), its repeat step at
// repeat_state + k - 1 (k 1..repeat_kinds), else the kind menu; `kind`
// is set for the first two.
SmallPartStep small_part_resume(std::int32_t state, std::int32_t first_state, std::int32_t kinds,
                                std::int32_t repeat_state, std::int32_t repeat_kinds, std::int32_t& kind);

// Runs a definition from `step` with `kind` until its kind menu is left;
// placement results: PLACE_LEAVE the kind menu, PLACE_NEW_VALUES the first
// entry, PLACE_DRAW the drawing.
void run_small_part_steps(const SmallPartSteps& steps, SmallPartStep step, std::int32_t kind);

// Runs a definition from where the library state resumes it
// (small_part_resume from first_state and repeat_state, kinds 1..kinds for
// both; else the kind menu with kind 1) until its kind menu is left.
void define_small_part(const SmallPartSteps& steps, std::int32_t first_state, std::int32_t repeat_state);

// Ends a drawn part: the angle answer (remembered slot 14) as its
// placement angle, scale 1, the stacking offset (0, offset_y), the first
// two entities kept axis-parallel when `centre_lines_first`; then the part
// is shown and the library comes back at the definition's state. Never
// returns.
[[noreturn]] void finish_small_part(SmallPartPen& pen, bool centre_lines_first, float offset_y);

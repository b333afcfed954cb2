// What the note, label and balloon prompting share: the text angle form,
// the lines keyed under their echo, the arrow point of a leader on the
// picked entity, and the move of the new annotation to where the user
// indicates.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// ---- The lines keyed ----

// How the key-in of an annotation's lines ended.
enum class LinesAnswer { BACK, NOTHING, KEYED };

// The lines of a note or label keyed one by one at the origin pixel
// `origin`, each echoed below the last, under `prompt`, until an empty
// line, the done key or `limit` (519 for a note, 518 for a label) words
// counted; the text goes to CONWRK.int_params[2...] and its count (the last
// separator dropped) to CONWRK.int_params[1]. Before each line the lines
// keyed so far are drawn (echo_keyed_lines); the window is saved before
// (before each line with the drawing font, whose echo restores it while
// the line is edited) and restored after.
// Reads CMDSTA.text_angle, CMDSTA.char_size, CMDSTA.char_ratios,
// VIEWST.screen_scale, ATTMOD.text_entry_display, ICNTL.display_depth,
// SYSMOD.text_justification. Writes the echo words of ICNTL and what ig05
// writes.
LinesAnswer key_in_annotation_lines(std::string_view prompt, std::int32_t limit, const std::int32_t (&origin)[2]);

// The lines keyed so far, `count` characters of `words` (lines separated by
// 127), drawn at the text origin (CONREAL.real_params 1-3) in the drawing
// font, so that they stay in view while the next line is typed: the
// current size, font, justification and angle, in the echo colour 8, as a
// line of weight 0 for the output pipeline. Reads CMDSTA.char_size,
// CMDSTA.font_index, CMDSTA.text_angle, SYSMOD.text_justification,
// VIEWST.current_view. ENTHDR and SYSMOD.highlight_mode are as they were after
// it (table fonts draw with it at 1).
void echo_keyed_lines(std::span<const std::int32_t> words, std::int32_t count);

// The text angle asked in form 92 when "Ask For Note And Label Angle?" was
// answered yes: false for the back key; otherwise CMDSTA.text_angle and
// CONREAL.real_params[9] hold the angle in degrees.
bool ask_text_angle();
bool text_angle_asked();

// ---- The leader's arrow point ----

// The arrow point on a line from p0 to p1 for the leader from `a` aimed at
// `b`: the crossing with the line, its midpoint when only the line's
// extension is crossed, `b` when the leader runs parallel. Touches no shared
// words.
void line_arrow_point(const float (&a)[2], const float (&b)[2], const float (&p0)[2], const float (&p1)[2],
                      float (&p)[2]);
// The arrow point on a curve over [t0, t1] whose point at t `at` gives: the
// chord of the three between four points that the leader crosses nearest to
// `a`, then halved until its ends lie `tolerance` apart in parameter;
// the point at (t0 + t1) / 2 when no chord is crossed. `t` gets the
// parameter. Touches no shared words.
void curve_arrow_point(const float (&a)[2], const float (&b)[2], float t0, float t1,
                       const std::function<void(float, float (&)[2])>& at, float tolerance, float (&p)[2], float& t);

// The arrow point of the leader from `a` aimed at `b` on entity `id`
// (ENTHDR holding its header), in work-view coordinates; `to_centre` aims a
// curve's leader at the arc's centre. `t` gets its parameter on the entity.
// Reads CMDSTA.units_scale, VIEWST.work_view. Writes ENTHDR, CMDSTA.evaluation.
void leader_arrow_point(std::int32_t id, const float (&a)[2], const float (&b)[2], bool to_centre, float (&p)[2],
                        float& t);

// ---- The move after the store ----

// The three steps after the store, alike for the note, label and balloon:
// "Adjust Location As Necessary", the wait for the new position, and the
// layout there.
struct MoveSteps {
  std::int32_t stored, wait, move;  // the command's step numbers
  std::int32_t depth_word;  // the real word that holds the depth
  std::int32_t layout_mode;  // how the drafting layout lays it out
};
// Runs step `step` (one of the three) for the annotation built last, kept
// in `built`: the next step, 0 when the command ends.
std::int32_t annotation_move_step(const MoveSteps& s, std::int32_t step, std::int32_t& built);

// "Adjust Location As Necessary" has been shown: waits for a position at
// the depth of the annotation `id` (its real word `depth_word`). A position
// becomes real parameters 1-3, the annotation is erased through eg08 and the
// command comes back at `move_step`; any other answer returns false.
bool wait_for_new_location(std::int32_t id, std::int32_t depth_word, std::int32_t move_step);
// The annotation is laid out again at the position given by
// lay_out_at_new_location (engine/drafting/text_origin.h).

// The design element library's size-list dialogs of dialog mode: the part
// dialog "Bolt Definition" (5700), the teeth dialog (6800), the three "Pipe
// Definition" dialogs (4500, 11300, 11900), "PEM Nut Definition" (5900) and
// "Stud Definition" (6000), each on plain values that the library copies
// from and to its words. A size list comes from the dialog's own tables
// (dialogs/library_size_lists.h); a size stands for its row of the
// library's 50-row size columns. Without a windowed application each
// answers 0 (Cancel).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The placement controls every size dialog shows: "View" (Top 1, Side 2),
// "Group?" and "Origin" (1 Crosshair Position, 2 Key In Coordinates, 3
// Choose Point, 4 Offset) with X and Y, read only for Key In Coordinates.
struct SizeDialogPlacement {
  std::int32_t view = 1;  // preset and answer
  std::int32_t group = 0;  // preset and answer: 1 "Group?" checked
  std::int32_t origin_choice = 1;  // answer
  float x = 0, y = 0;  // answer, Key In Coordinates only
};

// A size column as the dialogs read it: element r - 1 is row r (50 rows);
// an empty span reads 0 everywhere.
using SizeValues = std::span<const float>;

// "Bolt Definition" under `caption`: the size list of `part_index` (2 x part
// kind + 1 for metric sizes), the length field when its mask asks for one,
// the angle and up to seven value fields showing their columns at the
// chosen row, typed only for "Specify" (row 1).
struct PartSizeForm {
  std::int32_t part_index = 0;  // 0-83
  std::string caption;
  std::int32_t field_count = 0;  // 0-7
  std::array<std::string, 7> labels;  // at most 29 characters each
  std::array<SizeValues, 7> columns;
  float length = 0, angle = 0;  // presets and answers
  SizeDialogPlacement placement;
  bool length_shown = false;  // answer: the length field was shown and read
  std::array<float, 7> values{};  // answer: the value fields
};
// run_part_size_form: the chosen row after OK, 0 after Cancel. A part index
// with no sizes shows "This item not available in metric sizes." and gives
// 0 without a dialog. The list opens at the size chosen last in this run of
// the program when it offers that size (a 1/2" bolt, then a 1/2" nut), at
// its first size otherwise; the stud and press-in nut dialogs share that
// memory, the pipe dialogs and the sprocket keep their own.
std::int32_t run_part_size_form(PartSizeForm& form);
// Forgets the sizes chosen so far: the lists open at their first sizes, as
// at the program's start.
void forget_remembered_sizes();

// The teeth dialog: kind 0 "Roller Chain Sprocket Definition" (14 chain
// numbers, entries from index 3), kind 1 "Involute Gear Definition" (36
// tooth numbers, from index 4); the two read-only fields show entry `index`
// of the two tables (index 1 is element 0).
struct TeethForm {
  std::int32_t kind = 0;
  std::span<const float> first, second;
  std::int32_t teeth = 0, to_draw = 0;  // presets and answers
  float angle = 0;  // preset and answer
  std::int32_t pitch = 0;  // the gear's diametral pitch, preset and answer
  SizeDialogPlacement placement;  // group and origin answers
};
// run_teeth_form: the index (list position + 3 or + 4) after OK, 0 after
// Cancel. OK wants 6-299 teeth, 1 to that many to draw and for a gear a
// diametral pitch of 2-48. A gear's list opens at the row its number of
// teeth falls in, and the list and the number of teeth follow each other:
// a row picked gives its first count (unless the count typed lies in it), a
// count typed picks its row.
std::int32_t run_teeth_form(TeethForm& form);

// The three "Pipe Definition" dialogs of a fitting (index 0-8): 4500 one
// size list and an option box; 11300 two size lists that must differ;
// 11900 one size list and a length, which must hold two thread lengths.
enum class PipeDialog : std::int32_t { ONE_SIZE = 4500, TWO_SIZES = 11300, NIPPLE = 11900 };
struct PipeSizeForm {
  PipeDialog dialog = PipeDialog::ONE_SIZE;
  std::int32_t fitting = 0;  // 0-8
  std::int32_t option_count = 0;  // 0, 2 or 3 (4500)
  std::string option_caption;
  std::array<std::string, 3> options;
  SizeValues thread_length;  // by row (11900)
  float angle = 0, length = 0;  // presets and answers (length: 11900)
  SizeDialogPlacement placement;
  std::int32_t option = 0;  // answer (4500): 1-3, 0 without the box
  std::array<std::int32_t, 3> hide_threads{};  // answer: 1 "End k" checked
  std::int32_t end_boxes = 0;  // answer: the end boxes the template has
};
// run_pipe_size_form: after OK, the row (4500, 11900) or row 1 + 64 x row 2
// (11300); 0 after Cancel. `metric` 1 shows "Pipes not available in metric
// sizes." and gives 0 without a dialog.
std::int32_t run_pipe_size_form(PipeSizeForm& form, std::int32_t metric);

// "PEM Nut Definition": the press-in nut sizes, a clinch-depth list per
// size, and the nut size, diameter, height, hole size, clinch depth and
// pitch fields, typed only for "Specify".
struct PemNutForm {
  std::int32_t metric = 0;
  std::array<SizeValues, 5> columns;  // nut size, diameter, height, hole size, pitch
  float angle = 0;  // preset and answer
  SizeDialogPlacement placement;
  std::array<float, 6> values{};  // answer: nut size, diameter, height, hole size, clinch depth, pitch
};
// run_pem_nut_form: the row after OK, 0 after Cancel. Metric sizes offer
// "Specify" alone.
std::int32_t run_pem_nut_form(PemNutForm& form);

// "Stud Definition": the stud sizes (no "Specify"), length, bottom and top
// thread lengths and angle.
struct StudForm {
  std::int32_t metric = 0;
  float length = 0, bottom_thread = 0, top_thread = 0, angle = 0;  // presets and answers
  SizeDialogPlacement placement;
};
// run_stud_form: the row after OK, 0 after Cancel. OK wants the two thread
// lengths together no longer than the length.
std::int32_t run_stud_form(StudForm& form);

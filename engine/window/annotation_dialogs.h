// The drafting annotation dialogs of dialog mode: note, label, balloon,
// crosshatch and detail magnification, and the note text file chooser.
// Plain C++ types only. Every dialog answers 0 for Cancel and then writes
// nothing; without a windowed application every one answers 0.
#pragma once

#include <cstdint>
#include <string_view>

// run_note_dialog: "Note Definition": the text (at most 1,999 characters,
// each line break one separator 127) into CONWRK.int_params[2...] and its
// count into [1]; the angle into CMDSTA.text_angle and
// CONREAL.real_params[9]. Returns the count (0 for Cancel or no text).
std::int32_t run_note_dialog();

// run_label_dialog: "Label Definition" for a picked entity of `entity_type`
// (3, an arc, offers the arc-centre box): the text as the note's; the angle
// as the note's; the tail choice - 1 into CONWRK.head[9], the slope into
// CONREAL.real_params[4], the orientation (1 selected point, 2 keyed
// slope) into CONWRK.head[7], the arc-centre box into
// ICNTL.leader_to_arc_center. Returns the count.
std::int32_t run_label_dialog(std::int32_t& entity_type);

// run_balloon_dialog: "Balloon Definition": the text (1-3 characters) into
// CONWRK.int_params[2] and its count into [1], the arc-centre box into
// CONWRK.head[7], the radius into CMDSTA.balloon_radius. A radius too small
// for the text is replaced in the field by the one needed, and the dialog
// stays open. Returns the count.
std::int32_t run_balloon_dialog(std::int32_t& entity_type);

// run_crosshatch_dialog: "Cross Hatching" over the counted material list
// (`count` items, each ended by '*'): the material into
// CMDSTA.hatch_material, the angle, distance and tolerances into
// CONREAL.real_params[0-3], the limits 10000, -10000, -10000 into [4-6],
// CONWRK.head[2] and [3] cleared. Returns 1 (0 Cancel).
std::int32_t run_crosshatch_dialog(std::int32_t count, std::string_view materials);

// run_detail_magnification_dialog: "Detail Magnification": the
// magnification into CONREAL.real_params[8]; returns 1 when "Detail of
// Existing Circle?" is clear + 2 x the area choice (1-3) + 8 when "Border?"
// is clear (0 Cancel).
std::int32_t run_detail_magnification_dialog();

// choose_note_text_file: "Text Output File" (mode 1, asks before
// overwriting) or "Text Input File" (an existing file); the chosen name in
// `name` (at most `length` - 1 characters and a NUL). Returns its length,
// 0 when cancelled.
std::int32_t choose_note_text_file(std::int32_t& mode, char* name, std::int32_t length);

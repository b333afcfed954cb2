// The IGES import of drafting annotation: the note text conversion that
// every annotation takes its text from, general notes (212), general labels
// (210), linear (216), radius (222), diameter (206), angular (202),
// ordinate (218) and point (220) dimensions, general symbols (228), and the
// leaders (214) and witness lines (106 form 40) the
// annotations point to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The note text an annotation takes over after convert_iges_note_text: the
// 13 real words of a native note (origin x, y, height, z, angle, spacing,
// width ratio, line spacing, 0 ...), its text attribute word and its text.
// The text holds at most IGES_PENDING_NOTE_MOST characters; merged and
// stacked strings past it are cut.
inline constexpr std::size_t IGES_PENDING_NOTE_MOST = 608;
struct IgesPendingNote {
  float reals[13] = {};
  std::int32_t attribute = 0;
  std::string text;
};
extern IgesPendingNote iges_pending_note;

// What the caller tells the conversion about the annotation the note is
// for: its directory number, its IGES type (0 for the note met on its
// own) and the native type the text is for (37 a note; -37 a note removed
// at the end of the import).
struct IgesNoteOwner {
  std::int32_t de_number = 0;
  std::int32_t type = 0;
  std::int32_t native_type = 37;
};
extern IgesNoteOwner iges_note_owner;

// The owner's view and status, and the view's transform and scale, as the
// dimension and note converters leave them for the vendor-12 rules.
struct IgesNoteState {
  std::int32_t view = 0;
  char status[4] = {' ', ' ', ' ', ' '};
  float matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float scale = 1.0f;
};
extern IgesNoteState iges_note_state;
// The further notes a vendor-12 linear dimension's text made, which the
// dimension converter places after it.
extern std::vector<std::int32_t> iges_dimension_notes;

// Starts an import's note conversion afresh: the width ratio and the box
// size kept from one note to the next.
void reset_iges_note_text();

// convert_iges_note_text: the general note whose directory entry is
// current. `mode` 0 the note for itself, 1 the text of another annotation
// (iges_note_owner says which). `max_chars` (above 1008 lowered to 1008 in
// the caller's variable) bounds each string. Makes a native note of every
// string that stands on its own, leaves the owner's text in
// iges_pending_note and sets `status` to the reader's error or 0.
void convert_iges_note_text(std::int32_t mode, std::int32_t& max_chars, std::int32_t& status);

// A native note (subtype 1) of `text` with the pending note's attribute
// word and its first 8 reals; its id, 0 when none was made.
std::int32_t make_iges_pending_note(const std::string& text);

// The native arrow type of a leader's form, and the leader form that
// writes a native arrow type. Touches no shared words.
std::int32_t iges_arrow_type_of_leader_form(std::int32_t form);
std::int32_t iges_leader_form_of_arrow_type(std::int32_t arrow_type);

// A directory number taken from the file that names an entry: odd, above
// 0 and inside the directory. A number that does not is written to the
// summary for the entry being converted; false comes back.
bool iges_pointer_names_entry(std::int32_t de_number);

// A leader (214) as an annotation reads it: its form, arrowhead height
// (scaled), arrowhead point and at most `most_points` tail points, all in
// drawing units with the translation added. Returns the reader's error.
struct IgesLeader {
  std::int32_t form = 0;
  std::int32_t na = 0;  // segment count as written
  float head_height = 0.0f;
  float head_width = 0.0f;  // scaled
  float depth = 0.0f;  // as written
  float head[2] = {};
  std::vector<std::array<float, 2>> tail;
  bool short_list = false;  // the parameters ended before a value read
};
std::int32_t read_iges_leader(std::int32_t de_number, std::size_t most_points, const float (&translation)[3],
                              IgesLeader& out);
// A witness line (106 form 40): Wa, the end at the feature, and Wb-Wc its
// visible part, in drawing units; blank when its status says so.
struct IgesWitnessLine {
  float a[2] = {}, b[2] = {}, c[2] = {};
  bool blanked = false;
};
std::int32_t read_iges_witness_line(std::int32_t de_number, const float (&translation)[3], IgesWitnessLine& out);

// Changes the real words of a note made earlier in the import in place
// (its other words and its header kept). `change` sees a copy it may alter;
// a note whose words it leaves as they were is still rewritten.
void change_iges_note_reals(std::int32_t id, void (*change)(std::vector<float>& reals, const void* context),
                            const void* context);

// A leader on its own: its arrowhead (two lines, or a closed 2-D string)
// and one line for each of at most three segments.
void convert_iges_214(std::int32_t& status);
void convert_iges_212(std::int32_t& status);
void convert_iges_210(std::int32_t& status);
void convert_iges_216(std::int32_t& status);
void convert_iges_222(std::int32_t& status);
void convert_iges_206(std::int32_t& status);
void convert_iges_202(std::int32_t& status);
void convert_iges_218(std::int32_t& status);
// Point dimensions (220) and general symbols (228), from vendor code 10.
void convert_iges_220(std::int32_t& status);
void convert_iges_228(std::int32_t& status);

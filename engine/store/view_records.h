// View records: 20 single-precision words in the view pages (kind 4), named
// by view ids like entities and numbered 1, 2, 3, ... in slot order.
//
// Record words (from 0): 0-11 the view transform (3x3 rotation row by row,
// then the translation), 12-15 the window box (x min, y min, x max, y max),
// 16 the use count (entities created in the view), 17-19 words of the view
// subsystem (0.0, 10,000.0, -10,000.0 when stored).
#pragma once

#include <array>
#include <cstdint>

constexpr std::int32_t VIEW_RECORD_WORDS = 20;
constexpr std::int32_t VIEW_WINDOW_WORD = 12;
constexpr std::int32_t VIEW_USE_COUNT_WORD = 16;
// Records start at this word of a view page.
constexpr std::int32_t FIRST_VIEW_RECORD_WORD = 2;

// The eight standard views every drawing starts with (a new drawing and a
// pack alike): the rotation of standard view n (1-8, held to that range),
// row by row. Views 4 and 8 are the isometric and the trimetric view.
inline constexpr std::int32_t STANDARD_VIEW_COUNT = 8;
const std::array<float, 9>& standard_view_rotation(std::int32_t n);
// The record of standard view n (1-8; any other number the plan view, as
// view 1) with the window (0, 0, width, height), as a new drawing and a pack
// store it: its rotation, no translation, no use, and the depth range
// -10,000 to 10,000. Touches no shared words.
std::array<float, VIEW_RECORD_WORDS> standard_view_words(std::int32_t n, float width, float height);

// The number of the view record `id` (0 for an id below 1).
void view_id_to_number(std::int32_t id, std::int32_t& number);
// The id of view number `number` (0 for a number below 1).
void view_number_to_id(std::int32_t number, std::int32_t& id);

// Whether `id` names a view record that is stored: its page exists and the
// record lies below the page's next free word. Id 0 (no view) is not one.
bool view_record_exists(std::int32_t id);
// Calls visit(id) for views 1, 2, ... in number order up to the first that
// is not stored: the ids view_number_to_id gives, each as view_record_exists
// finds it, the record layout read once for the walk.
void for_each_stored_view(void (*visit)(std::int32_t id));

// Stores a new view record with the given transform after the existing
// ones. Its window box is the drawing's box, taken from the windows of
// views 1 and 2, carried through the transform. Returns its id, its first
// word in its page and `count` + 1.
void store_view_record(const float transform[12], std::int32_t count, std::int32_t& id, std::int32_t& offset,
                       std::int32_t& new_number);

// Whether one more view record can be stored: a view page has room for it
// or a new view page can be taken. Changes nothing.
bool view_record_room();

// Gives back the room of view record `id` when it is the last record of its
// page: the page's next free word and the directory's free count move back
// by one record. False, and nothing changed, for any other record (the room
// of a record in the middle cannot be reused).
[[nodiscard]] bool release_view_record(std::int32_t id);

// Appends a view record of the given 20 words after the existing ones and
// returns its id and its first word in its page.
void append_view_record(const float (&words)[VIEW_RECORD_WORDS], std::int32_t& id, std::int32_t& offset);

// Adds `delta` to the use count of view `view`, its page made resident and
// marked changed; view 0 has no record and nothing happens.
void add_view_use(std::int32_t view, float delta);

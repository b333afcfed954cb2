// The selection stream: where a selection request whose list offset is 0
// puts the ids it takes. They are written one word each, in the order taken,
// with the word-stream writer from the first block of scratch area 1
// (CMDSTA.work_area_start[0]); the asking command finds their number in
// CMDSTA.reply (ADCOM.select_done) and reads them back with the stream
// reader.
#pragma once

#include <cstdint>

// Starts the stream for a new request: opened when ADCOM.select_list_offset
// is 0 and ADCOM.select_kind is not negative, otherwise left closed.
void open_selection_stream();
// Appends `id` while the stream is open; nothing otherwise.
void append_to_selection_stream(std::int32_t id);
// Writes what the stream holds to the scratch area (an odd count is padded
// with one 0 word) and closes it.
void close_selection_stream();
// Whether a request's stream is open.
bool selection_stream_open();

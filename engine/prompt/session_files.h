// Session recordings (key logs) and the key and colour definition files that
// the start-up loads.
#pragma once

#include <cstdint>
#include <string_view>

// Opens the session-recording file for appending (recording), creating it
// when missing; status 0 opened, 1 failed.
void open_event_file(std::string_view name, std::int32_t& status);
// Opens the session-recording file for reading (playback); status 0
// opened, 1 failed.
void open_event_file_read(std::string_view name, std::int32_t& status);
// Moves the session-recording file back to its first event.
void rewind_event_file();

// Reads the key-definition file into the engine's key tables.
void load_key_definitions();
// Reads the colour-definition file and loads the palette.
void load_colour_definitions();

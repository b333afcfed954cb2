// Key log: the reader's events recorded into a key log and played back from
// one, and the keystroke listing.
#pragma once

#include <cstdint>

// The file: 14-byte records (a character field of four bytes, x, y and the
// code as 16-bit words, the delay in seconds as a 32-bit real), written raw
// and big-endian; files framed by 32-bit length words 14, in either byte
// order, are read as well. Opening is in session_files.h.
// Finds the framing from the file's first word and rewinds.
void probe_event_file_framing();
// Closes the key log if one is open; status 0.
void close_event_file(std::int32_t& status);
// Moves the read position back over one raw record.
void step_back_event_record();
// The next record; status 1 on a short read or a wrong framing word (the
// fields read before it keep their new values), else 0.
void read_event_record(char char_field[4], std::int16_t& x, std::int16_t& y, std::int16_t& code, float& delay,
                       std::int32_t& status);
// Appends one raw record; status 1 when it could not be written.
void write_event_record(const char char_field[4], std::int16_t x, std::int16_t y, std::int16_t code, float delay,
                        std::int32_t& status);
// Playback: the next record replaces EVTREC's code and position and the
// pointer moves there; a record that cannot be read ends the playback
// (ICNTL.key_log_mode 0, file closed) and leaves EVTREC as it was.
void play_key_log_record();
// Recording (ICNTL.key_log_mode 1) and the keystroke listing: a pointer
// move, and an accepted key with its character field, each with the delay
// since the previous accepted event in seconds.
void record_pointer_move(float delay);
void record_accepted_key(std::int32_t key, const char key_char[4], float delay);

// While a key log is recorded: appends an event record of `key` at the
// window position (x, y).
void write_event_record(std::int32_t key, std::int32_t x, std::int32_t y);
// While a key log is recorded: the record just written is written again with
// `key` in its character field and its saved position words cleared (a
// tablet pick becomes the first key of its cell's string).
void rewrite_last_event_key(std::int32_t key);
// The keystroke listing's line for a key played from a key string: the key
// code, a blank, two zero coordinates, the code again and a zero real.
void list_played_key(std::int32_t key);

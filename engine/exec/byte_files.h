// Byte files addressed by a descriptor, and unique temporary file names.
//
// Status words are 0 for success and -1 for failure; a descriptor of -1
// means no file. Names are used as given (at most 259 characters; callers
// pass them trimmed). Nothing here shows a message.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Bytes per record of the record-positioned reads and writes.
inline constexpr std::int32_t BYTE_FILE_RECORD_BYTES = 80;

// Creates the file (mode 0666 less the umask), or empties an existing one, for reading and
// writing. No one else may have it open: while another opener holds it the
// call fails and leaves the file as it was.
void create_binary_file(std::string_view name, std::int32_t& descriptor, std::int32_t& status);
// Opens an existing file for reading and writing, shared with no other opener.
void open_binary_file_rw(std::string_view name, std::int32_t& descriptor, std::int32_t& status);
// Opens an existing file for reading; refused while an exclusive opener holds
// it, and other readers may open it too.
void open_binary_file_read(std::string_view name, std::int32_t& descriptor, std::int32_t& status);
void close_binary_file(std::int32_t descriptor);
void rewind_binary_file(std::int32_t descriptor);
// Positions at 1-based byte p; nothing when p <= 0.
void seek_file_position(std::int32_t descriptor, std::int32_t p);
// Moves the position back by n bytes.
void seek_file_back(std::int32_t descriptor, std::int32_t n);
// k >= 1 first positions at byte (k - 1) * 80; k <= 0 reads or writes at the
// current position. count: bytes read (0 at the end of the file) or written,
// -1 on error.
void read_file_bytes_at_record(std::int32_t descriptor, std::int32_t k, void* buffer, std::int32_t n,
                               std::int32_t& count);
void write_file_bytes_at_record(std::int32_t descriptor, std::int32_t k, const void* buffer, std::int32_t n,
                                std::int32_t& count);
// Reads one line up to and including its line feed. count = the bytes before
// the line feed (at most the buffer's size: the rest of a longer line is
// skipped). At the end of the file before a line feed count is unchanged.
void read_binary_line(std::int32_t descriptor, std::span<char> buffer, std::int32_t& count);
// Does nothing.
std::int32_t binary_file_stub(std::int32_t descriptor);
// Deletes the file; failures are ignored.
void delete_named_file(std::string_view name);
// Creates a new, empty, uniquely named file ("cad....tmp", mode 0600) in the
// temporary folder (the TMPDIR setting) and returns its path blank-padded in
// the field and its length; length 0 and a blank field when no file can be
// made or the path does not fit the field.
void make_temp_file_name(std::span<char> name, std::int32_t& length);

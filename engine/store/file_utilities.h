// Small file and folder services of the store: access checks, sizes, free
// space, folders, renaming, the user's name and byte moves.
//
// Names arrive as fixed-length fields: each is used up to its first NUL,
// cut to 255 characters, trailing blanks removed. Nothing here prints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The file name a field holds (see above).
std::string name_from_field(std::string_view field, std::size_t limit = 255);

// Modes of check_file_access.
inline constexpr std::int32_t ACCESS_WRITE = 0;
inline constexpr std::int32_t ACCESS_READ = 1;
inline constexpr std::int32_t ACCESS_EXISTS = 2;  // 3 asks the same
inline constexpr std::int32_t ACCESS_READ_WRITE = 4;
// 0 when the access is allowed, -1 otherwise (and for an unknown mode).
[[nodiscard]] std::int32_t check_file_access(std::string_view name, std::int32_t mode);

// Results of check_file_access_state.
inline constexpr std::int32_t FILE_STATE_OPEN = 0;  // readable and writable
inline constexpr std::int32_t FILE_STATE_NOT_READABLE = 1;  // missing or unreadable
inline constexpr std::int32_t FILE_STATE_READ_ONLY = 3;  // readable only, or another writer holds it
// Whether a file may be opened for reading, and for reading and writing.
// A file that a drawing stream (of this or another program) holds open for
// update counts as readable only.
void check_file_access_state(std::string_view name, std::int32_t& status);

// Free space of the file system holding `path` (of the current folder when
// that cannot be asked), in 512-byte blocks.
void get_free_disk_blocks(std::string_view path, double& result);

// Number of lines of a text file (a last line without a line feed counts);
// -1 when it cannot be opened or reading fails before its end.
std::int32_t count_file_lines(std::string_view name);

// Size in bytes; -1 when the file cannot be opened.
std::int32_t get_file_size(std::string_view name);

// Creates the folder when nothing of that name exists: status 0, or -1 when
// creating it fails.
void make_directory_if_missing(std::string_view name, std::int32_t& status);

// Renames, replacing a file of the new name: 0 on success, else the system
// error number. The old file of the new name stays when the rename fails.
[[nodiscard]] std::int32_t rename_file_replacing(std::string_view old_name, std::string_view new_name);

// The current folder in the buffer (NUL-terminated when shorter, cut to the
// buffer) and its length.
void get_current_directory(std::span<char> buffer, std::int32_t& length);
// 0, or the system error number.
[[nodiscard]] std::int32_t set_current_directory(std::string_view name);

// The user's logon name, blank-padded to the field (cut to it), and its
// length; "Me" in the first two characters and length 2 when the system
// gives none (the rest of the field unchanged).
void get_user_name(std::span<char> buffer, std::int32_t& length);

// Moves n bytes; the areas may overlap. Nothing when n <= 0.
void move_bytes(std::int32_t n, const void* source, void* destination);

// Status 0, nothing else.
void file_status_stub(std::string_view name, std::int32_t& status);
void open_status_stub(std::string_view name, std::int32_t& status);
void check_stream_status(std::int32_t stream, std::int32_t& status);

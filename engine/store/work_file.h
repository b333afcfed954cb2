// The work file (512-byte blocks of 128 words, block 0 its header) and the
// five block scratch files that hold the blocks beyond the memory area.
//
// Transfers count words (4 bytes each) and return 0, or -1 when nothing
// usable was transferred. Blocks never written read as zero words.
#pragma once

#include <cstdint>
#include <string_view>

constexpr std::int32_t BLOCK_WORDS = 128;
constexpr std::int32_t BLOCK_BYTES = 512;
constexpr int BLOCK_SCRATCH_FILES = 5;

// Opens the work file for reading and writing, creating it (mode 0600) when
// missing; a work file already open is closed first. The whole name is
// used: a cut one would name another file. 0 on success; 1 after a console
// message.
[[nodiscard]] int openwork(std::string_view name);
void close_work_file();
bool work_file_is_open();

// n words at byte block x 512 of the work file. While ICNTL.separate_files
// is 1 only block 0 (at most 128 words) may be written; other writes are
// refused with -1.
[[nodiscard]] int read_work_file_blocks(std::int32_t block, std::int32_t n, void* buffer);
[[nodiscard]] int write_work_file_blocks(std::int32_t block, std::int32_t n, const void* data);

// Creates the five scratch files in the temporary folder; -1 when one of
// them could not be created (transfers to it then fail).
[[nodiscard]] int create_block_scratch_files();
// Closes and deletes the scratch files (shutdown).
void delete_block_scratch_files();

// n words at byte block x 512 of scratch file 0-4.
[[nodiscard]] int read_scratch_blocks(std::int32_t file, std::int32_t block, std::int32_t n, void* buffer);
[[nodiscard]] int write_scratch_blocks(std::int32_t file, std::int32_t block, std::int32_t n, const void* data);
// Asks the file system for the room of blocks first to first + count - 1 of
// a scratch file before they are written, so that a large write finds its
// room in one piece; the file's size and words stay as they were. Only a
// hint: where it cannot be given, the writes find their room as before.
void reserve_scratch_blocks(std::int32_t file, std::int64_t first, std::int64_t count);
// Cuts scratch file 0-4 to its first `blocks` blocks: the blocks after read
// as zero words again, as blocks never written do. -1 when it failed.
[[nodiscard]] int cut_scratch_blocks(std::int32_t file, std::int64_t blocks);
// Bytes written to the scratch files and bytes of room asked for in them
// since the program began: what the blocks of a drawing cost on disk (the
// fuzz targets hold a file's reading to a few times its size).
std::int64_t scratch_bytes_claimed();

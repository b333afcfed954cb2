// Whole transfers on file descriptors for the block store.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads `bytes` bytes at byte `offset`, going on after short reads and
// interruptions. Returns the number read (fewer than asked only at the end
// of the file), or -1 on an error (errno tells which).
[[nodiscard]] std::int64_t read_fully_at(int fd, std::int64_t offset, void* buffer, std::size_t bytes);

// Writes all `bytes` bytes at byte `offset`. False when they could not all
// be written (a full disk or an error; errno tells which).
[[nodiscard]] bool write_fully_at(int fd, std::int64_t offset, const void* data, std::size_t bytes);

// Reads `bytes` bytes at `offset`; the part past the end of the file reads
// as zero bytes, as a block never written does. False on an error.
[[nodiscard]] bool read_blocks_at(int fd, std::int64_t offset, void* buffer, std::size_t bytes);

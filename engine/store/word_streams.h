// Word streams: long lists of words written block after block into a work
// area of the block cache (or, while ICNTL.stream_mode is nonzero, into the
// drawing stream) and read back later. One writer, one reader and one pair
// reader can be open at a time; each keeps one state.
//
// The caller's stream buffer holds at least one whole block; before opening
// its word 1 (buffer[0]) holds the buffer length L in words (128).
//
// In the block cache a failed block transfer raises a database error. In
// the drawing stream the routines return -1 instead, so that the drawing
// reader or writer can give up cleanly; they return 0 otherwise.
#pragma once

#include <cstdint>

// mode 0: open at block `arg`; 1 (and any other mode): append `arg` words
// from data; 2: flush (an odd count is padded with one 0 word) and return
// the total appended since opening in `arg`; 3: advance `arg` words without
// copying, then read the block reached into the buffer.
int write_block_stream(std::int32_t mode, std::int32_t& arg, std::int32_t* buffer, const void* data);

// mode 0: open at block `arg` and read the buffer; 1: copy the next `arg`
// words into data; 2: skip `arg` words.
int read_block_stream(std::int32_t mode, std::int32_t& arg, std::int32_t* buffer, void* data);

// mode 0: open at block `arg` with the 1-based buffer word `position`; the
// direction (+1 forwards, -1 backwards) is the first word of `pairs`.
// mode 1: read `arg` words as (x, y) word pairs into `pairs` and move
// `position` (and the block) by `arg` words in the stream's direction.
int read_word_pairs_stream(std::int32_t mode, std::int32_t& arg, std::int32_t& position, std::int32_t* buffer,
                           void* pairs);

// n words in whole blocks ((n - 1) / 128 + 1, at least one) to or from the
// open drawing file: block b is the 512 bytes from byte (b + 1) x 512, its
// words big-endian. The caller's memory must hold the whole blocks.
int read_stream_blocks(std::int32_t block, std::int32_t n, void* buffer);
int write_stream_blocks(std::int32_t block, std::int32_t n, const void* data);

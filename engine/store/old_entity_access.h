// Entity access for drawings of releases before 4.0, whose header pages
// hold 6-word entries. Only the conversion to the current layout uses
// them: nothing creates, deletes, picks or draws entities in this layout.
//
// The 6-word header (bit 0 the least significant):
//   w0  0-7 type, 8-14 subtype (7 bits), 15 pen bit 3, 16-31 sequence bits 0-15
//   w1  0-15 integer-data id bits 0-15, 16-31 real-data id bits 0-15
//   w2  0-15 view id bits 0-15, 16-23 flags (selected, 17-23), 24-25 area
//       fill, 26-29 line font (4 bits), 30-31 sequence bits 16-17
//   w3  0-8 integer count, 10-14 group count, 16-25 real count, 26-31
//       property count
//   w4  0-9 marker x bits 0-9, 10-15 level bits 0-5, 16-25 marker y bits
//       0-9, 26-29 level bits 6-9, 30-31 pen bits 0-1
//   w5  0-5 colour, 8 pen bit 2, 9-16 weight, 17 use class, 18 marker x bit
//       10, 19 marker y bit 10, 20-23 view id bits 16-19, 24-27 real-data id
//       bits 16-19, 28-31 integer-data id bits 16-19
#pragma once

#include <cstdint>

inline constexpr std::int32_t OLD_HEADER_WORDS = 6;

// The data ids of a 6-word header.
std::int32_t old_header_int_data_id(const std::uint32_t* w);
std::int32_t old_header_real_data_id(const std::uint32_t* w);
std::int32_t old_header_view_id(const std::uint32_t* w);

// unpack_old_header_copy: every field of a 6-word header in memory into
// ENTHDR (data offsets 0); ENTHDR.seq_word from the sequence-number table.
// Writes ENTHDR.
void unpack_old_header_copy(const std::uint32_t* w);
// The 6-word packing of ENTHDR into `w`: w1 is not written; of the old w5
// the data-id high bits and bits 16, 18 and 19 are combined with the new
// values. Stores ENTHDR.seq_word in the sequence-number table.
void pack_old_header_copy(std::uint32_t* w);

// The six operations on the store's pages, as their 7-word counterparts
// eu01, eu01a, eu02, eu03, eu05 and eu04 do. A header page whose entry
// size is not 6 is reset by the walks to hold no entities.
void walk_old_entities_backward(std::int32_t& id);
void walk_old_entities_forward(std::int32_t& id);
void unpack_old_header(std::int32_t id);
void pack_old_header(std::int32_t id);
void make_old_pages_resident(std::int32_t kind, std::int32_t id);
void read_old_entity(std::int32_t id);

// The 6 header words of `id`, its header page made resident; a slot that
// does not lie in an existing header page raises error 9.
std::uint32_t* old_header_slot(std::int32_t id);

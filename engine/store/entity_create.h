// Creating and replacing entities. Every change marks the drawing changed
// and is recorded in the edit journal.
//
// Failures of the slot and room searches raise database errors and never
// return (db_error.h).
#pragma once

#include <cstdint>

// The most data words an entity keeps; longer data are cut to these.
constexpr std::int32_t MAX_INT_WORDS = 511;
constexpr std::int32_t MAX_REAL_WORDS = 1023;

// Status of eu11 and eu11a: which data were cut to the limits.
constexpr std::int32_t DATA_STORED_WHOLE = 0;
constexpr std::int32_t INT_DATA_CUT = 1;
constexpr std::int32_t REAL_DATA_CUT = 2;

// ADCOM.replace_mode while eu11a deletes the old version.
constexpr std::int32_t REPLACE_SAME_SIZES = 12321;
constexpr std::int32_t REPLACE_OTHER_SIZES = 12322;

// Creates an entity of `type` and `subtype` with the data given, every
// header attribute taken from the current modal settings, and returns its
// id. At most MAX_INT_WORDS integer and MAX_REAL_WORDS real words are kept;
// `status` says whether any were cut.
void eu11(std::int32_t type, std::int32_t subtype, std::int32_t int_count, const std::int32_t* int_data,
          std::int32_t real_count, const float* real_data, std::int32_t& id, std::int32_t& status);

// Replaces the data of entity `id`, keeping its header (id, sequence number,
// attributes, group and reference counts, view). Nothing happens for an id
// below 1, an empty slot or an entity whose sequence-table tag is nonzero.
void eu11a(std::int32_t id, std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count,
           const float* real_data, std::int32_t& status);

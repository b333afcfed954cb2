// The size lists of the library's size dialogs: which sizes each part
// index, pipe fitting, press-in nut size and stud offers, under which
// names, and which row of the 50-row size columns each stands for. None of
// these touches shared words.
//
// A part index is 2 x part kind + 1 for metric sizes; its 32-bit mask says
// which sizes its list offers: bit 0 "Specify" (the custom row 1), bit i
// (1-20) size i, bit 24 the length field, bits 28-31 the name table. Size
// i of an inch list is row i + 1; of a metric list row i + 30 (bit 1 is
// M3, row 31).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::int32_t PART_INDEXES = 84;
inline constexpr std::int32_t PIPE_FITTINGS = 9;
inline constexpr std::int32_t PEM_SIZES = 21;  // press-in nut size numbers 0-20

// One entry of a size list: its name and the row it stands for.
struct SizeListEntry {
  std::string name;
  std::int32_t row = 0;
};

// The mask of part index `index` (0 outside 0-83).
std::uint32_t part_size_mask(std::int32_t index);
// Whether the part index's list shows the length field.
bool part_size_has_length(std::int32_t index);
// The list of part index `index`: the offered sizes smallest first, then
// "Specify" when offered. A size is left out when one of `columns` holds 0
// or less at its row (its fields could not be confirmed); "Specify" never
// is. Empty for a mask of 0.
std::vector<SizeListEntry> part_size_list(std::int32_t index, std::span<const std::span<const float>> columns = {});

// The pipe fitting's size list (fitting 0-8) and its number of ends (1-3).
std::vector<SizeListEntry> pipe_size_list(std::int32_t fitting);
std::int32_t pipe_end_count(std::int32_t fitting);

// The press-in nut list: inch sizes and "Specify", or "Specify" alone for
// metric sizes.
std::vector<SizeListEntry> pem_size_list(std::int32_t metric);
// The clinch depths offered for the press-in nut of `row` (its size number
// is row - 1), smallest code first; empty when it has none.
std::vector<std::string> clinch_depth_names(std::int32_t row);

// The stud list: inch #2-#12 and 1/4-1, or metric M3-M30; no "Specify".
std::vector<SizeListEntry> stud_size_list(std::int32_t metric);

// The teeth dialog's sizes: kind 0 the 14 chain numbers, kind 1 the 36
// tooth numbers; and the index the first entry stands for (3 or 4).
std::vector<std::string> teeth_size_names(std::int32_t kind);
std::int32_t teeth_first_index(std::int32_t kind);

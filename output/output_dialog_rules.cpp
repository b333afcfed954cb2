// Result packing and filter bits of the output option and entity-type
// dialogs.
#include "output/output_dialog_rules.h"

#include <algorithm>

// Turns the choices of the output dialogs into packed integers, paper codes and filter bits, from
// arguments alone. pack_page_output_result and unpack_page_output_result undo each other for paper
// codes 0-15, colours 0-1 and origins 1-8: paper 7, colour 1, origin 3 pack to 7 + 16 + 64 = 87.
// add_entity_filter_bits takes its types from entity_types_of_box and adds to masks that the
// caller owns.
std::int32_t pack_page_output_result(std::int32_t paper_code, std::int32_t colour, std::int32_t origin_choice) {
  return (paper_code & 15) | ((colour & 1) << 4) | (((origin_choice - 1) & 7) << 5);
}

PageOutputChoice unpack_page_output_result(std::int32_t result) {
  return {result & 15, (result >> 4) & 1, ((result >> 5) & 7) + 1};
}

std::int32_t pack_pcl5_result(std::int32_t pair, std::int32_t origin_choice) { return origin_choice * 16 + pair; }

// Size 1 portrait gives 0 and size 4 landscape 7, so the index stays below the 16 by which
// pack_pcl5_result multiplies the origin.
std::int32_t pcl5_pair_index(std::int32_t size, std::int32_t orientation) { return 2 * size + orientation - 3; }

std::int32_t page_output_paper_code(std::int32_t item) {
  if (item >= 1 && item <= 4) return item;
  if (item >= 5 && item <= 8) return item + 2;
  return 5;
}

std::array<float, 2> page_output_paper_size(std::int32_t item) {
  // Items 7 and 8, whose codes are the keyed sizes 9 and 10, get letter and letter rotated.
  static constexpr std::array<float, 2> SIZES[] = {{8.5f, 11.0f},  {11.0f, 8.5f},  {8.5f, 14.0f}, {14.0f, 8.5f},
                                                   {11.0f, 17.0f}, {17.0f, 11.0f}, {8.5f, 11.0f}, {11.0f, 8.5f}};
  if (item < 1 || item > 8) return {0.0f, 0.0f};
  return SIZES[item - 1];
}

std::string_view kept_internal_id(std::string_view text) {
  return text.substr(0, std::min(text.size(), INTERNAL_ID_MOST));
}

std::span<const std::int32_t> entity_types_of_box(std::size_t box) {
  static constexpr std::int32_t POINTS[] = {1};
  static constexpr std::int32_t LINES[] = {2};
  static constexpr std::int32_t ARCS[] = {3};
  static constexpr std::int32_t POINT_SETS[] = {8};
  static constexpr std::int32_t CURVES[] = {4, 5, 6, 8, 9, 10, 11};
  static constexpr std::int32_t ARRAYS[] = {12, 13, 15};
  static constexpr std::int32_t SURFACES[] = {6,  7,  8,  9,  18, 19, 20, 21, 22, 23, 24, 25, 26,
                                              27, 28, 29, 51, 52, 53, 54, 55, 56, 57, 58, 59};
  static constexpr std::int32_t DIMENSIONS[] = {32, 33, 35, 36, 40, 42};
  static constexpr std::int32_t NOTES[] = {34, 37, 41};
  static constexpr std::int32_t HATCHING[] = {39};
  static constexpr std::int32_t TOLERANCING[] = {43};
  static constexpr std::int32_t CENTRELINES[] = {38};
  static const std::span<const std::int32_t> BOXES[] = {
      POINTS, LINES, ARCS, POINT_SETS, CURVES, ARRAYS, SURFACES, DIMENSIONS, NOTES, HATCHING, TOLERANCING, CENTRELINES};
  return box < std::size(BOXES) ? BOXES[box] : std::span<const std::int32_t>();
}

void add_entity_filter_bits(const std::array<bool, 12>& types, const std::array<bool, 10>& fonts, bool fonts_chosen,
                            std::int32_t (&type_mask)[4], std::int32_t (&class_mask)[2]) {
  if (fonts_chosen) {
    for (std::size_t f = 0; f < fonts.size(); ++f)
      if (fonts[f]) class_mask[0] |= 1 << (f + 1);
    return;
  }
  for (std::size_t box = 0; box < types.size(); ++box) {
    if (!types[box]) continue;
    // Type 59 sets bit 11 of word 3, and four words reach type 63. Type 8 is in three boxes; OR
    // makes the repeats harmless.
    for (std::int32_t t : entity_types_of_box(box)) type_mask[t / 16] |= 1 << (t % 16);
  }
}

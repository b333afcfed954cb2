// The decisions of the output option, PDF Options, Gerber Input and Select
// Entity Types dialogs that touch no shared words: result packing, the
// PCL/5 size pair, the internal drawing ID's length and the filter bits of
// the entity-type boxes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The packed result of the PDF and PostScript output dialogs: the paper
// code in bits 0-3, the colour flag in bit 4, the origin choice minus 1
// (0-4) in bits 5-7.
std::int32_t pack_page_output_result(std::int32_t paper_code, std::int32_t colour, std::int32_t origin_choice);
// The three fields of that result; origin 1-5.
struct PageOutputChoice {
  std::int32_t paper_code, colour, origin;
};
PageOutputChoice unpack_page_output_result(std::int32_t result);
// The packed result of the PCL/5 dialog: the size pair index (0-7) plus 16
// times the origin choice (1-4).
std::int32_t pack_pcl5_result(std::int32_t pair, std::int32_t origin_choice);
// The PCL/5 dialog's pair index from its size (1 Letter ... 4 A4) and
// orientation (1 portrait, 2 landscape): 2 x size + orientation - 3.
std::int32_t pcl5_pair_index(std::int32_t size, std::int32_t orientation);
// The paper code of a PDF or PostScript list item (1-9): items 1-4 give
// codes 1-4, 5-8 codes 7-10, the PostScript window item 9 code 5.
std::int32_t page_output_paper_code(std::int32_t item);
// The size of a PDF or PostScript list item in inches (item 9: 0 by 0).
std::array<float, 2> page_output_paper_size(std::int32_t item);

// The most characters the internal drawing ID keeps.
inline constexpr std::size_t INTERNAL_ID_MOST = 40;
// The text kept of an ID of `length` characters: at most 40.
std::string_view kept_internal_id(std::string_view text);

// The entity types box k (0-11, "Points" ... "Centerlines") adds.
std::span<const std::int32_t> entity_types_of_box(std::size_t box);
// OK of "Select Entity Types": with `fonts_chosen`, bit f + 1 of class word
// 1 for each checked font f (0-9); otherwise the type bits of each checked
// type box into `type_mask` (bit t mod 16 of word t div 16). Only adds.
void add_entity_filter_bits(const std::array<bool, 12>& types, const std::array<bool, 10>& fonts, bool fonts_chosen,
                            std::int32_t (&type_mask)[4], std::int32_t (&class_mask)[2]);

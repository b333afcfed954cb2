// The output dialogs' decisions without a window: the packed results, the
// PCL/5 size pair, the kept internal ID, the filter bits of the entity-type
// boxes, and the scale that fits the graphics area to the paper.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "output/output_dialog_rules.h"
#include "output/output_option_paths.h"

namespace {

// ---- The rules ----

TEST(OutputDialogRules, ResultsPackPaperColourAndOrigin) {
  // Legal Rotated (4), colour, keyed origin (2): 4 + 16 + 32.
  EXPECT_EQ(pack_page_output_result(4, 1, 2), 52);
  // B size rotated (8), black and white, lower left (4): 8 + 3 x 32.
  EXPECT_EQ(pack_page_output_result(8, 0, 4), 104);
  // The PDF dialog's window: origin 5.
  EXPECT_EQ(pack_page_output_result(1, 1, 5), 1 + 16 + 128);
  const PageOutputChoice c = unpack_page_output_result(52);
  EXPECT_EQ(c.paper_code, 4);
  EXPECT_EQ(c.colour, 1);
  EXPECT_EQ(c.origin, 2);
  // PCL/5: Letter portrait is pair 0, A4 landscape pair 7; origin x 16.
  EXPECT_EQ(pcl5_pair_index(1, 1), 0);
  EXPECT_EQ(pcl5_pair_index(4, 2), 7);
  EXPECT_EQ(pack_pcl5_result(7, 4), 71);
  // Items 1-4 are codes 1-4, 5-8 codes 7-10, the window item code 5.
  EXPECT_EQ(page_output_paper_code(4), 4);
  EXPECT_EQ(page_output_paper_code(5), 7);
  EXPECT_EQ(page_output_paper_code(8), 10);
  EXPECT_EQ(page_output_paper_code(9), 5);
}

TEST(OutputDialogRules, TheInternalIdKeepsAtMostFortyCharacters) {
  EXPECT_EQ(kept_internal_id(std::string(45, 'a')).size(), 40u);
  EXPECT_EQ(kept_internal_id("PART-7"), "PART-7");
}

TEST(OutputDialogRules, EachCheckedBoxSetsTheBitsOfItsTypesOrFonts) {
  std::int32_t types[4] = {}, fonts[2] = {};
  std::array<bool, 12> boxes{};
  boxes[5] = true;  // "Arrays and Groups": types 12, 13, 15
  boxes[6] = true;  // "Extended Geometry and Surfaces" reaches types 51-59
  add_entity_filter_bits(boxes, {}, false, types, fonts);
  EXPECT_EQ(types[0] & 0xF000, (1 << 12) | (1 << 13) | (1 << 15));
  EXPECT_EQ(types[3], 0x0FF8) << "bits 3-11 of word 3";
  EXPECT_EQ(fonts[0], 0);
  // Fonts: bit f + 1 for font f, and only adds.
  std::array<bool, 10> chosen{};
  chosen[0] = chosen[9] = true;
  fonts[0] = 1 << 5;
  add_entity_filter_bits(boxes, chosen, true, types, fonts);
  EXPECT_EQ(fonts[0], (1 << 1) | (1 << 10) | (1 << 5));
}

// ---- The fitted scale ----

// The fitted scale reads the view's mapping and writes the plot window:
// both are put back.
TEST(OutputOptionPaths, AnEmptyGraphicsAreaFitsAtScaleOne) {
  const ViewstBlock viewst = VIEWST;
  const ConrealBlock conreal = CONREAL;
  VIEWST.view_count = 1;
  VIEWST.screen_min[0] = VIEWST.screen_max[0] = 100;
  VIEWST.screen_min[1] = VIEWST.screen_max[1] = 100;
  EXPECT_FLOAT_EQ(fit_scale_to_view(8.0f, 10.0f), 1.0f);
  VIEWST = viewst;
  CONREAL = conreal;
}

}  // namespace

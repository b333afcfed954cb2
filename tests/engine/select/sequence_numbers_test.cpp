// Sequence-number identification and regeneration: the blocks a range is
// walked in, the construction link each point, line and arc is rebuilt by,
// and the entities whose numbers are written.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/select/sequence_numbers.h"

namespace {

using Blocks = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(SequenceNumbers, ARangeIsWalkedInBlocksOfUpTo190) {
  EXPECT_EQ(sequence_blocks(1, 191), (Blocks{{1, 190}, {191, 191}}));
  EXPECT_EQ(sequence_blocks(1, 190), (Blocks{{1, 190}}));
  EXPECT_EQ(sequence_blocks(7, 7), (Blocks{{7, 7}}));
  EXPECT_EQ(sequence_blocks(0, 400), (Blocks{{0, 189}, {190, 379}, {380, 400}}));
}

TEST(SequenceNumbers, ARangeKeyedHighToLowIsSwapped) {
  EXPECT_EQ(sequence_blocks(5, 2), (Blocks{{2, 5}}));
  EXPECT_EQ(sequence_blocks(191, 1), sequence_blocks(1, 191));
}

TEST(SequenceNumbers, TheRebuildReentersTheConstructionLinksAndSkipsSubtypes0And1) {
  struct Case {
    std::int32_t type, subtype, link;
  };
  const Case cases[] = {
      {1, 0, 0},   {1, 1, 0},   {1, 2, 56},  {1, 15, 56}, {1, 16, 57}, {1, 17, 57}, {1, 18, 56},
      {1, 19, 0},  {2, 0, 0},   {2, 1, 0},   {2, 2, 59},  {2, 3, 60},  {2, 5, 60},  {2, 10, 61},
      {2, 13, 61}, {2, 15, 59}, {2, 16, 62}, {2, 17, 0},  {3, 0, 0},   {3, 1, 0},   {3, 2, 64},
      {3, 7, 64},  {3, 8, 65},  {3, 11, 64}, {3, 12, 0},  {4, 2, 0},   {5, 2, 0},   {37, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(rebuild_link(c.type, c.subtype), c.link) << c.type << "/" << c.subtype;
}

TEST(SequenceNumbers, RecordsGroupsToolsAndBookkeepingAreNotLabelled) {
  for (const std::int32_t t : {14, 15, 16, 17, 49, 51, 55, 60}) EXPECT_FALSE(sequence_number_shown(t)) << t;
  for (const std::int32_t t : {1, 2, 3, 13, 18, 37, 48, 50, 61}) EXPECT_TRUE(sequence_number_shown(t)) << t;
}

TEST(SequenceNumbers, ANumberIsWrittenTwoPixelsLeftPerDigitAndSevenUp) {
  EXPECT_EQ(sequence_label_pixel(100, 50, 3), (std::pair<std::int32_t, std::int32_t>{94, 57}));
}

}  // namespace

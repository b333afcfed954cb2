// Block definitions: members marked and listed, the first-member table,
// and the limit of 10,240 blocks.
#include <gtest/gtest.h>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "exchange/dxf/block_dxfrd.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"

namespace {

class DxfBlocks : public DxfReaderFixture {
 protected:
  // `blocks` block definitions of one POINT each.
  static std::string point_blocks(int blocks) {
    std::string text = dxf_pairs({"0", "SECTION", "2", "BLOCKS"});
    for (int k = 1; k <= blocks; ++k)
      text += dxf_pairs({"0", "BLOCK", "2", "B" + std::to_string(k), "10", "1", "20", "2", "0", "POINT", "10",
                         std::to_string(k), "0", "ENDBLK"});
    return text + dxf_pairs({"0", "ENDSEC", "0", "EOF"});
  }
};

TEST_F(DxfBlocks, MembersAreMarkedAndListedBlockAfterBlock) {
  ASSERT_EQ(import_fixture("blocks_r2000.dxf").end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  for (const std::int32_t id : lines) {
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_22, 1);
  }
  const std::int32_t outside = entities_of(TYPE_POINT).at(0);
  eu02(outside);
  EXPECT_EQ(ENTHDR.flag_22, 0);
  // Blocks PAIR and EMPTY follow the two standard blocks of the file, whose
  // names begin with '*'.
  std::int32_t pair = 0;
  for (std::int32_t n = 1; n <= DXFRD.block_count; ++n)
    if (std::string_view(&tables_.block_names[static_cast<std::size_t>(n - 1) * 32], 4) == "PAIR") pair = n;
  ASSERT_GT(pair, 0);
  const auto k = static_cast<std::size_t>(pair - 1);
  EXPECT_EQ(tables_.block_size[k], 2);
  EXPECT_FLOAT_EQ(tables_.block_base_x[k], 1.0f);
  EXPECT_FLOAT_EQ(tables_.block_base_y[k], 1.0f);
  const std::int32_t first = tables_.block_first[k];
  EXPECT_EQ(tables_.block_entities[static_cast<std::size_t>(first - 1)], lines[0]);
  EXPECT_EQ(tables_.block_entities[static_cast<std::size_t>(first)], lines[1]);
  // The empty block after it starts where PAIR ended and has no members.
  EXPECT_EQ(tables_.block_first[k + 1], first + 2);
  EXPECT_EQ(tables_.block_size[k + 1], 0);
  EXPECT_EQ(tables_.block_first[k + 2], first + 2);
}

TEST_F(DxfBlocks, TheLastBlockFitsAndOneMoreEndsTheImport) {
  DxfImportResult r = import_text(point_blocks(10240));
  ASSERT_EQ(r.end, DxfImportEnd::FINISHED);
  EXPECT_EQ(DXFRD.block_count, 10240);
  // Block n holds member n, so block n + 1 starts at n + 1, up to the entry
  // past the last block.
  for (const std::size_t n : {std::size_t{1}, std::size_t{5000}, std::size_t{10240}})
    EXPECT_EQ(tables_.block_first[n], static_cast<std::int32_t>(n + 1)) << "block " << n + 1;
  EXPECT_EQ(tables_.block_entities[10239], entities_of(TYPE_POINT).back());

  r = import_text(point_blocks(10241));
  EXPECT_EQ(r.end, DxfImportEnd::TOO_MANY_BLOCKS);
  ASSERT_EQ(r.message.size(), 4u);
  EXPECT_EQ(r.message[0], "BLOCKNAME array is full, please/");
  EXPECT_EQ(r.message[3], "to determine the cause");
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 2u * 10240u) << "the members read before stay";
}

}  // namespace

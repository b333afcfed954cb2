// Sequence-number identification and regeneration: the blocks a range is
// walked in, the construction link each point, line and arc is rebuilt by,
// and the entities whose numbers are written.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/sequence_numbers.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

using Blocks = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(SequenceNumbers, ARangeIsWalkedInBlocksOfUpTo190) {
  // Both ends of a block are included, so 1 to 190 is a full block and 191 is left as a block of
  // one.
  EXPECT_EQ(sequence_blocks(1, 191), (Blocks{{1, 190}, {191, 191}}));
  EXPECT_EQ(sequence_blocks(1, 190), (Blocks{{1, 190}}));
  EXPECT_EQ(sequence_blocks(7, 7), (Blocks{{7, 7}}));
  // Starting at 0, the 401 numbers split into 190, 190 and 21.
  EXPECT_EQ(sequence_blocks(0, 400), (Blocks{{0, 189}, {190, 379}, {380, 400}}));
}

TEST(SequenceNumbers, ARangeKeyedHighToLowIsSwapped) {
  EXPECT_EQ(sequence_blocks(5, 2), (Blocks{{2, 5}}));
  // The swap comes before the split, so the blocks still run from low to high.
  EXPECT_EQ(sequence_blocks(191, 1), sequence_blocks(1, 191));
}

TEST(SequenceNumbers, TheRebuildReentersTheConstructionLinksAndSkipsSubtypes0And1) {
  struct Case {
    std::int32_t type, subtype, link;
  };
  // A link of 0 means the entity is left as it is. The rows take in the edges of each range: point
  // subtype 18 goes back to link 56 after 16 and 17 used 57, and the first subtype past the last
  // known one gives 0, as do the types other than point, line and arc.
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
  // Three digits move the label 3 * 2 = 6 pixels left, 100 to 94, and the fixed 7 upwards takes 50
  // to 57.
  EXPECT_EQ(sequence_label_pixel(100, 50, 3), (std::pair<std::int32_t, std::int32_t>{94, 57}));
}

// ---- The rebuild through the links

// What each construction link was entered with: the link, the entity to
// rewrite, its subtype and whether it is rewritten in place.
struct Rebuilt {
  std::int32_t link, id, subtype, in_place;
  bool operator==(const Rebuilt&) const = default;
};
// Kept outside the fixture because link entries are plain functions with no access to it. SetUp
// clears the list so that no test sees another's calls.
std::vector<Rebuilt> rebuilt;

// The link number is a template parameter because an entry is called without arguments and could
// not tell otherwise which link it was entered by.
template <std::int32_t LINK>
void record_rebuild() {
  rebuilt.push_back({LINK, ENTHDR.adcom_last_entity, CONWRK.subtype, CMDSTA.modify_mode});
  std::int32_t id = ENTHDR.adcom_last_entity;
  eg08(id);
}

class SequenceRebuild : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    rebuilt.clear();
    const std::pair<std::int32_t, LinkEntry> engines[] = {{LINK_POINT_STORE, record_rebuild<LINK_POINT_STORE>},
                                                          {LINK_POINT_ON_CURVE, record_rebuild<LINK_POINT_ON_CURVE>},
                                                          {LINK_LINE_STORE, record_rebuild<LINK_LINE_STORE>},
                                                          {LINK_LINE_STORE_2, record_rebuild<LINK_LINE_STORE_2>},
                                                          {LINK_LINE_STORE_3, record_rebuild<LINK_LINE_STORE_3>},
                                                          {LINK_CHAMFER, record_rebuild<LINK_CHAMFER>},
                                                          {LINK_ARC_STORE, record_rebuild<LINK_ARC_STORE>},
                                                          {LINK_TANGENT_ARC, record_rebuild<LINK_TANGENT_ARC>}};
    for (const auto& [n, entry] : engines) {
      // The real entry must be saved before it is overwritten on the next line, or TearDown would
      // have nothing to put back.
      kept_.push_back({n, link_entry(n)});
      set_link_entry(n, entry);
    }
  }
  void TearDown() override {
    // The link table outlives the test, so without this, later tests would enter the recorders in
    // place of the construction engines.
    for (const auto& [n, entry] : kept_) set_link_entry(n, entry);
    ConstructFixture::TearDown();
  }
  // Making the entity gives it a number of its own. The header is then read with eu02, changed and
  // written back with eu03, so that a test can choose numbers that differ from the storage order.
  std::int32_t numbered(const Curve& c, std::int32_t seq) {
    const std::int32_t id = make_curve(c);
    eu02(id);
    ENTHDR.seq_no = seq;
    eu03(id);
    return id;
  }
  std::vector<std::pair<std::int32_t, LinkEntry>> kept_;
};

TEST_F(SequenceRebuild, RebuildAllReentersTheEnginesInNumberOrderAndSkipsSubtypes0And1) {
  const std::int32_t arc = numbered({TYPE_ARC, 8, 0, {}, {0, 1, 0, 0, 0, 2}}, 3);
  numbered({TYPE_LINE, 1, 0, {}, {0, 1, 0, 0, 0, 1, 1, 0}}, 1);
  const std::int32_t line = numbered({TYPE_LINE, 3, 0, {}, {0, 1, 0, 0, 0, 1, 1, 0, 5}}, 2);
  numbered({TYPE_POINT, 0, 0, {}, {1, 1, 0}}, 4);
  numbered({TYPE_NOTE, 1, 0, {0, 0}, std::vector<float>(13, 0.0f)}, 5);
  const std::int32_t point = numbered({TYPE_POINT, 16, 0, {}, {1, 1, 0}}, 6);
  // One past the highest number given above, so the range of the run covers 1 to 6.
  ENTHDR.adcom_next_seq = 7;
  run(LINK_SEQUENCE_NUMBERS, 7, "");
  EXPECT_TRUE(ended()) << console();
  // The arc was stored first but has number 3, so the line with number 2 comes before it. The line
  // of subtype 1, the point of subtype 0 and the note are missing, since each has a rebuild link
  // of 0. Every call must also see modify_mode at 1, or the entity would not be rewritten in
  // place.
  EXPECT_EQ(rebuilt,
            (std::vector<Rebuilt>{
                {LINK_LINE_STORE_2, line, 3, 1}, {LINK_TANGENT_ARC, arc, 8, 1}, {LINK_POINT_ON_CURVE, point, 16, 1}}));
}

}  // namespace

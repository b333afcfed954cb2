// The construction pattern's own decisions: side codes of directions, the
// pick filter, and the work areas handed to an engine.
#include <gtest/gtest.h>

#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/store/saved_state.h"

TEST(ConstructionPattern, SideCodeOfADirectionNamesWhereItMainlyPoints) {
  struct Case {
    float a[2], b[2];
    std::int32_t code;
  };
  const Case cases[] = {
      {{5, 0}, {0, 0}, 1008},  // +x
      {{0, 0}, {5, 0}, 1007},  // -x
      {{0, 5}, {0, 0}, 1010},  // +y
      {{0, 0}, {0, 5}, 1009},  // -y
      {{3, 1}, {0, 0}, 1008},  // mainly +x
      {{-1, -3}, {0, 0}, 1009},  // mainly -y
      {{2, 2}, {0, 0}, 1008},  // +x+y diagonal
      {{-2, 2}, {0, 0}, 1007},  // -x+y and -x-y diagonals
      {{-2, -2}, {0, 0}, 1007},
      // +x-y diagonal: the chosen point has the smaller x and the larger y, and
      // 1009 (largest y) is the code that selects it again; 1007 (largest x)
      // would select the other one.
      {{2, -2}, {0, 0}, 1009},
      {{4, 4}, {4, 4}, 1007},  // no direction
  };
  for (const Case& c : cases) EXPECT_EQ(side_code_of_direction(c.a, c.b), c.code) << c.a[0] << "," << c.a[1];
}

TEST(ConstructionPattern, PickTypesSetOneBitPerTypeAndClearTheRest) {
  CMDSTA.type_mask[3] = 0x7fff;
  set_pick_types({2, 3, 4, 5, 8, 10});
  EXPECT_EQ(CMDSTA.type_mask[0], (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 8) | (1 << 10));
  EXPECT_EQ(CMDSTA.type_mask[1], 0);
  EXPECT_EQ(CMDSTA.type_mask[3], 0);
  set_pick_types({18, 29, 32, 43});
  EXPECT_EQ(CMDSTA.type_mask[0], 0);
  EXPECT_EQ(CMDSTA.type_mask[1], (1 << 2) | (1 << 13));
  EXPECT_EQ(CMDSTA.type_mask[2], (1 << 0) | (1 << 11));
  set_pick_types({-1, 64, 1000});  // outside the filter: nothing admitted
  for (const std::int32_t w : CMDSTA.type_mask) EXPECT_EQ(w, 0);
}

TEST(ConstructionPattern, WorkAreasTakeTheHeaderAndTheGatheredWords) {
  const std::int32_t ints[] = {7, 1007};
  const float reals[] = {1.5f, 2.5f, 3.5f};
  CONREAL.real_params[3] = -9;
  fill_work_areas(1, 7, 2, 4, ints, reals);
  EXPECT_EQ(CONWRK.entity_type, 1);
  EXPECT_EQ(CONWRK.subtype, 7);
  EXPECT_EQ(CONWRK.int_count, 2);
  EXPECT_EQ(CONWRK.real_count, 4);
  EXPECT_EQ(CONWRK.int_params[1], 1007);
  EXPECT_EQ(CONREAL.real_params[2], 3.5f);
  EXPECT_EQ(CONREAL.real_params[3], -9);  // not gathered: left for the engine
  // Counts beyond a record's room are held to it.
  fill_work_areas(2, 1, 600, 5000, {}, {});
  EXPECT_EQ(CONWRK.int_count, 511);
  EXPECT_EQ(CONWRK.real_count, 1023);
  fill_work_areas(2, 1, -3, -1, {}, {});
  EXPECT_EQ(CONWRK.int_count, 0);
  EXPECT_EQ(CONWRK.real_count, 0);
}

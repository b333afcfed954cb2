// The readers' undo of a stopped import: the entities made since a sequence
// number go, those before stay, and the deletion mode is put back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_attmod.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/entity_walk.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

using ImportUndo = ConstructFixture;

TEST_F(ImportUndo, OnlyTheEntitiesMadeSinceTheMarkGoAndTheDeletionModeIsKept) {
  struct Case {
    int before;  // lines made before the mark
    int after;  // lines made after it
    std::int32_t fast_delete;  // the mode in force
  };
  const Case cases[] = {{2, 3, 0}, {0, 2, 0}, {3, 0, 1}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " before, " << c.after << " after, mode " << c.fast_delete);
    for (const std::int32_t id : entities_of(TYPE_LINE)) eu15(id);
    std::vector<std::int32_t> kept, made;
    for (int k = 0; k < c.before; ++k) kept.push_back(line(0, static_cast<float>(k), 5, static_cast<float>(k)));
    const std::int32_t mark = ENTHDR.adcom_next_seq;
    for (int k = 0; k < c.after; ++k) made.push_back(line(0, static_cast<float>(-k), 5, static_cast<float>(-k)));
    ATTMOD.fast_delete = c.fast_delete;
    delete_entities_made_since(mark);
    for (const std::int32_t id : kept) EXPECT_TRUE(is_live_entity(id)) << id;
    for (const std::int32_t id : made) EXPECT_FALSE(is_live_entity(id)) << id;
    EXPECT_EQ(entities_of(TYPE_LINE), kept);
    EXPECT_EQ(ATTMOD.fast_delete, c.fast_delete);
  }
}

}  // namespace

// The macro statements' properties: set, get and count round-trip on a
// store, older names go with their carriers' counts, seven at most.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/entity_properties.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

class MacroProperties : public GeomStoreFixture {
 protected:
  std::int32_t line() { return make_curve({2, 0, 0, {}, {0, 1, 0, 0, 0, 1, 1, 0}}); }
  std::int32_t count_of(std::int32_t id) {
    eu02(id);
    return ENTHDR.field_w3_26;
  }
  std::vector<std::string> texts(std::initializer_list<const char*> t) { return {t.begin(), t.end()}; }
};

TEST_F(MacroProperties, SetGetAndCountRoundTrip) {
  const std::int32_t a = line(), b = line();
  const auto values = texts({"STEEL   ", "M8"});
  set_property(a, "BOLT    ", values);
  EXPECT_EQ(get_property_text(a, 1), "BOLT");  // no number: no " = "
  EXPECT_EQ(get_property_text(a, 2), "STEEL");
  EXPECT_EQ(get_property_text(a, 3), "M8");
  EXPECT_EQ(get_property_text(a, 4), "");
  EXPECT_EQ(get_property_text(b, 1), "");
  EXPECT_EQ(count_property_members("BOLT  "), 1);
  EXPECT_EQ(count_property_members("NUT"), 0);
  EXPECT_EQ(count_of(a), 1);
  const auto p = read_property(find_property("BOLT"));
  ASSERT_TRUE(p);
  ASSERT_EQ(p->attributes.size(), 2u);
  // Value records: the text and three zero words.
  EXPECT_EQ(ints_of(p->attributes[1]), (std::vector<std::int32_t>{2, 0x2020384D, 0, 0, 0}));
}

TEST_F(MacroProperties, ResettingANameDeletesTheOlderOnesAndTheirCounts) {
  const std::int32_t a = line(), b = line();
  set_property(b, "MATERIAL", {});
  EXPECT_EQ(count_of(b), 1);
  // "MAT" begins "MATERIAL": that definition goes, whichever entity has it.
  set_property(a, "MAT", {});
  EXPECT_EQ(count_of(b), 0);
  EXPECT_EQ(count_property_members("MATERIAL"), 0);
  // Eight re-sets on one entity keep its count at 1.
  for (int k = 0; k < 8; ++k) set_property(a, "MAT", {});
  EXPECT_EQ(count_of(a), 1);
  EXPECT_EQ(count_property_members("MAT"), 1);
}

TEST_F(MacroProperties, SevenIsTheMostAnEntityCarries) {
  const std::int32_t a = line();
  for (const char* n : {"P1", "P2", "P3", "P4", "P5", "P6", "P7"}) set_property(a, n, {});
  EXPECT_EQ(count_of(a), 7);
  set_property(a, "P8", {});
  EXPECT_EQ(count_of(a), 7);
  EXPECT_EQ(count_property_members("P8"), 0);
  EXPECT_EQ(count_property_members("P7"), 1);
}

}  // namespace

// Entity properties: the record layout worked out by hand, then the Property
// command (link 25) run with console keys and the real selection links, and
// the macro statements' set, get and count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/property_command.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/entity_properties.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

using Ids = std::vector<std::int32_t>;

// "ABCD" as one stored word, first character in the lowest byte.
constexpr std::int32_t word(char a, char b, char c, char d) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
                                   static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
                                   static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
                                   static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24);
}

class PropertyCommand : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    use_real_selection_links();
  }
  std::int32_t count_of(std::int32_t id) {
    eu02(id);
    return ENTHDR.field_w3_26;
  }
};

TEST_F(PropertyCommand, CreateWithNoAttributesStoresTheDefinitionOnThePickedLine) {
  const std::int32_t l = line(0, 0, 4, 0);
  set_marker(l, pixel_of(2, 0));
  const auto [x, y] = at(2, 0);
  // Create, the line, name "No", no value, no attributes; back out.
  run(25, 1, "1cNo<<n][[", {{x, y}});
  const Ids defs = entities_of(TYPE_PROPERTY);
  ASSERT_EQ(defs.size(), 1u) << console();
  EXPECT_EQ(ints_of(defs[0]), (Ids{2, word('N', 'o', ' ', ' '), 0, 0, 0, 1, l}));
  EXPECT_EQ(count_of(l), 1);
}

}  // namespace

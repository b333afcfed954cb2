// Entity properties: the record layout worked out by hand, then the Property
// command (link 25) run with console keys and the real selection links, and
// the macro statements' set, get and count.
#include <gtest/gtest.h>

#include <optional>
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
  // Create (item 1) run with `keys`, its picks at the middle of a new line
  // from (0, 0) to (4, 0); the line.
  std::int32_t create_on_a_line(const std::string& keys) {
    const std::int32_t l = line(0, 0, 4, 0);
    set_marker(l, pixel_of(2, 0));
    const auto [x, y] = at(2, 0);
    run(25, 1, keys, {{x, y}});
    return l;
  }
  // The drawing's one property definition and its record read back; no
  // record when the drawing has none, several or an unreadable one.
  struct StoredProperty {
    std::int32_t id = 0;
    std::optional<PropertyRecord> record;
  };
  StoredProperty the_property() {
    const Ids defs = entities_of(TYPE_PROPERTY);
    if (defs.size() != 1) return {};
    return {defs[0], read_property(defs[0])};
  }
  std::int32_t count_of(std::int32_t id) {
    eu02(id);
    return ENTHDR.field_w3_26;
  }
};

TEST_F(PropertyCommand, CreateWithNoAttributesStoresTheDefinitionOnThePickedLine) {
  // Create, the line, name "No", no value, no attributes; back out.
  const std::int32_t l = create_on_a_line("1cNo<<n][[");
  const Ids defs = entities_of(TYPE_PROPERTY);
  ASSERT_EQ(defs.size(), 1u) << console();
  EXPECT_EQ(ints_of(defs[0]), (Ids{2, word('N', 'o', ' ', ' '), 0, 0, 0, 1, l}));
  EXPECT_EQ(count_of(l), 1);
}

TEST_F(PropertyCommand, AValueWithoutAPointIsAnIntegerAndWithOneAReal) {
  struct Case {
    const char* keys;
    Ids ints;
    std::vector<float> reals;
  };
  const Case cases[] = {
      {"2<", {1, word('P', ' ', ' ', ' '), 1, 2, 0, 1}, {}},
      {"2.<", {1, word('P', ' ', ' ', ' '), 2, 1, 0, 1}, {2.0f}},
      {"2.5<", {1, word('P', ' ', ' ', ' '), 2, 1, 0, 1}, {2.5f}},
  };
  for (const Case& c : cases) {
    // A non-number is asked again before the value is taken.
    const std::int32_t l = create_on_a_line(std::string("1cP<x?<") + c.keys + "n[[");
    const Ids defs = entities_of(TYPE_PROPERTY);
    ASSERT_EQ(defs.size(), 1u) << c.keys << console();
    Ids expected = c.ints;
    expected.push_back(l);
    EXPECT_EQ(ints_of(defs[0]), expected) << c.keys;
    EXPECT_EQ(reals_of(defs[0]), c.reals) << c.keys;
    delete_property(defs[0]);
    eg01();
  }
}

TEST_F(PropertyCommand, AttributesAndSubAttributesAreStoredInOrderOfEntry) {
  // Name BOLT value 3; attribute 1 Both "LEN" 2.5 with a Numerical
  // sub-attribute 0.25, done at sub-attribute 2; attribute 2 Numerical 7,
  // no sub-attributes; done at attribute 3.
  const std::int32_t l = create_on_a_line("1cBOLT<3<y3LEN<2.5<y20.25<]27<n][[");
  const auto [def, p] = the_property();
  ASSERT_TRUE(p) << console();
  EXPECT_EQ(p->name, "BOLT");
  EXPECT_EQ(p->value, (PropertyValue{INTEGER_VALUE, 3, 0}));
  ASSERT_EQ(p->attributes.size(), 2u);
  const Ids first = ints_of(p->attributes[0]);
  // "LEN", real 1, one sub-attribute: no name, real 2.
  EXPECT_EQ(first, (Ids{3, word('L', 'E', 'N', ' '), 2, 1, 1, 0, 2, 2}));
  EXPECT_EQ(reals_of(p->attributes[0]), (std::vector<float>{2.5f, 0.25f}));
  EXPECT_EQ(ints_of(p->attributes[1]), (Ids{0, 1, 7, 0}));
  EXPECT_EQ(count_of(l), 1);
}

// The two yes-or-no questions of Create: back asks the question before
// again, done counts as no.
TEST_F(PropertyCommand, BackAtAYesOrNoQuestionAsksTheOneBefore) {
  struct Case {
    const char* what;
    const char* keys;
    std::vector<std::int32_t> attribute_names;  // the first word of each attribute's name
    const char* types_asked;  // the numbers of the attribute type questions, in turn
  };
  const Case cases[] = {
      {"back at attributes desired asks the value again", "1cP<<[4<n][[", {}, ""},
      {"done at attributes desired is no", "1cP<4<]][[", {}, ""},
      {"back at sub-attributes desired asks the attribute's type again",
       "1cP<4<y1A<[1B<n][[",
       {word('B', ' ', ' ', ' ')},
       "112"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t from = console().size();
    create_on_a_line(c.keys);
    std::string types;
    const std::string shown = console().substr(from);
    for (std::size_t at = shown.find("Attribute Type #"); at != std::string::npos;
         at = shown.find("Attribute Type #", at + 1))
      if (at == 0 || shown[at - 1] != '-') types.push_back(shown[at + 16]);
    EXPECT_EQ(types, c.types_asked) << shown;
    const auto [def, p] = the_property();
    ASSERT_TRUE(p) << console();
    EXPECT_EQ(p->name, "P");
    EXPECT_EQ(p->value, (PropertyValue{INTEGER_VALUE, 4, 0}));
    std::vector<std::int32_t> names;
    for (const std::int32_t a : p->attributes) names.push_back(ints_of(a).at(1));
    EXPECT_EQ(names, c.attribute_names);
    delete_property(def);
    eg01();
  }
}

TEST_F(PropertyCommand, BackingOutOfCreateLeavesNoRecords) {
  // One Text attribute stored, then back at attribute 2's type and at
  // attribute 1's type: nothing of the property stays.
  const std::int32_t l = create_on_a_line("1cX<<y1A<n[[[");
  EXPECT_TRUE(entities_of(TYPE_PROPERTY).empty()) << console();
  EXPECT_TRUE(entities_of(TYPE_ATTRIBUTE).empty()) << console();
  EXPECT_EQ(count_of(l), 0);
}

TEST_F(PropertyCommand, TooLongANameOrAttributeIsRefusedAndAskedAgain) {
  const std::string name33(33, 'N'), text65(65, 'T');
  create_on_a_line("1c" + name33 + "< OK<<y1" + text65 + "< A<n][[");
  EXPECT_NE(console().find("ERROR - Invalid Character Range"), std::string::npos) << console();
  const auto [def, p] = the_property();
  ASSERT_TRUE(p) << console();
  EXPECT_EQ(p->name, "OK");
  ASSERT_EQ(p->attributes.size(), 1u);
  EXPECT_EQ(read_attribute(p->attributes[0])->name, "A");
}

TEST_F(PropertyCommand, AnEntityWithSevenPropertiesTakesNoMore) {
  const std::int32_t l = line(0, 0, 4, 0);
  set_marker(l, pixel_of(2, 0));
  change_property_count(l, 7);
  const auto [x, y] = at(2, 0);
  run(25, 1, "1c [[", {{x, y}});
  EXPECT_NE(console().find("Only 7 Properties Allowed"), std::string::npos) << console();
  EXPECT_TRUE(entities_of(TYPE_PROPERTY).empty());
}

TEST_F(PropertyCommand, TheLookupFindsTheNewestNameThatBeginsWithTheKey) {
  PropertyRecord older{"ABC", {}, {}, {}}, newer{"ABX", {}, {}, {}}, other{"ZZ", {}, {}, {}};
  store_property(older);
  const std::int32_t abx = store_property(newer);
  store_property(other);
  EXPECT_EQ(find_property("AB"), abx);
  EXPECT_NE(find_property("ABC"), 0);
  EXPECT_NE(find_property("ABC"), abx);
  EXPECT_EQ(find_property("ab"), 0);  // case matters
  EXPECT_EQ(find_property("ABCD"), 0);
}

TEST_F(PropertyCommand, AssigningThreeToAnEntityWithFiveAttachesTwoAndWarns) {
  const std::int32_t source = line(0, 0, 4, 0), target = line(0, 6, 4, 6);
  set_marker(source, pixel_of(2, 0));
  set_marker(target, pixel_of(2, 6));
  Ids defs;
  for (const char* name : {"P1", "P2", "P3"}) {
    defs.push_back(store_property({name, {}, {}, {source}}));
    change_property_count(source, 1);
  }
  change_property_count(target, 5);
  // Assign, Screen Select, the source, its options 1, 2, 3, done; the
  // target; a key for the warning; back at the next target.
  run(25, 4, "41c123]c [[", {at(2, 0), at(2, 6)});
  EXPECT_NE(console().find("Warning: Only The First 2"), std::string::npos) << console();
  EXPECT_NE(console().find("Properties Could Be Assigned"), std::string::npos) << console();
  EXPECT_EQ(count_of(target), 7);
  EXPECT_EQ(read_property(defs[0])->carriers, (Ids{source, target}));
  EXPECT_EQ(read_property(defs[1])->carriers, (Ids{source, target}));
  EXPECT_EQ(read_property(defs[2])->carriers, (Ids{source}));
  EXPECT_GE(count_journalled('P', target, 1), 2);
}

TEST_F(PropertyCommand, DeleteLowersEveryCarrierAndRemovesTheAttributes) {
  const std::int32_t a = line(0, 0, 4, 0), b = line(0, 6, 4, 6);
  const std::int32_t attr = store_attribute({"STEEL", {}, {}});
  const std::int32_t def = store_property({"MAT", {}, {attr}, {a, b}});
  change_property_count(a, 1);
  change_property_count(b, 2);
  // Delete, Key In Name, "MAT", "Delete?" yes.
  run(25, 3, "32MAT<y[", {});
  EXPECT_FALSE(is_live_entity(def)) << console();
  EXPECT_FALSE(is_live_entity(attr));
  EXPECT_EQ(count_of(a), 0);
  EXPECT_EQ(count_of(b), 1);
}

TEST_F(PropertyCommand, DisplayShowsTheDefinitionsOfThePickedEntity) {
  const std::int32_t l = line(0, 0, 4, 0);
  set_marker(l, pixel_of(2, 0));
  const std::int32_t attr = store_attribute({"", {INTEGER_VALUE, 12, 0}, {{"SUB", {}}}});
  store_property({"PIPE", {INTEGER_VALUE, 4, 0}, {attr}, {l}});
  change_property_count(l, 1);
  // Display, Screen Select, the line; a key after the definition; back.
  run(25, 2, "21c [[", {at(2, 0)});
  EXPECT_NE(console().find("Property Definition #1"), std::string::npos) << console();
  EXPECT_NE(console().find("PIPE = 4"), std::string::npos) << console();
  EXPECT_NE(console().find("  12"), std::string::npos) << console();
  EXPECT_NE(console().find("    SUB"), std::string::npos) << console();
}

// ---- Rules

TEST(PropertyRules, DisplayLinesAndTheWarning) {
  const PropertyRecord p{"PIPE", {REAL_VALUE, 0, 1.5f}, {}, {}};
  const std::vector<AttributeRecord> a = {{"", {INTEGER_VALUE, 7, 0}, {{"FROM", {}}, {"", {INTEGER_VALUE, 3, 0}}}},
                                          {"COLOUR", {}, {}}};
  const std::vector<std::string> lines = property_display_lines(p, a, "WIRING", 2);
  const std::vector<std::string> expected = {
      std::string(16, ' '), "WIRING", std::string(16, ' '), "PIPE = 1.50", "  7", "    FROM", "    3", "  COLOUR"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(only_the_first_text(2), "Warning: Only The First 2");
}

TEST(PropertyRules, DamagedWordsReadAsNoRecord) {
  const std::vector<std::vector<std::int32_t>> bad = {
      {},  // nothing
      {40, 0},  // a name longer than its words
      {1, 0, 2, 5, 0, 0},  // a real index past the reals
      {1, 0, 0, 0, 9},  // eight attributes
      {1, 0, 0, 0, 0, 3, 1},  // three carriers listed, one there
      {1, 0, 7, 0, 0, 0},  // an unknown value kind
  };
  for (const auto& w : bad) EXPECT_FALSE(parse_property(w, {})) << w.size();
  const PropertyRecord p{"MAT", {REAL_VALUE, 0, 2.5f}, {11, 12}, {3, 4, 5}};
  const RecordWords w = property_words(p);
  EXPECT_EQ(parse_property(w.ints, w.reals), p);
  EXPECT_EQ(carrier_count_index(w.ints), 7);
}

TEST(PropertyRules, KeyedValues) {
  EXPECT_EQ(keyed_value("").value.kind, NO_VALUE);
  EXPECT_EQ(keyed_value("12").value, (PropertyValue{INTEGER_VALUE, 12, 0}));
  EXPECT_EQ(keyed_value("0.5").value.kind, REAL_VALUE);
  EXPECT_FALSE(keyed_value("x?").number_ok);
}

}  // namespace

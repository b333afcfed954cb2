// The property dialogs: the tree's model (its lines, values and stored
// records) on a store, and the "Property", "Property Select" and "Select
// Properties" dialogs as a user fills them in, each answered and closed by
// the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/modals/property_records.h"
#include "engine/modals/property_tree.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/property_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

using Ids = std::vector<std::int32_t>;

// Packs four characters into one integer with the first in the lowest byte: "A   " becomes
// 0x20202041. The array reference accepts just a literal of four characters and its terminator, so
// a shorter name must be padded with blanks by the caller. The cast through unsigned char keeps a
// character above 127 from spreading its sign over the higher bytes.
constexpr std::int32_t word(const char (&s)[5]) {
  std::uint32_t w = 0;
  for (int k = 0; k < 4; ++k) w |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[k])) << (8 * k);
  return static_cast<std::int32_t>(w);
}

class PropertyDialogs : public EntityStoreFixture {
 protected:
  // The display precision is set after clear_settings(), so the 3 stands whatever the clearing
  // leaves in CMDSTA.
  void SetUp() override {
    EntityStoreFixture::SetUp();
    ensure_application();
    clear_settings();
    CMDSTA.display_precision = 3;
  }
  // Collects the ids of one entity type in the order of the store walk. The id serves as the
  // cursor: it starts at 0, eu01a moves it on, and a value of 0 or less ends the walk. eu02 must
  // come before the test of the type, because it fills ENTHDR for that id. walk_all is put back to
  // 0, not to its former value.
  std::vector<std::int32_t> of_type(std::int32_t type) {
    std::vector<std::int32_t> out;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) {
      eu02(id);
      if (ENTHDR.entity_type == type) out.push_back(id);
    }
    DSPSTA.walk_all = 0;
    return out;
  }
};

// ---- The model

TEST_F(PropertyDialogs, AFourCharacterPropertyWithValueThreeIsOneRecord) {
  const std::int32_t carrier = make_point();
  const std::int32_t id = make_property_entity({"PIPE", {INTEGER_VALUE, 3, 0}, {}}, carrier);
  ASSERT_GT(id, 0);
  // In order: the name's length, its characters, the kind of value (1 for an integer), the value
  // 3, no attributes, one carrier and that carrier's id.
  EXPECT_EQ(ints_of(id), (Ids{4, word("PIPE"), 1, 3, 0, 1, carrier}));
  EXPECT_TRUE(reals_of(id).empty());
  eu02(carrier);
  // The carrier's own header changes as well: the field is 1 once a property is attached, and
  // CancelStoresNothing expects 0 on a carrier left alone.
  EXPECT_EQ(ENTHDR.field_w3_26, 1);
}

TEST_F(PropertyDialogs, AttributeAndSubAttributeRealsPointAtTheirPositions) {
  const std::int32_t carrier = make_point();
  const PropertyTreeNode root{"P", {}, {{"A", {REAL_VALUE, 0, 2.5f}, {{"S", {REAL_VALUE, 0, 0.25f}, {}}}}}};
  const std::int32_t id = make_property_entity(root, carrier);
  const auto p = read_property(id);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->attributes.size(), 1u);
  // A real is not held among the integers. Kind 2 is followed by a position, counted from 1, in
  // the record's reals: the attribute's 2.5 is at 1 and its sub-attribute's 0.25 at 2. The
  // sub-attribute lies inside the attribute's record and has no entity of its own.
  EXPECT_EQ(ints_of(p->attributes[0]), (Ids{1, word("A   "), 2, 1, 1, 1, word("S   "), 2, 2}));
  EXPECT_EQ(reals_of(p->attributes[0]), (std::vector<float>{2.5f, 0.25f}));
  EXPECT_EQ(property_tree_of(id).children.size(), 1u);
}

TEST(PropertyTreeRules, ValuesAndLines) {
  // Empty text is a valid answer meaning "no value", which differs from the empty result that "x"
  // and "1.2.3" give as refused text.
  EXPECT_EQ(dialog_value(""), PropertyValue{});
  EXPECT_EQ(dialog_value(" 12 "), (PropertyValue{INTEGER_VALUE, 12, 0}));
  EXPECT_EQ(dialog_value("2.5"), (PropertyValue{REAL_VALUE, 0, 2.5f}));
  EXPECT_FALSE(dialog_value("x"));
  EXPECT_FALSE(dialog_value("1.2.3"));
  const PropertyTreeNode root{"P", {}, {{"A", {}, {{"S", {}, {}}}}, {"B", {}, {}}}};
  const std::vector<PropertyTreeLine> lines = property_tree_lines(root);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].level, 2);
  EXPECT_EQ(lines[3].path, (std::vector<std::size_t>{1}));
}

// ---- The dialogs

TEST_F(PropertyDialogs, ThePropertyDialogBuildsTheTreeAndOkStoresIt) {
  const std::int32_t carrier = make_point();
  std::int32_t result = 0;
  {
    // The answer is set up before the dialog is run, since run_property_dialog gives its result
    // after the dialog has been closed; the callback must end with a click that closes it.
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Property");
      EXPECT_EQ(field_text(&d, 9901), "property");
      EXPECT_FALSE(dialog_control(&d, 9906)->isEnabled());  // the property cannot go
      type_into(d, 9901, "BOLT");
      type_into(d, 9902, "3");
      click(d, 9905);  // Change
      type_into(d, 9901, "MATERIAL STEEL");
      // The value field still holds the 3 typed for BOLT, so it is emptied to give the attribute
      // no value.
      type_into(d, 9902, "");
      click(d, 9904);  // Add an attribute
      type_into(d, 9902, "oops");
      click(d, 9904);  // refused: no number
      auto* list = qobject_cast<QListWidget*>(dialog_control(&d, 9903));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->count(), 2);
      // Add hangs the new line under the selected one, so the attribute's row is chosen first. Row
      // 0 is the property itself.
      list->setCurrentRow(1);
      type_into(d, 9902, "7");
      click(d, 9904);  // a sub-attribute of the attribute
      EXPECT_EQ(list->count(), 3);
      list->setCurrentRow(2);
      EXPECT_FALSE(dialog_control(&d, 9904)->isEnabled());  // no deeper level
      click(d, 1);
    });
    result = run_property_dialog(carrier);
  }
  EXPECT_EQ(result, 1);
  const Ids defs = of_type(TYPE_PROPERTY);
  ASSERT_EQ(defs.size(), 1u);
  const auto p = read_property(defs[0]);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "BOLT");
  EXPECT_EQ(p->value, (PropertyValue{INTEGER_VALUE, 3, 0}));
  EXPECT_EQ(p->carriers, (Ids{carrier}));
  ASSERT_EQ(p->attributes.size(), 1u);
  const auto a = read_attribute(p->attributes[0]);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "MATERIAL STEEL");
  ASSERT_EQ(a->subs.size(), 1u);
  EXPECT_EQ(a->subs[0].value, (PropertyValue{INTEGER_VALUE, 7, 0}));
}

TEST_F(PropertyDialogs, CancelStoresNothing) {
  const std::int32_t carrier = make_point();
  // Starts at 1 so that the 0 expected below has to come from the dialog.
  std::int32_t result = 1;
  {
    DialogAnswer answer([](QWidget& d) {
      type_into(d, 9901, "A");
      // The attribute is added to the dialog's own tree; nothing reaches the store before OK,
      // which is why both entity types are looked for afterwards.
      click(d, 9904);
      click(d, 2);
    });
    result = run_property_dialog(carrier);
  }
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(of_type(TYPE_PROPERTY).empty());
  EXPECT_TRUE(of_type(TYPE_ATTRIBUTE).empty());
  eu02(carrier);
  EXPECT_EQ(ENTHDR.field_w3_26, 0);
}

TEST_F(PropertyDialogs, SelectPropertiesGivesTheBitsOfTheListPositions) {
  std::int32_t mask = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Select Properties");
      auto* list = qobject_cast<QListWidget*>(dialog_control(&d, 10101));
      ASSERT_NE(list, nullptr);
      // Shown sorted: ALPHA, MIDDLE, ZULU; the first and third given.
      ASSERT_EQ(list->count(), 3);
      EXPECT_EQ(list->item(0)->text(), "ALPHA");
      list->item(2)->setSelected(true);  // ZULU, given first
      list->item(0)->setSelected(true);  // ALPHA, given third
      click(d, 1);
    });
    mask = run_select_properties_dialog({"ZULU", "MIDDLE", "ALPHA"});
  }
  // ZULU is at position 0 of the given names and ALPHA at position 2, so the mask is 1 + 4 = 5;
  // MIDDLE would have added 2.
  EXPECT_EQ(mask, 5);
}

TEST_F(PropertyDialogs, PropertySelectGivesTheChoiceAndTheName) {
  std::string name;
  std::int32_t choice = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_FALSE(dialog_control(&d, 10003)->isEnabled());
      click(d, 10002);
      click(d, 1);  // an empty name is refused
      EXPECT_TRUE(d.isVisible());
      type_into(d, 10003, "MAT");
      click(d, 1);
    });
    choice = run_property_select_dialog(name);
  }
  // The choice is the one made by button 10002, which also opened the name field for typing.
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(name, "MAT");
}

}  // namespace

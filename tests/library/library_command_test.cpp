// The library command: which routine each library state resumes, the
// messages, the main menu's items, the stand-in definitions, Delete Last in
// batches and the attributes given back when the library is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "library/definitions/library_definitions.h"
#include "shell/frame/menu_table.h"
#include "tests/library/library_fixture.h"

namespace {

// The owners of the library states as the command's table gives them,
// written out by hand.
struct Owner {
  const char* name;
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
};
const std::vector<Owner>& owners() {
  static const std::vector<Owner> o = {
      {"slot", {{2, 4}, {75, 78}, {186, 187}}},
      {"bolt", {{9, 19}, {131, 139}}},
      {"screw", {{20, 25}, {140, 143}}},
      {"nut", {{26, 34}, {144, 152}}},
      {"washer", {{35, 40}, {153, 158}}},
      {"pin", {{41, 48}, {159, 165}}},
      {"rivet", {{49, 55}, {166, 171}}},
      {"set screw", {{56, 63}, {172, 177}}},
      {"hole", {{64, 74}, {178, 185}}},
      {"gear teeth", {{79, 88}, {188, 189}, {207, 210}}},
      {"pipe fitting", {{89, 95}, {190, 206}}},
      {"drafting symbol", {{96, 100}, {211, 227}}},
      {"misc component", {{101, 109}, {228, 233}, {247, 247}}},
  };
  return o;
}

std::string expected_owner(std::int32_t s) {
  for (const Owner& o : owners())
    for (const auto& [first, last] : o.ranges)
      if (s >= first && s <= last) return o.name;
  if (s == 120) return "delete last";
  if (s == 121) return "delete batch";
  if (s == 122 || s == 123) return "modals menu";
  if ((s >= 234 && s <= 246) || s == 248) return "modal item";
  return "first entry";
}

std::string owner_of(std::int32_t s) {
  const auto definitions = library_definitions();
  const ResumePoint p = library_resume_point(s, definitions);
  switch (p.what) {
    case LibraryResume::DEFINITION: return definitions[p.definition].name;
    case LibraryResume::DELETE_LAST: return "delete last";
    case LibraryResume::DELETE_BATCH: return "delete batch";
    case LibraryResume::MODALS_MENU: return "modals menu";
    case LibraryResume::MODAL_ITEM: return "modal item";
    case LibraryResume::FIRST_ENTRY: return "first entry";
  }
  return "?";
}

TEST(LibraryStates, EveryStateResumesItsOwner) {
  for (std::int32_t s = -3; s <= 252; ++s) EXPECT_EQ(owner_of(s), expected_owner(s)) << "state " << s;
  // The edges the command's table names.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "first entry"},   {249, "first entry"}, {-1, "first entry"},  {247, "misc component"}, {1, "first entry"},
      {5, "first entry"},   {110, "first entry"}, {124, "first entry"}, {120, "delete last"},    {121, "delete batch"},
      {122, "modals menu"}, {123, "modals menu"}, {234, "modal item"},  {246, "modal item"},     {248, "modal item"},
      {21, "screw"},        {187, "slot"},        {210, "gear teeth"},  {233, "misc component"}};
  for (const auto& [s, name] : cases) EXPECT_EQ(owner_of(s), name) << "state " << s;
}

TEST(LibraryStates, TheMainMenuItemsNameTheirDefinitions) {
  const char* const names[] = {"bolt",         "screw",           "nut",           "washer", "pin",
                               "rivet",        "set screw",       "hole",          "slot",   "gear teeth",
                               "pipe fitting", "drafting symbol", "misc component"};
  const auto definitions = library_definitions();
  ASSERT_EQ(definitions.size(), 13u);
  for (std::size_t k = 0; k < 13; ++k) {
    EXPECT_EQ(definitions[k].menu_item, static_cast<std::int32_t>(k) + 1);
    EXPECT_STREQ(definitions[k].name, names[k]);
  }
}

TEST(LibraryMessages, EachMessageReadsExactly) {
  const std::vector<std::vector<std::string>> expected = {
      {"A Zero Or Negative Value/", "Has Been Entered"},
      {"The Item Selected Is Not/", "Available In The Size Indicated"},
      {"Incorrect View Number"},
      {"The Size Selected Is Not/", "A Standard Size"},
      {"This Command Is Not Implemented/", "In This Release"},
      {"The Defined Parameters Are/", "Not Available For This Type/", "Of Fastener"},
      {"Metric Sizes Are Not Implemented/", "In This Release"},
  };
  for (std::int32_t n = 1; n <= 7; ++n) {
    const auto records = library_message_records(n);
    const auto& want = expected[static_cast<std::size_t>(n - 1)];
    ASSERT_EQ(records.size(), want.size()) << n;
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(records[k], want[k]) << n;
      EXPECT_LE(records[k].size(), 36u) << "a 40-byte record holds 36 characters";
    }
  }
  EXPECT_TRUE(library_message_records(8).empty());
  EXPECT_TRUE(library_message_records(0).empty());
}

// The key sequences of the items of pop-up `popup` of the DEL menu set.
std::vector<std::string> del_menu_item_keys(const std::string& popup) {
  std::vector<std::string> keys;
  const MenuSetTable* del = frame_menu_table().menu("DELMenu");
  if (!del) return keys;
  for (const MenuEntry& p : del->popups) {
    if (p.text != popup) continue;
    for (const MenuEntry& item : p.children)
      if (item.kind == MenuEntry::Kind::item && item.has_keys) keys.push_back(item.keys);
  }
  return keys;
}

std::string del_options_item_keys() {
  const MenuSetTable* del = frame_menu_table().menu("DELMenu");
  if (!del) return {};
  for (const MenuEntry& p : del->popups)
    if (p.text == "&Tools")
      for (const MenuEntry& item : p.children)
        if (item.text == "&Options") return item.keys;
  return {};
}

// The keys that follow Ctrl-F, '*' and '2' (the operations menu,
// Additional Applications, Design Element Library), as console lines, then a
// way out.
std::vector<std::string> library_key_lines(const std::string& keys) {
  EXPECT_EQ(keys.substr(0, 3), "\x06*2");
  return {keys.substr(3), "[", "["};
}

using LibraryCommand = LibraryFixture;

TEST_F(LibraryCommand, LeavingPutsBackTheAttributesOfEntryAndForgetsTheLastPart) {
  SYSMOD.weight = 3, ADCOM.current_pen = 4, CMDSTA.line_font = 5, SYSMOD.colour = 6;
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"1", "["});  // Terminate, then leave the main menu
  type_lines(keys);
  const LinkRun r = library_through_passes();
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(SYSMOD.weight, 3);
  EXPECT_EQ(ADCOM.current_pen, 4);
  EXPECT_EQ(CMDSTA.line_font, 5);
  EXPECT_EQ(SYSMOD.colour, 6);
  EXPECT_EQ(DELCOM.last_part_state, 0);
  EXPECT_EQ(CMDSTA.drafting_kind, 1);
  // The part was drawn in the heavy object class (pen 2 of the defaults).
  ASSERT_EQ(DELCOM.last_part_count, 4);
  eu02(DELCOM.last_part_ids[0]);
  EXPECT_EQ(ENTHDR.pen, 1);
}

TEST_F(LibraryCommand, DeleteLastErasesInBatchesOf256ThenDeletesThePart) {
  test_part::line_count = 600;
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"1", "$"});  // Terminate; Delete Last
  type_lines(keys);
  // The part is shown, then the continue options, Terminate and Delete Last.
  LinkRun r = library_through_passes();
  EXPECT_EQ(batches, (std::vector<std::int32_t>{256, 256, 88, 256, 256, 88}));
  std::vector<std::int32_t> ids(DELCOM.last_part_ids, DELCOM.last_part_ids + 600);
  EXPECT_EQ(DELCOM.last_part_state, 2);
  for (const std::int32_t id : ids) EXPECT_FALSE(is_live_entity(id)) << id;
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
  (void)r;
}

TEST_F(LibraryCommand, ASecondDeleteLastAndOneAfterLeavingOnlyShowTheirMessages) {
  std::vector<std::string> keys = test_part_at("1", "2");
  keys.insert(keys.end(), {"1", "$", "$", "<", "["});
  type_lines(keys);
  LinkRun r = library_through_passes();
  EXPECT_EQ(r.reached, 2);
  EXPECT_TRUE(console_shows("The Last Figure Has Already"));
  EXPECT_TRUE(console_shows("Been Deleted"));
  EXPECT_FALSE(console_shows("No Component Available To Delete"));
  type_lines({"$", "<", "["});
  r = library();
  EXPECT_TRUE(console_shows("No Component Available To Delete"));
  EXPECT_EQ(ICNTL.help_context, 0x3210000);  // the main menu's topic again
}

// The frame's DEL menu set: every item keys its way through Additional
// Applications into the library; what follows the library's own keys
// reaches the definition of the kind the item names.
TEST_F(LibraryCommand, EveryDelMenuItemReachesTheDefinitionItNames) {
  const std::vector<std::pair<std::string, std::string>> popups = {
      {"&Bolts", "bolt"},           {"&Screws", "screw"},      {"&Nuts", "nut"},
      {"&Washers", "washer"},       {"&Pins", "pin"},          {"&Rivets", "rivet"},
      {"S&et Screws", "set screw"}, {"H&oles", "hole"},        {"S&lots", "test part"},
      {"&Gears", "teeth"},          {"P&ipe", "pipe fitting"}, {"Wel&ds", "drafting symbol"},
      {"Mis&c", "misc component"}};
  std::int32_t items = 0;
  for (const auto& [popup, name] : popups) {
    for (const std::string& keys : del_menu_item_keys(popup)) {
      SCOPED_TRACE(popup + " " + keys);
      ++items;
      DELCOM = DelcomBlock{};
      CMDSTA.drafting_kind = 0;
      test_part::calls.clear();
      type_lines(library_key_lines(keys));
      (void)library();
      ASSERT_FALSE(test_part::calls.empty());
      EXPECT_EQ(test_part::calls[0], name + "@1");
    }
  }
  EXPECT_EQ(items, 83);
}

TEST_F(LibraryCommand, TheOptionsItemOfTheDelMenuShowsTheModalsMenu) {
  const std::string keys = del_options_item_keys();
  type_lines(library_key_lines(keys));
  (void)library();
  const std::vector<std::string> lines = console_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Modals"), lines.end());
}

}  // namespace

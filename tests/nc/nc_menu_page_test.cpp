// The NC menu page: reached from Additional Applications, each item handing
// its link and words to its command, the start-point definition run before
// the page and after a machining item, and cancel leading back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/menu_tables.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr std::int32_t NC_GROUP = 58;
constexpr std::int32_t KIND_BEFORE = 55;
constexpr std::int32_t KEEP_WORD = -999;  // the page leaves the word as it was

// The key of item n of a menu.
std::string key_of(std::int32_t item) { return std::string(1, "1234567890!@#$%^&*(Q"[item - 1]); }

// What each run of the start-point definition saw as the menu item.
std::vector<std::int32_t> definitions;

void run_menus_record_definitions(const Worker& w) {
  if (std::string(w.name) == "define_nc_from_point")
    definitions.push_back(CMDSTA.sub_item);
  else
    w.run();
}

class NcMenuPage : public CommandFixture {
 protected:
  void SetUp() override {
    clear_words_left_behind();
    CommandFixture::SetUp();
    definitions.clear();
    recorder_action = run_menus_record_definitions;
  }
  // Link 89 in `group` with the keys given; the workers run (the definition
  // is only noted).
  LinkRun run_page(std::int32_t group, const std::vector<std::string>& keys) {
    CMDSTA.menu_group = group;
    CMDSTA.drafting_kind = KIND_BEFORE;
    CMDSTA.step = 7;
    CMDSTA.next_link = 77;
    type_lines(keys);
    return run_link(89);
  }
};

TEST_F(NcMenuPage, EachItemEntersItsLinkWithTheWordsOfItsRow) {
  struct Item {
    std::int32_t item, link, sub, next, kind;
  };
  // Items 9-11 leave the sub-item as the menu left it (the item) and use no
  // next link (the menu's own 2 stands).
  const Item items[] = {
      {1, 150, 3, 2, KEEP_WORD},   {2, 155, 1, 156, KEEP_WORD}, {3, 157, 1, 158, KEEP_WORD},
      {4, 157, 2, 159, KEEP_WORD}, {5, 160, 1, 161, KEEP_WORD}, {6, 160, 2, 161, KEEP_WORD},
      {7, 172, 1, 173, KEEP_WORD}, {8, 151, 1, 2, 1},           {9, 175, 9, 2, KEEP_WORD},
      {10, 167, 10, 2, KEEP_WORD}, {11, 168, 11, 2, KEEP_WORD},
  };
  for (const Item& c : items) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    const LinkRun r = run_page(NC_GROUP, {key_of(c.item)});
    EXPECT_EQ(r.reached, c.link);
    EXPECT_EQ(CMDSTA.sub_item, c.sub);
    EXPECT_EQ(CMDSTA.next_link, c.next);
    EXPECT_EQ(CMDSTA.drafting_kind, c.kind == KEEP_WORD ? KIND_BEFORE : c.kind);
    EXPECT_EQ(CMDSTA.step, 1);
    EXPECT_EQ(CMDSTA.menu_group, NC_GROUP);  // the command comes back to the page
  }
}

TEST_F(NcMenuPage, TheDefinitionRunsBeforeThePageAndAgainAfterAMachiningItem) {
  // From Additional Applications (item 6): once before the page, for no
  // item yet (not the 6 of the menu the page was chosen from, which would
  // read as "5-Axis End Cutting"), once after "Point to Point", which it
  // sees as item 2.
  LinkRun r = run_page(57, {"6", "2"});
  EXPECT_EQ(r.reached, 155);
  EXPECT_EQ(definitions, (std::vector<std::int32_t>{0, 2}));
  // Back from a command the page shows again without the first run.
  definitions.clear();
  r = run_page(NC_GROUP, {key_of(6)});
  EXPECT_EQ(r.reached, 160);
  EXPECT_EQ(definitions, std::vector<std::int32_t>{6});
  // Items outside 2-8 run no second definition.
  for (const std::int32_t item : {1, 9, 10, 11}) {
    definitions.clear();
    run_page(NC_GROUP, {key_of(item)});
    EXPECT_TRUE(definitions.empty()) << item;
  }
}

TEST_F(NcMenuPage, DefineOrModifyToolClearsTheResumeFlag) {
  NCSTATE.resume_flag = 1;
  run_page(NC_GROUP, {key_of(11)});
  EXPECT_EQ(NCSTATE.resume_flag, 0);
  NCSTATE.resume_flag = 1;
  run_page(NC_GROUP, {key_of(9)});
  EXPECT_EQ(NCSTATE.resume_flag, 1);
}

TEST_F(NcMenuPage, ADefinitionEndedWithTheDoneKeyShowsThePageAgain) {
  recorder_action = [](const Worker& w) {
    if (std::string(w.name) == "define_nc_from_point") {
      definitions.push_back(CMDSTA.sub_item);
      CMDSTA.key_status = definitions.size() == 1 ? 0 : -1;
    } else {
      w.run();
    }
  };
  const LinkRun r = run_page(NC_GROUP, {key_of(3), key_of(4)});
  EXPECT_EQ(r.reached, 157);
  EXPECT_EQ(definitions, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(CMDSTA.sub_item, 2);  // "Pocket"
}

TEST_F(NcMenuPage, CancelLeadsBackToAdditionalApplicationsAndOnToTheMainMenu) {
  const LinkRun r = run_page(NC_GROUP, {"[", "["});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.menu_group, 1);
  const std::vector<std::string> lines = console_lines();
  std::size_t page = lines.size(), additional = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (page == lines.size() && lines[i].find("N/C Machining") != std::string::npos) page = i;
    if (page < i && lines[i].find("Additional Applications") != std::string::npos) {
      additional = i;
      break;
    }
  }
  EXPECT_LT(page, additional);
}

TEST_F(NcMenuPage, ThePageIsTheSixthItemOfAdditionalApplicationsWithKey18x6) {
  const Submenu* additional = submenu_of_group(57);
  ASSERT_NE(additional, nullptr);
  EXPECT_EQ(additional->option_count, 6);
  const MenuRow* item = menu_row(*additional, 6);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->group, NC_GROUP);
  const Submenu* page = submenu_of_key(18 + 32 * 6);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->group, NC_GROUP);
  EXPECT_EQ(page->options,
            "N/C Modals*Point to Point*Profile*Pocket*3-Axis Milling*5-Axis End Cutting*Absolute Tool Motion*"
            "CL-File Edit*Output CL-File*Lathe*Define or Modify Tool*");
}

}  // namespace

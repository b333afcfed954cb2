// The add-on's links and menus as the user meets them: link 222 by its step,
// the format utilities' items, the sticker menu, the top menu and its
// returns, and the trace of each link entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/addon_links.h"
#include "addon/drawing_formats.h"
#include "addon/entity_tags.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/store/entity_delete.h"
#include "engine/store/saved_state.h"
#include "tests/addon/addon_menu_fixture.h"
#include "tests/support/run_program.h"

namespace {

class AddonLinks : public AddonMenuFixture {
 protected:
  AddonRun format_utilities(std::int32_t step, const std::vector<std::string>& keys) {
    CMDSTA.step = step;
    return run(addon_link_format_utilities, keys, LINK_FORMAT_UTILITIES);
  }
  std::size_t count_of(const std::string& what) {
    const std::string shown = console();
    std::size_t n = 0;
    for (std::size_t at = shown.find(what); at != std::string::npos; at = shown.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(AddonLinks, FormatUtilitiesRunWhatTheirStepAsks) {
  struct Case {
    std::int32_t step;
    std::vector<std::string> keys;
    const char* shown;  // a title the console shows, or "" for none of them
    std::int32_t reached;
  };
  const Case cases[] = {
      {2, {}, "", LINK_OPERATIONS_MENU}, {3, {}, "", LINK_OPERATIONS_MENU},
      {7, {}, "", LINK_OPERATIONS_MENU}, {4, {"["}, "Set Format Size...", LINK_OPERATIONS_MENU},
      {5, {}, "", LINK_OPERATIONS_MENU}, {1, {"["}, "Dwg Format & Zov Load Utilities", LINK_USER_APPLICATIONS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    set_entity_tag(TAG_FORMAT);
    const std::int32_t format_line = make(1, 1, {}, {1, 1, 0});
    set_entity_tag(TAG_ORDINARY);
    type_lines({});
    (void)console();
    const std::string before = console();
    const AddonRun r = format_utilities(c.step, c.keys);
    EXPECT_EQ(r.reached, c.reached);
    const std::string shown = console().substr(before.size());
    if (*c.shown != '\0') {
      EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    } else {
      EXPECT_EQ(shown.find("Utilities"), std::string::npos) << shown;
    }
    // Only the soak (step 5) makes the format ordinary.
    EXPECT_EQ(stored(format_line).tag, c.step == 5 ? TAG_ORDINARY : TAG_FORMAT);
    for (const std::int32_t id : entities()) eu15(id);
  }
}

TEST_F(AddonLinks, LeavingTheUtilitiesOrTheStickerMenuGoesToTheUserApplications) {
  for (const auto entry : {addon_link_format_utilities, addon_link_sticker_menu}) {
    CMDSTA.step = 1;
    CMDSTA.in_progress = 1;
    const AddonRun r = run(entry, {"["}, entry == addon_link_sticker_menu ? LINK_STICKER_MENU : LINK_FORMAT_UTILITIES);
    EXPECT_EQ(r.reached, LINK_USER_APPLICATIONS);
    EXPECT_EQ(r.link_word, LINK_USER_APPLICATIONS);
    EXPECT_EQ(r.step_word, 1);
    EXPECT_EQ(CMDSTA.in_progress, 0);
  }
}

TEST_F(AddonLinks, TheFormatFileItemsReturnToTheMenuWithNoEffect) {
  const std::int32_t own = make(1, 1, {}, {1, 1, 0});
  for (const char* item : {"1", "2"}) {
    SCOPED_TRACE(item);
    addon_state.format_size = FORMAT_B;
    const AddonRun r = format_utilities(1, {item});
    EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
    EXPECT_EQ(r.step_word, 1);
    EXPECT_EQ(entities(), std::vector<std::int32_t>{own});
    EXPECT_EQ(addon_state.format_size, FORMAT_B);
    EXPECT_TRUE(dialogs_.messages.empty());
  }
}

TEST_F(AddonLinks, RefreshTitleBlockReplacesTheFormatAndRereadsTheExtract) {
  const std::filesystem::path mek = file("mek");
  std::filesystem::create_directories(mek);
  {
    std::ofstream out(mek / "A123_1.mek");
    for (int k = 1; k <= 29; ++k) out << "NEW" << k << '\n';
  }
  addon_state.mek_path.set(mek.string());
  addon_state.drawing_base_name.set("A123");
  addon_state.mek_fields[0].set("OLD");
  addon_state.format_size = FORMAT_B;
  set_entity_tag(TAG_FORMAT);
  make(1, 1, {}, {9, 9, 0});
  set_entity_tag(TAG_ORDINARY);
  const std::int32_t own = make(1, 1, {}, {1, 1, 0});
  const AddonRun r = format_utilities(1, {"6"});
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages[0].text;
  EXPECT_EQ(addon_state.mek_fields[0].view(), "NEW1");
  // The B format in place of the old one (its point at (9, 9) is gone; ids
  // are reused, so it is known by its place).
  const std::vector<std::int32_t> format = tagged(TAG_FORMAT);
  EXPECT_EQ(format.size(), 11u);
  for (const std::int32_t id : format) EXPECT_NE(stored(id).reals, (std::vector<float>{9, 9, 0}));
  EXPECT_EQ(tagged(TAG_ORDINARY), std::vector<std::int32_t>{own});
}

TEST_F(AddonLinks, SetEcModalToNormalMakesNewEntitiesOrdinary) {
  set_entity_tag(TAG_FORMAT);
  format_utilities(1, {"7"});
  EXPECT_EQ(ATTMOD.new_entity_tag, TAG_ORDINARY);
}

TEST_F(AddonLinks, OnTheSeatingPlanFormatTheStickerItemsChangeNothing) {
  addon_state.format_size = FORMAT_SEATING_PLAN;
  addon_state.sticker_number = 2;
  for (const char* item : {"1", "2"}) {
    SCOPED_TRACE(item);
    const AddonRun r = run(addon_link_sticker_menu, {item}, LINK_STICKER_MENU);
    EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
    EXPECT_EQ(addon_state.sticker_number, 2);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(console().find("Select a sticker..."), std::string::npos);
  }
}

TEST_F(AddonLinks, TheTopMenuAppliesTheSeatingPlanPresetAndAsksAgainUntilLeft) {
  ADCOM.current_level = 7;
  const AddonRun r = run(show_addon_utilities_menu, {"4", "["}, LINK_USER_APPLICATIONS);
  EXPECT_EQ(r.reached, -1);  // it returned to the user-applications link
  EXPECT_EQ(count_of("USER APPLICATIONS"), 2u);
  EXPECT_EQ(ADCOM.current_level, 210);  // the seating plan's level
  EXPECT_EQ(dialogs_.messages.size(), 0u);
}

TEST_F(AddonLinks, TheTopMenuItemsEnterTheAddonsLinksAtTheirFirstStep) {
  const std::pair<const char*, std::int32_t> items[] = {
      {"1", LINK_FORMAT_UTILITIES}, {"2", LINK_SEATING_PLAN_MENU}, {"3", LINK_STICKER_MENU}};
  for (const auto& [item, link] : items) {
    SCOPED_TRACE(item);
    CMDSTA.step = 5;
    const AddonRun r = run(show_addon_utilities_menu, {item}, LINK_USER_APPLICATIONS);
    EXPECT_EQ(r.reached, link);
    EXPECT_EQ(r.step_word, 1);
  }
}

TEST_F(AddonLinks, EachLinkEntryTracesItsNumber) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  reset_link_trace();
  testsupport::write_file(dir_.path() / "halt.txt", "");
  std::int32_t first = 0;
  halt(first);  // the first call only looks for the file
  CMDSTA.step = 2;
  run(addon_link_format_utilities, {}, LINK_FORMAT_UTILITIES);
  run(addon_link_seating_plan_menu, {"["}, LINK_SEATING_PLAN_MENU);
  run(addon_link_sticker_menu, {"["}, LINK_STICKER_MENU);
  close_link_trace();
  reset_link_trace();
  std::filesystem::current_path(here);
  const std::string trace = testsupport::read_file(dir_.path() / "halt.txt");
  EXPECT_EQ(trace, " HALT; CLX 222\n HALT; CLX 223\n HALT; CLX 224\n");
}

}  // namespace

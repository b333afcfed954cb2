// The N/C Modals command from its menu: each item sets its words, the
// tolerance form's rules, the status list, and how the command ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_modals.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

class NcModals : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.menu_list_mode = 1;  // the options are listed
    set_nc_drawing_defaults();
    SYSMOD.drawing_modified = 0;
  }
  // Link 150 with the keys given (one line each), the menu left with back.
  LinkRun run_modals(std::vector<std::string> keys) {
    CMDSTA.step = 1;
    keys.push_back("[");
    type_lines(keys);
    return run_link(150, false);
  }
  // How often a line of the console starts with `text`.
  std::size_t shown(const std::string& text) {
    const std::vector<std::string> lines = console_lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
};

void set_nc_drawing_defaults_here() { set_nc_drawing_defaults(); }

TEST_F(NcModals, EachItemSetsItsWords) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::function<bool()> holds;
  };
  // Item keys 1-9 and 0 for item 10; a form with its values shown takes
  // each field in turn ('<' keeps a value) and ']' at the end.
  const Case cases[] = {
      {"sfm", {"1", "250<"}, [] { return NCSTATE.sfm == 250; }},
      {"display mode", {"2", "3"}, [] { return NCSTATE.path_display == 3; }},
      {"coolant", {"3", "4"}, [] { return NCSTATE.coolant == 4; }},
      {"spindle direction", {"4", "2"}, [] { return NCSTATE.spindle_dir == 2; }},
      {"feeds",
       {"5", "50<", "20<", "200<", "]"},
       [] { return NCSTATE.rough_feed == 50.0f && NCSTATE.finish_feed == 20.0f && NCSTATE.rapid_feed == 200.0f; }},
      {"spindle speed", {"6", "800<"}, [] { return NCSTATE.spindle_speed == 800; }},
      {"planes", {"7", "6<", "5<", "]"}, [] { return NCSTATE.retract_plane == 6.0f && NCSTATE.clear_plane == 5.0f; }},
      {"tolerances",
       {"8", "0.002<", "0.003<", "0.0004<", "0.0006<", "]"},
       [] {
         return NCSTATE.rough_intol == 0.002f && NCSTATE.rough_outol == 0.003f && NCSTATE.finish_intol == 0.0004f &&
                NCSTATE.finish_outol == 0.0006f;
       }},
      {"rapid feed mode", {"0", "2"}, [] { return (NCSTATE.feed_flags & 1) == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_nc_drawing_defaults_here();
    const LinkRun r = run_modals(c.keys);
    EXPECT_TRUE(c.holds());
    EXPECT_EQ(r.reached, 2);  // the menu's back key ends the command
  }
  // Fedrat/NNN clears the rapid bit and leaves the tool-point bits alone.
  NCSTATE.feed_flags = 0x1001;
  run_modals({"0", "1"});
  EXPECT_EQ(NCSTATE.feed_flags, 0x1000);
  // A modal change leaves the drawing unchanged: the modals last one run.
  EXPECT_EQ(SYSMOD.drawing_modified, 0);
}

TEST_F(NcModals, TheDeepHoleFormShowsItsValuesAndKeepsNone) {
  const NcstateBlock before = NCSTATE;
  run_modals({"9", "2<", "<", "<", "<", "]"});
  EXPECT_EQ(shown("D1/D Ratio = 1"), 1u);
  EXPECT_EQ(shown("Pullout D2 = 1"), 1u);
  EXPECT_EQ(std::memcmp(&before, &NCSTATE, sizeof before), 0);
}

TEST_F(NcModals, TolerancesBothZeroAreAskedAgainAndTooSmallOnesAreRaised) {
  // Both rough tolerances 0: the form again, then values that pass.
  run_modals({"8", "0<", "0<", "0.001<", "0.001<", "]", "0.002<", "0.002<", "<", "<", "]"});
  EXPECT_EQ(shown("Ruff Intol"), 2u);
  EXPECT_FLOAT_EQ(NCSTATE.rough_intol, 0.002f);
  // Both rough ones below 0.0005: the inside one becomes 0.0005.
  run_modals({"8", "0.0001<", "0.0002<", "0.001<", "0.001<", "]"});
  EXPECT_FLOAT_EQ(NCSTATE.rough_intol, 0.0005f);
  EXPECT_FLOAT_EQ(NCSTATE.rough_outol, 0.0002f);
  // Both finish ones below 5e-6: the inside one becomes 5e-6.
  run_modals({"8", "0.001<", "0.001<", "0.000001<", "0.000002<", "]"});
  EXPECT_FLOAT_EQ(NCSTATE.finish_intol, 0.000005f);
  EXPECT_FLOAT_EQ(NCSTATE.finish_outol, 0.000002f);
}

TEST_F(NcModals, TheToleranceRuleOnItsOwn) {
  struct Case {
    float in[4];
    bool taken;
    float out[4];
  };
  const Case cases[] = {
      {{0, 0, 0.001f, 0.001f}, false, {}},
      {{0.001f, 0.001f, -1, 0}, false, {}},
      {{0.0001f, 0.0002f, 0.001f, 0.001f}, true, {0.0005f, 0.0002f, 0.001f, 0.001f}},
      // One of the pair at the minimum: nothing is raised.
      {{0.0001f, 0.0005f, 0.000001f, 0.000005f}, true, {0.0001f, 0.0005f, 0.000001f, 0.000005f}},
      {{0.01f, 0.02f, 0.000001f, 0.000004f}, true, {0.01f, 0.02f, 0.000005f, 0.000004f}},
      // One rough tolerance at 0 with the other positive is taken.
      {{0, 0.001f, 0.001f, 0.001f}, true, {0, 0.001f, 0.001f, 0.001f}},
  };
  for (const Case& c : cases) {
    float t[4];
    std::copy(c.in, c.in + 4, t);
    EXPECT_EQ(settle_nc_tolerances(t), c.taken) << c.in[0] << " " << c.in[1] << " " << c.in[2] << " " << c.in[3];
    if (!c.taken) continue;
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(t[k], c.out[k]) << k;
  }
}

TEST_F(NcModals, DisplayShowsTheStatusListAndEndsTheCommand) {
  NCSTATE.sfm = 321;
  CMDSTA.step = 1;
  type_lines({"!", "]"});
  const LinkRun r = run_link(150, false);
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(shown("DV N/C Modals"), 1u);
  EXPECT_EQ(shown("SFM: 321"), 1u);
  EXPECT_EQ(shown("Surface Feet Per Minute"), 1u);  // the menu once: the list ended the command
}

TEST_F(NcModals, TheDoneKeyAtAnItemEndsTheCommandAndBackShowsTheMenuAgain) {
  CMDSTA.step = 1;
  type_lines({"2", "]"});
  EXPECT_EQ(run_link(150, false).reached, 2);
  EXPECT_EQ(shown("Tool Path Display Mode"), 2u);  // the menu's item and the item's list
  // Back at the item: the menu again, where back ends the command.
  run_modals({"3", "["});
  EXPECT_EQ(shown("Surface Feet Per Minute"), 3u);
  EXPECT_EQ(NCSTATE.coolant, 1);
}

}  // namespace

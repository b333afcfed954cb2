// Milling tools: the size form's rule, the prompt texts, the tool step of the
// profile and pocket command (an existing tool offered, a new one made
// through link 1 with the next number), tool numbers above the drawing's
// own, and the "Define or Modify Tool" command.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/milling_tools.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

class MillingTools : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.menu_list_mode = 1;
    set_nc_drawing_defaults();
  }
  // A milling tool numbered `number` stored at once.
  static std::int32_t milling_tool(std::int32_t number, float radius, float flat_radius, float gage) {
    Tool t;
    t.number = number;
    t.use = 9;
    t.values[0] = radius;
    t.values[1] = flat_radius;
    t.values[2] = gage;
    return store_tool(t);
  }
  // The profile command (link 157) from its start with the keys given.
  LinkRun profile(const std::vector<std::string>& keys) {
    CMDSTA.sub_item = 1;
    CMDSTA.step = 1;
    type_lines(keys);
    return run_link(157, false);
  }
  std::vector<std::string> lines_with(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) found.push_back(l);
    return found;
  }
};

TEST(MillingToolSize, TheSizeFormsFieldsWorkOutRadiusAndFlat) {
  struct Case {
    const char* name;
    MillingToolSize before;
    std::int32_t field;
    float entered[3];
    float radius, flat;
  };
  const Case cases[] = {
      // Diameter 0.5 with the corner radius 0.1 standing: F = 2 (0.25 - 0.1).
      {"diameter", {0.5f, 0.0f}, 1, {0.5f, 0.0f, 0.1f}, 0.25f, 0.3f},
      // A corner radius above the tool radius: no flat.
      {"corner above radius", {0.25f, 0.3f}, 3, {0.5f, 0.3f, 0.4f}, 0.25f, 0.0f},
      {"corner", {0.25f, 0.0f}, 3, {0.5f, 0.0f, 0.05f}, 0.25f, 0.4f},
      {"flat", {0.25f, 0.0f}, 2, {0.5f, 0.2f, 0.25f}, 0.25f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MillingToolSize s = apply_tool_size_entry(c.before, c.field, c.entered);
    EXPECT_FLOAT_EQ(s.radius, c.radius);
    EXPECT_FLOAT_EQ(s.flat, c.flat);
  }
}

TEST(MillingToolSize, WhatTheLinkedValuesAllowIsTakenAndARefusalNamesTheValue) {
  struct Case {
    const char* name;
    MillingToolSize before;
    std::int32_t field;  // 0: the done key on `before`
    float entered[3];
    std::string_view refusal;
  };
  const Case cases[] = {
      {"a flat end mill: flat as wide as the tool", {0.25f, 0.5f}, 0, {}, {}},
      {"a ball end mill", {0.25f, 0.0f}, 0, {}, {}},
      {"no diameter", {0.0f, 0.0f}, 0, {}, TOOL_DIAMETER_REFUSED},
      {"a flat wider than the tool", {0.25f, 0.6f}, 0, {}, TOOL_FLAT_TOO_LARGE},
      {"diameter 0 keyed", {0.25f, 0.0f}, 1, {0.0f, 0.0f, 0.25f}, TOOL_DIAMETER_REFUSED},
      {"diameter below 0 keyed", {0.25f, 0.0f}, 1, {-0.5f, 0.0f, 0.25f}, TOOL_DIAMETER_REFUSED},
      {"flat as wide as the tool keyed", {0.25f, 0.0f}, 2, {0.5f, 0.5f, 0.25f}, {}},
      {"flat wider than the tool keyed", {0.25f, 0.0f}, 2, {0.5f, 0.51f, 0.25f}, TOOL_FLAT_TOO_LARGE},
      {"flat below 0 keyed", {0.25f, 0.0f}, 2, {0.5f, -0.1f, 0.25f}, TOOL_FLAT_NEGATIVE},
      {"corner 0 keyed: a flat end mill", {0.25f, 0.0f}, 3, {0.5f, 0.0f, 0.0f}, {}},
      {"corner above the radius keyed: no flat", {0.25f, 0.0f}, 3, {0.5f, 0.0f, 0.4f}, {}},
      {"corner below 0 keyed", {0.25f, 0.0f}, 3, {0.5f, 0.0f, -0.05f}, CORNER_RADIUS_NEGATIVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field == 0 ? milling_tool_refusal(c.before) : tool_size_entry_refusal(c.before, c.field, c.entered),
              c.refusal);
  }
}

TEST(MillingToolSize, ThePromptTextsPlaceTheNumber) {
  EXPECT_EQ(tool_accept_question(7), "Tool  7 ,Accept?");
  EXPECT_EQ(tool_accept_question(12), "Tool  12,Accept?");
  EXPECT_EQ(tool_move_question(3), "Tool Being Moved to 3,  OK?");
  EXPECT_EQ(tool_move_question(12), "Tool Being Moved to 12, OK?");
}

TEST_F(MillingTools, ANewToolGoesThroughLinkOneWithTheNextNumber) {
  // Diameter 0.5; the form shown again goes on at the flat, which is
  // passed over, and the corner radius 0.1 is keyed; done; the gage
  // offered.
  const LinkRun r = profile({"0.5<", "<", "0.1<", "]", "]"});
  EXPECT_EQ(r.reached, 1);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_TOOL);
  EXPECT_EQ(ENTHDR.subtype, 0);
  ASSERT_EQ(ENTHDR.int_count, 3);
  ASSERT_EQ(ENTHDR.real_count, 5);
  EXPECT_EQ(std::vector<std::int32_t>(CONWRK.int_params, CONWRK.int_params + 3), (std::vector<std::int32_t>{1, 0, 9}));
  const std::vector<float> reals(CONREAL.real_params, CONREAL.real_params + 5);
  const std::vector<float> want = {0.25f, 0.15f, 4.0f, 0.0f, 0.0f};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(reals[k], want[k]) << k;
  EXPECT_EQ(NCSTATE.next_tool, 1);
  EXPECT_EQ(NCSTATE.last_tool, 1);
  // Link 1 stores it and comes back at the tool step: the command goes on
  // with the new tool at the "Thickness" form.
  std::int32_t id = 0, status = 0;
  eu11(TYPE_TOOL, 0, 3, CONWRK.int_params, 5, CONREAL.real_params, id, status);
  ENTHDR.adcom_last_entity = id;
  type_lines({"["});
  run_link(157, false);
  EXPECT_EQ(NCSTATE.tool_id, id);
  EXPECT_EQ(lines_with("Thickness").size(), 1u);
}

TEST_F(MillingTools, AFlatEndMillIsKeyedFieldByFieldAndAWrongValueIsNamed) {
  // Diameter 0.5, a flat of 0.6 (refused, the notice takes a key, the flat
  // asked again), the flat 0.5, the corner radius 0, done, the gage.
  const LinkRun r = profile({"0.5<0.6<", "x", "0.5<0<", "]", "]"});
  EXPECT_EQ(r.reached, 1);
  EXPECT_EQ(lines_with("Wider Than The Tool").size(), 1u);
  EXPECT_EQ(lines_with("Greater Than Zero").size(), 0u);
  const std::vector<float> reals(CONREAL.real_params, CONREAL.real_params + 3);
  EXPECT_EQ(reals, (std::vector<float>{0.25f, 0.25f, 4.0f}));
}

TEST_F(MillingTools, ASecondToolOfTheSameSizesIsOffered) {
  const std::int32_t older = milling_tool(4, 0.25f, 0.0f, 4.0f);
  const std::int32_t tool = milling_tool(6, 0.25f, 0.0f, 4.0f);
  milling_tool(9, 0.25f, 0.0f, 3.0f);  // another gage
  NCSTATE.next_tool = 9;
  // Yes: the newest tool of these sizes, no new one.
  const LinkRun r = profile({"0.5<", "]", "]", "y"});
  EXPECT_NE(r.reached, 1);
  EXPECT_EQ(NCSTATE.tool_id, tool);
  EXPECT_NE(NCSTATE.tool_id, older);
  EXPECT_EQ(lines_with("Tool  6 ,Accept?").size(), 1u);
  EXPECT_EQ(NCSTATE.last_tool, 6);
}

TEST_F(MillingTools, ADeclinedOfferMakesANewToolAndADiameterOfZeroIsRefused) {
  milling_tool(6, 0.25f, 0.0f, 4.0f);
  NCSTATE.next_tool = 6;
  const LinkRun r = profile({"0<", "x", "0.5<", "]", "]", "n"});
  EXPECT_EQ(lines_with("Greater Than Zero").size(), 1u);
  EXPECT_EQ(r.reached, 1);
  EXPECT_EQ(CONWRK.int_params[0], 7);
  EXPECT_FLOAT_EQ(NCSTATE.tool_radius, 0.25f);
}

TEST_F(MillingTools, NewToolsAreNumberedAboveTheDrawingsOwn) {
  milling_tool(3, 0.1f, 0, 4);
  milling_tool(7, 0.2f, 0, 4);
  milling_tool(5, 0.3f, 0, 4);
  set_nc_drawing_defaults();
  EXPECT_EQ(NCSTATE.next_tool, 7);
  EXPECT_EQ(highest_tool_number(), 7);
  EXPECT_EQ(drawing_tool_ids().size(), 3u);
}

TEST_F(MillingTools, DefineOrModifyToolAsksInOrderAndDefinesANewTool) {
  CMDSTA.step = 1;
  type_lines({"1", "5<", "0.5<", "]", "]"});
  const LinkRun r = run_link(168, false);
  EXPECT_EQ(r.reached, 1);
  const std::vector<std::string> lines = console_lines();
  const auto at = [&](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
  };
  EXPECT_LT(at("Define or Modify Tool"), at("Tool Data Mode"));
  EXPECT_LT(at("Tool Data Mode"), at("Enter Tool Number"));
  EXPECT_LT(at("Enter Tool Number"), at("1.  Tool Num"));
  EXPECT_LT(at("1.  Tool Num"), at("Tool Diam"));
  EXPECT_LT(at("Tool Diam"), at("Tool Gage"));
  EXPECT_LT(at("Tool Gage"), lines.size());
  EXPECT_EQ(CONWRK.int_params[0], 5);
  EXPECT_EQ(CONWRK.int_params[2], 9);
  EXPECT_EQ(NCSTATE.next_tool, 5);
  // Link 1 comes back: the command ends with the tool current.
  std::int32_t id = 0, status = 0;
  eu11(TYPE_TOOL, 0, 3, CONWRK.int_params, 5, CONREAL.real_params, id, status);
  ENTHDR.adcom_last_entity = id;
  EXPECT_EQ(run_link(168, false).reached, 2);
  EXPECT_EQ(NCSTATE.tool_id, id);
}

TEST_F(MillingTools, AUsedNumberOffersToMoveTheOtherToolAndListToolsListsThem) {
  milling_tool(2, 0.25f, 0.0f, 4.0f);
  NCSTATE.next_tool = 2;
  CMDSTA.step = 1;
  type_lines({"1", "2<", "2", "y"});
  EXPECT_EQ(run_link(168, false).reached, 2);
  EXPECT_EQ(lines_with("Used Tool Number, Tool Used").size(), 1u);
  EXPECT_EQ(lines_with("Tool Being Moved to 3,  OK?").size(), 1u);
  // Reenter asks the number again.
  CMDSTA.step = 1;
  type_lines({"1", "2<", "1", "[", "["});
  run_link(168, false);
  EXPECT_EQ(lines_with("Enter Tool Number").size(), 3u);
  // List Tools: number, diameter, flat and gage of each tool.
  CMDSTA.step = 1;
  type_lines({"4", "]"});
  EXPECT_EQ(run_link(168, false).reached, 2);
  EXPECT_EQ(lines_with("2: D 0.5 F 0 G 4").size(), 1u);
}

}  // namespace

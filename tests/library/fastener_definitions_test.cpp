// The screw and nut definitions as a user answers them at the console: the
// records a size row gives, the sizes refused and their messages, the
// custom forms and what they start from, Repeat of a custom screw, and the
// kinds an odd menu answer stands for.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/window/layer_messages.h"
#include "library/core/fastener_sizes.h"
#include "library/core/library_modals.h"
#include "library/definitions/fastener_definition_rules.h"
#include "library/definitions/library_definitions.h"
#include "tests/library/library_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

constexpr float EPS = 1e-5f;

// The rows of the sizes the cases use.
constexpr std::int32_t ROW_10 = 8, ROW_6 = 6, ROW_QUARTER = 12, ROW_HALF = 16;

::testing::AssertionResult record_is(const std::array<float, 6>& got, const std::vector<float>& want) {
  for (std::size_t k = 0; k < want.size(); ++k)
    if (std::fabs(got[k] - want[k]) > EPS)
      return ::testing::AssertionFailure() << "word " << k << " is " << got[k] << ", not " << want[k];
  return ::testing::AssertionSuccess();
}

TEST(FastenerDefinitionRules, ASizeRowGivesEachKindItsRecord) {
  // #10: body 0.19, round head 0.359, pitch 0.022, thread length 2 x 0.19 +
  // 0.25 = 0.63, driver 2; fillister head 0.313 x 0.18.
  EXPECT_TRUE(record_is(screw_record(1, ROW_10), {0.19f, 0.359f, 0.022f, 0.63f, 2}));
  EXPECT_TRUE(record_is(screw_record(4, ROW_10), {0.19f, 0.313f, 0.18f, 0.022f, 0.63f, 2}));
  // 1/2 hex nut: nut size, hex size, hex height, pitch.
  EXPECT_TRUE(record_is(nut_record(1, ROW_HALF, 0), {0.5f, 0.75f, 0.435f, 0.06f}));
  // The 1/4 jam nut is 0.155 high.
  EXPECT_TRUE(record_is(nut_record(2, ROW_QUARTER, 0), {0.25f, 0.437f, 0.155f, 0.03f}));
  // The acorn's hexagon 1.3 x 0.225 and its hole three quarters of that.
  EXPECT_TRUE(record_is(nut_record(6, ROW_QUARTER, 0), {0.25f, 0.437f, 0.225f, 0.03f, 0.2925f, 0.219375f}));
  // The press-in nut takes the clinch depth it is given.
  EXPECT_NEAR(nut_record(9, ROW_QUARTER, 0.054f)[4], 0.054f, EPS);
}

TEST(FastenerDefinitionRules, AnAnswerOutsideTheKindMenuIsTheFirstKind) {
  const std::int32_t screws[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 1}, {5, 1}, {-1, 1}};
  for (const auto& c : screws) EXPECT_EQ(screw_kind_of_reply(c[0]), c[1]) << c[0];
  const std::int32_t nuts[][2] = {{1, 1}, {5, 5}, {9, 9}, {0, 1}, {10, 1}, {-3, 1}};
  for (const auto& c : nuts) EXPECT_EQ(nut_kind_of(c[0]), c[1]) << c[0];
}

TEST(FastenerDefinitionRules, APressInNutsClinchDepthComesFromItsCodesColumn) {
  EXPECT_NEAR(clinch_depth_of(ROW_6, 0), 0.03f, EPS);
  EXPECT_NEAR(clinch_depth_of(ROW_QUARTER, 1), 0.054f, EPS);
  EXPECT_EQ(clinch_depth_of(ROW_QUARTER, 0), 0.0f);
  EXPECT_EQ(clinch_depth_of(ROW_6, 4), 0.0f);
  EXPECT_EQ(clinch_depth_of(ROW_6, -1), 0.0f);
}

// The definitions themselves, dispatched from the library's main menu.
class FastenerDefinition : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    test_part::uninstall();
    set_library_modal_defaults();
    screws_ = screw_size_table;
    nuts_ = nut_size_table;
  }
  // Custom sizes write row 1 of the tables: put them back.
  void TearDown() override {
    screw_size_table = screws_;
    nut_size_table = nuts_;
    LibraryFixture::TearDown();
  }
  std::vector<std::int32_t> part() {
    return std::vector<std::int32_t>(DELCOM.last_part_ids, DELCOM.last_part_ids + DELCOM.last_part_count);
  }
  // Keys, then the library run until it leaves.
  void answer(const std::vector<std::string>& keys) {
    type_lines(keys);
    (void)library_through_passes();
  }
  ScrewSizeTable screws_{};
  NutSizeTable nuts_{};
};

// No group, Key In Coordinates at (x, 2), Terminate.
std::vector<std::string> placed_at(const std::string& x) { return {"n", "2", x + "<2<0<", "1"}; }
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Out of the kind menu and the main menu.
const std::vector<std::string> LEAVE = {"[", "["};

TEST_F(FastenerDefinition, AMetricRoundHeadAndASizeOfNoTableAreRefused) {
  SYSMOD.library_metric = 1;
  // Round head, top view, M6: no round heads in metric sizes.
  answer(std::vector<std::string>{"2", "1", "1<6<1<0<]", "<", "["} + LEAVE);
  EXPECT_TRUE(console_shows("Available In The Size Indicated"));
  EXPECT_EQ(DELCOM.last_part_count, 0);
  SYSMOD.library_metric = 0;
  answer(std::vector<std::string>{"2", "1", "1<0.27<1<0<]", "<", "["} + LEAVE);
  EXPECT_TRUE(console_shows("A Standard Size"));
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(FastenerDefinition, ACustomScrewStartsFromTheRememberedValuesAndRepeatDrawsItAgain) {
  // Size 0: form 209 as it stands, placed at (1, 2), Repeat at (5, 2).
  answer(std::vector<std::string>{"2", "1", "1<0<1<0<]", "]", "n", "2", "1<2<0<", "2", "2", "5<2<0<", "1"} + LEAVE);
  EXPECT_EQ(console_count("Thread Lng"), 1);
  // Body 0.5, head 0.75, pitch 0.06, thread length 1.0 became row 1.
  EXPECT_TRUE(record_is(screw_record(1, CUSTOM_ROW), {0.5f, 0.75f, 0.06f, 1.0f}));
  // The repeated screw: centre lines, slot, and its head circle of 0.375
  // about (5, 2).
  const auto ids = part();
  ASSERT_EQ(ids.size(), 7u);
  const std::vector<float> head = reals_of(ids[6]);
  EXPECT_NEAR(head[2], 5.0f, EPS);
  EXPECT_NEAR(head[3], 2.0f, EPS);
  EXPECT_NEAR(head[5], 0.375f, EPS);
  EXPECT_EQ(console_count("Origin Placement:"), 2);
}

TEST_F(FastenerDefinition, AWrongViewAndACustomHeadOfZeroAreAskedAgain) {
  // View 3; then a custom round head with a head of 0.
  answer(std::vector<std::string>{"2", "1", "3<10<1<0<]", "<", "1<0<1<0<]", "0.5<0<]", "<", "["} + LEAVE);
  EXPECT_TRUE(console_shows("Incorrect View Number"));
  EXPECT_TRUE(console_shows("A Zero Or Negative Value"));
  EXPECT_EQ(console_count("View No."), 3);
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(FastenerDefinition, AJamNutMissingInItsSizeIsRefusedAndAQuarterInchOneIsItsOwnHeight) {
  // #10 jam nut; then 1/4 in side view at (1, 2).
  answer(std::vector<std::string>{"3", "2", "1<10<0<]", "<", "2<0.25<0<]"} + placed_at("1") + LEAVE);
  EXPECT_TRUE(console_shows("Available In The Size Indicated"));
  const auto ids = part();
  ASSERT_GE(ids.size(), 6u);
  // The hexagon's top face, line 6 of the side view.
  const std::vector<float> top = reals_of(ids[5]);
  EXPECT_NEAR(top[3], 2.155f, EPS);
  EXPECT_NEAR(top[6], 2.155f, EPS);
}

TEST_F(FastenerDefinition, AMetricWingNutIsRefused) {
  SYSMOD.library_metric = 1;
  answer(std::vector<std::string>{"3", "7", "1<10<0<]", "<", "["} + LEAVE);
  EXPECT_TRUE(console_shows("Available In The Size Indicated"));
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(FastenerDefinition, AMetricWingNutsDialogSaysItIsNotAvailable) {
  ensure_application();
  std::vector<std::string> boxes;
  set_layer_box_handler([&](LayerBox, std::string_view text, std::string_view) {
    boxes.emplace_back(text);
    return LayerAnswer::Ok;
  });
  SYSMOD.library_metric = 1;
  ICNTL.dialog_mode = 1;
  // The wing nut's values step, as link 87 resumes it.
  CMDSTA.drafting_kind = 150;
  DELCOM.place_step = PLACE_START;
  type_lines({"["});
  run_command([] { define_nut(); });
  set_layer_box_handler({});
  EXPECT_EQ(boxes, std::vector<std::string>{"This item not available in metric sizes."});
  EXPECT_EQ(CMDSTA.drafting_kind, 26);  // back at the kind menu
}

TEST_F(FastenerDefinition, AnAcornNutOfSizeZeroHasNoCustomForm) {
  answer(std::vector<std::string>{"3", "6", "1<0<0<]", "<", "["} + LEAVE);
  EXPECT_TRUE(console_shows("Of Fastener"));
  EXPECT_FALSE(console_shows("Nut Size"));
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(FastenerDefinition, APressInNutWithoutADepthForItsClinchCodeIsRefused) {
  // 1/4 with clinch code 0.
  answer(std::vector<std::string>{"3", "9", "1<0.25<0<0<]", "<", "["} + LEAVE);
  EXPECT_TRUE(console_shows("Invalid Clinch Size For"));
  EXPECT_TRUE(console_shows("Pem Nut Selected"));
  EXPECT_EQ(DELCOM.last_part_count, 0);
  // Code 1 draws it: the top view's six circles with centre lines.
  answer(std::vector<std::string>{"3", "9", "1<0.25<1<0<]"} + placed_at("1") + LEAVE);
  EXPECT_EQ(DELCOM.last_part_count, 6);
}

TEST_F(FastenerDefinition, ACustomSlottedNutsSlotsStartAtThePitchAndThreeTimesIt) {
  // A custom hex nut of pitch 0.05 first, whose form remembers the pitch;
  // then a custom slotted nut with its form as it stands.
  answer(std::vector<std::string>{"3", "1", "1<0<0<]", "0.5<0.75<0.43<0.05<]"} + placed_at("1") +
         std::vector<std::string>{"5", "1<0<0<]", "]"} + placed_at("3") + LEAVE);
  EXPECT_TRUE(console_shows("Unslot Wid"));
  EXPECT_NEAR(nut_size_table.slot_width[CUSTOM_ROW - 1], 0.05f, EPS);
  EXPECT_NEAR(nut_size_table.unslotted_width[CUSTOM_ROW - 1], 0.15f, EPS);
  EXPECT_NEAR(DELCOM.remembered[SLOT_PITCH - 1], 0.05f, EPS);
  // With centre lines: 23 entities.
  EXPECT_EQ(DELCOM.last_part_count, 23);
}

}  // namespace

// The attribute bar and the Drafting tool bar: pen and level wrapping, the
// pen links between pen, weight and colour, macro lines, refused entries,
// the character-size spin, and the status-bar panes of the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/window/main_window.h"
#include "engine/window/prompt_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"
#include "shell/device/graphics_device.h"
#include "shell/device/graphics_window.h"
#include "shell/frame/attribute_bar.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/frame/frame_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

// Works the attribute bar's controls and checks the engine words behind them, then does the same
// for the frame's status panes. The rules for wrapping, pen links, size steps and percent texts
// are plain functions, tested without a frame. The other tests open a frame in SetUp after putting
// engine words to known values, and act through the bar, the frame or the status calls. The engine
// stores a pen as its number less one, so a stored 15 is shown as 16, while levels are stored as
// shown. The link-mode tests set the SYSMOD words they rely on themselves.
class AttributeBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_settings();
    ICNTL = IcntlBlock{};
    CMDSTA = CmdstaBlock{};
    ADCOM.current_pen = 0;
    ADCOM.current_level = 0;
    MACSTA.state = 0;
    open_test_frame();
  }
  void TearDown() override {
    // Repeated here because a failed ASSERT can leave the macro test while recording is still on.
    MACSTA.state = 0;
    for (std::int32_t pane = 0; pane < 3; ++pane) set_status_text(pane, "");
    close_test_frame();
  }
  static CAttribBar& bar() { return *the_frame->attribute_widget(); }
  // The cast is unchecked, so the id must be that of an edit: 1701 holds the pen, 1703 the level
  // and 1708 the depth.
  static QLineEdit& edit(int id) { return *static_cast<QLineEdit*>(bar().control(id)); }
  // Likewise for lists: 1705 holds the colours and 1707 the weights.
  static QComboBox& list(int id) { return *static_cast<QComboBox*>(bar().control(id)); }
};

// A value past one end goes to the other end, not round by the excess: -3 gives 16 and not 13, and
// 5000 gives 0 and not 904.
TEST(AttributeRules, PenAndLevelWrap) {
  const std::pair<std::int32_t, std::int32_t> pens[] = {{0, 16}, {-3, 16}, {1, 1}, {16, 16}, {17, 1}};
  for (auto [in, out] : pens) EXPECT_EQ(wrapped_pen(in), out) << in;
  const std::pair<std::int32_t, std::int32_t> levels[] = {{-1, 1023}, {0, 0}, {1023, 1023}, {1024, 0}, {5000, 0}};
  for (auto [in, out] : levels) EXPECT_EQ(wrapped_level(in), out) << in;
}

// Mode 4 joins all three links, mode 3 has the colour link alone, and a mode past 4 links nothing.
TEST(AttributeRules, LinkModes) {
  // mode: weight follows pen, pen follows weight, colour follows pen
  const struct {
    std::int32_t mode;
    bool weight, pen, colour;
  } rows[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false},
              {3, false, false, true},  {4, true, true, true},   {5, false, false, false}};
  for (const auto& r : rows) {
    EXPECT_EQ(pen_links_weight(r.mode), r.weight) << r.mode;
    EXPECT_EQ(weight_links_pen(r.mode), r.pen) << r.mode;
    EXPECT_EQ(pen_links_colour(r.mode), r.colour) << r.mode;
  }
}

// A change of -1 steps up and 1 steps down. Inch sizes move by 0.0625 between 0.0625 and 1; with
// the last argument true, sizes move by 1 between 1 and 25. The inch steps are exact in binary, so
// the list can be compared for equality.
TEST(AttributeRules, CharacterSizeSpinSteps) {
  // Inch drawing at scale 1: up-steps from 0.9375 go 1, 0.0625, 0.125.
  float size = 0.9375f;
  std::vector<float> seen;
  for (int k = 0; k < 3; ++k) seen.push_back(size = stepped_char_size(size, -1, false));
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0625f, 0.125f}));
  EXPECT_FLOAT_EQ(stepped_char_size(0.0625f, 1, false), 1.0f);  // below 0.0625 wraps to 1
  EXPECT_FLOAT_EQ(stepped_char_size(25.0f, -1, true), 1.0f);
  EXPECT_FLOAT_EQ(stepped_char_size(1.0f, 1, true), 25.0f);
  EXPECT_FLOAT_EQ(stepped_char_size(3.0f, 1, true), 2.0f);
  EXPECT_FLOAT_EQ(stepped_char_size(3.0f, 0, true), 3.0f);
}

// Eight raster widths come first, then each given weight twice, square and round: 8 + 2 * 1 = 10
// texts.
TEST(AttributeRules, WeightListTexts) {
  const float weights[] = {0.5f};
  const auto texts = weight_list_texts(weights, 1, 2);
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[0], "1 Raster Units");
  EXPECT_EQ(texts[7], "8 Raster Units");
  EXPECT_EQ(texts[8], "0.50 Square");
  EXPECT_EQ(texts[9], "0.50 Round");
}

TEST_F(AttributeBarTest, PenSpinDownFromOneGivesSixteenLevelUpFrom1023GivesZero) {
  // set_pen_number() takes the number as shown, 1 to 16, so this stores 0 and the next step down
  // has to wrap.
  bar().set_pen_number(1);
  bar().spin(1702, 1);  // a positive change is the down arrow
  EXPECT_EQ(ADCOM.current_pen, 15);
  EXPECT_EQ(edit(1701).text(), "16");
  bar().spin(1702, -1);
  EXPECT_EQ(ADCOM.current_pen, 0);

  bar().set_level(1023);
  bar().spin(1704, -1);  // a negative change is the up arrow
  EXPECT_EQ(ADCOM.current_level, 0);
  EXPECT_EQ(edit(1703).text(), "0");
  bar().spin(1704, 1);
  EXPECT_EQ(ADCOM.current_level, 1023);
  // A change of 0 does nothing.
  bar().spin(1704, 0);
  EXPECT_EQ(ADCOM.current_level, 1023);
}

// The starting weight 4 and pen 6 disagree on purpose, so both words must change when the first
// weight is picked. The link then runs the other way: pen 3 is stored as 2 and brings weight 2 and
// the third list entry.
TEST_F(AttributeBarTest, LinkModeTwoTiesPenAndWeight) {
  SYSMOD.cross_reference_mode = 2;
  SYSMOD.weight = 4;
  ADCOM.current_pen = 6;
  bar().select_item(1707, 0);  // the first (1-pixel) weight
  EXPECT_EQ(SYSMOD.weight, 0);
  EXPECT_EQ(ADCOM.current_pen, 0);
  bar().set_pen_number(3);
  EXPECT_EQ(SYSMOD.weight, 2);
  EXPECT_EQ(list(1707).currentIndex(), 2);
}

TEST_F(AttributeBarTest, LinkModeFourFollowsColoursToPens) {
  SYSMOD.cross_reference_mode = 4;
  for (int p = 0; p < 8; ++p) ATTMOD.pen_colours[p] = p + 1;  // pen p + 1 has colour p + 1
  ADCOM.current_pen = 0;
  SYSMOD.weight = 0;
  SYSMOD.colour = 1;
  // The place in the colour list is the colour number itself. Colour 5 is found at pen_colours[4],
  // which makes the stored pen 4, and the weight follows that pen.
  bar().select_item(1705, 5);  // pen 5 has colour 5
  EXPECT_EQ(SYSMOD.colour, 5);
  EXPECT_EQ(ADCOM.current_pen, 4);
  EXPECT_EQ(SYSMOD.weight, 4);
  // With no pen to match, the colour still changes, but pen and weight stay where they were.
  bar().select_item(1705, 12);  // no pen among 1-8 has colour 12
  EXPECT_EQ(SYSMOD.colour, 12);
  EXPECT_EQ(ADCOM.current_pen, 4);
  EXPECT_EQ(SYSMOD.weight, 4);
  bar().set_pen_number(3);
  EXPECT_EQ(SYSMOD.colour, 3);
  EXPECT_EQ(SYSMOD.weight, 2);
}

// In mode 1 a pen brings its weight along, so one call writes two lines, pen first. The macro
// holds the numbers counted from 1: the weight stored as 4 is written as 5.
TEST_F(AttributeBarTest, RecordedMacroGetsPenThenWeightLines) {
  testsupport::TempDir box;
  const std::string file = (box.path() / "macro.mac").string();
  units::OpenSpec spec;
  spec.file = file;
  ASSERT_EQ(units::open_unit(65, spec), 0);
  // Recording starts only once unit 65 is open, since the lines are written to it.
  MACSTA.state = 2;
  SYSMOD.cross_reference_mode = 1;
  bar().set_pen_number(5);
  bar().set_level(7);
  MACSTA.state = 0;
  bar().set_pen_number(6);  // not recording: no line
  // The unit is closed before the file is read, so that the text compared is complete.
  ASSERT_EQ(units::close_unit(65), 0);
  EXPECT_EQ(testsupport::read_file(file), "setpen 5\nsetweight 5\nsetlevel 7\n");
}

// Typed values are refused, not wrapped as the spins do: 17 leaves the pen alone and rings, where
// a spin past 16 would give 1. Bells are compared with the count at the start, because the counter
// is not reset.
TEST_F(AttributeBarTest, TypedPenAndLevelOutsideTheirRangeAreRefused) {
  const int bells = bells_rung();
  ADCOM.current_pen = 2;
  edit(1701).setText("17");
  bar().leave_edit(1701);
  EXPECT_EQ(ADCOM.current_pen, 2);
  EXPECT_EQ(bells_rung() - bells, 1);
  edit(1703).setText("1024");
  bar().leave_edit(1703);
  EXPECT_EQ(ADCOM.current_level, 0);
  EXPECT_EQ(bells_rung() - bells, 2);
  edit(1708).setText("1..2");
  CMDSTA.work_depth = 4.0f;
  bar().leave_edit(1708);
  EXPECT_FLOAT_EQ(CMDSTA.work_depth, 4.0f);
  EXPECT_GT(bells_rung() - bells, 2);  // the number reader may ring as well
  // Good entries after the refusals show that the edits still work: 9 is stored as 8.
  edit(1701).setText("9");
  bar().leave_edit(1701);
  EXPECT_EQ(ADCOM.current_pen, 8);
  edit(1708).setText("2.5");
  bar().leave_edit(1708);
  EXPECT_FLOAT_EQ(CMDSTA.work_depth, 2.5f);
}

// The edit must not take the minus sign, so "1", minus and 5 leave "15". The loop empties the
// whole event queue and keeps just the minus codes; exactly one must be there, neither lost nor
// sent twice.
TEST_F(AttributeBarTest, MinusSignInTheDepthEditGoesToTheEngine) {
  QLineEdit& z = edit(1708);
  z.setText("1");
  QTest::keyClick(&z, Qt::Key_Minus, Qt::NoModifier);
  QTest::keyClick(&z, Qt::Key_5, Qt::NoModifier);
  EXPECT_EQ(z.text(), "15");
  std::vector<std::int32_t> keys;
  WindowEvent e;
  while (take_window_event(e))
    if (e.code == '-') keys.push_back(e.code);
  EXPECT_EQ(keys, (std::vector<std::int32_t>{'-'}));
}

// The depth is written with display_precision decimals, so 1.5 at a precision of 4 reads "1.5000".
// The pen 11 is shown as 12, the level unchanged.
TEST_F(AttributeBarTest, LoadFromEngineShowsTheWords) {
  ADCOM.current_pen = 11;
  ADCOM.current_level = 42;
  CMDSTA.display_precision = 4;
  CMDSTA.work_depth = 1.5f;
  refresh_attribute_bar();
  EXPECT_EQ(edit(1701).text(), "12");
  EXPECT_EQ(edit(1703).text(), "42");
  EXPECT_EQ(edit(1708).text(), "1.5000");
}

// The menu command and its button share one number, so the same id serves for on_command() and for
// finding the button.
TEST_F(AttributeBarTest, ACursorPositionModeChosenInTheMenuChecksItsButtonOnTheBar) {
  auto checked = [](int id) { return static_cast<QRadioButton*>(bar().control(id))->isChecked(); };
  the_frame->on_command(1723);  // View > Cursor Pos > (X,Y)
  EXPECT_TRUE(checked(1723));
  EXPECT_FALSE(checked(1722));
  the_frame->on_command(1726);
  EXPECT_TRUE(checked(1726));
  the_frame->on_command(1722);
  EXPECT_TRUE(checked(1722));
}

TEST_F(AttributeBarTest, TheViewSpinsAreLeftToTheEventReader) {
  // VIEWST is global and is not reset in SetUp, so it is kept here and put back at the end.
  const ViewstBlock kept = VIEWST;
  VIEWST.view_count = 2;
  VIEWST.work_view = 77;
  VIEWST.current_view = 78;
  WindowRequest request;
  // Empties the request queue first; a request already waiting would be taken for one made by a
  // spin.
  while (take_window_request(request)) {
  }
  // The spins redraw through the engine's repaint, which must not run
  // inside the handler: each leaves one request and changes nothing yet.
  for (const int spin : {1710, 1718}) {
    bar().spin(spin, 1);
    EXPECT_EQ(VIEWST.work_view, 77);
    EXPECT_EQ(VIEWST.current_view, 78);
    // Taking one request and then finding none waiting proves that the spin left exactly one.
    EXPECT_TRUE(take_window_request(request)) << spin;
    EXPECT_FALSE(window_request_waiting());
  }
  VIEWST = kept;
}

// The percent text is sent to pane 2 but leaves that pane's text alone; it sets the progress,
// which is drawn on pane 0.
TEST_F(AttributeBarTest, PercentCompleteInvertsThatShareOfPaneZero) {
  QLabel* pane0 = the_frame->status_pane(0);
  set_status_text(2, "Pane two");
  set_status_text(2, "37 Percent Complete");
  EXPECT_EQ(status_pane_text(2), "Pane two");
  EXPECT_EQ(status_progress(), 37);
  const QImage image = pane0->grab().toImage();
  const int w = image.width();
  const int y = image.height() / 2;
  const QRgb background = pane0->palette().color(pane0->backgroundRole()).rgb();
  // Flips red, green and blue and leaves alpha as it was; the comparisons below mask alpha out.
  const QRgb inverted = background ^ 0x00FFFFFFu;
  // The bar ends at 37 hundredths of the width. In a pane 200 pixels wide that is 74, so pixel 71
  // must be inverted and pixel 76 must not.
  EXPECT_EQ(image.pixel(w * 37 / 100 - 3, y) & 0xFFFFFFu, inverted & 0xFFFFFFu);
  EXPECT_EQ(image.pixel(2, y) & 0xFFFFFFu, inverted & 0xFFFFFFu);
  EXPECT_EQ(image.pixel(w * 37 / 100 + 2, y) & 0xFFFFFFu, background & 0xFFFFFFu);
  EXPECT_EQ(image.pixel(0, y) & 0xFFFFFFu, background & 0xFFFFFFu);  // one pixel inside the edge
  EXPECT_EQ(image.pixel(w - 2, y) & 0xFFFFFFu, background & 0xFFFFFFu);
  // The next text for pane 0 ends the bar.
  set_status_text(0, "Done");
  // -1 stands for no progress, so that 0 can mean a bar that has just begun.
  EXPECT_EQ(status_progress(), -1);
  EXPECT_EQ(pane0->text(), "Done");
}

// The words are matched with their capitals; other text gives -1. With the words but no number
// before them the share is 0, and 250 is held to 100.
TEST(PercentComplete, LeadingNumberHeldTo0To100) {
  const std::pair<const char*, std::int32_t> cases[] = {{"37 Percent Complete", 37},   {"0 Percent Complete", 0},
                                                        {"100 Percent Complete", 100}, {"250 Percent Complete", 100},
                                                        {"Percent Complete", 0},       {"37 percent complete", -1},
                                                        {"Indicate Position", -1}};
  for (auto [text, p] : cases) EXPECT_EQ(percent_complete_of(text), p) << text;
}

TEST_F(AttributeBarTest, StatusPanesShowPromptAndMessageTexts) {
  // Question and message lines go to pane 0, menu titles and hints to pane 1;
  // blank prompts change nothing and long ones are cut to 63 characters.
  show_prompt_on_status(QUESTION_AREA, "Indicate Line Start");
  show_prompt_on_status(HINT_AREA, "Press [ or ] to cancel");
  // Questions and messages share pane 0, so a blank message must not wipe out the question shown
  // there.
  show_prompt_on_status(MESSAGE_AREA, "    ");
  EXPECT_EQ(the_frame->status_pane(0)->text().toStdString(), "Indicate Line Start");
  EXPECT_EQ(the_frame->status_pane(1)->text().toStdString(), "Press [ or ] to cancel");
  show_prompt_on_status(MESSAGE_AREA, std::string(70, 'm'));
  EXPECT_EQ(the_frame->status_pane(0)->text().toStdString(), std::string(63, 'm'));
}

}  // namespace

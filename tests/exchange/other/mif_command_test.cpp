// The MIF command through its link with console keys: the name rule,
// existing files, the paper and scale questions, the origin on the paper
// mapped by hand, a metric drawing, a four-view layout in one file, a text
// that must be stroked, and the text import behind its setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/link_dispatch.h"
#include "engine/text/text_drawing.h"
#include "exchange/other/mif/mif_command.h"
#include "exchange/other/mif/mif_writer.h"
#include "tests/exchange/other/overwrite_policy_cases.h"
#include "tests/output/output_command_fixture.h"
#include "tests/support/mif_decoder.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t MIF_LINK = 118;

void fixed_clock(std::span<std::int32_t, 2> words) {
  words[0] = 28 + 12 * 32 + 2026 * 512;
  words[1] = 1530;
}

class MifCommand : public OutputCommandTest {
 protected:
  void SetUp() override {
    OutputCommandTest::SetUp();
    env_.unset(std::string(MIF_TEXT_IMPORT_SETTING));
    (void)set_mif_clock(fixed_clock);
    CMDSTA.paper_size[0] = CMDSTA.paper_size[1] = 0.0f;
    CMDSTA.char_ratios[2] = 1.5f;
    VIEWST.view_count = 1;
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "slab", 4);
    VIEWST.sheet_number = 0;
  }
  void TearDown() override {
    (void)set_mif_clock(nullptr);
    OutputCommandTest::TearDown();
  }
  void mif(const std::string& keys) { ASSERT_NO_FATAL_FAILURE(run(MIF_LINK, 0, keys)); }
  std::string file(const std::string& name) { return testsupport::read_file(work() / name); }
  testsupport::MifDocument decoded(const std::string& name) {
    const std::string text = file(name);
    testsupport::MifDocument d = testsupport::decode_mif(text);
    EXPECT_EQ(d.error, "") << text;
    return d;
  }
  // The name, paper 8.5 x 11, scale 0.4 from offsets (1, 2), Lower Left Corner.
  static std::string written(const std::string& name) { return name + "<" + "8.5<11<]" + ".4<1<2<]" + "4"; }
  std::size_t count_shown(const std::string& what) {
    const std::string shown = console();
    std::size_t n = 0;
    for (std::size_t at = shown.find(what); at != std::string::npos; at = shown.find(what, at + 1)) ++n;
    return n;
  }

  testsupport::ScopedEnv env_;
};

TEST_F(MifCommand, KeyedNamesFollowTheNameRule) {
  const struct {
    std::string typed;
    std::string file;
  } cases[] = {
      {"", "slab.mif"},  // ENTER: the drawing's name
      {"a.MIF", "a.MIF"},
      {"b.mif", "b.mif"},
      {"ab", "ab.mif"},
      {"c.Mif", "c.Mif.mif"},
      {std::string(96, 'n'), std::string(96, 'n') + ".mif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    mif(written(c.typed));
    EXPECT_TRUE(ended());
    EXPECT_TRUE(fs::exists(work() / c.file));
    decoded(c.file);
  }
  // 97 characters are refused; the key after the message ends the command.
  mif(std::string(97, 'n') + "<" + "x");
  EXPECT_NE(console().find("ERROR - Invalid Character Range"), std::string::npos) << console();
  EXPECT_FALSE(fs::exists(work() / (std::string(97, 'n') + ".mif")));
  EXPECT_TRUE(ended());
}

TEST_F(MifCommand, AnExistingFileFollowsTheOverwritePolicy) {
  const std::vector<OverwriteCase> cases = {
      {0, "2[", "File Exists, Overwrite?", false},
      {0,
       "1"
       "8.5<11<]"
       ".4<1<2<]"
       "4",
       "File Exists, Overwrite?", true},
      {2, "x[", "File Exists, Overwrite Not Allowed", false},
      {1,
       "8.5<11<]"
       ".4<1<2<]"
       "4",
       nullptr, true},
  };
  expect_overwrite_policy(
      cases, work() / "keep.mif", [this](const std::string& keys) { mif("keep<" + keys); },
      [this] { return console(); }, [this] { return ended(); });
}

TEST_F(MifCommand, LeavingBeforeTheRunKeepsAnExistingFileAndMakesNone) {
  testsupport::write_file(work() / "keep.mif", "mine\n");
  mif("keep<"
      "8.5<11<]"
      "["
      "["
      "[");  // back at the scale, the paper and the name
  EXPECT_TRUE(ended());
  EXPECT_EQ(file("keep.mif"), "mine\n");
  mif("fresh<"
      "8.5<11<]"
      "[[[");
  EXPECT_FALSE(fs::exists(work() / "fresh.mif"));
  // A folder that does not exist cannot take the file.
  mif("nowhere/x<"
      "x");
  EXPECT_NE(console().find("File Cannot Be Opened"), std::string::npos) << console();
  EXPECT_TRUE(ended());
}

TEST_F(MifCommand, APaperSizeOfZeroIsAskedAgain) {
  mif("zero<"
      "0<11<]"
      "8.5<0<]"
      "8.5<11<]"
      ".4<1<2<]"
      "4");
  EXPECT_TRUE(ended());
  EXPECT_EQ(count_shown("Frame Wid."), 3u);
  EXPECT_FLOAT_EQ(CMDSTA.paper_size[0], 8.5f);
  EXPECT_FLOAT_EQ(CMDSTA.paper_size[1], 11.0f);
  EXPECT_FLOAT_EQ(CMDSTA.move_point[1], 8.5f) << "the paper words of the dialog road too";
  EXPECT_FLOAT_EQ(CMDSTA.move_point[2], 11.0f);
  decoded("zero.mif");
}

TEST_F(MifCommand, AScaleOfZeroLeavesThroughTheEntryError) {
  // Link 50 shows the message, takes a key and gives the scale form back.
  mif("zero<"
      "8.5<11<]"
      "0<1<2<]"
      "x"
      "[[[[[");
  const std::string shown = console();
  const std::size_t error = shown.find("The Entry Of A Non-Positive\nValue Is Not Legal Here");
  ASSERT_NE(error, std::string::npos) << shown;
  EXPECT_NE(shown.find("Scale", error), std::string::npos) << "the scale is asked again";
  EXPECT_TRUE(ended());
  EXPECT_EQ(pass_log().views.size(), 0u);
  EXPECT_FALSE(fs::exists(work() / "zero.mif"));
}

TEST_F(MifCommand, TheLowerLeftCornerLandsAtTheOffsetsWithNoMargin) {
  mif(written("corner"));
  ASSERT_TRUE(ended());
  const testsupport::MifDocument d = decoded("corner.mif");
  ASSERT_FALSE(d.statements.empty());
  EXPECT_EQ(d.statements[0].name, "MIFFile");
  EXPECT_EQ(d.comments[0], " Title:slab, sheet 0");
  EXPECT_EQ(d.comments[1], " CreationDate:12-28-2026 3:30 PM");
  // The graphics area's corner, view (0, 0), at (1, 2) inches on the paper,
  // y measured down from the top of 11 inches; the pass's draw to (10, 5)
  // 0.4 x (10, 5) further.
  ASSERT_EQ(d.paths.size(), 1u);
  ASSERT_EQ(d.paths[0].points.size(), 2u);
  const double expected[2][2] = {{1.0, 11.0 - 2.0}, {1.0 + 4.0, 11.0 - (2.0 + 2.0)}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(d.paths[0].points[k].x, expected[k][0], 1e-3) << k;
    EXPECT_NEAR(d.paths[0].points[k].y, expected[k][1], 1e-3) << k;
  }
  EXPECT_EQ(pass_log().views.size(), 1u);
  EXPECT_EQ(SYSMOD.device, 0);
  EXPECT_EQ(CMDSTA.output_target, 1);
}

TEST_F(MifCommand, AKeyedOriginIsPlacedAtTheOffsets) {
  // Origin keyed at view (5, 5): it lands at the offsets (1, 2).
  mif("keyed<"
      "8.5<11<]"
      ".4<1<2<]"
      "2"
      "5<5<]");
  ASSERT_TRUE(ended()) << console();
  const testsupport::MifDocument d = decoded("keyed.mif");
  ASSERT_EQ(d.paths.size(), 1u);
  // View (0, 0) lies 0.4 x 5 left of and below the offsets: x is cut to 0.
  EXPECT_NEAR(d.paths[0].points[0].x, 0.0, 1e-3);
  EXPECT_NEAR(d.paths[0].points[0].y, 11.0 - 0.0, 1e-3);
  EXPECT_NEAR(d.paths[0].points[1].x, 1.0 + 0.4 * 5, 1e-3);
  EXPECT_NEAR(d.paths[0].points[1].y, 11.0 - 2.0, 1e-3);
}

TEST_F(MifCommand, AMetricDrawingKeysMillimetresAndWritesInches) {
  CMDSTA.metric_units = 1;
  CMDSTA.units_scale = 25.4f;
  CMDSTA.metric_offset_factor = 25.4f;
  // Scale 10.16 paper millimetres a drawing millimetre: 0.4 inch; offsets of
  // 25.4 and 50.8 millimetres, one and two inches.
  mif("metric<"
      "8.5<11<]"
      "10.16<25.4<50.8<]"
      "4");
  ASSERT_TRUE(ended());
  const testsupport::MifDocument d = decoded("metric.mif");
  ASSERT_EQ(d.paths.size(), 1u);
  EXPECT_NEAR(d.paths[0].points[0].x, 1.0, 1e-3);
  EXPECT_NEAR(d.paths[0].points[0].y, 9.0, 1e-3);
  EXPECT_NEAR(d.paths[0].points[1].x, 1.0 + 0.4 * 10, 1e-3);
  EXPECT_NEAR(d.paths[0].points[1].y, 11.0 - (2.0 + 0.4 * 5), 1e-3);
}

TEST_F(MifCommand, AFourViewLayoutIsOneFileOfFourRedisplays) {
  lay_out_four_views();
  // No origin question: each view is placed at its own corner.
  mif("four<"
      "8.5<11<]"
      ".001<1<2<]");
  ASSERT_TRUE(ended()) << console();
  EXPECT_EQ(console().find("Frame Origin"), std::string::npos);
  EXPECT_EQ(pass_log().views, (std::vector<std::int32_t>{1, 2, 3, 4}));
  const std::string text = file("four.mif");
  const testsupport::MifDocument d = decoded("four.mif");
  EXPECT_EQ(std::count_if(d.statements.begin(), d.statements.end(),
                          [](const testsupport::MifStatement& s) { return s.name == "MIFFile"; }),
            1);
  EXPECT_EQ(d.paths.size(), 4u);
  EXPECT_EQ(VIEWST.view_count, 4) << "the layout is back as it was";
}

// The passes of a run that draw a note of two lines, the first of which
// only the stroke fonts can show.
void note_pass_driver() {
  pass_log().views.push_back(VIEWST.view_index);
  if (CMDSTA.output_target == 2) {
    ENTHDR.entity_type = 37;
    ENTHDR.pen = ENTHDR.colour = ENTHDR.weight = 0;
    ENTHDR.view = drawn_view_id();
    begin_entity_output(0, VIEWST.current_view);
    float origin[3] = {2.0f, 6.0f, 0.0f};
    float angle = 0.0f;
    std::int32_t font = 0;
    const std::string text = std::string("10^") + '\x7f' + "AB";
    draw_text_string(origin, 0.5f, static_cast<std::int32_t>(text.size()), text.data(), 1, angle, font, 0);
  }
  transfer_to_link(CMDSTA.redraw_return_link);
}

TEST_F(MifCommand, ALineOnlyTheStrokeFontsShowIsStrokedAndTheOthersStayText) {
  set_link_entry(LINK_PASS_R, note_pass_driver);
  mif(written("note"));
  ASSERT_TRUE(ended());
  const testsupport::MifDocument d = decoded("note.mif");
  ASSERT_EQ(d.texts.size(), 1u);
  EXPECT_EQ(d.texts[0].text, "AB");
  // The second line, one step of 1.5 x 0.5 below (2, 6): view (2, 5.25),
  // paper (1.8, 11 - 4.1).
  EXPECT_NEAR(d.texts[0].origin.x, 1.0 + 0.4 * 2.0, 1e-3);
  EXPECT_NEAR(d.texts[0].origin.y, 11.0 - (2.0 + 0.4 * 5.25), 1e-3);
  EXPECT_GE(d.paths.size(), 3u) << "the strokes of 1, 0 and ^";
  for (const testsupport::MifPath& p : d.paths)
    for (const testsupport::MifXY& q : p.points) {
      // Around the first line's baseline at paper (1.8, 11 - 4.4).
      EXPECT_GT(q.x, 1.7);
      EXPECT_LT(q.x, 3.0);
      EXPECT_GT(q.y, 11.0 - 4.4 - 0.4);
      EXPECT_LT(q.y, 11.0 - 4.4 + 0.05);
    }
}

TEST(MifSetting, TheImportIsOnOnlyForValuesBeginningWithTrue) {
  EXPECT_TRUE(mif_text_import_setting("true"));
  EXPECT_TRUE(mif_text_import_setting("TRUE please"));
  EXPECT_TRUE(mif_text_import_setting("True"));
  EXPECT_FALSE(mif_text_import_setting(""));
  EXPECT_FALSE(mif_text_import_setting("1"));
  EXPECT_FALSE(mif_text_import_setting("false"));
  EXPECT_FALSE(mif_text_import_setting("tru"));
}

TEST_F(MifCommand, WithTheSettingOnAKeyedNameIsReadAsNotesAndStrings) {
  const std::string in =
      "<MIFFile 2.00>\n"
      "<PolyLine\n"
      "<Point 1. 10.>\n"
      "<Point 3. 9.5>\n"
      ">\n"
      "<TextLine\n"
      "<TLOrigin 2. 4.>\n"
      "<TLAlignment Center>\n"
      "<String `abcdefghijklmnopqrstuvwxy'>\n"
      ">\n";
  testsupport::write_file(work() / "in.mif", in);
  // A marker file alone switches nothing on.
  testsupport::write_file(work() / "zqvtest", "");
  const std::size_t strings_before = entities_of(8).size(), notes_before = entities_of(37).size();
  mif(written("plain"));
  EXPECT_TRUE(fs::exists(work() / "plain.mif"));
  EXPECT_EQ(entities_of(37).size(), notes_before);

  env_.set(std::string(MIF_TEXT_IMPORT_SETTING), "true");
  mif("in<");
  EXPECT_TRUE(ended());
  EXPECT_EQ(file("in.mif"), in) << "the file read is left as it was";
  const std::vector<std::int32_t> strings = entities_of(8), notes = entities_of(37);
  ASSERT_EQ(strings.size(), strings_before + 1);
  ASSERT_EQ(notes.size(), notes_before + 1);
  const std::vector<std::int32_t> ints = ints_of(notes.back());
  const std::vector<float> reals = reals_of(notes.back());
  ASSERT_EQ(ints.size(), 7u);
  ASSERT_EQ(reals.size(), 13u);
  EXPECT_EQ(ints[0] >> 10 & 3, 1) << "centred";
  EXPECT_EQ(ints[1], 20);
  std::string text;
  for (int k = 0; k < 20; ++k) text += static_cast<char>((ints[2 + k / 4] >> (8 * (k % 4))) & 0xFF);
  EXPECT_EQ(text, "abcdefghijklmnopqrst");
  EXPECT_FLOAT_EQ(reals[0], 2.0f);
  EXPECT_FLOAT_EQ(reals[1], 7.0f);
  EXPECT_FLOAT_EQ(reals[2], 0.125f);
  EXPECT_EQ(ints_of(strings.back()), (std::vector<std::int32_t>{2}));
  const std::vector<float> expected = {1.0f, 2.0f, 0.0f, 1.0f, 1.0f, 3.0f, 1.5f, 1e11f, 1e11f, -1e11f, -1e11f};
  EXPECT_EQ(reals_of(strings.back()), expected);
}

}  // namespace

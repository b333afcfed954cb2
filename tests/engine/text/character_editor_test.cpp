// The character editor run through its link with console keys in a folder
// of its own: a character file written from the drawing, read back as
// lines, deleted after the question, and the character template drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/text/block_fntmod.h"
#include "engine/text/character_files.h"
#include "engine/text/stroke_fonts.h"
#include "tests/engine/construct/construct_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs each test with the process's current folder moved to the fixture's own folder, so that file
// names built from the keys, such as c65.chr, land there. A test puts drawing entities or files in
// place, sends one menu item its whole key string, then judges the outcome by the console text,
// the entities in the drawing and the files left behind.
class CharacterEditor : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    before_ = fs::current_path();
    fs::current_path(box_.path());
    FNTMOD.arc_factor = 30;
    FNTMOD.spline_factor = 4;
    ICNTL.file_choosers = 0;
    // Lets existing files be replaced; the overwrite test sets 2 to forbid it.
    ICNTL.output_overwrite = 1;
  }
  void TearDown() override {
    // The current folder belongs to the whole process, so later tests would inherit it if it were
    // not put back.
    fs::current_path(before_);
    ConstructFixture::TearDown();
  }
  void run_item(std::int32_t item, const std::string& keys) { run(LINK_CHARACTER_EDITOR, item, keys); }
  // Parses the file with the engine's own reader; bad_line stays 0 when every record is good.
  CharacterFileRead file(const std::string& name) {
    return read_character_records(testsupport::read_file(box_.path() / name));
  }
  fs::path before_;
};

TEST_F(CharacterEditor, AllDisplayedIsWrittenAsChainedSegmentsOfTheKeyedCharacter) {
  line(0, 0, 10, 0);
  line(10, 20, 10, 0);  // its end meets the first line's end: written reversed
  make_curve({TYPE_ARC, 1, 0, {}, {0, 1.5707964f, 30, 0, 0, 10}});  // a quarter arc: 6 records
  run_item(1, "A<2");
  ASSERT_TRUE(fs::exists(box_.path() / "c65.chr")) << console();
  const CharacterFileRead read = file("c65.chr");
  ASSERT_EQ(read.bad_line, 0);
  // Two lines give one record each and the arc gives six.
  ASSERT_EQ(read.segments.size(), 8u);
  EXPECT_EQ(read.segments[0], (CharacterSegment{0, 0, 10, 0}));
  EXPECT_EQ(read.segments[1], (CharacterSegment{10, 0, 10, 20}));
  // The arc has its centre at (30, 0) and radius 10, so its chain starts at x = 30 + 10 = 40 and
  // ends a quarter turn later at y = 10.
  EXPECT_NEAR(read.segments[2].x1, 40, 1e-3f);
  EXPECT_NEAR(read.segments[7].y2, 10, 1e-3f);
}

TEST_F(CharacterEditor, AKeyedNameOfTwoCharactersIsRefused) {
  run_item(1, "AB<");
  EXPECT_NE(console().find("ERROR - Invalid Character Range"), std::string::npos) << console();
  // The refusal must come before any character file is created.
  for (const auto& entry : fs::directory_iterator(box_.path())) EXPECT_NE(entry.path().extension(), ".chr");
}

TEST_F(CharacterEditor, AFileIsReadBackAsLinesAndABadOneLeavesTheDrawingAsItWas) {
  testsupport::write_file(box_.path() / "c66.chr",
                          character_record({0, 0, 5, 5}) + "\n" + character_record({5, 5, 9, 0}) + "\n");
  run_item(2, "B<");
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u) << console();
  // The parameter range 0 to 1 comes first, then the start (5, 5, 0) and the end (9, 0, 0).
  EXPECT_EQ(reals_of(lines[1]), (std::vector<float>{0, 1, 5, 5, 0, 9, 0, 0}));

  // The first record is good, yet it must not be drawn either: the count stays at the two lines
  // from c66.chr.
  testsupport::write_file(box_.path() / "c67.chr", character_record({0, 0, 5, 5}) + "\n   2  not a number\n");
  run_item(2, "C<");
  EXPECT_NE(console().find("Bad Line 2 In c67.chr"), std::string::npos) << console();
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 2u);
}

TEST_F(CharacterEditor, DeletingAsksFirstAndSaysWhatItDid) {
  testsupport::write_file(box_.path() / "c65.chr", character_record({0, 0, 5, 5}) + "\n");
  run_item(3, "A<n");
  EXPECT_NE(console().find("Delete A ?"), std::string::npos) << console();
  EXPECT_NE(console().find("A Not Deleted"), std::string::npos) << console();
  EXPECT_TRUE(fs::exists(box_.path() / "c65.chr"));
  run_item(3, "A<y");
  // The earlier "A Not Deleted" does not contain this text, so only a real deletion can satisfy
  // the search.
  EXPECT_NE(console().find("A Deleted"), std::string::npos) << console();
  EXPECT_FALSE(fs::exists(box_.path() / "c65.chr"));
  // No answer key follows, since a missing file is reported without the question.
  run_item(3, "Z<");
  EXPECT_NE(console().find("Z Does Not Exist"), std::string::npos) << console();
}

TEST_F(CharacterEditor, TheXLargeTemplateIsAFrameABaselineAndASmallCircle) {
  run_item(6, "1");
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE), arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(lines.size(), 5u) << console();
  // After the four sides of the frame comes the baseline, from (0, 146) to (511, 146).
  EXPECT_EQ(reals_of(lines[4]), (std::vector<float>{0, 1, 0, 146, 0, 511, 146, 0}));
  ASSERT_EQ(arcs.size(), 1u);
  const std::vector<float> circle = reals_of(arcs[0]);
  ASSERT_EQ(circle.size(), 6u);
  // The circle's centre has y = 146, which puts it on the baseline.
  EXPECT_FLOAT_EQ(circle[3], 146);
  EXPECT_FLOAT_EQ(circle[5], 4.0f);
}

// ---- The font file made from the character files

TEST_F(CharacterEditor, TheCharacterFilesOfTheFolderBecomeAFontFileTheLoaderReads) {
  testsupport::write_file(box_.path() / "c65.chr",
                          character_record({0, 0, 10, 0}) + "\n" + character_record({10, 0, 10, 20}) + "\n");
  testsupport::write_file(box_.path() / "c32.chr", character_record({5, 0, 35, 0}) + "\n");
  run(LINK_USER_FONTS, 4,
      "font1<1"
      "12.7<3.9]");
  ASSERT_TRUE(fs::exists(box_.path() / "font1.fnt")) << console();
  const std::string text = testsupport::read_file(box_.path() / "font1.fnt");
  auto arrays = std::make_unique<StrokeArrays>();
  std::string why;
  ASSERT_TRUE(read_stroke_font(text, *arrays, why)) << why;
  // The two segments of c65.chr share the point (10, 0), so they need three points, not four; the
  // segment in c32.chr adds none.
  EXPECT_EQ(arrays->point_count, 3);
  // The index holds a pair for each code from 32 on, with the point count first.
  EXPECT_EQ(arrays->char_index[2 * (65 - 32)], 3);
  // Header fields are eight columns wide, and the keyed 12.7 loses its fraction instead of
  // rounding to 13.
  EXPECT_EQ(text.substr(0, 24), "       0      12       3");
}

TEST_F(CharacterEditor, AFontFileIsNotOverwrittenWhenThePolicyForbidsItNorMadeFromABadCharacterFile) {
  testsupport::write_file(box_.path() / "c65.chr", character_record({0, 0, 10, 0}) + "\n");
  testsupport::write_file(box_.path() / "font1.fnt", "kept");
  ICNTL.output_overwrite = 2;
  // The keys stop after the name because the refusal comes before the other values are asked for.
  run(LINK_USER_FONTS, 4, "font1<");
  EXPECT_NE(console().find("File Exists, Overwrite Not Allowed"), std::string::npos) << console();
  EXPECT_EQ(testsupport::read_file(box_.path() / "font1.fnt"), "kept");

  // With overwriting allowed again, only the unreadable c66.chr can keep the old font file from
  // being replaced.
  ICNTL.output_overwrite = 1;
  testsupport::write_file(box_.path() / "c66.chr", "   2     oops\n");
  run(LINK_USER_FONTS, 4,
      "font1<1"
      "12<3]");
  EXPECT_NE(console().find("Cannot Read c66.chr"), std::string::npos) << console();
  EXPECT_EQ(testsupport::read_file(box_.path() / "font1.fnt"), "kept");
}

}  // namespace

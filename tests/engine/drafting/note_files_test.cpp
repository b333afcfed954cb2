// General Note I/O: note text cut into records, text file lines read as
// records, the file name rules and the stacking of the notes read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/drafting/note_files.h"
#include "engine/drafting/text_origin.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/display_id_list.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

using Records = std::vector<std::string>;

TEST(NoteFiles, ANoteIsWrittenAsOneRecordPerLine) {
  EXPECT_EQ(note_text_records("AB\x7f"
                              "C\x7f"
                              "DE"),
            (Records{"AB", "C", "DE"}));
  // A separator at the very end adds no record; an empty text writes one.
  EXPECT_EQ(note_text_records("AB\x7f"), (Records{"AB"}));
  EXPECT_EQ(note_text_records(""), (Records{""}));
  EXPECT_EQ(note_text_records("A\x7f\x7f"
                              "B"),
            (Records{"A", "", "B"}));
}

TEST(NoteFiles, LinesAreReadAsRecordsOfAtMost2036CharactersWithoutTrailingBlanks) {
  std::istringstream in("first  \r\n\n" + std::string(2100, 'x') + "\n   \nlast");
  const Records r = read_note_records(in);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0], "first");
  EXPECT_EQ(r[1], "");
  EXPECT_EQ(r[2], std::string(2036, 'x'));
  EXPECT_EQ(r[3], "");
  EXPECT_EQ(r[4], "last");
  // A long line whose first 2,036 characters end in blanks loses them too.
  std::istringstream padded(std::string(2030, 'y') + std::string(10, ' ') + "zz\n");
  EXPECT_EQ(read_note_records(padded), (Records{std::string(2030, 'y')}));
}

TEST(NoteFiles, FileNamesGetTxtAndTheAscNameIsTriedWhenReading) {
  EXPECT_EQ(note_text_file_name("a"), "a.txt");
  EXPECT_EQ(note_text_file_name("notes.TXT"), "notes.TXT");
  EXPECT_EQ(note_text_file_name("notes.txt"), "notes.txt");
  EXPECT_EQ(note_text_file_name("notes.dat"), "notes.dat.txt");
  EXPECT_EQ(note_text_file_name(std::string("a\tb")), "a_b.txt");
  EXPECT_FALSE(note_text_file_name(std::string(97, 'n')));
  EXPECT_EQ(note_asc_name("x.txt"), "x.asc");
}

TEST(NoteFiles, NotesAreStackedALineStepApartAndBlankLinesAddTheirSpacing) {
  // Size s = 1, downspace d = 1.5 (h = 1.5), blank spacing b = 0.5, flat.
  const Records r = {"one", "two", "", "three", "", "", "four"};
  const auto at = stacked_note_origins(r, {2, 10}, 1.0f, 1.5f, 0.5f, 0.0f);
  ASSERT_EQ(at.size(), 4u);
  EXPECT_FLOAT_EQ(at[0][1], 10.0f);
  EXPECT_FLOAT_EQ(at[1][1], 8.5f);  // one line step
  EXPECT_FLOAT_EQ(at[2][1], 7.0f);  // s + b below the second instead of h
  EXPECT_FLOAT_EQ(at[3][1], 5.0f);  // two blank lines: (s + b) + b
  for (const auto& p : at) EXPECT_FLOAT_EQ(p[0], 2.0f);
  // Turned by 90 degrees the lines step along +x.
  const auto turned = stacked_note_origins({"a", "b"}, {0, 0}, 1.0f, 2.0f, 0.5f, 1.5707964f);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_NEAR(turned[1][0], 2.0f, 1e-5f);
  EXPECT_NEAR(turned[1][1], 0.0f, 1e-5f);
  // Nothing but blank lines makes no note.
  EXPECT_TRUE(stacked_note_origins({"", ""}, {0, 0}, 1, 1, 1, 0).empty());
}

}  // namespace

// ---- The command through its link

namespace {

class NoteFileCommand : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    use_real_selection_links();
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(box_.path());
    CMDSTA.text_origin_mode = ORIGIN_KEY_IN;
    SYSMOD.no_angle_prompt = 1;
    CMDSTA.char_size = 0.5f;
    CMDSTA.char_ratios[0] = CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 2.0f;
    CMDSTA.drafting_scale_factor = 1.0f;
    ICNTL.output_overwrite = 1;
    ICNTL.file_choosers = 0;
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    ConstructFixture::TearDown();
  }
  std::string text_of(std::int32_t id) {
    const std::vector<std::int32_t> w = ints_of(id);
    std::string text(static_cast<std::size_t>(w.at(1)), ' ');
    std::memcpy(text.data(), w.data() + 2, text.size());
    return text;
  }
  std::filesystem::path before_;
};

TEST_F(NoteFileCommand, AMissingTxtFileIsReadFromItsAscTwinAndOnlyTheNotesMadeAreListed) {
  testsupport::write_file(box_.path() / "x.asc", "ONE\nTWO\n\nTHREE\n");
  ADCOM.redraw_list_limit = 2;
  display_id_list[2] = 12345;  // beyond the listed notes: never drawn
  run(103, 0, "22<3<]]x<");
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 3u) << console();
  EXPECT_EQ(text_of(notes[0]), "ONE");
  EXPECT_EQ(text_of(notes[2]), "THREE");
  // h = d s = 1; the default blank spacing (2 (d - 1) + 1) s = 1.5: the
  // third (s + b) = 2 below the second.
  EXPECT_FLOAT_EQ(reals_of(notes[0])[1], 3.0f);
  EXPECT_FLOAT_EQ(reals_of(notes[1])[1], 2.0f);
  EXPECT_FLOAT_EQ(reals_of(notes[2])[1], 0.0f);
  EXPECT_EQ(display_id_list[0], notes[0]);
  EXPECT_EQ(display_id_list[1], notes[1]);
  EXPECT_EQ(display_id_list[2], 12345);
}

TEST_F(NoteFileCommand, TheChosenNotesAreWrittenOneRecordPerLine) {
  const std::string text =
      "AB\x7f"
      "C\x7f";
  std::vector<std::int32_t> ints = {0, static_cast<std::int32_t>(text.size()), 0, 0};
  std::memcpy(ints.data() + 2, text.data(), text.size());
  make_curve({TYPE_NOTE, 1, 0, ints, std::vector<float>(13, 0.0f)});
  run(103, 0, "17]out<[[");
  EXPECT_EQ(testsupport::read_file(box_.path() / "out.txt"), "AB\nC\n") << console();
}

TEST_F(NoteFileCommand, AFileThatCannotBeOpenedIsReportedAndNothingIsMade) {
  run(103, 0, "22<3<]]nothere<");
  EXPECT_NE(console().find("File Cannot Be Opened"), std::string::npos) << console();
  EXPECT_TRUE(entities_of(TYPE_NOTE).empty());
}

}  // namespace

// General Note I/O: note text cut into records, text file lines read as
// records, the file name rules and the stacking of the notes read.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/drafting/note_files.h"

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

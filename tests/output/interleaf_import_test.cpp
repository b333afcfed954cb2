// Interleaf documents read back: text items as notes and vectors as lines,
// y mirrored about the 11-inch page, what the writer escapes undone, other
// records passed over and the reading stopped at the first bad record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "output/interleaf/interleaf_import.h"
#include "output/interleaf/interleaf_writer.h"

namespace {

// Unpacks the 20 characters a note keeps in five words from ints[2] on, four to a word, lowest
// byte first: character 5 is bits 8 to 15 of ints[3]. A note with fewer words makes at() throw.
std::string note_text(const ImportedEntity& e) {
  std::string s;
  for (std::size_t k = 0; k < 20; ++k) s += static_cast<char>((e.ints.at(2 + k / 4) >> (8 * (k % 4))) & 0xFF);
  return s;
}

TEST(InterleafImport, TextItemsBecomeNotesAndVectorsLines) {
  const std::string doc =
      "<!OPS, Version = 8.2>\n"
      "(g9,1,0\n"
      "    (v7,1,0,,1.5,2,3.25,2,7,0,0.750,0)\r\n"
      "    (t14,2,0,,1.250,3.500,0,7,0,90.0,,wst:dutch12,PART\\ NO\\,\\ 2))>\n";
  const std::vector<ImportedEntity> e = interleaf_document_entities(doc);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].type, TYPE_LINE);
  EXPECT_EQ(e[0].subtype, 1);
  // After two leading numbers come the two ends as x, y, z. Both lie 2 below the top, which is 11
  // - 2 = 9 from the bottom.
  EXPECT_EQ(e[0].reals, (std::vector<float>{0, 1, 1.5f, 9, 0, 3.25f, 9, 0}));
  EXPECT_EQ(e[1].type, TYPE_NOTE);
  EXPECT_EQ(e[1].subtype, 0);
  ASSERT_EQ(e[1].ints.size(), 7u);
  EXPECT_EQ(e[1].ints[0], 0);
  EXPECT_EQ(e[1].ints[1], 20);
  // Without its backslashes the text has 10 characters, so ten blanks fill the 20.
  EXPECT_EQ(note_text(e[1]), "PART NO, 2          ");
  ASSERT_EQ(e[1].reals.size(), 13u);
  EXPECT_FLOAT_EQ(e[1].reals[0], 1.25f);
  EXPECT_FLOAT_EQ(e[1].reals[1], 7.5f);
  EXPECT_FLOAT_EQ(e[1].reals[2], 0.125f);
  EXPECT_NEAR(e[1].reals[4], 1.5707963f, 1e-6);
  EXPECT_EQ(std::vector<float>(e[1].reals.begin() + 5, e[1].reals.end()),
            (std::vector<float>{1.1f, 1.0f, 1.5f, 0, 0, 0, 0, 0}));
}

TEST(InterleafImport, WhatTheWriterWritesComesBack) {
  InterleafWriter w;
  w.stroke(8.5f, 11.0f, 100, {"plan", 1});
  w.text_item(2.0f, 4.0f, 0, 0.0f, 6, "(A)");  // the smallest size: a shorter font name
  w.text_done();
  w.stroke(0.0f, 0.0f, 999);
  std::string doc;
  for (const std::string& line : w.lines()) doc += line + "\n";
  const std::vector<ImportedEntity> e = interleaf_document_entities(doc);
  // The head's records and the closing marks give no entity, so the text item is all that comes
  // back.
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(note_text(e[0]), "(A)                 ");
  EXPECT_FLOAT_EQ(e[0].reals[0], 2.0f);
  EXPECT_FLOAT_EQ(e[0].reals[1], 7.0f);
}

// The second record has a letter where a coordinate belongs. The third is well formed, so a count
// of 1 rather than 2 shows that the reading stops instead of skipping.
TEST(InterleafImport, ABadRecordEndsTheReading) {
  const std::string doc =
      "    (v7,1,0,,1,1,2,1,7,0,0.750,0)\n"
      "    (v7,2,0,,1,x,2,2,7,0,0.750,0)\n"
      "    (v7,3,0,,1,3,2,3,7,0,0.750,0)\n";
  EXPECT_EQ(interleaf_document_entities(doc).size(), 1u);
  EXPECT_TRUE(interleaf_document_entities("").empty());
  EXPECT_TRUE(interleaf_document_entities("(p8,1,0,5,7,0\n  (g9,1,0\n").empty());
}

}  // namespace

// The retrieve's walk takes a line by its packed header words where the
// whole road of unpacking and packing would give the same words: a drawing
// of lines in every state the walk meets (bits outside the fields, selected
// and high-coloured lines, word 5 empty, numbers out of order, coordinates
// that are no numbers, equal ends, damaged data ids, data words two lines
// name) among other entities is retrieved both ways, and the store, the
// shared words, the survey and the saved file are the same.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/drawing_save.h"
#include "engine/store/opening_survey.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/files/drawing_file_fixture.h"

using testsupport::read_file;
using testsupport::write_file;

namespace {

// What a retrieve leaves: its outcome, the shared words of the store, its
// pages and blocks, the survey, and the file the drawing saves to.
struct Retrieved {
  std::int32_t status = 0;
  std::string message;
  std::vector<std::uint8_t> enthdr, adcom1, pages;
  std::vector<std::int32_t> dirty, blocks;
  bool survey = false;
  std::vector<std::int32_t> runs;
  std::int32_t measured = 0, unmeasured = 0, not_displayed = 0;
  std::vector<float> box;
  std::int64_t census = -1;
  std::int32_t sequence_words = 0;
  std::string saved;
  bool operator==(const Retrieved&) const = default;
};

template <class T>
std::vector<std::uint8_t> bytes_of(const T& block) {
  std::vector<std::uint8_t> out(sizeof block);
  std::memcpy(out.data(), &block, sizeof block);
  return out;
}

class LineRoadsTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    if (IsSkipped()) return;
    start_plain_drawing();
    // The console's opening of a drawing shown in one view: the walk
    // gathers the survey too.
    ICNTL.no_display = 1;
    VIEWST.view_count = 1;
    VIEWST.layout_on = 0;
  }
  void TearDown() override {
    set_lines_checked_in_packed_words(true);
    DrawingFileFixture::TearDown();
  }

  Retrieved retrieve(const std::string& file, bool packed) {
    set_lines_checked_in_packed_words(packed);
    std::int32_t closed = 0;
    close_drawing_file(closed);
    write_file(path_of("ROADS"), file);
    Retrieved r;
    r.status = load("ROADS");
    r.message = retrieve_message();
    r.enthdr = bytes_of(ENTHDR);
    r.adcom1 = bytes_of(ADCOM1);
    r.pages = bytes_of(adcom_pages);
    r.dirty.assign(std::begin(ADCOM.page_dirty), std::end(ADCOM.page_dirty));
    r.blocks.resize(static_cast<std::size_t>(directory_word(DIR_NEXT_FREE_BLOCK)) * BLOCK_WORDS);
    EXPECT_EQ(read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), static_cast<std::int32_t>(r.blocks.size()),
                               r.blocks.data()),
              0);
    if (const OpeningSurvey* s = current_opening_survey()) {
      r.survey = true;
      for (const IdRun& run : s->lines) r.runs.insert(r.runs.end(), {run.first, run.step, run.count});
      r.measured = s->measured;
      r.unmeasured = s->unmeasured;
      r.not_displayed = s->not_displayed;
      r.box.assign(std::begin(s->box_min), std::end(s->box_min));
      r.box.insert(r.box.end(), std::begin(s->box_max), std::end(s->box_max));
    }
    if (const OpeningCensus* c = current_opening_census()) r.census = c->entities;
    r.sequence_words = sequence_words_in_use();
    std::int32_t status = 0;
    pfm01(status);
    EXPECT_EQ(status, SAVE_DONE);
    r.saved = read_file(path_of("ROADS"));
    return r;
  }

  // Lines over several header and real pages, with other entities among
  // them; a few in each state the walk meets. The saved file.
  std::string drawing_of_lines_in_every_state(std::uint32_t seed) {
    std::mt19937 random(seed);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::int32_t> lines;
    for (std::int32_t k = 0; k < 700; ++k) {
      if (k % 97 == 5) make_point();
      if (k % 131 == 7) make_entity({3, {}, {4.0f, 3.0f, 1.0f, 1.0f, 0.0f, 2.0f}});
      const float x = static_cast<float>(random() % 1000) * 0.25f;
      std::vector<float> reals = {0.0f, 1.0f, x, 2.0f, 1.5f, x + 3.0f, 4.0f, 1.5f};
      if (k % 53 == 3) reals[4] = nan;  // a bad first z
      if (k % 59 == 4) reals[7] = nan;  // a bad second z
      if (k % 61 == 5) reals[3] = nan;  // a bad y
      if (k % 67 == 6) reals = {0.0f, 1.0f, x, 2.0f, 1.5f, x, 2.0f, 1.5f};  // equal ends
      lines.push_back(make_line(reals[4], reals[7]));
      eu04(lines.back());
      for (std::int32_t r = 0; r < 8; ++r) set_page_real(REAL_KIND, ENTHDR.real_offset + r, reals[r]);
      mark_page_changed(REAL_KIND);
    }
    // Header words each road must take as the other does.
    for (std::size_t k = 0; k < lines.size(); ++k) {
      std::uint32_t* w = header_words(lines[k]);
      const std::uint32_t choice = random() % 40;
      if (choice == 0) w[0] |= 1u << (13 + random() % 3);  // bits outside the fields
      if (choice == 1) w[3] |= random() % 2 == 0 ? 1u << 9 : 1u << 15;
      if (choice == 2) w[5] |= 1u << (random() % 2 == 0 ? 7 : 19);
      if (choice == 3) w[6] |= 0x5A000000u;
      if (choice == 4) w[2] |= 1u << 16;  // selected
      if (choice == 5) w[5] = (w[5] & ~63u) | (15 + random() % 40);  // a colour above 14
      if (choice == 6) w[5] = static_cast<std::uint32_t>(EMPTY_HEADER_WORD);
      if (choice == 7) w[0] = (w[0] & 0xFFFFu) | (random() % 5000) << 16;  // a number out of order
      if (choice == 8) w[6] |= 0x00F00000u;  // a number past the table
      if (choice == 9) w[2] |= 1u << 22;  // flag 22 already set
      if (choice == 10) w[2] |= 1u << 17;  // not displayed
      if (choice == 11) w[2] |= 1u << 23;  // infinite
      if (choice == 12) w[1] = (w[1] & 0xFFFFu) | 0xFFF00000u;  // real data past the pages
      if (choice == 13 && k > 0) {
        // The data words of the line before: the second to name them is damaged.
        const std::uint32_t* before = header_words(lines[k - 1]);
        const std::uint32_t real_low = before[1] & 0xFFFF0000u, real_high = before[6] & 0xFFu;
        w = header_words(lines[k]);
        w[1] = (w[1] & 0xFFFFu) | real_low;
        w[6] = (w[6] & ~0xFFu) | real_high;
      }
      if (choice == 14) w[0] = (w[0] & ~0xFFu) | 60;  // no such type
      mark_page_changed(HEADER_KIND);
    }
    return read_file(save_as("ROADS"));
  }
};

TEST_F(LineRoadsTest, PackedWordsAndTheWholeRoadLeaveTheSameStoreSurveyAndFile) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string file = drawing_of_lines_in_every_state(seed);
    const Retrieved whole = retrieve(file, false);
    const Retrieved packed = retrieve(file, true);
    EXPECT_EQ(whole.status, RETRIEVE_DAMAGED) << whole.message;
    EXPECT_EQ(packed.status, whole.status);
    EXPECT_EQ(packed.message, whole.message);
    EXPECT_TRUE(packed.enthdr == whole.enthdr) << "ENTHDR differs";
    EXPECT_TRUE(packed.adcom1 == whole.adcom1) << "the page directory differs";
    EXPECT_TRUE(packed.pages == whole.pages) << "the resident pages differ";
    EXPECT_EQ(packed.dirty, whole.dirty);
    EXPECT_TRUE(packed.blocks == whole.blocks) << "the block space differs";
    EXPECT_EQ(packed.survey, whole.survey);
    EXPECT_EQ(packed.runs, whole.runs);
    EXPECT_EQ(packed.box, whole.box);
    EXPECT_EQ(packed.census, whole.census);
    EXPECT_EQ(packed.sequence_words, whole.sequence_words);
    EXPECT_TRUE(packed.saved == whole.saved) << "the saved files differ";
    EXPECT_TRUE(packed == whole);
  }
}

// A sound drawing of lines only, as the benchmarks' and most users' are:
// the survey is gathered, and both roads give it.
TEST_F(LineRoadsTest, ASoundDrawingOfLinesGivesTheSameSurveyBothWays) {
  for (std::int32_t k = 0; k < 400; ++k) make_line(static_cast<float>(k), 1.0f);
  const std::string file = read_file(save_as("ROADS"));
  const Retrieved whole = retrieve(file, false);
  const Retrieved packed = retrieve(file, true);
  EXPECT_EQ(whole.status, RETRIEVE_LOADED) << whole.message;
  EXPECT_TRUE(whole.survey);
  EXPECT_EQ(whole.measured, 400);
  EXPECT_TRUE(packed == whole);
}

}  // namespace

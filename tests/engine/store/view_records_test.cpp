// View records: numbers and ids, new records, windows and use counts.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

using ViewRecordsTest = EntityStoreFixture;
using Transform = std::array<float, 12>;

// Three rows of three, then a shift: view x, y and z are the products of rows 1, 2 and 3 with the
// model point, plus words 9, 10 and 11. The identity with no shift keeps model coordinates.
constexpr Transform kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

struct Stored {
  std::int32_t id = 0, offset = 0, number = 0;
};

// The count is the number of views stored so far, so the new record gets number count + 1; callers
// must pass the true count.
Stored store(const Transform& t, std::int32_t count) {
  Stored s;
  store_view_record(t.data(), count, s.id, s.offset, s.number);
  return s;
}

// The page is loaded first because page_real reads the resident page. The words are copied out, so
// later stores cannot change what a test compares.
std::array<float, 20> record(std::int32_t id) {
  load_entity_page(VIEW_KIND, id);
  std::array<float, 20> words;
  for (std::int32_t k = 0; k < 20; ++k) words[static_cast<std::size_t>(k)] = page_real(VIEW_KIND, id_offset(id) + k);
  return words;
}

// Puts a window into an existing record, in the order x min, y min, x max, y max, which is how
// words 12 to 15 are read back below.
void set_window(std::int32_t id, float x_min, float y_min, float x_max, float y_max) {
  load_entity_page(VIEW_KIND, id);
  const float box[4] = {x_min, y_min, x_max, y_max};
  for (std::int32_t k = 0; k < 4; ++k) set_page_real(VIEW_KIND, id_offset(id) + VIEW_WINDOW_WORD + k, box[k]);
}

TEST_F(ViewRecordsTest, NumbersAndIdsConvert) {
  // An id is page x 1024 + offset. Records are 20 words long from word 2, twelve to a page: number
  // 12 is 1024 + 2 + 11 x 20 = 1246, and number 13 opens page 2 at 2 x 1024 + 2 = 2050.
  const struct {
    std::int32_t number, id;
  } cases[] = {{1, 1026}, {2, 1046}, {12, 1246}, {13, 2050}, {14, 2070}, {25, 3074}};
  for (const auto& c : cases) {
    std::int32_t id = -1, number = -1;
    view_number_to_id(c.number, id);
    EXPECT_EQ(id, c.id) << c.number;
    view_id_to_number(c.id, number);
    EXPECT_EQ(number, c.number) << c.id;
  }
  // Zero means no view in both directions. Starting from -1 shows that the zero is really written.
  std::int32_t id = -1, number = -1;
  view_number_to_id(0, id);
  EXPECT_EQ(id, 0);
  view_id_to_number(0, number);
  EXPECT_EQ(number, 0);
  // A record size of 0 is taken as 20 rather than divided by.
  ADCOM.view_record_size = 0;
  view_id_to_number(2070, number);
  EXPECT_EQ(number, 14);
}

TEST_F(ViewRecordsTest, TheFirstRecordOfAStoreWithoutViewPages) {
  ASSERT_EQ(page_count(VIEW_KIND), 0);
  const Transform t = {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7};
  const Stored s = store(t, 0);
  EXPECT_EQ(s.id, 1026);
  EXPECT_EQ(s.offset, 2);
  EXPECT_EQ(s.number, 1);
  EXPECT_EQ(page_count(VIEW_KIND), 1);
  // Word 1 of a view page holds its next free word, kept as a real: 2 + 20 = 22 after one record.
  EXPECT_EQ(page_real(VIEW_KIND, 1), 22.0f);
  EXPECT_EQ(directory_word(row_free_word(VIEW_KIND, 1)), 235);
  const auto words = record(s.id);
  for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(words[k], t[k]) << k;
  // No drawing box yet: the window is the empty box.
  EXPECT_EQ(words[12], 10000.0f);
  EXPECT_EQ(words[13], 10000.0f);
  EXPECT_EQ(words[14], -10000.0f);
  EXPECT_EQ(words[15], -10000.0f);
  EXPECT_EQ(words[16], 0.0f);
  EXPECT_EQ(words[17], 0.0f);
  EXPECT_EQ(words[18], 10000.0f);
  EXPECT_EQ(words[19], -10000.0f);
}

TEST_F(ViewRecordsTest, TheWindowIsTheDrawingBoxSeenInTheNewView) {
  const Stored first = store(kIdentity, 0);
  const Stored second = store(kIdentity, 1);
  // The drawing box comes from views 1 and 2 together: x -5 to 7 and y -3 to 9 from this window, z
  // -2 to 4 from the y range of the next.
  set_window(first.id, -5.0f, -3.0f, 7.0f, 9.0f);
  set_window(second.id, 0.0f, -2.0f, 0.0f, 4.0f);  // its y range gives the depths

  const Stored same = store(kIdentity, 2);
  EXPECT_EQ(same.number, 3);
  auto words = record(same.id);
  EXPECT_EQ(words[12], -5.0f);
  EXPECT_EQ(words[13], -3.0f);
  EXPECT_EQ(words[14], 7.0f);
  EXPECT_EQ(words[15], 9.0f);

  // Seen from the front (view y = model z), moved by (1, 1, 0).
  const Transform front = {1, 0, 0, 0, 0, 1, 0, -1, 0, 1, 1, 0};
  // Here view x = x + 1 and view y = z + 1, so x runs from -4 to 8 and y from -1 to 5. The model's
  // y range only affects depth and must not show in the window.
  words = record(store(front, 3).id);
  EXPECT_EQ(words[12], -4.0f);  // corners (-5, -3, -2) and (7, 9, 4)
  EXPECT_EQ(words[13], -1.0f);
  EXPECT_EQ(words[14], 8.0f);
  EXPECT_EQ(words[15], 5.0f);
}

TEST_F(ViewRecordsTest, ThirteenthRecordStartsTheSecondPage) {
  Stored s;
  for (std::int32_t n = 0; n < 13; ++n) {
    s = store(kIdentity, n);
    std::int32_t expected = 0;
    view_number_to_id(n + 1, expected);
    EXPECT_EQ(s.id, expected) << n + 1;
  }
  EXPECT_EQ(s.id, 2050);
  EXPECT_EQ(s.offset, 2);
  EXPECT_EQ(s.number, 13);
  EXPECT_EQ(page_count(VIEW_KIND), 2);
}

// One variable serves as input count and output number, so the count has to be used before the
// number is stored over it: 4 views defined gives number 5.
TEST_F(ViewRecordsTest, TheCountAndTheNewNumberMayBeOneWord) {
  std::int32_t id = 0, offset = 0, defined = 4;
  store_view_record(kIdentity.data(), defined, id, offset, defined);
  EXPECT_EQ(defined, 5);
}

TEST_F(ViewRecordsTest, UseCountsChangeByTheAmountGiven) {
  const Stored s = store(kIdentity, 0);
  add_view_use(s.id, 1.0f);
  add_view_use(s.id, 1.0f);
  add_view_use(s.id, -1.0f);
  EXPECT_EQ(view_use(s.id), 1.0f);
  // The page must be marked dirty, or the changed count would not be written back with it.
  EXPECT_EQ(ADCOM.page_dirty[VIEW_KIND - 1], 1);
  add_view_use(0, 1.0f);  // no view: nothing
  // Id 5 is page 0, offset 5: not zero, yet on no page. That ends the command with error 9, which
  // run_command hands back.
  EXPECT_EQ(run_command([] { add_view_use(5, 1.0f); }).code, 9);
}

TEST_F(ViewRecordsTest, TheStoredViewsAreVisitedInNumberOrderAcrossPages) {
  // Being static, the list can be used by a lambda without captures; it also outlives the test,
  // hence the clear before use.
  static std::vector<std::int32_t> visited;
  const auto visit = [](std::int32_t id) { visited.push_back(id); };
  visited.clear();
  for_each_stored_view(visit);
  EXPECT_TRUE(visited.empty());  // no view page yet
  // Twelve records a page, 20 words each from word 2: the 13th and 14th
  // open the second page.
  for (std::int32_t n = 0; n < 14; ++n) store(kIdentity, n);
  std::vector<std::int32_t> expected;
  for (std::int32_t k = 0; k < 12; ++k) expected.push_back(1026 + 20 * k);
  expected.push_back(2050);
  expected.push_back(2070);
  for_each_stored_view(visit);
  EXPECT_EQ(visited, expected);
  // The walk ends at the first record past its page's next free word.
  load_entity_page(VIEW_KIND, 1026);
  // The free word becomes 102, leaving offsets 2, 22, 42, 62 and 82 in use. The whole walk stops
  // there, so records 13 and 14 on page 2 are not visited either.
  set_page_real(VIEW_KIND, 1, 22.0f + 20.0f * 4);
  visited.clear();
  for_each_stored_view(visit);
  EXPECT_EQ(visited, (std::vector<std::int32_t>{1026, 1046, 1066, 1086, 1106}));
}

}  // namespace

// A drawing made by the same steps of creations and deletions is saved as
// the same file, byte for byte, as the store wrote it when every room search
// scanned the directory rows from page 1 (tests/data/placement_steps.dwg,
// saved by that store). Only the save date and time may differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/block_adcom1.h"
#include "engine/store/drawing_save.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using Words = std::vector<std::int32_t>;

const std::string GOLDEN = testsupport::test_data_dir() + "/placement_steps.dwg";

class SameFileTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    // The directory past its 34 start words as a fresh program has it: a
    // drawing retrieved by an earlier test of this program leaves those
    // words emptied with marks, and the file carries directory words 1-512.
    std::fill(std::begin(ADCOM1.words) + 34, std::end(ADCOM1.words), 0);
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.backup_management = 0;
    ICNTL.level_names_changed = 0;
    FONTNM.table_font_count = 0;
  }

  // A plain sequence that any host repeats: the steps do not depend on the
  // library's random numbers.
  std::uint32_t next() {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) & 0xFFFFu;
  }

  // One entity of a mix of sizes: lines, points, and integer runs from 1 to
  // 480 words with a few reals, so that pages of every data kind fill
  // unevenly and later small runs fit holes of earlier pages. Real runs are
  // multiples of 3 words: a real page is then never left with a single
  // free word, which no id can reach.
  std::int32_t make(std::uint32_t k, std::int32_t largest_ints) {
    const std::uint32_t r = next();
    std::int32_t id = 0, status = 0;
    Words ints;
    std::vector<float> reals;
    std::int32_t type = 2;
    switch (r % 4) {
      case 0: reals = {0, 0, static_cast<float>(k), 1, 2, 3}; break;
      case 1:
        type = 1;
        reals = {static_cast<float>(k), 1, 2};
        break;
      default:
        type = 17;
        ints.assign(1 + (r >> 2) % static_cast<std::uint32_t>(largest_ints), static_cast<std::int32_t>(k));
        reals.assign(3 * ((r >> 4) % 3), 0.5f);
    }
    eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
         reals.data(), id, status);
    return id;
  }

  // Deletes entity i of the list once.
  void remove(std::size_t i) {
    if (live_[i] == 0) return;
    eu15(live_[i]);
    live_[i] = 0;
  }

  std::uint32_t seed_ = 7;
  std::vector<std::int32_t> live_;
};

// The words of a layout-0 file but the save date and time (entry words 10
// and 11).
std::string without_date(std::string bytes) {
  for (std::size_t at = 36; at < 44 && at < bytes.size(); ++at) bytes[at] = 0;
  return bytes;
}

TEST_F(SameFileTest, CreationsAndDeletionsGiveTheFileTheFirstFitStoreWrote) {
  const CommandEnd end = run_command([&] {
    std::uint32_t k = 0;
    // Several pages of every kind.
    for (int i = 0; i < 700; ++i) live_.push_back(make(k++, 300));
    // Deletions in between: emptied header slots, data runs closed up.
    for (std::size_t i = 0; i < live_.size(); i += 3) remove(i);
    for (std::size_t i = 1; i < live_.size(); i += 11) remove(i);
    // New entities reuse the emptied slots and the room of earlier pages.
    for (int i = 0; i < 300; ++i) live_.push_back(make(k++, 60));
    // Long runs that no earlier page can take, then short ones that can.
    for (int i = 0; i < 40; ++i) live_.push_back(make(k++, 480));
    for (std::size_t i = 2; i < live_.size(); i += 5) remove(i);
    for (int i = 0; i < 400; ++i) live_.push_back(make(k++, 20));
  });
  ASSERT_FALSE(end.db_error) << "database error " << end.code;

  std::int32_t status = 0;
  pfm01(status);
  ASSERT_EQ(status, SAVE_DONE);
  const std::string written = testsupport::read_file(path_of("PLAN"));
  if (std::getenv("ZOVOZI_RECORD_PLACEMENT") != nullptr) testsupport::write_file(GOLDEN, written);
  const std::string golden = testsupport::read_file(GOLDEN);
  ASSERT_FALSE(golden.empty());
  ASSERT_EQ(written.size(), golden.size());
  const std::string a = without_date(written), b = without_date(golden);
  std::string where;
  for (std::size_t at = 0, shown = 0; at + 4 <= a.size() && shown < 8; at += 4)
    if (a.compare(at, 4, b, at, 4) != 0) {
      where += " word at byte " + std::to_string(at);
      ++shown;
    }
  EXPECT_TRUE(a == b) << "the saved file differs from the first-fit store's:" << where;
}

}  // namespace

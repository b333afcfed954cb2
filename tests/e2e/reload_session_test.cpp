// The Reload choice of Drawing Management from the console: entities deleted
// in the fast delete mode leave their data behind until the reload packs the
// drawing; the saved file keeps the other entities, in order, with their data
// closed up and the ids inside entity data following their entities.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/entity_delete.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/engine/store/files/running_drawing.h"
#include "tests/engine/store/old_database.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Main menu 6, Drawing/Pattern Management; 1, Drawing Management; 2, Reload;
// "Reload the Drawing?" yes.
const std::string RELOAD = "612y\n";
// Delete, item 10 ('0') Processing Mode: 2, "Fast Delete, Pack With Reload"; back
// from the Delete menu.
const std::string FAST_DELETE = "302[";
// Delete > Last Entity.
const std::string DELETE_LAST = "34\n";
using session_keys::SAVE_AND_QUIT;

// A line keyed in through Line/Chamfer (main menu 10), Key In Coordinates,
// back to the main menu; `rescale` answers the question a line outside the
// new drawing's window asks.
std::string key_line(float x1, float y1, float x2, float y2, bool rescale = false) {
  auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
  return "02\n" + n(x1) + "<" + n(y1) + "<" + n(x2) + "<" + n(y2) + "<]\n" + (rescale ? "y\n" : "") + "[[\n";
}

class ReloadSession : public ConsoleSessionFixture {
 protected:
  // Loads a drawing the program wrote into this process's store.
  void load_written(const std::string& name) {
    fs::copy_file(work() / (name + ".dwg"), path_of("WRITTEN"), fs::copy_options::overwrite_existing);
    ASSERT_EQ(load("WRITTEN"), RETRIEVE_LOADED) << retrieve_message();
  }

  struct Found {
    std::int32_t id, type, seq, real_data;
    std::vector<float> reals;
  };
  std::vector<Found> entities() {
    std::vector<Found> out;
    for (const std::int32_t id : ids()) {
      eu02(id);
      Found f{id, ENTHDR.entity_type, ENTHDR.seq_no, header_real_data_id(header_words(id)), {}};
      for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) f.reals.push_back(real_of(id, k));
      out.push_back(f);
    }
    return out;
  }
};

TEST_F(ReloadSession, FastDeletedLinesAreGoneAndTheDataIsClosedUp) {
  // Four lines; the second is deleted right after it is made, so that the
  // third and fourth come after its data.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1packed<\nn\n" + FAST_DELETE +
                           key_line(0, 0, 10, 5) + key_line(10, 5, 20, 5, true) + DELETE_LAST + key_line(20, 5, 20, 0) +
                           key_line(20, 0, 10, 0) + RELOAD + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Delete Processing Mode"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Reload the Drawing?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Step 6 Of 6, Adjusting Pointers"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  load_written("packed");
  const std::vector<Found> found = entities();
  ASSERT_EQ(found.size(), 3u);
  struct Want {
    float x1, y1, x2, y2;
    std::int32_t real_offset;  // where the line's 8 reals begin in the first real page
  };
  // Packed, the reals follow each other from word 2 of the page: 2, 10, 18.
  // The deleted line's reals (10-17) would otherwise lie between.
  const Want want[] = {{0, 0, 10, 5, 2}, {20, 5, 20, 0, 10}, {20, 0, 10, 0, 18}};
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    const Found& f = found[i];
    EXPECT_EQ(f.type, 2);
    EXPECT_EQ(f.seq, static_cast<std::int32_t>(i));
    EXPECT_EQ(f.real_data, make_id(1, want[i].real_offset));
    ASSERT_EQ(f.reals.size(), 8u);
    EXPECT_FLOAT_EQ(f.reals[2], want[i].x1);
    EXPECT_FLOAT_EQ(f.reals[3], want[i].y1);
    EXPECT_FLOAT_EQ(f.reals[5], want[i].x2);
    EXPECT_FLOAT_EQ(f.reals[6], want[i].y2);
  }
}

TEST_F(ReloadSession, APackedDrawingSavedAgainAndReopenedKeepsEveryEntitySound) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1again<\nn\n" + key_line(0, 0, 10, 5) +
                           key_line(10, 5, 20, 5, true) + key_line(20, 5, 20, 0) + RELOAD + SAVE_AND_QUIT;
  const auto packed = run(keys);
  ASSERT_FALSE(packed.timed_out);
  ASSERT_EQ(packed.exit_code, 0) << packed.err;
  const auto again = run(SAVE_AND_QUIT, {"again"});
  ASSERT_FALSE(again.timed_out);
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out.find("atabase"), std::string::npos) << again.out;
  // Opened as it stands on disk and only shown (its views fitted), it has
  // no modifications to ask about.
  EXPECT_NE(again.out.find("Save Current Drawing?"), std::string::npos) << again.out;
  EXPECT_EQ(again.out.find("Save the Drawing Modifications?"), std::string::npos) << again.out;
  load_written("again");
  const std::vector<Found> found = entities();
  ASSERT_EQ(found.size(), 3u);
  for (const Found& f : found) EXPECT_EQ(f.type, 2) << f.id;
}

TEST_F(ReloadSession, AnIdInsideEntityDataFollowsItsEntity) {
  // A drawing made here: lines A, B and C, B deleted in the fast delete
  // mode, and a rectangular array of C (its first integer word C's id).
  ATTMOD.fast_delete = 1;
  const std::int32_t a = make_entity({2, {}, {0, 1, 0, 0, 0, 10, 0, 0}});
  const std::int32_t b = make_entity({2, {}, {0, 1, 0, 5, 0, 10, 5, 0}});
  const std::int32_t c = make_entity({2, {}, {0, 1, 0, 9, 0, 10, 9, 0}});
  make_entity({12, {c, 2, 1, 0, 0}, {0, 0, 0, 30, 0, 0}});
  const CommandEnd deleted = run_command([&] { eu15(b); });
  ASSERT_FALSE(deleted.db_error);
  save_as("REFS");
  fs::copy_file(path_of("REFS"), work() / "refs.dwg");
  // The slots before the reload: A, (B's empty slot), C, the array.
  ASSERT_EQ(ids(), (std::vector<std::int32_t>{a, c, c + HEADER_ENTRY_WORDS}));

  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);  // lays out the work file
  const auto r = run(RELOAD + SAVE_AND_QUIT, {"refs"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Step 6 Of 6, Adjusting Pointers"), std::string::npos) << r.out;

  load_written("refs");
  const std::vector<Found> found = entities();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].type, 2);
  EXPECT_EQ(found[1].type, 2);
  EXPECT_EQ(found[2].type, 12);
  // The slots follow each other from the first entry of the page: C has
  // moved into B's slot, and the array names C by its new id.
  EXPECT_EQ(found[0].id, a);
  EXPECT_EQ(found[1].id, a + HEADER_ENTRY_WORDS);
  EXPECT_EQ(found[2].id, a + 2 * HEADER_ENTRY_WORDS);
  EXPECT_EQ(int_of(found[2].id, 0), found[1].id);
  ASSERT_EQ(found[1].reals.size(), 8u);
  EXPECT_FLOAT_EQ(found[1].reals[3], 9.0f);
  EXPECT_EQ(int_of(found[2].id, 1), 2);
  EXPECT_FLOAT_EQ(real_of(found[2].id, 3), 30.0f);
}

// A drawing of an older release whose file was cut short in its data blocks,
// opened from the command line: the reading ends with the warning of lost
// data, a key goes on, and the session takes the next keys (here a save of
// what came in: the lines the file held whole).
TEST_F(ReloadSession, ACutShortOlderDrawingOpensWithAMessageAndTheSessionGoesOn) {
  set_free_blocks_probe([](std::string_view) { return 1.0e12; });
  const CommandEnd made = run_command([&] {
    VIEWST.defined_views = 0;
    const std::int32_t view = add_view();
    for (std::int32_t k = 0; k < 400; ++k)
      testsupport::add_old_entity({2, 0, {}, {0, 1, static_cast<float>(k), 2, 3, 4, 5, 6}, view});
  });
  ASSERT_FALSE(made.db_error);
  fixtures::DrawingImage d = fixtures::image_of_running_drawing(false);
  d.header_at(header_word::release) = 3 * 256 + 2;
  const std::string whole = d.bytes(0);
  testsupport::write_file(work() / "oldcut.dwg", whole.substr(0, whole.size() / 2));

  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);  // lays out the work file
  const auto r = run("<" + SAVE_AND_QUIT, {"oldcut"});
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t warned = r.out.find("you probably have lost some data");
  ASSERT_NE(warned, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Main Menu", warned), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::vector<SavedEntity> kept = saved_entities("oldcut");
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), 400u);
  for (const SavedEntity& e : kept) {
    EXPECT_EQ(e.type, 2);
    ASSERT_EQ(e.reals.size(), 8u);
    EXPECT_FLOAT_EQ(e.reals[1], 1.0f);
  }
}

}  // namespace

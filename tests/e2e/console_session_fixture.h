// A drawing store in this process beside a folder where the built zovozi runs
// from the console with keys on standard input, for the tests that read back
// what the program wrote.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/entity_read.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/run_program.h"

// One entity of a drawing the program saved.
struct SavedEntity {
  std::int32_t type, level;
  std::vector<float> reals;
  std::vector<std::int32_t> ints = {};
  bool member = false;  // a block's own entity
  std::int32_t subtype = 0;
  std::int32_t id = 0;  // its id in the retrieved drawing
};

class ConsoleSessionFixture : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    std::filesystem::create_directories(work());
  }
  // The program's working folder.
  std::filesystem::path work() const { return box_.path() / "work"; }

  testsupport::RunResult run(const std::string& keys, std::vector<std::string> args = {}) {
    testsupport::RunOptions o;
    o.args = std::move(args);
    o.args.insert(o.args.end(), {"-nodisplay", "-user", "tester"});
    o.working_dir = work().string();
    o.input = keys;
    return testsupport::run_zovozi(box_, o);
  }

  // The entities of the drawing `name` the program saved in its folder,
  // retrieved here, in the order of the store.
  std::vector<SavedEntity> saved_entities(const std::string& name) {
    std::filesystem::copy_file(work() / (name + ".dwg"), dir_.path() / (name + ".dwg"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(load(name), RETRIEVE_LOADED) << retrieve_message();
    std::vector<SavedEntity> found;
    for (const std::int32_t id : ids()) {
      eu02(id);
      SavedEntity f{ENTHDR.entity_type, ENTHDR.level, {}};
      f.member = ENTHDR.flag_22 == 1;
      f.subtype = ENTHDR.subtype;
      f.id = id;
      for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) f.reals.push_back(real_of(id, k));
      f.ints = ints_of(id);
      found.push_back(f);
    }
    return found;
  }

  testsupport::TempDir box_;
};

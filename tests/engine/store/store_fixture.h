// A work file, scratch files and block layout in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "tests/support/run_program.h"

class StoreFixture : public ::testing::Test {
 public:
  // Words counting up from `first`.
  static std::vector<std::int32_t> counting(std::size_t n, std::int32_t first = 1) {
    std::vector<std::int32_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = first + static_cast<std::int32_t>(i);
    return v;
  }

 protected:
  void SetUp() override {
    saved_temp_folder_ = engine_startup.temp_folder;
    engine_startup.temp_folder = dir_.str() + "/";
    if (!keep_files_open_ || !work_file_is_open()) {
      ASSERT_EQ(openwork(work_path()), 0);
    }
    ASSERT_EQ(create_block_scratch_files(), 0);  // makes only those not open
    ICNTL.separate_files = 1;
    ICNTL.stream_mode = 0;
    use_layout(50, 3000, 3100, 3200, 3300);
  }

  void TearDown() override {
    if (!keep_files_open_) {
      delete_block_scratch_files();
      close_work_file();
    }
    ICNTL.stream_mode = 0;
    engine_startup.temp_folder = saved_temp_folder_;
  }

  // First block of the entity area and the four work-area starts.
  static void use_layout(std::int32_t first, std::int32_t s1, std::int32_t s2, std::int32_t s3, std::int32_t s4) {
    directory_word(DIR_FIRST_CACHE_BLOCK) = first;
    CMDSTA.work_area_start[0] = s1;
    CMDSTA.work_area_start[1] = s2;
    CMDSTA.work_area_start[2] = s3;
    CMDSTA.work_area_start[3] = s4;
  }

  std::string work_path() const { return dir_.str() + "/vudo.test"; }

  testsupport::TempDir dir_;
  std::string saved_temp_folder_;
  // On where one fixture is set up again and again (the fuzz bench): the
  // work file and scratch files stay open from one set-up to the next, as
  // they do from one drawing to the next in the program.
  bool keep_files_open_ = false;
};

// A drawing with the top view current and the IGES import context set for
// a file held in memory, in a folder of the test's own that is the current
// folder (the summary and skip list lie there).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/iges/import/iges_driver.h"
#include "tests/engine/construct/construct_fixture.h"
#include "tests/exchange/iges/iges_text.h"

class IgesFixture : public ConstructFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts `text` in the import context and runs the section checks; their code.
  std::int32_t check(const std::string& text);
  // Checks and translates; the translation, or a status of -1 when a check failed.
  IgesTranslation import(const std::string& text);
  std::vector<std::string> summary_lines() const;
  // Opens this import's update records "part.igs.ptc" (unit 8) afresh and,
  // when `previous`, the previous import's "part.igs.pes" (unit 9).
  static void open_update_records(bool previous);
  std::filesystem::path folder() const { return box_.path() / "iges"; }

  bool truncated_ = false;

 private:
  std::filesystem::path previous_folder_;
};

// The text of tests/data/iges/`name`, checked to be the file `described`
// (the fixture is the description written out).
std::string iges_data_file_as_described(const std::string& name, const IgesTestFile& described);
// A file of these entities, with the default start and global sections.
IgesTestFile iges_file_of(std::vector<IgesTestEntity> entities);
// The clock of the exports compared word for word: 5 January 2026, 09:07:03.
std::tm iges_fixed_clock();
// Whether `text` is tests/data/iges/`name` record for record; a failure
// names the first record that differs.
::testing::AssertionResult same_as_data_file(const std::string& text, const std::string& name);
// Every word of `got` within `eps` of `want`, and as many.
::testing::AssertionResult near_all(const std::vector<float>& got, const std::vector<float>& want, float eps = 1e-5f);

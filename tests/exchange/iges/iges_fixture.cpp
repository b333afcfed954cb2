// The IGES import fixture.
#include "tests/exchange/iges/iges_fixture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"
#include "exchange/iges/import/iges_update_records.h"
#include "platform/units/units.h"
#include "tests/support/iges_import_words.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

// Runs IGES text held in memory through the section checks and the translation, and gives tests
// the helpers to compare the results. SetUp moves the process into the test's own folder and puts
// the shared import globals in a known state, which TearDown partly clears again before restoring
// the old folder. A test calls import(), which goes through check() and translates only when that
// returns 0. Each check() starts from a cleared context, so one test can import several texts in
// turn, while the entities already stored stay.
void IgesFixture::SetUp() {
  ConstructFixture::SetUp();
  std::filesystem::create_directories(folder());
  previous_folder_ = std::filesystem::current_path();
  std::filesystem::current_path(folder());
  VIEWST.defined_views = 2;  // the top and front views of the store fixture
  testsupport::set_iges_import_words();
  ICNTL.iges_update_choice = 0;
  clear_iges_import_context();
}

void IgesFixture::TearDown() {
  clear_iges_import_context();
  SYSMOD.iges_vendor = 0;  // a test that chose a sender leaves none chosen
  std::filesystem::current_path(previous_folder_);
  ConstructFixture::TearDown();
}

std::int32_t IgesFixture::check(const std::string& text) {
  clear_iges_import_context();
  // The text is assigned after both resets, so counts from an earlier text don't carry into this
  // one.
  iges_section_counts = IgesSectionCounts{};
  iges_input.bytes = text;
  return check_iges_sections(truncated_);
}

IgesTranslation IgesFixture::import(const std::string& text) {
  if (check(text) != 0) return {-1, 0, 0};
  // Set after check(), which clears the import context. The control word says "off", so its 0
  // turns the duplicate check on.
  iges_duplicates.on = ICNTL.iges_duplicate_check_off == 0;
  return run_iges_translation();
}

std::vector<std::string> IgesFixture::summary_lines() const {
  return testsupport::read_lines(folder() / "iges_translator_summary");
}

void IgesFixture::open_update_records(bool previous) {
  units::OpenSpec now;
  now.file = "part.igs.ptc";
  now.status = units::Status::Replace;
  // A failed ASSERT leaves only this function; the calling test runs on unless it looks for the
  // failure itself.
  ASSERT_EQ(units::open_unit(IGES_UPDATE_UNIT_THIS, now), 0);
  if (!previous) return;
  units::OpenSpec old;
  old.file = "part.igs.pes";
  old.status = units::Status::Old;
  old.read_only = true;
  ASSERT_EQ(units::open_unit(IGES_UPDATE_UNIT_PREVIOUS, old), 0);
}

std::tm iges_fixed_clock() {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 give January 2026.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  return t;
}

::testing::AssertionResult same_as_data_file(const std::string& text, const std::string& name) {
  const std::string want = testsupport::read_file(testsupport::test_data_dir() + "/iges/" + name);
  if (want.empty()) return ::testing::AssertionFailure() << "tests/data/iges/" << name << " is missing";
  // The record of `s` from `at`: empty past its end.
  auto record_at = [](std::string_view s, std::size_t at) {
    if (at >= s.size()) return std::string_view();
    // Without a further newline find() gives npos, which min() cuts to the size, so the last
    // record runs to the end of the text.
    return s.substr(at, std::min(s.find('\n', at), s.size()) - at);
  };
  std::size_t at = 0;
  // One offset serves both texts because the loop goes on only while their records are equal, and
  // so equally long. With "a\nb" against "a", record 2 compares "b" with an empty record and
  // fails.
  for (std::size_t record = 1; at < text.size() || at < want.size(); ++record) {
    const std::string_view got_line = record_at(text, at), want_line = record_at(want, at);
    if (got_line != want_line)
      return ::testing::AssertionFailure() << "record " << record << " is\n" << got_line << "\nnot\n" << want_line;
    at += got_line.size() + 1;
  }
  return ::testing::AssertionSuccess();
}

IgesTestFile iges_file_of(std::vector<IgesTestEntity> entities) {
  IgesTestFile f;
  f.entities = std::move(entities);
  return f;
}

std::string iges_data_file_as_described(const std::string& name, const IgesTestFile& described) {
  const std::string text = testsupport::read_file(std::filesystem::path(testsupport::test_data_dir()) / "iges" / name);
  // EXPECT rather than ASSERT, as the function must return a value: the text on disk is returned
  // even after a mismatch.
  EXPECT_EQ(text, described.text()) << name;
  return text;
}

::testing::AssertionResult near_all(const std::vector<float>& got, const std::vector<float>& want, float eps) {
  // Equal sizes are settled first, since the loop indexes both vectors by the length of got.
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " words, not " << want.size();
  for (std::size_t k = 0; k < got.size(); ++k)
    if (std::fabs(got[k] - want[k]) > eps)
      return ::testing::AssertionFailure() << "word " << k << ": " << got[k] << " is not " << want[k];
  return ::testing::AssertionSuccess();
}

// The link trace: records in "halt.txt" when that file exists at the first call.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/exec/link_trace.h"
#include "platform/units/units.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Runs with a fresh trace state in a folder of its own.
class LinkTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    here_ = fs::current_path();
    fs::current_path(box_.path());
    reset_link_trace();
  }
  void TearDown() override {
    reset_link_trace();
    fs::current_path(here_);
  }
  testsupport::TempDir box_;
  fs::path here_;
};

TEST_F(LinkTrace, LaterCallsWriteOneRecordEachAfterTheFirstLooked) {
  testsupport::write_file(box_.path() / "halt.txt", "");
  halt(0);  // the first call only looks for the file
  halt(53);
  halt(2);
  halt(-1);
  close_link_trace();
  EXPECT_EQ(testsupport::read_file(box_.path() / "halt.txt"), " HALT; CLX  53\n HALT; CLX   2\n HALT; CLX  -1\n");
}

TEST_F(LinkTrace, WithoutTheFileNothingIsWrittenOrMade) {
  halt(0);
  halt(53);
  EXPECT_FALSE(units::is_open(LINK_TRACE_UNIT));
  EXPECT_FALSE(fs::exists(box_.path() / "halt.txt"));
  // A file that appears after the first call is not taken up.
  testsupport::write_file(box_.path() / "halt.txt", "");
  halt(7);
  EXPECT_EQ(testsupport::read_file(box_.path() / "halt.txt"), "");
}

TEST_F(LinkTrace, TheTraceDoesNotTakeTheKeystrokeJournalUnit) {
  const auto journal = box_.path() / "keys1";
  units::OpenSpec spec;
  spec.file = journal.string();
  spec.status = units::Status::Unknown;
  ASSERT_EQ(units::open_unit(16, spec), 0);
  testsupport::write_file(box_.path() / "halt.txt", "");
  halt(0);
  halt(2);
  ASSERT_EQ(units::write_text(16, "journal record"), 0);
  ASSERT_EQ(units::close_unit(16), 0);
  close_link_trace();
  EXPECT_EQ(testsupport::read_file(journal), "journal record\n");
  EXPECT_EQ(testsupport::read_file(box_.path() / "halt.txt"), " HALT; CLX   2\n");
}

}  // namespace

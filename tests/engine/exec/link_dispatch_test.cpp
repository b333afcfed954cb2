// The link dispatcher: transfers, the table's fallbacks and the end links.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_table.h"
#include "engine/store/saved_state.h"
#include "platform/os/stop_signals.h"
#include "tests/support/run_program.h"

namespace {

// Swaps in test entries and puts the originals back.
class LinkTableFixture : public ::testing::Test {
 protected:
  void use_entry(std::int32_t n, LinkEntry e) {
    saved_.push_back({n, link_entry_raw(n)});
    set_link_entry(n, e);
  }
  void TearDown() override {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) set_link_entry(it->first, it->second);
  }
  static LinkEntry link_entry_raw(std::int32_t n) { return link_table[n - LINK_FIRST]; }
  std::vector<std::pair<std::int32_t, LinkEntry>> saved_;
};

int runs = 0;
std::vector<std::uintptr_t> depths;
std::vector<std::int32_t> seen;

void self_transfer() {
  volatile char marker = 0;
  depths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
  if (++runs < 10000) clink(7);
  clink(-1);
}

void record_link2() {
  seen.push_back(2);
  clink(-2);
}

void nested(int depth) {
  if (depth == 0)
    clink(-3);
  else
    nested(depth - 1);
}
void deep_end() { nested(200); }

void returns_early() {}

TEST_F(LinkTableFixture, TenThousandTransfersKeepTheStackDepth) {
  runs = 0;
  depths.clear();
  use_entry(7, self_transfer);
  std::int32_t link = 7;
  clink(link);
  EXPECT_EQ(link, -1);
  ASSERT_EQ(depths.size(), 10000u);
  for (auto d : depths) ASSERT_EQ(d, depths.front());
  EXPECT_FALSE(link_dispatcher_active());
}

TEST_F(LinkTableFixture, ExtensionLinksWithoutTheLibraryRunTheOperationsMenu) {
  seen.clear();
  use_entry(LINK_OPERATIONS_MENU, record_link2);
  for (std::int32_t n : {LINK_EXTENSION_FIRST, LINK_EXTENSION_LAST, LINK_EXTENSION2_FIRST, LINK_EXTENSION2_LAST}) {
    std::int32_t link = n;
    clink(link);
    EXPECT_EQ(link, LINK_END_QUIET) << "link " << n;
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(LinkTableFixture, NumbersOutsideTheTableRunLinkTwo) {
  use_entry(2, record_link2);
  for (std::int32_t n : {225, 1000, -5, -100000}) {
    seen.clear();
    std::int32_t link = n;
    clink(link);
    EXPECT_EQ(seen, std::vector<std::int32_t>{2}) << n;
    EXPECT_EQ(link, -2) << n;
  }
}

TEST_F(LinkTableFixture, UnassignedLinksRunLinkTwo) {
  use_entry(2, record_link2);
  for (std::int32_t n : {134, 154, 200, 221}) {
    seen.clear();
    std::int32_t link = n;
    clink(link);
    EXPECT_EQ(seen.size(), 1u) << n;
  }
}

TEST_F(LinkTableFixture, EndLinksReturnAtOnce) {
  for (std::int32_t n : {-4, -3, -2, -1}) {
    std::int32_t link = n;
    clink(link);
    EXPECT_EQ(link, n);
  }
}

TEST_F(LinkTableFixture, MinusThreeFromDeepInsideEndsTheRun) {
  use_entry(9, deep_end);
  std::int32_t link = 9;
  clink(link);
  EXPECT_EQ(link, -3);
}

TEST_F(LinkTableFixture, AnEntryThatReturnsEndsWithItsLink) {
  use_entry(12, returns_early);
  std::int32_t link = 12;
  clink(link);
  EXPECT_EQ(link, 12);
}

// Two links that hand over to each other and never wait for input, as a
// redraw asked for again by the link it goes back to; after a million
// transfers the run gives up through link -2.
int hand_overs = 0;
void count_and_hand_to_7() {
  if (++hand_overs > 1000000) clink(-2);
  clink(7);
}
void hand_to_8() { clink(8); }

// A stopping signal ends such a run at its next transfer, as the end of the
// input would: through the recovery save (-3) when the drawing has unsaved
// changes, else -1.
TEST_F(LinkTableFixture, AStoppingSignalEndsARunOfLinksThatNeverWaits) {
  struct Case {
    std::int32_t modified;
    std::int32_t end;
  } cases[] = {{0, LINK_END}, {1, LINK_END_WITH_SAVE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modified);
    // In a child: the signal, once noted, stays noted for the whole process.
    const testsupport::RunResult r = testsupport::run_in_child([&] {
      install_stop_signal_handlers();
      std::raise(SIGTERM);
      use_entry(7, hand_to_8);
      use_entry(8, count_and_hand_to_7);
      SYSMOD.drawing_modified = c.modified;
      hand_overs = 0;
      std::int32_t link = 8;
      clink(link);
      return link == c.end && hand_overs == 1 ? 0 : 1;
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
  }
}

}  // namespace

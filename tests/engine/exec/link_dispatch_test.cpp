// The link dispatcher: transfers, the table's fallbacks and the end links.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_table.h"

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

}  // namespace

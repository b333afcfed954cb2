// Number lists ("5,8-12,15") read into flags 0 to 1023.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/window/prompt_dialogs.h"

namespace {

struct ListCase {
  const char* text;
  std::int32_t status;
  std::set<int> set;  // the flags that end up 1
};

std::set<int> set_flags(const std::array<std::int32_t, 1024>& flags) {
  std::set<int> s;
  for (int k = 0; k < 1024; ++k) {
    const std::int32_t flag = flags[static_cast<std::size_t>(k)];
    if (flag == 1)
      s.insert(k);
    else
      EXPECT_EQ(flag, 0) << "flag " << k;
  }
  return s;
}

TEST(NumberList, ListsAndRangesSetExactlyTheirNumbers) {
  // An empty item reads as the number 0 (as an empty text does); a failure
  // leaves the flags set before it.
  const ListCase cases[] = {
      {"5,8-12,15", 0, {5, 8, 9, 10, 11, 12, 15}},
      {" 7 , 9 ", 0, {7, 9}},
      {"1,5,10-20", 0, {1, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"1023", 0, {1023}},
      {"0", 0, {0}},
      {"4,4,3-4", 0, {3, 4}},
      {"12-10", 0, {}},  // a backward range holds no number
      {"", 0, {0}},  // an empty text reads as the number 0
      {"   ", 0, {0}},
      {"5,,6", 0, {0, 5, 6}},
      {"5,", 0, {0, 5}},
      {"5-", 0, {}},  // 5 to 0: backward
      {"2, 3 - 5", 0, {2, 3, 4, 5}},
      {"1024", 1, {}},
      {"5,2000", 1, {5}},
      {"3,1000-1024", 1, {3}},
      {"-5", 1, {}},
      {"7,-5-8", 1, {7}},
      {"abc", 1, {}},
      {"4,3-5-7", 1, {4}},
      {"99999999999999", 1, {}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::array<std::int32_t, 1024> flags;
    flags.fill(7);
    EXPECT_EQ(parse_number_ranges(c.text, flags), c.status);
    EXPECT_EQ(set_flags(flags), c.set);
  }
}

TEST(NumberList, TheWholeRangeSetsEveryFlag) {
  std::array<std::int32_t, 1024> flags{};
  ASSERT_EQ(parse_number_ranges("0-1023", flags), 0);
  EXPECT_EQ(set_flags(flags).size(), 1024u);
}

TEST(NumberList, TextEndsAtItsFirstNul) {
  std::array<std::int32_t, 1024> flags{};
  const std::string text("3,4\0,2000", 9);
  ASSERT_EQ(parse_number_ranges(text, flags), 0);
  EXPECT_EQ(set_flags(flags), (std::set<int>{3, 4}));
}

}  // namespace

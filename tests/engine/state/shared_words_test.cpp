// Every word name that the subsystems use must be a member of its block. The
// list of names lives beside the checkout; the table in shared_word_table.cpp
// binds each name to its member, so a dropped member does not compile and a
// name missing from the table fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "tests/engine/state/shared_word_table.h"
#include "tests/support/test_paths.h"

namespace {

std::set<std::string> names_in_list(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::set<std::string> names;
  const std::regex row(R"(^\| `([A-Z0-9]+\.[a-z0-9_]+)` \|)");
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, row)) names.insert(m[1]);
  }
  return names;
}

TEST(SharedWords, EveryListedNameIsAMemberOfItsBlock) {
  const std::filesystem::path list = std::filesystem::path(testsupport::shared_dir()) / "shared-words.md";
  if (!std::filesystem::exists(list)) {
    // Outside CI a checkout without the shared folder beside it may skip;
    // in CI the check must run, so a missing list fails.
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string_view(ci) == "true") FAIL() << "CI=true but there is no word list at " << list;
    GTEST_SKIP() << "no word list at " << list;
  }

  const std::set<std::string> listed = names_in_list(list);
  ASSERT_GT(listed.size(), 1000u) << "the list could not be read: " << list;

  std::set<std::string> bound;
  for (const SharedWordEntry& e : shared_word_table()) {
    EXPECT_NE(e.address, nullptr) << e.name;
    bound.insert(e.name);
  }
  for (const std::string& name : listed) EXPECT_TRUE(bound.count(name)) << name << " is not a member of its block";
}

TEST(SharedWords, TableHoldsEachNameOnce) {
  std::set<std::string> seen;
  for (const SharedWordEntry& e : shared_word_table()) EXPECT_TRUE(seen.insert(e.name).second) << e.name;
}

}  // namespace

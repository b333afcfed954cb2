// Every word name that the subsystems use must be a member of its block. The
// list of names is tests/data/shared_words.txt; the table in
// shared_word_table.cpp binds each name to its member, so a dropped member
// does not compile and a name missing from the table fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/engine/state/shared_word_table.h"
#include "tests/support/test_paths.h"

namespace {

std::set<std::string> names_in_list(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::set<std::string> names;
  const std::regex row(R"(^[A-Z0-9]+\.[a-z0-9_]+$)");
  std::string line;
  while (std::getline(in, line)) {
    if (std::regex_match(line, row)) names.insert(line);
  }
  return names;
}

TEST(SharedWords, EveryListedNameIsAMemberOfItsBlock) {
  const std::filesystem::path list = std::filesystem::path(testsupport::test_data_dir()) / "shared_words.txt";
  const std::set<std::string> listed = names_in_list(list);
  ASSERT_GT(listed.size(), 1000u) << "the list could not be read: " << list;

  std::set<std::string> bound;
  for (const SharedWordEntry& e : shared_word_table()) bound.insert(e.name);
  for (const std::string& name : listed) EXPECT_TRUE(bound.count(name)) << name << " is not a member of its block";
}

TEST(SharedWords, TableHoldsEachNameOnce) {
  std::set<std::string> seen;
  for (const SharedWordEntry& e : shared_word_table()) EXPECT_TRUE(seen.insert(e.name).second) << e.name;
}

}  // namespace

// The rule every output command applies to a keyed file name.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/output_file_name.h"

namespace {

TEST(OutputFileName, ExtensionIsAddedUnlessTheNameEndsInIt) {
  struct Case {
    std::string typed;
    const char* extension;
    const char* name;
  } cases[] = {
      {"plan", ".pos", "plan.pos"},     {"plan.POS", ".pos", "plan.POS"},
      {"plan.pos", ".pos", "plan.pos"}, {"plan.pos", ".eps", "plan.pos.eps"},
      {"plan.EPS", ".eps", "plan.EPS"}, {"plan.Pos", ".pos", "plan.Pos.pos"},  // neither all lower nor all upper case
      {".pos", ".pos", ".pos.pos"},  // four characters: too short to hold a name and the ending
      {"a.pos", ".pos", "a.pos"},       {"tab\there", ".pos", "tab_here.pos"},
  };
  for (const Case& c : cases) {
    const auto name = output_file_name(c.typed, c.extension);
    ASSERT_TRUE(name.has_value()) << c.typed;
    EXPECT_EQ(*name, c.name) << c.typed;
  }
  // 96 characters are allowed, 97 are not.
  EXPECT_TRUE(output_file_name(std::string(96, 'a'), ".pos").has_value());
  EXPECT_FALSE(output_file_name(std::string(97, 'a'), ".pos").has_value());
}

TEST(OutputFileName, InterleafNamesGetDocUnlessTheyEndInIlf) {
  struct Case {
    const char *typed, *name;
  } cases[] = {
      {"part", "part.doc"}, {"part.ilf", "part.ilf"}, {"PART.ILF", "PART.ILF"},
      {"a.ilf", "a.ilf"},   {".ilf", ".ilf.doc"},     {"x", "x.doc"},
  };
  for (const Case& c : cases) {
    const auto name = output_file_name(c.typed, ".doc", ".ilf");
    ASSERT_TRUE(name.has_value()) << c.typed;
    EXPECT_EQ(*name, c.name) << c.typed;
  }
  EXPECT_FALSE(output_file_name(std::string(97, 'a'), ".doc", ".ilf").has_value());
}

}  // namespace

// The rule every output command applies to a keyed file name, and how a
// keyed name question was answered.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

TEST(KeyedName, TheKeyAndTheCharactersTypedSayHowTheNameWasGiven) {
  const std::string_view typed = "plan.bmp";  // eight characters in the buffer
  struct Case {
    std::int32_t key_status, reply, most;
    NameKeyed kind;
    std::string_view name;
  } cases[] = {
      {0, 4, 97, NameKeyed::BACK, ""},  // the back key, whatever was typed
      {-1, 0, 97, NameKeyed::EMPTY, ""},  // Enter alone
      {1, 0, 97, NameKeyed::LISTING, ""},  // an ending key with nothing typed
      {-1, 4, 97, NameKeyed::TYPED, "plan"},
      {1, 4, 97, NameKeyed::TYPED, "plan"},  // an ending key after a name
      {-1, 8, 6, NameKeyed::TYPED, "plan.b"},  // never more than the question allows
      {-1, 300, 97, NameKeyed::TYPED, "plan.bmp"},  // nor more than the buffer holds
      {-1, -3, 97, NameKeyed::EMPTY, ""},
      {1, -3, 97, NameKeyed::LISTING, ""},
  };
  for (const Case& c : cases) {
    const KeyedNameAnswer a = keyed_name_answer(c.key_status, c.reply, typed, c.most);
    EXPECT_EQ(a.kind, c.kind) << c.key_status << " " << c.reply;
    EXPECT_EQ(a.typed, c.name) << c.key_status << " " << c.reply;
  }
}

}  // namespace

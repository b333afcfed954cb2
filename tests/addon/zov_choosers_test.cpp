// The add-on's choosers over a scripted host, and the path helpers they use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "addon/addon_paths.h"
#include "addon/zov_choosers.h"
#include "tests/addon/scripted_dialogs.h"

namespace {

TEST(AddonPathsTest, SplitGivesFolderWithItsSeparatorNameAndExtension) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
  };
  const Case cases[] = {
      {"/plans/abc.zov", "/plans/", "abc", ".zov"},
      {"abc", "", "abc", ""},
      {"/a.b/c", "/a.b/", "c", ""},
      {"/x/.hidden", "/x/", ".hidden", ""},
      {"/x/a.tar.ZOV", "/x/", "a.tar", ".ZOV"},
      {"/x/", "/x/", "", ""},
  };
  for (const Case& c : cases) {
    const ZovPathParts p = split_zov_path(c.path);
    EXPECT_EQ(p.folder, c.folder) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.extension, c.extension) << c.path;
  }
}

TEST(AddonPathsTest, JoinUsesOneSlash) {
  EXPECT_EQ(join_addon_path("/mek", "a_1.mek"), "/mek/a_1.mek");
  EXPECT_EQ(join_addon_path("/mek/", "a_1.mek"), "/mek/a_1.mek");
  EXPECT_EQ(join_addon_path("", "a_1.mek"), "a_1.mek");
  EXPECT_EQ(join_addon_path("/mek", "/plans/a.zov"), "/plans/a.zov");
  EXPECT_EQ(with_zov_extension("/p/abc"), "/p/abc.zov");
  EXPECT_EQ(with_zov_extension("/p/abc.dwg"), "/p/abc.dwg");
}

TEST(AddonPathsTest, WordsCompareWithoutRegardToCase) {
  EXPECT_TRUE(same_word_any_case("TC", "tc"));
  EXPECT_TRUE(same_word_any_case(".zov", ".ZoV"));
  EXPECT_FALSE(same_word_any_case("TC", "TCX"));
  EXPECT_FALSE(same_word_any_case("SP", "TC"));
}

TEST(ZovChoosersTest, OpenSplitsTheChosenPath) {
  ScriptedDialogs host;
  host.chooser_answers = {"/work/plans/abc.zov", "sub/plan.ZOV"};
  char folder[255], name[28], extension[10];
  EXPECT_EQ(choose_zov_file_to_open("*.zov", "/store", folder, name, extension), 1);
  EXPECT_STREQ(folder, "/work/plans/");
  EXPECT_STREQ(name, "abc");
  EXPECT_STREQ(extension, ".zov");
  ASSERT_EQ(host.choosers.size(), 1u);
  EXPECT_EQ(host.choosers[0].kind, AddonChooserKind::OPEN);
  EXPECT_EQ(host.choosers[0].initial_folder, "/store");
  // A relative answer is taken in the initial folder.
  EXPECT_EQ(choose_zov_file_to_open("*.zov", "/store", folder, name, extension), 1);
  EXPECT_STREQ(folder, "/store/sub/");
  EXPECT_STREQ(name, "plan");
  EXPECT_STREQ(extension, ".ZOV");
}

TEST(ZovChoosersTest, CancelChangesNothing) {
  ScriptedDialogs host;  // no answers: every chooser is cancelled
  char folder[255] = "keep/", name[28] = "keep", extension[10] = ".keep";
  EXPECT_EQ(choose_zov_file_to_open("*.zov", "/store", folder, name, extension), 0);
  EXPECT_STREQ(folder, "keep/");
  EXPECT_STREQ(name, "keep");
  EXPECT_STREQ(extension, ".keep");
  char path[255] = "shown.zov";
  EXPECT_EQ(choose_zov_file_to_save("*.zov", "/store", path), 0);
  EXPECT_STREQ(path, "shown.zov");
  ASSERT_EQ(host.choosers.size(), 2u);
  EXPECT_EQ(host.choosers[1].initial_name, "shown.zov");
}

// Outputs between guards: a chosen path that does not fit is refused, and
// nothing is written past a field.
struct OpenOutputs {
  char folder[255];
  char guard_1[8];
  char name[28];
  char guard_2[8];
  char extension[10];
  char guard_3[8];
};

TEST(ZovChoosersTest, PathsThatDoNotFitAreRefusedNotCut) {
  ScriptedDialogs host;
  const std::string long_folder = "/" + std::string(300, 'f') + "/";
  const std::string long_name(60, 'n');
  const std::string folder_253 = "/" + std::string(252, 'f');  // with its '/': 254 characters
  host.chooser_answers = {long_folder + "abc.zov", "/p/" + long_name + ".zov", "/p/abc.zovzovzovzov",
                          folder_253 + "/" + std::string(27, 'n') + ".zov"};
  OpenOutputs o;
  std::memset(&o, 0x5A, sizeof o);
  std::strcpy(o.folder, "kept/");
  std::strcpy(o.name, "kept");
  std::strcpy(o.extension, ".kept");
  for (int refused = 0; refused < 3; ++refused) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(choose_zov_file_to_open("*.zov", "/store", o.folder, o.name, o.extension), 0);
    EXPECT_STREQ(o.folder, "kept/");
    EXPECT_STREQ(o.name, "kept");
    EXPECT_STREQ(o.extension, ".kept");
  }
  // Parts that fill their fields exactly are taken.
  EXPECT_EQ(choose_zov_file_to_open("*.zov", "/store", o.folder, o.name, o.extension), 1);
  EXPECT_EQ(std::string(o.folder), folder_253 + "/");
  EXPECT_EQ(std::string(o.name), std::string(27, 'n'));
  for (const char* g : {o.guard_1, o.guard_2, o.guard_3})
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g[i], 0x5A);

  struct {
    char path[255];
    char guard[8];
  } s;
  std::memset(&s, 0x5A, sizeof s);
  std::strcpy(s.path, "shown.zov");
  host.chooser_answers = {long_folder + long_name, "/p/" + std::string(250, 'n')};
  EXPECT_EQ(choose_zov_file_to_save("*.zov", "/store", s.path), 0);
  EXPECT_STREQ(s.path, "shown.zov");
  // 3 + 250 + ".zov": 257 characters once the extension is added.
  EXPECT_EQ(choose_zov_file_to_save("*.zov", "/store", s.path), 0);
  EXPECT_STREQ(s.path, "shown.zov");
  for (char g : s.guard) EXPECT_EQ(g, 0x5A);
}

TEST(ZovChoosersTest, SaveAddsTheZovExtensionToATypedName) {
  ScriptedDialogs host;
  host.chooser_answers = {"abc", "/p/abc.dwg", "/p/abc.zov"};
  char path[255] = "";
  EXPECT_EQ(choose_zov_file_to_save("*.zov", "/store", path), 1);
  EXPECT_STREQ(path, "/store/abc.zov");
  EXPECT_EQ(choose_zov_file_to_save("*.zov", "/store", path), 1);
  EXPECT_STREQ(path, "/p/abc.dwg");
  EXPECT_EQ(choose_zov_file_to_save("*.zov", "/store", path), 1);
  EXPECT_STREQ(path, "/p/abc.zov");
  EXPECT_EQ(host.choosers[0].kind, AddonChooserKind::SAVE);
}

}  // namespace

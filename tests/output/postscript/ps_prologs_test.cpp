// The two prologs: the EPS box placeholders that the end of a document
// overwrites in place, the procedures the page and text lines call, and the
// initial graphics state.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/output/postscript/postscript_fixture.h"

namespace {

using Prolog = PostScriptFileTest;

bool defines(const std::vector<std::string>& lines, const std::string& name) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.rfind("/" + name + " ", 0) == 0; });
}

// Whether `wanted` appears as consecutive lines.
bool has_run(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  return std::search(lines.begin(), lines.end(), wanted.begin(), wanted.end()) != lines.end();
}

const std::vector<std::string> LEFT = {"/left {", " gsave [] 0 d 2 j currentlinewidth mul w", " concat neg 0 exch m",
                                       " 0 exch ashow grestore", "} bind def"};
const std::vector<std::string> BRIGHT = {"/bright {", " gsave m neg 0 exch rmoveto", " dup stringwidth pop",
                                         " neg 0 rmoveto show grestore", "} bind def"};
const std::vector<std::string> SF = {"/sf {", " sorf 1 eq", " {stroke}", " {eofill}", " ifelse", "} bind def"};

std::size_t count_of(const std::vector<std::string>& lines, char c) {
  std::size_t n = 0;
  for (const std::string& l : lines) n += static_cast<std::size_t>(std::count(l.begin(), l.end(), c));
  return n;
}

TEST_F(Prolog, EpsPlaceholdersAreTheFourthAndFifthLinesAt44Characters) {
  write_ps_prolog();
  const auto lines = all_lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "%%DocumentProcSets:ZOVOZI_3.2 0 0");
  EXPECT_EQ(lines[3], "%%BoundingBox:" + std::string(30, ' '));
  EXPECT_EQ(lines[4], "%%TemplateBox:" + std::string(30, ' '));
  EXPECT_EQ(lines[5], "%%EndComments");
  // With the writer's five header lines in front they are lines 9 and 10:
  // bytes 45 each, line feed included.
  const std::string t = text();
  std::size_t at = 0;
  for (int k = 0; k < 3; ++k) at = t.find('\n', at) + 1;
  EXPECT_EQ(t.find('\n', at) - at + 1, 45u);
}

TEST_F(Prolog, EpsPrologDefinesEveryProcedureThePageUses) {
  write_ps_prolog();
  const auto lines = all_lines();
  for (const char* name :
       {"bdef", "ldef",  "xdef",    "_K",     "_k",    "g",  "G",   "k",     "K",       "d",     "_i", "i",  "j",  "J",
        "M",    "w",     "_R",      "_r",     "c",     "C",  "v",   "V",     "y",       "Y",     "l",  "L",  "m",  "_e",
        "_E",   "_fill", "_stroke", "n",      "N",     "F",  "f",   "S",     "s",       "B",     "b",  "_s", "_S", "_A",
        "_L",   "_w",    "_z",      "z",      "_g",    "_G", "_D",  "e",     "r",       "a",     "o",  "T",  "u",  "U",
        "Z",    "FS",    "left",    "center", "right", "sf", "RGB", "bleft", "bcenter", "bright"})
    EXPECT_TRUE(defines(lines, name)) << name;
  EXPECT_TRUE(has_run(lines, LEFT));
  EXPECT_TRUE(has_run(lines, BRIGHT));
  EXPECT_TRUE(has_run(lines, SF));
  EXPECT_TRUE(has_run(
      lines, {"/RGB {/_Blue xdef /_Green xdef /_Red xdef", " /P { _Red _Green _Blue setrgbcolor } def", "} bind def"}));
  EXPECT_EQ(count_of(lines, '{'), count_of(lines, '}'));
  EXPECT_EQ(count_of(lines, '['), count_of(lines, ']'));
  for (const std::string& l : lines) EXPECT_LE(l.size(), 80u) << l;
}

TEST_F(Prolog, EpsPrologEndsWithTheSetupAndInitialState) {
  write_ps_prolog();
  const auto lines = all_lines();
  const std::vector<std::string> tail = {"end",   "%%EndProcSet", "%%EndProlog", "%%BeginSetup", "ZOVOZI_3.2 begin",
                                         "n",     "%%EndSetup",   "0 g",         "0 G",          "0 i",
                                         "0 J",   "1 j",          ".24 w",       "10 M",         "[]0 d",
                                         "%%Note"};
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), lines.end() - static_cast<std::ptrdiff_t>(tail.size())));
}

TEST_F(Prolog, PlainPrologStartsAndEndsWithAnEmptyLine) {
  write_ps_prolog_b();
  const auto lines = all_lines();
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "");
  EXPECT_EQ(lines[1], "/m /moveto load def");
  EXPECT_TRUE(defines(lines, "C"));
  EXPECT_TRUE(has_run(lines, LEFT));
  EXPECT_TRUE(has_run(lines, BRIGHT));
  EXPECT_TRUE(has_run(lines, SF));
  const std::vector<std::string> tail = {"", "%Round Cap", "1 J", "%Miter Join", "0 j", ".24 w", "[] 0 d", ""};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), lines.end() - static_cast<std::ptrdiff_t>(tail.size())));
  EXPECT_EQ(count_of(lines, '{'), count_of(lines, '}'));
}

}  // namespace

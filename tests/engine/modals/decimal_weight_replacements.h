// The replacement of a decimal weight as both commands that replace one
// answer it: the cases, the questions the console showed, and the checks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

// The width questions and messages of a decimal weight's replacement among
// `lines` from line `from` on: O the old width, N the new width, A "Already
// exists", F "Old Decimal Weight Not Found", M the weight menu (its ninth
// item).
inline std::string replacement_questions(const std::vector<std::string>& lines, std::size_t from) {
  static const std::pair<const char*, char> MARKS[] = {{"Old Weight =", 'O'},
                                                       {"New Weight =", 'N'},
                                                       {"Already exists", 'A'},
                                                       {"Old Decimal Weight Not Found", 'F'},
                                                       {"Key In New Decimal Weights", 'M'}};
  std::string seen;
  for (std::size_t k = from; k < lines.size(); ++k)
    for (const auto& [text, mark] : MARKS)
      if (lines[k].find(text) != std::string::npos) seen.push_back(mark);
  return seen;
}

// One replacement of decimal weight 2 of {0.01, 0.02}, typed from the old
// width's question on.
struct WeightReplacementCase {
  const char* what;
  std::vector<std::string> keys;
  const char* questions;  // as replacement_questions marks them
  float first, second;  // the table afterwards
};

inline const std::vector<WeightReplacementCase>& weight_replacement_cases() {
  static const std::vector<WeightReplacementCase> cases = {
      {"the new width takes the old one's place", {"0.02<", "0.03<"}, "ON", 0.01f, 0.03f},
      {"a width already in the table is asked again", {"0.02<", "0.01<", "<", "0.04<"}, "ONAN", 0.01f, 0.04f},
      {"back at the new width asks the old one again", {"0.02<", "[", "0.01<", "0.05<"}, "ONON", 0.05f, 0.02f},
      {"an old width not in the table is asked again", {"0.03<", "<", "0.01<", "0.06<"}, "OFON", 0.06f, 0.02f},
  };
  return cases;
}

// Each case from a table of two weights: `run` types the keys and enters
// the command at its old width's question, `lines` gives what the console
// showed so far, `after` checks where the command goes on.
template <typename Run, typename Lines, typename After>
void check_weight_replacements(Run run, Lines lines, After after) {
  for (const WeightReplacementCase& c : weight_replacement_cases()) {
    SCOPED_TRACE(c.what);
    ATTMOD.weight_count = 2;
    SYSMOD.decimal_weights[0] = 0.01f;
    SYSMOD.decimal_weights[1] = 0.02f;
    SYSMOD.drawing_modified = 0;
    const std::size_t from = lines().size();
    const LinkRun r = run(c.keys);
    EXPECT_EQ(replacement_questions(lines(), from), c.questions);
    EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[0], c.first);
    EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[1], c.second);
    EXPECT_EQ(ATTMOD.weight_count, 2);
    EXPECT_EQ(SYSMOD.drawing_modified, 1);
    after(r);
  }
}

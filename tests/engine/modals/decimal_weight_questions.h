// The questions of a decimal weight's replacement as the console showed
// them, shared by the tests of the two commands that replace one.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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

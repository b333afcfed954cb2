// The page and colour choice shared by the PostScript and PDF commands and
// their writers.
#pragma once

#include <cstdint>

// Paper codes: 1 letter, 2 letter rotated, 3 legal, 4 legal rotated, 5 EPS
// (PostScript) or a window's data (PDF), 7 B size, 8 B size rotated, 9 keyed
// size, 10 keyed size rotated.
enum PaperCode : std::int32_t {
  PAPER_LETTER = 1,
  PAPER_LETTER_ROTATED = 2,
  PAPER_LEGAL = 3,
  PAPER_LEGAL_ROTATED = 4,
  PAPER_EPS = 5,
  PAPER_B_SIZE = 7,
  PAPER_B_SIZE_ROTATED = 8,
  PAPER_KEYED = 9,
  PAPER_KEYED_ROTATED = 10,
};

extern std::int32_t plot_paper_code;  // PaperCode of the last page output
extern std::int32_t plot_color_mode;  // 1 colour, 2 black and white

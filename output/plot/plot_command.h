// The plot and print command's own words, kept for the life of the program:
// the open output, the pen sizes and the defaults files, and the decisions of
// its steps that touch no shared words.
#pragma once

#include <cstdint>
#include <string>

struct PlotCommandWords {
  bool output_open = false;  // a plot or Gerber file is open between runs
  bool direct_print = false;  // the run prints through "Direct To Printer/Plotter"
  std::string output_name;  // the open (or last) output file
  float weight_pen_size = 0.009f;  // inches, for decimal line weights
  float fill_pen_size = 0.009f;  // inches, for stroked area fills
  bool plot_defaults_pending = true;  // "plt.mlf" not read yet
  bool gerber_defaults_pending = true;  // "gbr.mlf" not read yet
  std::int32_t saved_colour = 0;
  std::int32_t saved_weight = 0;
};
extern PlotCommandWords PLTCMD;

// Plot pen sizes, pens 1-16 (inches).
extern float plot_pen_sizes[16];
// Gerber pen sizes (inches): pens 1-8, fill pen 1, fill pen 2, pens 9-16.
extern float gerber_pen_sizes[18];

// The pen sizes and command words as at program start.
void reset_plot_command_words();

// The fewest integer digits a Gerber coordinate of the paper needs: the
// digits of the larger of trunc(width) and trunc(height). Touches no shared
// words.
std::int32_t gerber_digits_for_paper(float width, float height);
// Whether M integer and N decimal digits make a Gerber coordinate field the
// writer takes: each 0-10, not both 0, at most 12 together. Touches no
// shared words.
bool gerber_digits_acceptable(std::int32_t m, std::int32_t n);
// The highest M + N a Gerber coordinate field may have.
inline constexpr std::int32_t GERBER_FIELD_MOST = 12;

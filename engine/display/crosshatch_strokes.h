// Crosshatch strokes: the hatch segments of a crosshatch's point records
// drawn line by line in the fonts and runs of its material, and the solid
// fill of the fill materials.
#pragma once

#include <cstdint>

// How a material's hatch lines are drawn: the fonts of odd and even lines,
// how many lines are drawn and then left out in turn, whether dashes shrink to
// half (the units scale halved), and whether the crossing set of lines
// switches to font 1 (aluminum).
struct HatchStyle {
  std::int32_t fonts[2] = {0, 0};
  std::int32_t runs[2] = {10000, 0};
  bool halve_units = false;
  bool crossing_font = false;
};
HatchStyle hatch_style(std::int32_t material);

// Follows the segments of a crosshatch in order and says for each whether it
// is drawn and in which font: a segment whose x-axis intercept lies within
// `tolerance` of the previous one continues the same hatch line. Touches no
// shared words.
class HatchLineTracker {
 public:
  HatchLineTracker(const HatchStyle& style, float tolerance) : style_(style), tolerance_(tolerance) {}
  struct Stroke {
    bool drawn = true;
    std::int32_t font = 0;
  };
  Stroke next(const float start[2], const float end[2]);

 private:
  void start_line(bool toggle_font);
  HatchStyle style_;
  float tolerance_;
  bool first_ = true;
  bool crossed_ = false;
  float intercept_ = 0;
  float first_angle_ = 0;
  std::int32_t selector_ = 0;  // 0 odd lines, 1 even lines
  std::int32_t run_ = 0;  // 0 drawn, 1 left out
  std::int32_t counter_ = 0;
};

// draw_solid_crosshatch: the fill of the crosshatch whose header is current:
// on the screen its boundaries filled together; on the plot routine,
// PostScript, MIF, CGM and PDF one polygon sent as 1000, the first outline,
// 1001 before each further outline, 1002. A weight above 7 is stored as 0,
// and the boundaries take the crosshatch's colour and weight.
void draw_solid_crosshatch(std::int32_t id);

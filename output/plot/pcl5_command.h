// The PCL5 output command's tables and the decisions of its steps that
// touch no shared words.
#pragma once

#include <cstdint>

// The paper list: (width, height) in printer dots at 300 per inch, one pair
// a choice ("Letter" ... "11x17 Rotated").
extern const std::int32_t pcl_paper_sizes[10][2];
// Line widths of line weights 0-7, in millimetres.
extern const float pcl_default_line_widths[8];

// What one paper choice sets: the printable area in whole inches, the PCL
// size code and orientation, and the picture frame in decipoints.
struct PclPaper {
  std::int32_t width_inches, height_inches;
  std::int32_t size_code, orientation;
  std::int32_t frame_width, frame_height;
};
// The paper of choice 1-10; false for any other choice. Touches no shared
// words.
bool pcl_paper_choice(std::int32_t choice, PclPaper& paper);
// The copies as the form keeps them: above 99 they come back as 99.
// Touches no shared words.
std::int32_t pcl_copies_kept(std::int32_t copies);

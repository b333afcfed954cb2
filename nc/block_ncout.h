// APT output run.
#pragma once

#include <cstdint>

struct NcoutBlock {
  std::int32_t phase;  // 1 header, 2 nothing, 3 STOP, 4 end of a path
  std::int32_t arc_option;  // 1 none, 2 ARCSLP, 3 SURFACE circles
  std::int32_t another_path;  // 1 yes, 0 no
  std::int32_t stop_wanted;  // 1: "STOP" is written (answer to "Stop Wanted?")
  float scale;  // factor applied to every point before the translation (1.0 at each run)
  float translation[3];  // added to every point written ("Trans X", "Trans Y", "Trans Z"); kept between runs
};

extern NcoutBlock NCOUT;

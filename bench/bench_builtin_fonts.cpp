// Screen text in the built-in fonts: a line of 64 characters drawn straight
// to window pixels (unrotated text inside the window) against the same line
// through the stroke output pipeline, in Standard and in Triplex Roman.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/text/builtin_fonts.h"

namespace {

void set_up_screen() {
  ICNTL.no_display = 1;
  CMDSTA.output_target = 1;
  CMDSTA.pass_view = 1;
  CMDSTA.zclip_on = 0;
  CMDSTA.char_ratios[0] = 1.1f;
  CMDSTA.char_ratios[1] = 1.0f;
  CMDSTA.char_ratios[2] = 1.6f;
  VIEWST.active_slot = 1;
  VIEWST.screen_scale = 4.0f;
  VIEWST.window_width = 1000;
  VIEWST.window_height = 1000;
  DSPSTA.redraw_all = 1;
  const float projection[8] = {4, 0, 0, 10, 0, 4, 0, 10};
  std::copy(projection, projection + 8, VIEWST.world_to_pixel);
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = VIEWST.screen_max[1] = 1000;
  begin_entity_output(0, 0);
}

const std::string& line() {
  static const std::string text = [] {
    std::string t;
    for (int k = 0; k < 64; ++k) t += static_cast<char>('A' + k % 58);
    return t;
  }();
  return text;
}

// state.range(0): 1 straight to pixels, 0 through the pipeline; range(1): 0 Standard, 6 Triplex Roman.
void BM_ScreenLine(benchmark::State& state) {
  set_up_screen();
  const auto drawer = state.range(1) == 6 ? text_triplex_font : text_standard_font;
  const std::int32_t font = static_cast<std::int32_t>(state.range(1));
  const float origin[3] = {2.0f, 100.0f, 0.0f};
  for (auto _ : state) {
    ICNTL.text_inside_window = static_cast<std::int32_t>(state.range(0));
    drawer(origin, 3.5f, static_cast<std::int32_t>(line().size()), line().data(), 1, 0.0f, font, 0);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line().size()));
}
BENCHMARK(BM_ScreenLine)->Args({1, 0})->Args({0, 0})->Args({1, 6})->Args({0, 6});

}  // namespace

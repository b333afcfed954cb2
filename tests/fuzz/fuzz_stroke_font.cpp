// Fuzz target: stroke-font files. Each input is read as a ".fnt" file; a file
// that is refused leaves the arrays as they were, and a file that is taken
// has every character inside its points, draws every code (plain and as
// Korean syllables) without leaving its arrays, and writes back a file that
// reads again.
#include <memory>
#include <string>

#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/text/stroke_fonts.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Counts the points drawn; the pipeline itself does nothing with them.
class PointCount : public StrokeObserver {
 public:
  long long points = 0;
  void on_point(const float (&)[3], bool, std::int32_t) override { ++points; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PointCount* count = [] {
    auto* made = new PointCount;
    set_stroke_observer(made);
    CMDSTA.zclip_on = 1;
    CMDSTA.output_target = 2;
    SYSMOD.device = 4;
    CMDSTA.char_ratios[0] = CMDSTA.char_ratios[1] = CMDSTA.char_ratios[2] = 1.0f;
    return made;
  }();
  const std::string content = fuzzing::bytes_of(data, size);
  auto font = std::make_unique<StrokeArrays>();
  font->point_count = -5;  // marks arrays the reader must not touch on a refusal
  std::string why;
  if (!read_stroke_font(content, *font, why)) {
    FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(font->point_count == -5);
    return 0;
  }
  FUZZ_CHECK(font->point_count >= 0 && font->point_count < STROKE_POINTS);
  for (std::int32_t i = 0; i + 1 < STROKE_INDEX_VALUES; i += 2) {
    const std::int32_t n = font->char_index[i], first = font->char_index[i + 1];
    FUZZ_CHECK(n >= 0);
    if (n > 0) FUZZ_CHECK(first >= 1 && first - 1 + n <= font->point_count);
  }
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  const float origin[3] = {0, 0, 0};
  StrokeFontView view = view_of(*font);
  for (const bool korean : {false, true}) {
    view.korean = korean;
    for (const std::int32_t style : {7, 8})
      draw_stroke_font_text(origin, 1.0f, static_cast<std::int32_t>(all.size()), all.data(), 1, 0.3f, style, 1, view);
  }
  auto again = std::make_unique<StrokeArrays>();
  FUZZ_CHECK(read_stroke_font(write_stroke_font(*font), *again, why));
  FUZZ_CHECK(again->point_count == font->point_count);
  (void)count;
  return 0;
}

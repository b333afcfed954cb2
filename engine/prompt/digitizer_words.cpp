// The digitizer settings in the work file's settings block.
#include "engine/prompt/digitizer_words.h"

#include <array>
#include <bit>

#include "engine/display/display_passes.h"
#include "engine/prompt/block_digsta.h"

namespace {

constexpr std::size_t INPUT_ON = 90, ACTIVATED = 91, CALIBRATED = 92, BELL_MODE = 93, STREAM_MODE = 94, RESCALE = 95,
                      SIZE = 97, EQUIPMENT = 98, PURPOSE = 99, PORT = 100, CORNERS = 110, LOCAL_SYSTEM = 116,
                      AXIS_LINES = 120;

struct IntWord {
  std::size_t at;
  std::int32_t* word;
};

// The integer words and where they stand.
auto int_words() {
  return std::to_array<IntWord>({{INPUT_ON, &DIGSTA.input_on},
                                 {ACTIVATED, &DIGSTA.activated},
                                 {CALIBRATED, &DIGSTA.calibrated},
                                 {BELL_MODE, &DIGSTA.bell_mode},
                                 {STREAM_MODE, &DIGSTA.stream_mode},
                                 {RESCALE, &rescale_modal},
                                 {SIZE, &DIGSTA.size},
                                 {EQUIPMENT, &DIGSTA.equipment},
                                 {PURPOSE, &DIGSTA.purpose},
                                 {PORT, &DIGSTA.port}});
}

template <std::size_t N>
void put_reals(std::span<std::int32_t, SETTINGS_BLOCK_WORDS> block, std::size_t at, const float (&reals)[N]) {
  for (std::size_t k = 0; k < N; ++k) block[at + k] = std::bit_cast<std::int32_t>(reals[k]);
}

template <std::size_t N>
void take_reals(std::span<const std::int32_t, SETTINGS_BLOCK_WORDS> block, std::size_t at, float (&reals)[N]) {
  for (std::size_t k = 0; k < N; ++k) reals[k] = std::bit_cast<float>(block[at + k]);
}

}  // namespace

void put_digitizer_words(std::span<std::int32_t, SETTINGS_BLOCK_WORDS> block) {
  for (const IntWord& w : int_words()) block[w.at] = *w.word;
  put_reals(block, CORNERS, DIGSTA.corners);
  put_reals(block, LOCAL_SYSTEM, DIGSTA.local_system);
  put_reals(block, AXIS_LINES, DIGSTA.axis_lines);
}

void take_digitizer_words(std::span<const std::int32_t, SETTINGS_BLOCK_WORDS> block) {
  for (const IntWord& w : int_words()) *w.word = block[w.at];
  take_reals(block, CORNERS, DIGSTA.corners);
  take_reals(block, LOCAL_SYSTEM, DIGSTA.local_system);
  take_reals(block, AXIS_LINES, DIGSTA.axis_lines);
}

bool digitizer_words_kept(std::span<const std::int32_t, SETTINGS_BLOCK_WORDS> block) {
  return block[LOCAL_SYSTEM + 3] > 0 && block[LOCAL_SYSTEM + 2] > 0 && (block[INPUT_ON] == 0 || block[INPUT_ON] == 1);
}

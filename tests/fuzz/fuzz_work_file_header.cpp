// Fuzz target: the work file's header (block 0 of HOME/vudo.NAME), which
// every start reads. A header whose layout is taken as it stands gives nine
// areas that follow block 0 one after the other, each at least its smallest,
// ending at the total inside 2^31 - 1 blocks, and a store that keeps a line;
// any other is laid out afresh without a question (the start-up answer
// "VUDO" leaves out the area form), and the header written then is one
// taken as it stands.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/exec/state_defaults.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  std::int32_t header[BLOCK_WORDS] = {};
  std::memcpy(header, data, std::min(size, sizeof header));
  // As the start finds it: block 0 of the work file.
  FUZZ_CHECK(write_work_file_blocks(0, BLOCK_WORDS, header) == 0);
  if (!stored_layout_sound(header)) {
    std::copy_n("VUDO", 4, startup_answer_word.begin());
    std::int32_t done = 0;
    const CommandEnd end = b.run_entry([&] { initialize_work_file(header, done); });
    startup_answer_word.fill(' ');
    FUZZ_CHECK(!end.db_error && done == 1);
    FUZZ_CHECK(stored_layout_sound(header));
    std::int32_t disk[BLOCK_WORDS] = {};
    FUZZ_CHECK(read_work_file_blocks(0, BLOCK_WORDS, disk) == 0);
    FUZZ_CHECK(std::equal(header, header + BLOCK_WORDS, disk));
  } else {
    std::int32_t taken[BLOCK_WORDS];
    std::copy_n(header, BLOCK_WORDS, taken);
    open_entity_database(header);
    FUZZ_CHECK(std::equal(header, header + BLOCK_WORDS, taken));
  }
  std::int64_t next = 1;
  for (int k = 0; k < WORK_AREA_COUNT; ++k) {
    FUZZ_CHECK(work_file_areas.start[k] == next);
    FUZZ_CHECK(work_file_areas.blocks[k] == header[HEADER_AREA_WORD - 1 + k]);
    next += work_file_areas.blocks[k];
  }
  FUZZ_CHECK(next == header[HEADER_TOTAL_WORD - 1] && next <= INT32_MAX);
  FUZZ_CHECK(directory_word(DIR_FIRST_CACHE_BLOCK) == work_file_areas.start[WORKING_DRAWING]);
  FUZZ_CHECK(directory_word(DIR_BLOCK_LIMIT) == work_file_areas.blocks[WORKING_DRAWING]);
  FUZZ_CHECK(work_file_areas.blocks[WORKING_DRAWING] >= 110 && work_file_areas.blocks[DISPLAY_BUFFER_AREA] >= 220);
  for (int k = 0; k < 4; ++k) {
    FUZZ_CHECK(CMDSTA.work_area_start[k] == work_file_areas.start[SCRATCH_AREA_1 + k]);
    FUZZ_CHECK(work_file_areas.blocks[SCRATCH_AREA_1 + k] >= 1);
  }
  std::string why;
  if (!b.stores_a_line(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    FUZZ_CHECK(!"a store on a sound layout keeps a line");
  }
  return 0;
}

// The store the benchmarks work on: a work file in a folder of its own, an
// empty entity database with one view, line entities, the walk over them
// and the counters every benchmark reports.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/state_defaults.h"
#include "engine/exec/text_utils.h"
#include "engine/store/drawing_save.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/store/work_file.h"

namespace bench {

inline void create_lines(std::int64_t n) {
  float line[8] = {0, 0, 0, 0, 0, 0, 1, 1};
  std::int32_t id = 0, status = 0;
  for (std::int64_t k = 0; k < n; ++k) {
    line[2] = static_cast<float>(k);
    eu11(2, 0, 0, nullptr, 8, line, id, status);
  }
}

// n unit diagonals on a 900 x 900 lattice, (0, 0) to (900, 900): every line
// a stroke of its own inside a view fitted to them.
inline void create_lattice_lines(std::int64_t n) {
  float line[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::int32_t id = 0, status = 0;
  for (std::int64_t k = 0; k < n; ++k) {
    line[2] = static_cast<float>(k % 900);
    line[3] = static_cast<float>(k / 900 % 900);
    line[5] = line[2] + 1.0f;
    line[6] = line[3] + 1.0f;
    eu11(2, 0, 0, nullptr, 8, line, id, status);
  }
}

// A work file in a folder of its own with the separate-file division of
// 10,000,001 sectors (a working drawing of 2,000,000 blocks), and an empty
// store with one view.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zovozi-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    engine_startup.temp_folder = folder_ + "/";
    ICNTL.separate_files = 1;
    if (openwork(folder_ + "/vudo.bench") != 0) std::abort();
    std::int32_t header[BLOCK_WORDS] = {};
    const std::int32_t table[10] = {10000001, 4300000, 500000, 500000, 2000000,
                                    400000,   400000,  400000, 400000, 1100000};
    std::copy(std::begin(table), std::end(table), header + 50);
    if (write_work_file_blocks(0, BLOCK_WORDS, header) != 0) std::abort();  // no store to measure
  }
  ~BenchStore() {
    delete_block_scratch_files();
    close_work_file();
    std::filesystem::remove_all(folder_);
  }

  // Opens an empty database with one view, current and model view at once.
  void open_empty() {
    std::int32_t header[BLOCK_WORDS];
    open_entity_database(header);
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::int32_t view = 0, offset = 0;
    store_view_record(identity, VIEWST.defined_views, view, offset, VIEWST.defined_views);
    VIEWST.model_view = VIEWST.current_view = view;
  }
  void open_with_lines(std::int64_t n) {
    open_empty();
    create_lines(n);
  }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

// A drawing named BENCH in `folder`, with the state words a saved drawing
// carries in their usual values.
inline void name_drawing(const std::string& folder_name) {
  ICNTL.host_little_endian = is_little_endian_host();
  ICNTL.dialog_mode = 0;
  ICNTL.display_depth = 0;
  ICNTL.drawing_id_mode = 0;
  ICNTL.backup_management = 0;
  ICNTL.level_names_changed = 0;
  ADCOM.view_record_size = 20;
  std::memcpy(VIEWST.views_mark, "INIT", 4);
  std::memcpy(SYSMOD.weights_mark, "INIT", 4);
  std::memcpy(SYSMOD.colour_marks, "INITINIT", 8);
  CMDSTA.units_scale = 1.0f;
  const std::string folder = folder_name + "/";
  std::memset(drawing_words.drawing_folder, ' ', sizeof drawing_words.drawing_folder);
  std::memcpy(drawing_words.drawing_folder, folder.data(), folder.size());
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(folder.size());
  std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
  std::memcpy(VIEWST.drawing_name, "BENCH", 5);
  VIEWST.sheet_number = 0;
}

// The drawing saved under its name: the save's status.
inline std::int32_t save() {
  std::int32_t status = 0;
  pfm01(status);
  return status;
}

inline std::vector<std::int32_t> walk_all() {
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (eu01a(id); id >= 1; eu01a(id)) ids.push_back(id);
  return ids;
}

// One walk of the store reading every header; the number of lines met.
inline std::int64_t walk_reading_headers() {
  std::int64_t lines = 0;
  std::int32_t id = 0;
  for (eu01(id); id >= 1; eu01(id)) {
    eu02(id);
    lines += ENTHDR.entity_type == 2 ? 1 : 0;
  }
  return lines;
}

inline void report(benchmark::State& state, std::int64_t entities) {
  state.counters["entities_per_second"] =
      benchmark::Counter(static_cast<double>(entities), benchmark::Counter::kIsRate);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench

// A drawing made inside a run of the engine, as its commands make one: the
// work file laid out afresh without questions, one view, and lines.
#pragma once

#include <cstdint>

#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/store/work_file_layout.h"

namespace testsupport {

inline void start_fresh_drawing() {
  startup_answer_word = {'V', 'U', 'D', 'O'};
  std::int32_t header[128] = {}, done = 0;
  initialize_work_file(header, done);
  const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::int32_t view = 0, offset = 0;
  store_view_record(identity, VIEWST.defined_views, view, offset, VIEWST.defined_views);
  VIEWST.current_view = VIEWST.model_view = view;
}

// A line from the origin to (1, y, 0).
inline std::int32_t store_line(float y) {
  const float line[8] = {0, 0, 0, 0, 0, 0, 1, y};
  std::int32_t id = 0, status = 0;
  eu11(2, 0, 0, nullptr, 8, line, id, status);
  return id;
}

}  // namespace testsupport

// The selection stream of requests with list offset 0.
#include "engine/select/selection_stream.h"

#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"

namespace {

constexpr std::int32_t STREAM_BUFFER_WORDS = 128;

struct SelectionStream {
  bool open = false;
  std::int32_t buffer[STREAM_BUFFER_WORDS] = {};
};
// The one stream, kept between calls: opening, appending and closing must all work on the same
// buffer.
SelectionStream stream;

}  // namespace

void open_selection_stream() {
  // Decided anew for each request: with offset 2, or kind -1, the flag goes false, and the append
  // and close calls that follow do nothing.
  stream.open = ADCOM.select_list_offset == 0 && ADCOM.select_kind >= 0;
  if (!stream.open) return;
  stream.buffer[0] = STREAM_BUFFER_WORDS;
  std::int32_t block = CMDSTA.work_area_start[0];
  (void)write_block_stream(0, block, stream.buffer, nullptr);
}

void append_to_selection_stream(std::int32_t id) {
  // Callers need not test the offset themselves.
  if (!stream.open) return;
  std::int32_t one = 1;
  (void)write_block_stream(1, one, stream.buffer, &id);
}

void close_selection_stream() {
  if (!stream.open) return;
  stream.open = false;
  std::int32_t total = 0;
  (void)write_block_stream(2, total, stream.buffer, nullptr);
}

bool selection_stream_open() { return stream.open; }

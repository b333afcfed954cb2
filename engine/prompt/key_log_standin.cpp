// Stand-in until the key log is built: nothing is recorded or listed (nor
// rewritten), and a playback has no records, so it ends at once and live
// input goes on.
#include "engine/exec/block_icntl.h"
#include "engine/prompt/key_log.h"

void close_event_file(std::int32_t& status) { status = 0; }
void play_key_log_record() { ICNTL.key_log_mode = 0; }
void record_pointer_move(float) {}
void record_accepted_key(std::int32_t, const char[4], float) {}
void write_event_record(std::int32_t, std::int32_t, std::int32_t) {}
void rewrite_last_event_key(std::int32_t) {}
void list_played_key(std::int32_t) {}

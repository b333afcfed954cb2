// The file-access flag around a drawing or pattern file transfer: cleared
// when a transfer starts, set again when it ends, whatever its outcome.
#pragma once

#include <cstdint>

// 1 while no drawing or pattern file transfer is under way (the state at
// start-up), 0 during one.
extern std::int32_t file_access_flag;

void clear_file_access_flag();
void set_file_access_flag();

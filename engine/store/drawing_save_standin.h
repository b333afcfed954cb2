// What the recovery-save stand-in was asked to do, so that the crash path
// can be checked before drawings can be saved. Goes with the stand-in.
#pragma once

#include <cstdint>
#include <string>

struct RecoverySaveRequests {
  std::int32_t count = 0;      // recovery saves asked for (codes -3 and -4)
  std::int32_t last_code = 0;  // the exit code of the last one
  std::string drawing_name;    // the name it would have saved under
};
extern RecoverySaveRequests recovery_save_requests;

// Stand-in until drawings can be saved: a recovery save only records that it
// was asked for, and under which name it would save.
#include "engine/store/drawing_save.h"
#include "engine/store/drawing_save_standin.h"
#include "shell/engine_services.h"

RecoverySaveRequests recovery_save_requests;

void recovery_save(std::int32_t exit_code) {
  if (exit_code != -3 && exit_code != -4) return;
  ++recovery_save_requests.count;
  recovery_save_requests.last_code = exit_code;
  recovery_save_requests.drawing_name = make_crash_drawing_name();
}

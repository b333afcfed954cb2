// Stand-in until the preference-file reader is built: modes 1 and 3 change nothing
// (every setting keeps its default); the slot questions are answered from the
// slots as they stand.
#include "engine/exec/preferences_file.h"

#include "engine/exec/block_prefs.h"

void process_preferences_file(std::int32_t& mode, std::int32_t& value) {
  if (mode > -1 || mode < -30) return;
  const int slot = -mode - 1;
  value = PREFS.value[slot];
  if (PREFS.fixed[slot] != 1) mode = -mode;
}

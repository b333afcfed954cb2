// Stand-in until selection is built: eg07 keeps the selected flag and the
// count; nothing is redrawn. eg01 has nothing to do while nothing is
// selected; otherwise it records its call and goes back to the operations
// menu.
#include "engine/select/selection_set.h"

#include "engine/exec/command_entries.h"
#include "engine/store/saved_state.h"
#include "engine/store/entity_read.h"

void eg07(std::int32_t id, std::int32_t mode) {
  if (id < 1) return;
  eu02(id);
  if (mode > 0) {
    ENTHDR.selected = 1;
    ++ENTHDR.adcom_selection_count;
  } else {
    ENTHDR.selected = 0;
    if (ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
  }
  eu03(id);
}

void eg01() {
  if (ENTHDR.adcom_selection_count == 0) return;
  unbuilt_worker("eg01");
}

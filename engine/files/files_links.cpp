// The drawing-file links of drawing management.
#include "engine/files/files_links.h"

#include <algorithm>
#include <array>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_trace.h"
#include "engine/files/drawing_delete.h"
#include "engine/files/drawing_list.h"
#include "engine/files/drawing_names.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_save.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "engine/window/main_window.h"

namespace {

constexpr std::int32_t SAVE_AS_AFTER_SAVE_STEP = 20;

// A new drawing of dialog mode has no name yet.
void leave_drawing_unnamed() {
  clear_drawing_file_name();
  if (ICNTL.no_display != 1) set_title_drawing_name("");
  std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
  std::fill_n(VIEWST.drawing_name, 4, '\0');  // the first word 0: no name
  VIEWST.sheet_number = 0;
}

}  // namespace

void drawing_file_service_link() {
  halt(std::int32_t{LINK_DRAWING_FILE_SERVICE});
  std::int32_t status = 0;
  switch (CMDSTA.step) {
    case 2:
    case 5: {
      // The drawing read brings its own command words: the caller and the
      // step are taken before it.
      const std::int32_t caller = CMDSTA.link;
      const std::int32_t step = CMDSTA.step;
      pfm03(status);
      CMDSTA.reply = status;
      if (step == 2) {
        CMDSTA.link = caller;
        if (ICNTL.dialog_mode == 1 && status == RETRIEVE_NO_FILE) leave_drawing_unnamed();
      }
      break;
    }
    case 3:
      pfm01(status);
      CMDSTA.reply = status;
      if (CMDSTA.link == LINK_SAVE_AS) CMDSTA.step = SAVE_AS_AFTER_SAVE_STEP;
      break;
    case 4: {
      std::int32_t header[BLOCK_WORDS] = {};
      initialize_work_file(header, status);
      CMDSTA.reply = status;
      break;
    }
    default: {
      const std::array<std::int32_t, 6> no_directory{};
      pfm06(no_directory);
      break;
    }
  }
  transfer_to_link(CMDSTA.link);
}

void delete_drawing_link() {
  halt(std::int32_t{LINK_DELETE_DRAWING});
  CMDSTA.link = LINK_DELETE_DRAWING;
  if (CMDSTA.step == 1) {
    DirectoryEntry record{};
    pfm07(record);
  }
  transfer_to_link(LINK_OPERATIONS_MENU);
}

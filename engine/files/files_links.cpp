// The drawing-file links of drawing management.
#include "engine/files/files_links.h"

#include <algorithm>
#include <array>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_trace.h"
#include "engine/files/drawing_delete.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/drawing_list.h"
#include "engine/files/drawing_names.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_save.h"
#include "engine/store/drawing_words.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "engine/window/drawing_choosers.h"
#include "engine/window/main_window.h"

namespace {

constexpr std::int32_t SAVE_AS_AFTER_SAVE_STEP = 20;

bool drawing_name_blank() {
  return trimmed_field(std::string_view(VIEWST.drawing_name, sizeof VIEWST.drawing_name)).empty();
}

// The dialog style's retrieve of a drawing without a name: the open chooser
// picks it, or names a new one. The chooser makes the drawing's folder the
// current one. A cancel leaves the name blank.
void choose_drawing_to_retrieve() {
  static char chosen_file[DRAWING_CHOOSER_FIELD];
  if (choose_drawing_to_open(chosen_file) == 0) return;
  drawing_words.drawing_folder_length = 0;
  name_drawing_to_retrieve();
}

// A new drawing of dialog mode chosen without a name has none yet.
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
      const bool dialog_style = ICNTL.dialog_mode == 1 && ICNTL.no_display != 1;
      if (step == 2 && dialog_style && drawing_name_blank()) choose_drawing_to_retrieve();
      pfm03(status);
      CMDSTA.reply = status;
      if (step == 2) {
        CMDSTA.link = caller;
        // A name typed in the chooser names the new drawing.
        if (ICNTL.dialog_mode == 1 && status == RETRIEVE_NO_FILE && drawing_name_blank()) leave_drawing_unnamed();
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

// Database errors: the error word, the store's reset, and the transfer back to a link.
#include "engine/store/db_error.h"

#include <cstdlib>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/store/block_cache.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/undo_links.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "engine/window/drawing_modes.h"

// Records why the store failed, stops a journal replay and leaves through a link, so control never
// comes back to the failing call. The code is stored first because nothing placed after the reset
// would run.
void raise_db_error(std::int32_t code) {
  directory_word(DIR_DB_ERROR) = code;
  reset_after_db_error();
}

void raise_store_full() {
  directory_word(DIR_DB_ERROR) = DB_ERROR_STORE_FULL;
  abandon_journal_replay();
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void reset_after_db_error() {
  abandon_journal_replay();
  set_drawing_colour(0);
  set_line_style(0);
  if (VIEWST.current_view < VIEWST.model_view) VIEWST.current_view = VIEWST.model_view;
  if (CMDSTA.line_font > 63) CMDSTA.line_font = 0;
  std::int32_t header[BLOCK_WORDS];
  // The display words are taken over only when this read reports 0; after any other result they
  // stay as they are.
  if (read_work_blocks(0, BLOCK_WORDS, header) == 0) take_display_words(header);
  go_to_link_after_db_error();
}

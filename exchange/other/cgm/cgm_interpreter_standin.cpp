// Stand-in until the CGM element interpreter is built: reading a metafile
// closes it, says CGM input is not yet available and leaves the drawing and
// its views as they were.
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_command.h"

void cgm_interpreter() {
  MACSTA.journal_suspend = 0;
  close_binary_file(CGMSTA.file);
  CGMSTA.file = -1;
  show_message_and_wait("CGM Input Is Not Yet Available");
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// Stand-in until the MOSS graphics file reader is built: reading a graphics
// file closes it, says MOSS graphics input is not yet available and leaves
// the drawing and its views as they were.
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "exchange/other/moss/genio_writer.h"
#include "exchange/other/moss/moss_command.h"
#include "platform/units/units.h"

void read_moss_graphics_file(std::int32_t) {
  MACSTA.journal_suspend = 0;
  (void)units::close_unit(MOSS_UNIT);
  show_message_and_wait("MOSS Graphics Not Yet Available");
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

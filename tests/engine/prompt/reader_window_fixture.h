// The input reader waiting in a graphics window of the device fixture's
// size: the reader's blocks fresh, the graphics area 10 pixels inside the
// window, a pointer position asked with each event, no echo and no reader
// state left from an earlier test.
#pragma once

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "tests/shell/graphics/device_fixture.h"

class ReaderWindowTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CMDSTA = CmdstaBlock{};
    MACSTA = MacstaBlock{};
    EVTREC = EvtrecBlock{};
    VIEWST = ViewstBlock{};
    DIGSTA = DigstaBlock{};
    DSPSCR = DspscrBlock{};
    ICNTL.no_display = 0;
    VIEWST.window_width = WIDTH;
    VIEWST.window_height = HEIGHT;
    VIEWST.screen_min[0] = 10;
    VIEWST.screen_min[1] = 10;
    VIEWST.screen_max[0] = WIDTH - 10;
    VIEWST.screen_max[1] = HEIGHT - 10;
    EVTREC.position_request = 1;
    reset_input_reader();
    reset_pointer_echo();
  }

  // The prompt style's screen: the window's size in SCRWIN, character cells
  // of 8 x 16, display mode 7, repeat mode 2, and a redraw already asked
  // for (a repaint then does not end a wait).
  static void use_prompt_screen() {
    ICNTL.dialog_mode = 0;
    SCRWIN.width = WIDTH;
    SCRWIN.height = HEIGHT;
    CMDSTA.cell_width = 8;
    CMDSTA.cell_height = 16;
    CMDSTA.display_mode = 7;
    CMDSTA.repeat_mode = 2;
    CMDSTA.redraw_request = 1;
  }
};

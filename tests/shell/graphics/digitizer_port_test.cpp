// The digitizer's serial port, on a pseudo-terminal.
#include "shell/app/digitizer_port.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/shell/graphics/pseudo_terminal.h"

namespace {

// Opens the digitizer port by name, sets its framing and reads the resulting terminal settings
// back from a pseudo-terminal. The open port is state shared between the calls: configuring takes
// no handle and acts on whatever was opened last, so opening has to come first. Failure to open
// shows in the status, failure to configure in a false result and a message box.
TEST(DigitizerPortTest, OpensAnExistingPortOnly) {
  ensure_application();
  // Neither 0 nor -1, so the first failed open has to write the status itself.
  std::int32_t status = 5;
  open_digitizer_port("/dev/no-such-tablet", 0, status);
  EXPECT_EQ(status, -1);
  open_digitizer_port(std::string(100, 'a'), 0, status);
  EXPECT_EQ(status, -1);
  open_digitizer_port("", 0, status);
  EXPECT_EQ(status, -1);
}

TEST(DigitizerPortTest, EightDataBitsNoParity) {
  ensure_application();
  PseudoTerminal pty;
  ASSERT_FALSE(pty.name.empty());
  std::int32_t status = -1;
  open_digitizer_port(pty.name + "   ", 0, status);  // the engine's field is blank-padded
  ASSERT_EQ(status, 0);
  BoxRecorder boxes;
  EXPECT_TRUE(configure_digitizer_8n1());
  termios t = pty.settings();
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t{CS8});
  // Both bits clear mean no parity and one stop bit.
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_NE(t.c_iflag & IXON, 0u);
  EXPECT_NE(t.c_iflag & IXOFF, 0u);
  // 17 and 19 are the ASCII XON and XOFF characters.
  EXPECT_EQ(t.c_cc[VSTART], 17);
  EXPECT_EQ(t.c_cc[VSTOP], 19);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(DigitizerPortTest, FramingAPortCannotTakeIsReportedAndThePortStaysUsable) {
  ensure_application();
  PseudoTerminal pty;  // a pseudo-terminal keeps its 8 data bits
  std::int32_t status = -1;
  open_digitizer_port(pty.name, 0, status);
  ASSERT_EQ(status, 0);
  {
    // The inner block ends this recorder before the next one starts, so the refused framing's box
    // is not counted again.
    BoxRecorder boxes;
    EXPECT_FALSE(configure_digitizer_7n1());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Unable to set digitizer port");
    EXPECT_EQ(boxes.boxes[0].kind, LayerBox::TaskModal);
  }
  BoxRecorder boxes;
  EXPECT_TRUE(configure_digitizer_8n1());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(DigitizerPortTest, RefusedSettingsAreReportedAndTheRunGoesOn) {
  ensure_application();
  // An earlier test may have left a port open; closing it makes the refusal certain.
  close_digitizer_port();
  BoxRecorder boxes;
  EXPECT_FALSE(configure_digitizer_8n1());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Unable to set digitizer port");
  EXPECT_EQ(boxes.boxes[0].caption, "CAD Vek");
}

}  // namespace

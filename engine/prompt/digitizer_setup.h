// The digitizer tablet set-up the System Modals offer: model, port, start-up,
// corners, local system and the tablet's options.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 1 once the drawing board variant of the second model was chosen: its
// start-up leaves out the first command.
extern std::int32_t drawing_board_flag;

// configure_digitizer_tablet: resumes the set-up at CMDSTA.sub_item (1-14)
// and returns when the user leaves with the done key. Reads and writes
// DIGSTA, CMDSTA.sub_item, ICNTL.help_context, DSPSCR.tablet_no_device and
// work-file block 0.
void configure_digitizer_tablet();
// The start-up of the open port for the model in DIGSTA.equipment: the line
// settings (on a device), the model's commands with their waits, the answer
// read and dropped. False when the port refused its line settings (the port
// reported it). Writes DSPSCR.tablet_no_device.
bool start_digitizer_tablet(std::string_view port_name);

// ---- Decisions (no shared words) ----

// The start-up commands of a tablet model (0, 1 or 3), each exactly the bytes
// sent, ending with the status request where the model takes one. `device`
// is false for a port that is not a device: the commands meant for a device
// only are left out.
std::vector<std::string> tablet_startup_commands(std::int32_t equipment, bool drawing_board, bool device);
// The wait after one start-up command, milliseconds.
std::int32_t tablet_startup_pause_ms(std::int32_t equipment, bool drawing_board, std::string_view command);
// The length of the answer read after the start-up.
std::int32_t tablet_answer_bytes(std::int32_t equipment, bool device);
// Whether corners P1 lower left, P2 lower right, P3 upper right (x, y each)
// lie in that order.
bool corners_in_order(const float corners[6]);
// The corner lines of ordered corners: a1, b1 of the bottom edge as
// y = a1 x + b1 and a2, b2 of the right edge as x = a2 y + b2.
void corner_lines(const float corners[6], float lines[4]);

// The dialogs of the Geometric Tolerancing command in dialog mode. Plain C++
// types only; Cancel answers 0 and writes nothing.
#pragma once

#include <cstdint>
#include <string_view>

// run_tolerance_frame_dialog: kind 1 shows "Datum Reference" and answers
// origin + 8 leader + 64 connection + 512 arc box + 1024 (letters - 1), the
// letters in CONWRK.int_params words 5 on (numbered from 1). Any other kind
// shows "Feature Control Frame" with the counted list of characteristics
// and answers the frame's sum (origin, 8 (characteristic + 1), 128 diameter
// sign, 256 tolerance length, 4096 condition, 16384 / 65536 / 262144 the
// datums' conditions, 1048576 leader, 8388608 connection, 16777216 arc
// box), the tolerance in words 3-5 and each datum as a length word and two
// words of letters at words 6, 9 and 12. With Key In Coordinates the keyed
// X and Y go to CMDSTA.symbol_origin.
std::int32_t run_tolerance_frame_dialog(std::int32_t& kind, std::string_view characteristics);

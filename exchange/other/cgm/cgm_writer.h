// The CGM metafile writer, output device 9 of the stroke pipeline: its
// helpers and how a metafile ended. The device entry write_cgm_element is
// declared with the other device writers (engine/display/output_devices.h).
//
// Codes of write_cgm_element (x, y in paper inches):
//   2 draw, 3 move, 10-80 line width code / 10, 100 begin metafile,
//   900-998 colour code - 899, 999 end metafile, 1000 polygon set,
//   1001 close boundary, 1002 close and end the polygon set.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Encodings of CGMSTA.encoding.
enum CgmEncoding : std::int32_t {
  CGM_CHARACTER = 1,
  CGM_BINARY = 2,
  CGM_CLEAR_TEXT = 3,
};

// The largest VDC value a metafile holds (16-bit integer VDC, thousandths
// of an inch): 32.767 inches.
inline constexpr std::int32_t CGM_VDC_MOST = 32767;

// How the metafile begun by code 100 has gone so far.
enum class CgmWriteEnd {
  WRITTEN,  // every element reached the file
  WRITE_FAILED,  // the byte file refused a write; nothing was written after it
  OUT_OF_RANGE,  // a point or the extent lay beyond +-32.767 inches; nothing was written after it
};
CgmWriteEnd cgm_write_end();

// encode_cgm_char_integer: the character encoding's basic integer format
// (the first byte 4 value bits and the sign, the others 5 bits, 0x20 on
// every byte but the last, 0x40 on all). Touches no shared words.
std::string encode_cgm_char_integer(std::int32_t v);
// encode_cgm_char_real: r x 65536 truncated, as a character integer (the
// metafile's default real exponent is -16). Touches no shared words.
std::string encode_cgm_char_real(float r);

// The picture name of a packed date and time (datim's words): the date part
// of dtbcd, a blank and the time on a 12-hour clock ("3:30 PM"). Touches no
// shared words.
std::string cgm_picture_name(std::span<const std::int32_t, 2> date_time);

// The clock the picture name is taken from: datim unless a test put another
// in place (nullptr restores datim); returns the one in force before.
using CgmClock = void (*)(std::span<std::int32_t, 2>);
CgmClock set_cgm_clock(CgmClock clock);

// Control codes that the stroke routines send to the device writers through
// send_device_code (group, fill and native-arc codes; x = y = 0 unless the
// code carries values).
#pragma once

#include <cstdint>

enum DeviceCode : std::int32_t {
  CODE_RADIUS = 2,  // radius, +1.0 outline or -1.0 filled
  CODE_GERBER_APERTURE = 90,  // Gerber: select the aperture of size x
  CODE_GROUP_BEGIN = 150,  // before a device-dashed or grouped run of strokes
  CODE_GROUP_END = 160,  // after it
  CODE_FILL_BEGIN = 170,  // before a filled area
  CODE_FILL_END = 180,  // fills it
  CODE_ARC_CENTRE = 300,  // centre of a native arc or circle
  CODE_ARC_ANGLES = 399,  // start and end angle of a native arc
  CODE_POLYGON_BEGIN = 1000,  // plot routine: begin a polygon
  CODE_POLYGON_NEXT = 1001,  // a further outline of the same polygon
  CODE_POLYGON_FILL = 1002,  // plot routine: close, edge and fill it
};

// Device 3 takes the native-arc road but has no writer of its own.
inline constexpr std::int32_t DEVICE_NO_WRITER = 3;

// Control calls that the stroke routines send straight to the output devices'
// writers (group, fill and native-arc codes), and the writers' entries.
//
// The writers live with the output drivers (above the engine); the engine
// reaches them only through the entries declared here. Every writer takes
// (x, y, code) by reference; a control call passes x = y = 0 unless the code
// carries values (300 centre, 2 radius and direction, 399 angles).
#pragma once

#include <cstdint>
#include <functional>

// The pen plotter and HP-GL/2 output (device 0).
void plot(float& x, float& y, std::int32_t& code);
// The file writers: PostScript (device 4), PDF (11), Interleaf (5),
// Gerber (6) and MIF (7).
void write_postscript_stroke(float& x, float& y, std::int32_t& code);
void write_pdf_stroke(float& x, float& y, std::int32_t& code);
void write_interleaf_stroke(float& x, float& y, std::int32_t& code);
void write_gerber_stroke(float& x, float& y, std::int32_t& code);
void write_mif_element(float& x, float& y, std::int32_t& code);

// Output device codes (SYSMOD.device) that the stroke routines tell apart.
enum OutputDevice : std::int32_t {
  DEVICE_PLOTTER = 0,
  DEVICE_DISPLAY_LIST = 1,
  DEVICE_DISPLAY_LIST_2 = 2,
  DEVICE_3 = 3,
  DEVICE_POSTSCRIPT = 4,
  DEVICE_INTERLEAF = 5,
  DEVICE_GERBER = 6,
  DEVICE_MIF = 7,
  DEVICE_CGM = 9,
  DEVICE_PDF = 11,
};

// Control codes of the writers.
enum DeviceCode : std::int32_t {
  CODE_RADIUS = 2,            // radius, +1.0 outline or -1.0 filled
  CODE_GROUP_BEGIN = 150,     // before a device-dashed or grouped run of strokes
  CODE_GROUP_END = 160,       // after it
  CODE_FILL_BEGIN = 170,      // before a filled area
  CODE_FILL_END = 180,        // fills it
  CODE_ARC_CENTRE = 300,      // centre of a native arc or circle
  CODE_ARC_ANGLES = 399,      // start and end angle of a native arc
  CODE_POLYGON_BEGIN = 1000,  // plotter: begin a polygon
  CODE_POLYGON_FILL = 1002,   // plotter: close, edge and fill it
};

// Sends one call to the writer of `device` (devices without a writer take
// nothing). Every control call of the stroke routines goes through here.
void send_device_control(std::int32_t device, float x, float y, std::int32_t code);

// ---- Test seam ----
// Sees every call of send_device_control (device, x, y, code) before the
// writer gets it. Returns the observer it replaces.
using DeviceControlObserver = std::function<void(std::int32_t, float, float, std::int32_t)>;
DeviceControlObserver set_device_control_observer(DeviceControlObserver observer);

// The pen width that spaces the strokes of a stroked fill on `device`: the
// Gerber aperture width, else the fill pen width (plot settings, in paper
// units before the drawing's units factor).
float stroked_fill_pen_width(std::int32_t device);

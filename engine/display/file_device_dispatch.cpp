// The file-device side of the stroke pipeline: every plot and file stroke
// point passes draw_to_output_device, which drops repeats, clips to the plot
// window, scales to device units and calls the device's writer; wide lines
// become parallel pen passes on the plotter and Gerber devices.
//
// Sections: set-up words and the dispatch's memory; writers by device; wide
// lines; the duplicate-line file; sending a device point; the clip and the
// entry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/segment_intersections.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

float output_pen_widths[25] = {};
float gerber_fill_aperture = 0.0f;
std::int32_t wide_line_ends = 0;
std::int32_t force_repeat_points = 0;

namespace {

constexpr float RESET_PREVIOUS = -31714.0f;
constexpr int DUPLICATE_UNIT = 43;
constexpr float DUPLICATE_TOLERANCE = 0.0001f;
constexpr std::int32_t APERTURE_SELECT = 90;
constexpr std::int32_t THIN_WEIGHT_LAST = 7;
constexpr std::int32_t INSIDE = 1;
constexpr std::int32_t OUTSIDE = 3;
// A weight far wider than the pen would otherwise ask for millions of passes.
constexpr std::int32_t MOST_PASSES = 1000;

// Where the dispatch stands between calls; lives across the entities of one
// output run.
struct Memory {
  DevicePoint last_device{0.0f, 0.0f};  // where the pen is (device units)
  DevicePoint previous_device{RESET_PREVIOUS, RESET_PREVIOUS};  // the device point before it
  std::int32_t pen_seen = std::numeric_limits<std::int32_t>::min();
  std::int32_t colour_seen = std::numeric_limits<std::int32_t>::min();
  std::int32_t weight_seen = std::numeric_limits<std::int32_t>::min();
  std::int32_t aperture_mismatch = 0;  // 1 when the Gerber writer chose another aperture size
  float last_input[2] = {0.0f, 0.0f};  // previous point before scaling
  float new_input[2] = {0.0f, 0.0f};  // current point before scaling
} memory;

// ---- Writers by device -----------------------------------------------------

void call_writer(std::int32_t device, float& x, float& y, std::int32_t& code) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_write(device, x, y, code);
  switch (device) {
    case DEVICE_PLOT: plot(x, y, code); break;
    case DEVICE_POSTSCRIPT: write_postscript_stroke(x, y, code); break;
    case DEVICE_INTERLEAF: write_interleaf_stroke(x, y, code); break;
    case DEVICE_GERBER: write_gerber_stroke(x, y, code); break;
    case DEVICE_MIF: write_mif_element(x, y, code); break;
    case DEVICE_BULK_DATA: write_blk_draw_record(x, y, code); break;
    case DEVICE_CGM: write_cgm_element(x, y, code); break;
    case DEVICE_PDF: write_pdf_stroke(x, y, code); break;
    default: break;
  }
}

void write_point(std::int32_t device, DevicePoint p, std::int32_t code) { call_writer(device, p.x, p.y, code); }

// ---- Wide lines --------------------------------------------------------------

float plot_scale() { return CONREAL.real_params[0]; }

// The width of decimal weight `weight` (8 and above) in device units.
float wide_line_width(std::int32_t weight) {
  const std::int32_t entry = std::clamp((weight - 8) / 2, 0, 99);
  return plot_scale() * SYSMOD.decimal_weights[entry] * CMDSTA.units_scale;
}

// The plotter pen's width in the units the passes are laid in: device
// units, inches on the paper, as the pen size itself is. (Taking it through
// the plot scale as well made the band too narrow and left gaps between the
// passes at any scale but 1.)
float plotter_pen_width() { return output_pen_widths[0]; }

void draw_passes(std::int32_t device, DevicePoint a, DevicePoint b, float pen) {
  ADCOM.current_pen = -1;  // begin_entity_output sends the weight again
  const std::int32_t weight = ENTHDR.weight;
  const std::vector<DevicePoint> points =
      wide_line_passes(a, b, wide_line_width(weight), pen, weight % 2 == 1, wide_line_ends);
  for (std::size_t k = 0; k < points.size(); ++k) write_point(device, points[k], k == 0 ? PEN_MOVE : PEN_DRAW);
}

// ---- The duplicate-line file -----------------------------------------------

bool near(float a, float b) { return std::fabs(a - b) <= DUPLICATE_TOLERANCE; }

// Whether the segment was plotted before; appends it when it was not.
bool plotted_before(DevicePoint from, DevicePoint to) {
  const float record[4] = {from.x, from.y, to.x, to.y};
  if (units::rewind_unit(DUPLICATE_UNIT) == 0) {
    float seen[4];
    std::size_t length = 0;
    while (units::read_record(DUPLICATE_UNIT, seen, sizeof seen, &length) == 0) {
      if (length != sizeof seen) continue;
      if (near(seen[0], record[0]) && near(seen[1], record[1]) && near(seen[2], record[2]) && near(seen[3], record[3]))
        return true;
    }
  }
  if (units::write_record(DUPLICATE_UNIT, record, sizeof record) != 0) {
    (void)units::backspace_unit(DUPLICATE_UNIT);
    (void)units::write_record(DUPLICATE_UNIT, record, sizeof record);
  }
  return false;
}

// ---- Sending a device point ------------------------------------------------

void remember(DevicePoint p, std::int32_t code) {
  memory.previous_device = memory.last_device;
  memory.last_device = p;
  if (code == PEN_DRAW) memory.previous_device = p;
}

bool same_point(DevicePoint a, DevicePoint b) { return a.x == b.x && a.y == b.y; }

void send_plot(DevicePoint p, std::int32_t code) {
  const bool thin = ENTHDR.weight <= THIN_WEIGHT_LAST || code == PEN_MOVE;
  if (!thin) {
    if (same_point(memory.last_device, p)) return remember(p, code);
    draw_passes(DEVICE_PLOT, memory.last_device, p, plotter_pen_width());
    return remember(p, code);
  }
  const bool duplicates_checked = ICNTL.remove_duplicate_lines == 1 && ENTHDR.entity_type == TYPE_LINE &&
                                  ENTHDR.field_26_31 == 0 && ENTHDR.pen == 0 && ENTHDR.weight == 0;
  if (duplicates_checked) {
    if (code == PEN_MOVE || plotted_before(memory.last_device, p)) return remember(p, code);
    if (!same_point(memory.last_device, memory.previous_device)) write_point(DEVICE_PLOT, memory.last_device, PEN_MOVE);
  }
  write_point(DEVICE_PLOT, p, code);
  remember(p, code);
}

void send_gerber(DevicePoint p, std::int32_t code) {
  const std::int32_t weight = ENTHDR.weight;
  if (weight <= THIN_WEIGHT_LAST) {
    write_point(DEVICE_GERBER, p, code);
    return remember(p, code);
  }
  const bool round = weight % 2 == 1;
  if (code == PEN_MOVE) {
    const float asked = round ? wide_line_width(weight) : gerber_fill_aperture;
    float size = asked, unused = 0.0f;
    std::int32_t select = APERTURE_SELECT;
    call_writer(DEVICE_GERBER, size, unused, select);
    memory.aperture_mismatch = round && size != asked ? 1 : 0;
    write_point(DEVICE_GERBER, p, PEN_MOVE);
    ADCOM.current_pen = -1;
    return remember(p, code);
  }
  if (round && memory.aperture_mismatch == 0) {
    write_point(DEVICE_GERBER, p, code);
  } else if (!same_point(memory.last_device, p)) {
    draw_passes(DEVICE_GERBER, memory.last_device, p, gerber_fill_aperture);
  }
  remember(p, code);
}

// Scales (x, y) to device units and sends it to the device's writer.
void send(const float (&q)[2], std::int32_t code) {
  const DevicePoint p{q[0] * plot_scale() + CONREAL.real_params[1], q[1] * plot_scale() + CONREAL.real_params[2]};
  switch (SYSMOD.device) {
    case DEVICE_PLOT: send_plot(p, code); break;
    case DEVICE_GERBER: send_gerber(p, code); break;
    case DEVICE_POSTSCRIPT:
    case DEVICE_INTERLEAF:
    case DEVICE_MIF:
    case DEVICE_BULK_DATA:
    case DEVICE_CGM:
    case DEVICE_PDF: write_point(SYSMOD.device, p, code); break;
    default: break;
  }
}

void remember_scaled(const float (&q)[2]) {
  memory.previous_device = memory.last_device;
  memory.last_device = {q[0] * plot_scale() + CONREAL.real_params[1], q[1] * plot_scale() + CONREAL.real_params[2]};
}

// An emission at a window crossing always starts with a move on the plotter.
void send_at_crossing(const float (&q)[2], std::int32_t code) {
  memory.previous_device.x = memory.last_device.x - 1.0f;
  send(q, code);
}

// ---- The clip and the entry ------------------------------------------------

// The plot window's outline: corner k (1-5) at words 2(k-1) and 2(k-1)+1.
const float* window_outline() { return &CONREAL.real_params[29]; }

bool inside_window(const float (&q)[2]) {
  const float* w = window_outline();
  return q[0] >= w[0] && q[0] <= w[4] && q[1] >= w[1] && q[1] <= w[5];
}

bool beyond_one_edge(const float (&a)[2], const float (&b)[2]) {
  const float* w = window_outline();
  return (a[0] < w[0] && b[0] < w[0]) || (a[0] > w[4] && b[0] > w[4]) || (a[1] < w[1] && b[1] < w[1]) ||
         (a[1] > w[5] && b[1] > w[5]);
}

// The first crossing of the segment last input -> new input with a window
// edge from `edge` to 4; 0 when there is none, else the edge crossed.
std::int32_t find_crossing(std::int32_t edge, float (&at)[2]) {
  const float* w = window_outline();
  for (std::int32_t k = std::max(edge, 1); k <= 4; ++k) {
    const float* c = w + 2 * (k - 1);
    const float segs[8] = {
        c[0], c[1], c[2], c[3], memory.last_input[0], memory.last_input[1], memory.new_input[0], memory.new_input[1]};
    std::int32_t code = 0;
    float t1 = 0.0f, t2 = 0.0f;
    gm02l(segs, at, code, t1, t2);
    if (code == 4 && t1 >= 0.0f && t1 <= 1.0f && t2 >= 0.0f && t2 <= 1.0f) return k;
  }
  return 0;
}

bool repeated_point(float x, float y, std::int32_t code) {
  return (code != PEN_MOVE || SYSMOD.device == DEVICE_PLOT) && force_repeat_points != 1 && x == memory.last_input[0] &&
         y == memory.last_input[1] && ADCOM.current_pen == memory.pen_seen && ENTHDR.colour == memory.colour_seen &&
         (SYSMOD.weight > THIN_WEIGHT_LAST || SYSMOD.weight == memory.weight_seen) &&
         !(ENTHDR.entity_type == TYPE_LINE && SYSMOD.device == DEVICE_PDF);
}

void clipped_draw(std::int32_t transition, const float (&q)[2]) {
  if (beyond_one_edge(memory.last_input, q)) return remember_scaled(q);
  float first[2];
  const std::int32_t edge = find_crossing(1, first);
  if (transition == 2) {
    if (edge != 0)
      send_at_crossing(first, PEN_DRAW);
    else
      remember_scaled(q);
  } else if (transition == 3) {
    if (edge != 0) {
      send_at_crossing(first, PEN_MOVE);
      send(q, PEN_DRAW);
    } else {
      remember_scaled(q);
    }
  } else if (edge == 0) {
    remember_scaled(q);
  } else {
    send_at_crossing(first, PEN_MOVE);
    float second[2];
    if (find_crossing(edge + 1, second) != 0) send_at_crossing(second, PEN_DRAW);
  }
}

}  // namespace

std::vector<DevicePoint> wide_line_passes(DevicePoint a, DevicePoint b, float width, float pen, bool round,
                                          std::int32_t ends) {
  std::vector<DevicePoint> out;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0.0f) || !std::isfinite(length)) return out;
  const float ux = dx / length, uy = dy / length;
  const float wd = std::max(width, pen);
  const float band = wd - pen;
  const float half = band / 2.0f;
  std::int32_t n = 1;
  if (pen > 0.0f) {
    const float passes = wd / pen + 0.99f;
    n = std::isfinite(passes) ? static_cast<std::int32_t>(std::min(passes, static_cast<float>(MOST_PASSES))) : 1;
  }
  if (n < 2) n = 1;
  for (std::int32_t k = 0; k < n; ++k) {
    const float offset = n == 1 ? 0.0f : half - static_cast<float>(k) * (band / static_cast<float>(n - 1));
    float e = 0.0f;
    if (round) {
      const float r = wd / 2.0f;
      e = std::sqrt(std::max(0.0f, r * r - offset * offset)) - pen / 3.0f;
    }
    const float at_start = (ends == 2 || ends == 3) ? 0.0f : e;
    const float at_end = (ends == 1 || ends == 3) ? 0.0f : e;
    const DevicePoint start{a.x - uy * offset - ux * at_start, a.y + ux * offset - uy * at_start};
    const DevicePoint end{b.x - uy * offset + ux * at_end, b.y + ux * offset + uy * at_end};
    if (k % 2 == 0) {
      out.push_back(start);
      out.push_back(end);
    } else {
      out.push_back(end);
      out.push_back(start);
    }
  }
  return out;
}

void draw_to_output_device(float x, float y, std::int32_t pen_code) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_stroke(x, y, pen_code);
  if (pen_code == PEN_RESET) {
    // A new run forgets the last input point too, or its first move could
    // be taken for a repeat of the last run's last point and dropped.
    memory = Memory{};
    return;
  }
  if (repeated_point(x, y, pen_code)) return;
  memory.pen_seen = ADCOM.current_pen;
  memory.colour_seen = SYSMOD.colour;
  memory.weight_seen = SYSMOD.weight;
  memory.new_input[0] = x;
  memory.new_input[1] = y;
  const float q[2] = {x, y};
  const bool outside = !inside_window(q);
  const std::int32_t before = CMDSTA.window_clip_state == OUTSIDE ? OUTSIDE : INSIDE;
  const std::int32_t transition = before + (outside ? 1 : 0);
  CMDSTA.window_clip_state = outside ? OUTSIDE : INSIDE;
  if (transition == 1 || (transition == 3 && pen_code == PEN_MOVE)) {
    send(q, pen_code);
  } else if (pen_code == PEN_MOVE) {
    remember_scaled(q);
  } else {
    clipped_draw(transition, q);
  }
  memory.last_input[0] = x;
  memory.last_input[1] = y;
}

void send_device_code(std::int32_t device, float x, float y, std::int32_t code) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_code(device, x, y, code);
  call_writer(device, x, y, code);
}

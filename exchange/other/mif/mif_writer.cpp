// The MIF writer: write_mif_element turns the pipeline's moves, draws,
// arcs, widths, entity brackets and fills into MIF 2.00 statements, one a
// record, on unit 11.
//
// Sections: helpers; records and state; the header; widths; polygons and
// arcs; points; the entry.
#include "exchange/other/mif/mif_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/construct/block_conreal.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/number_text.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "output/page_output_steps.h"
#include "platform/units/units.h"

namespace {

enum Code : std::int32_t {
  CODE_DRAW = 2,
  CODE_MOVE = 3,
  CODE_WIDTH_FIRST = 10,
  CODE_DECIMAL_WEIGHT = 15,
  CODE_WIDTH_LAST = 80,
  CODE_BEGIN = 100,
  CODE_ENTITY_BEGIN = 150,
  CODE_ENTITY_END = 160,
  CODE_FILL_BEGIN = 170,
  CODE_FILL_END = 180,
  CODE_ARC_CENTRE = 300,
  CODE_ARC_ANGLES = 399,
  CODE_END = 999,
  CODE_SET_FIRST = 1000,
  CODE_SET_NEXT = 1001,
  CODE_SET_END = 1002,
};

constexpr float SAME_POINT = 0.0005f;  // a move this close to the last point continues the polyline
constexpr float WIDTH_CHANGE = 0.001f;  // points
constexpr float POINTS_PER_WIDTH_CODE = 0.05f;
constexpr float POINTS_PER_INCH = 72.0f;

MifWriterState state;
MifClock clock_in_force = nullptr;

std::string with_decimals(double v, int decimals) {
  if (!std::isfinite(v)) v = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  std::string s = text;
  // A negative value that rounds to zero is written as zero.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string point_statement(float x, float y) { return "<Point " + mif_number(x) + " " + mif_number(y) + ">"; }

}  // namespace

// ---- Helpers ----

std::string mif_number(float v) {
  std::string s = with_decimals(static_cast<double>(v), 3);
  s.erase(s.find_last_not_of('0') + 1);
  return s;
}

std::int32_t mif_separation_number(std::int32_t colour) {
  static constexpr std::int32_t FIRST[7] = {0, 2, 3, 4, 5, 7, 6};
  if (colour >= 0 && colour <= 6) return FIRST[colour];
  return colour + 1;
}

std::string mif_creation_date(std::span<const std::int32_t, 2> date_time) {
  std::array<char, 20> text{};
  dtbcd(date_time, text);
  std::string date(text.data() + 9, 10);
  std::replace(date.begin(), date.end(), '/', '-');
  std::int32_t hhmm = std::clamp(date_time[1], 0, 2359);
  const bool afternoon = hhmm >= 1200;
  if (hhmm >= 1300) hhmm -= 1200;
  char time[16];
  if (hhmm < 100) {
    std::snprintf(time, sizeof time, "12:%02d", static_cast<int>(hhmm));
  } else {
    std::snprintf(time, sizeof time, "%d:%02d", static_cast<int>(hhmm / 100), static_cast<int>(hhmm % 100));
  }
  return date + " " + time + (afternoon ? " PM" : " AM");
}

MifClock set_mif_clock(MifClock clock) {
  const MifClock before = clock_in_force;
  clock_in_force = clock;
  return before;
}

std::string mif_escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\'': out += "\\q"; break;
      case '`': out += "\\Q"; break;
      case '>': out += "\\>"; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u > 0x7E) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x ", static_cast<unsigned>(u));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string mif_unescaped(std::string_view text) {
  auto hex_digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\' || k + 1 >= text.size()) {
      out += text[k];
      continue;
    }
    const char e = text[++k];
    switch (e) {
      case 'q': out += '\''; break;
      case 'Q': out += '`'; break;
      case 't': out += '\t'; break;
      case 'x': {
        int value = 0, digits = 0;
        while (digits < 2 && k + 1 < text.size() && hex_digit(text[k + 1]) >= 0) {
          value = value * 16 + hex_digit(text[++k]);
          ++digits;
        }
        if (digits == 0) {
          out += 'x';
          break;
        }
        out += static_cast<char>(value);
        if (k + 1 < text.size() && text[k + 1] == ' ') ++k;  // the blank that ends the code
        break;
      }
      default: out += e; break;  // \>, \\ and any other: the character itself
    }
  }
  return out;
}

// ---- Records and state ----

MifWriterState& mif_writer_state() { return state; }

void write_mif_record(std::string_view record) {
  if (units::write_text(MIF_UNIT, record) != 0) state.write_failed = true;
}

void flush_mif_statement() {
  if (!state.pending) return;
  write_mif_record(">");
  state.pending = false;
}

void write_mif_separation() {
  const std::int32_t separation = mif_separation_number(DSPSCR.screen_colour);
  if (separation == state.last_separation) return;
  char record[32];
  std::snprintf(record, sizeof record, "<Separation %2d>", static_cast<int>(separation));
  write_mif_record(record);
  state.last_separation = separation;
}

namespace {

// ---- The header ----

void begin_file(float page_height) {
  const std::int32_t last_font = state.last_font, last_size = state.last_size;
  state = MifWriterState{};
  // The text writer's memory is the command's to reset.
  state.last_font = last_font;
  state.last_size = last_size;
  state.page_height = page_height;
  std::array<std::int32_t, 2> now{};
  if (clock_in_force != nullptr)
    clock_in_force(now);
  else
    datim(now);
  for (const std::string& record :
       {std::string("<MIFFile 2.00>"), "# Title:" + drawing_sheet_title(), "# CreationDate:" + mif_creation_date(now),
        std::string("<Pen 0>"), std::string("<PenWidth .5>"), std::string("<Fill 15>"), std::string("<HeadCap Butt>"),
        std::string("<TailCap Butt>")})
    write_mif_record(record);
}

// ---- Widths ----

void pen_width(std::int32_t code) {
  flush_mif_statement();
  float width = static_cast<float>(code) * POINTS_PER_WIDTH_CODE;
  bool round = true;
  if (code == CODE_DECIMAL_WEIGHT) {
    const std::int32_t entry = std::clamp((ENTHDR.weight - 8) / 2, 0, 99);
    width = SYSMOD.decimal_weights[entry] * POINTS_PER_INCH * CONREAL.real_params[0] * CMDSTA.units_scale;
    round = ENTHDR.weight % 2 != 0;
  }
  if (std::fabs(width - state.pen_width) > WIDTH_CHANGE) {
    write_mif_record("<PenWidth " + with_decimals(static_cast<double>(width), 2) + ">");
    state.pen_width = width;
  }
  if (!round && state.round_caps) {
    write_mif_record("<HeadCap Butt>");
    write_mif_record("<TailCap Butt>");
  } else if (round && !state.round_caps) {
    write_mif_record("<HeadCap Round>");
    write_mif_record("<TailCap Round>");
  }
  state.round_caps = round;
  if (state.element_state != MIF_GROUP_ENDED) state.element_state = MIF_NEW_ELEMENT;
}

// ---- Polygons and arcs ----

// A filled polygon begun, the statement before it closed: its separation and
// the black fill.
void begin_filled_polygon() {
  flush_mif_statement();
  state.in_fill = true;
  write_mif_record("<Polygon");
  write_mif_separation();
  write_mif_record("<Fill 0>");
  state.element_state = MIF_NEW_ELEMENT;
}

void polygon_set(std::int32_t code) {
  switch (code) {
    case CODE_SET_FIRST:
      begin_filled_polygon();
      state.polygon_set_mode = CODE_SET_FIRST;
      break;
    case CODE_SET_NEXT:
      write_mif_record(">");
      // The contours after the first are the holes, filled white.
      if (state.polygon_set_mode == CODE_SET_FIRST) write_mif_record("<Fill 7>");
      write_mif_record("<Polygon");
      write_mif_separation();
      state.polygon_set_mode = CODE_SET_NEXT;
      state.pending = false;
      break;
    default:
      write_mif_record(">");
      write_mif_record("<Fill 15>");
      state.in_fill = false;
      state.polygon_set_mode = 0;
      state.pending = false;
      break;
  }
}

void filled_polygon(std::int32_t code) {
  if (code == CODE_FILL_BEGIN) {
    begin_filled_polygon();
    return;
  }
  if (state.pending) state.element_state = MIF_NEW_ELEMENT;
  flush_mif_statement();
  write_mif_record("<Fill 15>");
  state.in_fill = false;
}

void arc_angles(float start, float end) {
  if (!state.arc_pending) return;
  float theta = 90.0f - start;
  if (theta < 0.0f) theta += 360.0f;
  const float sweep = start - end;
  const float r = state.arc_radius;
  write_mif_record("<ArcRect " + mif_number(state.arc_centre[0] - r) + " " + mif_number(state.arc_centre[1] - r) + " " +
                   mif_number(2.0f * r) + " " + mif_number(2.0f * r) + ">");
  write_mif_record("<ArcTheta " + mif_number(theta) + ">");
  write_mif_record("<ArcDTheta " + mif_number(sweep) + ">");
  write_mif_record(">");
  if (state.in_fill) {
    write_mif_record("<Fill 15>");
    state.in_fill = false;
  }
  state.element_state = MIF_NEW_ELEMENT;
  state.arc_pending = false;
  state.pending = false;
}

// ---- Points ----

void point_code(float x, float y, std::int32_t code) {
  if (code == CODE_ARC_CENTRE || code == CODE_MOVE || (code == CODE_DRAW && !state.arc_pending))
    y = state.page_height - y;
  // Nothing lies left of or below the paper.
  if (x < 0.0f) x = 0.0f;
  if (!state.arc_pending && y < 0.0f) y = 0.0f;
  // A move to the point just drawn goes on with the open statement; with
  // none open (the file's first move, or after a text or an arc) it must
  // begin one, or its points would stand outside any statement.
  if (code == CODE_MOVE && state.pending && !state.arc_pending && state.element_state != MIF_IN_GROUP &&
      state.element_state != MIF_NEW_ELEMENT && std::fabs(x - state.last_point[0]) <= SAME_POINT &&
      std::fabs(y - state.last_point[1]) <= SAME_POINT)
    return;
  if (state.element_state == MIF_NEW_ELEMENT) state.element_state = MIF_NORMAL;
  if (code == CODE_DRAW && state.arc_pending) {
    state.arc_radius = x;
    if (y < 0.0f) {
      write_mif_record("<Fill 0>");
      state.in_fill = true;
    }
    return;
  }
  switch (code) {
    case CODE_DRAW:
      write_mif_record(point_statement(x, y));
      state.last_point[0] = x;
      state.last_point[1] = y;
      state.pending = true;
      break;
    case CODE_MOVE:
      flush_mif_statement();
      state.last_point[0] = x;
      state.last_point[1] = y;
      if (!state.in_fill) {
        write_mif_record("<PolyLine");
        write_mif_separation();
        if (state.element_state == MIF_IN_GROUP)
          write_mif_record("<GroupID " + std::to_string(state.group_count) + ">");
      }
      write_mif_record(point_statement(x, y));
      state.pending = true;
      break;
    default:  // the arc's centre
      flush_mif_statement();
      state.arc_centre[0] = x;
      state.arc_centre[1] = y;
      write_mif_record("<Arc");
      write_mif_separation();
      state.pending = true;
      state.arc_pending = true;
      break;
  }
}

}  // namespace

// ---- The entry ----

void write_mif_element(float& x, float& y, std::int32_t& code) {
  switch (code) {
    case CODE_BEGIN: begin_file(y); return;
    case CODE_END:
      flush_mif_statement();
      write_mif_record("# End of MifFile");
      return;
    case CODE_ENTITY_BEGIN:
      flush_mif_statement();
      state.element_state = MIF_IN_GROUP;
      ++state.group_count;
      return;
    case CODE_ENTITY_END: state.element_state = MIF_GROUP_ENDED; return;
    default: break;
  }
  if (code >= CODE_WIDTH_FIRST && code <= CODE_WIDTH_LAST) {
    pen_width(code);
    return;
  }
  const bool set_code = code >= CODE_SET_FIRST && code <= CODE_SET_END;
  if (set_code) polygon_set(code);
  // The first call after an entity bracket starts a new element.
  if (state.element_state == MIF_GROUP_ENDED) {
    flush_mif_statement();
    state.element_state = MIF_NEW_ELEMENT;
  }
  if (set_code) return;
  switch (code) {
    case CODE_ARC_ANGLES: arc_angles(x, y); break;
    case CODE_FILL_BEGIN:
    case CODE_FILL_END: filled_polygon(code); break;
    case CODE_DRAW:
    case CODE_MOVE:
    case CODE_ARC_CENTRE: point_code(x, y, code); break;
    default: break;
  }
}

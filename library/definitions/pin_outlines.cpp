// The outlines of the seven pin kinds. Side views hang from the head (or
// upper end) at y = 0 down to y = -L; the Dowel stands up from 0 to L.
#include "library/definitions/pin_outlines.h"

#include "library/block_delcom.h"
#include "library/core/library_modals.h"

namespace {

void axis(SmallPartPen& pen, float top, float bottom) {
  use_centerline_attrs();
  pen.line(0, top, 0, bottom);
}

// ---- Top views --------------------------------------------------------------------

bool draw_top_view(SmallPartPen& pen, std::int32_t kind, const PinDimensions& p) {
  const bool cl = DELCOM.no_centre_lines == 0 && kind != PIN_COTTER;
  const float d = p.diameter;
  switch (kind) {
    case PIN_CLEVIS: {
      const float hd = p.head_diameter, h = p.hole;
      if (cl) pen.centre_lines(0.75f * hd);
      use_head_line_attrs();
      pen.circle(hd / 2);
      pen.circle(0.4545454f * hd);
      use_heavy_dash_line_attrs();
      pen.circle(d / 2);
      use_light_dash_line_attrs();
      pen.line(-d / 2 + 0.05f * d, h / 2, d / 2 - 0.05f * d, h / 2);
      pen.line(-d / 2 + 0.05f * d, -h / 2, d / 2 - 0.05f * d, -h / 2);
      break;
    }
    case PIN_COTTER:
      use_head_line_attrs();
      pen.line(-d / 2, d / 2, d / 2, d / 2);
      pen.line(-d / 2, -d / 2, d / 2, -d / 2);
      use_heavy_dash_line_attrs();
      pen.line(0, -d / 2, 0, d / 2);
      pen.line(-d / 2, d / 2, -d / 2, -d / 2);
      pen.line(d / 2, d / 2, d / 2, -d / 2);
      use_head_line_attrs();
      pen.arc(-d / 2, 0, d / 2, 90, 270);
      pen.arc(d / 2, 0, d / 2, -90, 90);
      use_heavy_dash_line_attrs();
      pen.arc(0, 0, d / 2, 90, 270);
      pen.arc(0, 0, d / 2, -90, 90);
      break;
    case PIN_DOWEL:
      if (cl) pen.centre_lines(0.75f * p.size);
      use_body_line_attrs();
      pen.circle(d / 2);
      pen.circle(d / 2 - d / 8);
      break;
    case PIN_TAPER:
      if (cl) pen.centre_lines(0.75f * d);
      use_body_line_attrs();
      pen.circle(d / 2);
      use_heavy_dash_line_attrs();
      pen.circle(d / 2 - p.taper * p.length / 2);
      break;
    case PIN_ROUND:
      if (cl) pen.centre_lines(0.75f * d);
      use_body_line_attrs();
      pen.circle(d / 2);
      break;
    case PIN_ROLL:
      if (cl) pen.centre_lines(d);
      use_body_line_attrs();
      pen.line(-0.49f * d, 0.08f * d, -0.39f * d, 0.06f * d);
      pen.line(-0.49f * d, -0.08f * d, -0.39f * d, -0.06f * d);
      pen.arc(0, 0, 0.5f * d, -170, 170);
      pen.arc(0, 0, 0.4f * d, -170, 170);
      pen.arc(0, 0, 0.48f * d, -170, 170);
      break;
    default:  // PIN_SPIRAL
      if (cl) pen.centre_lines(d);
      use_body_line_attrs();
      pen.circle(d / 2);
      pen.circle(d / 2 - 0.09f * d);
      pen.circle(d / 2 - 0.18f * d);
      break;
  }
  return cl;
}

// ---- Side views -------------------------------------------------------------------

void clevis_side(SmallPartPen& pen, const PinDimensions& p) {
  const float d = p.diameter, h = p.hole, hd = p.head_diameter, hh = p.head_height, L = p.length;
  const float r = 0.4545454f * hd;
  use_head_line_attrs();
  pen.line(-hd / 2, 0, hd / 2, 0);
  pen.line(-r, hh, r, hh);
  pen.line(-hd / 2, 0.9f * hh, hd / 2, 0.9f * hh);
  pen.line(-hd / 2, 0, -hd / 2, 0.9f * hh);
  pen.line(hd / 2, 0, hd / 2, 0.9f * hh);
  pen.line(-hd / 2, 0.9f * hh, -r, hh);
  pen.line(hd / 2, 0.9f * hh, r, hh);
  use_body_line_attrs();
  const float e = -L + 0.1f * d;  // where the end chamfer starts
  pen.line(-d / 2, 0, -d / 2, e);
  pen.line(d / 2, 0, d / 2, e);
  pen.line(-d / 2, e, -d / 2 + 0.05f * d, -L);
  pen.line(d / 2, e, d / 2 - 0.05f * d, -L);
  pen.line(-d / 2, e, d / 2, e);
  pen.line(-d / 2 + 0.05f * d, -L, d / 2 - 0.05f * d, -L);
  use_light_dash_line_attrs();
  pen.line(-d / 2, -L + 2 * h, d / 2, -L + 2 * h);
  pen.line(-d / 2, -L + h, d / 2, -L + h);
  if (DELCOM.no_centre_lines == 0) {
    use_centerline_attrs();
    pen.line(-d, -L + 1.5f * h, d, -L + 1.5f * h);
    pen.line(0, 1.5f * hh, 0, -L - p.size / 2);
  }
}

void cotter_side(SmallPartPen& pen, const PinDimensions& p) {
  const float d = p.diameter, L = p.length;
  const float e = d * 1.1547344f;  // the eye's centre, d / 0.866
  use_body_line_attrs();
  pen.line(0, 0, 0, -L);
  pen.line(-d / 2, 0, -d / 2, -0.9f * L);
  pen.line(-d / 2, -0.9f * L, 0, -0.9f * L);
  pen.line(d / 2, 0, d / 2, -L);
  pen.line(d / 2, -L, 0, -L);
  use_head_line_attrs();
  pen.line(-0.866f * d / 2, e - 0.25f * d, 0, 0);
  pen.line(0.866f * d / 2, e - 0.25f * d, 0, 0);
  pen.line(-0.866f * d, e - 0.5f * d, -d / 2, 0);
  pen.line(0.866f * d, e - 0.5f * d, d / 2, 0);
  pen.arc(0, e, d, -30, 210);
  pen.arc(0, e, d / 2, -30, 210);
}

void dowel_side(SmallPartPen& pen, const PinDimensions& p) {
  const float d = p.diameter, L = p.length, c = d / 8;
  if (DELCOM.no_centre_lines == 0) axis(pen, -p.size / 2, L + p.size / 2);
  use_body_line_attrs();
  pen.line(-d / 2 + c, L, d / 2 - c, L);
  pen.line(-d / 2 + 0.05f * d, 0, d / 2 - 0.05f * d, 0);
  pen.line(-d / 2, L - c, d / 2, L - c);
  pen.line(-d / 2, c, d / 2, c);
  pen.line(-d / 2, c, -d / 2, L - c);
  pen.line(-d / 2, c, -d / 2 + 0.05f * d, 0);
  pen.line(d / 2, c, d / 2 - 0.05f * d, 0);
  pen.line(d / 2, c, d / 2, L - c);
  pen.arc(-d / 2 + c, L - c, c, 90, 180);
  pen.arc(d / 2 - c, L - c, c, 0, 90);
}

void taper_side(SmallPartPen& pen, const PinDimensions& p) {
  const float D = p.diameter, L = p.length, k = p.taper * L / 2;
  const float r1 = 1.414f * D / 2, r2 = 1.414f * (D / 2 - k);
  if (DELCOM.no_centre_lines == 0) axis(pen, D, -L - D / 2);
  use_body_line_attrs();
  pen.line(-D / 2, 0, -D / 2 + k, -L);
  pen.line(D / 2, 0, D / 2 - k, -L);
  pen.line(-D / 2, 0, D / 2, 0);
  pen.line(-D / 2 + k, -L, D / 2 - k, -L);
  pen.arc(0, -0.7072136f * r1, r1, 45, 135);  // the crowned big end
  pen.arc(0, -L + 0.7072136f * r2, r2, 225, 315);  // the crowned small end
}

void round_side(SmallPartPen& pen, const PinDimensions& p) {
  const float D = p.diameter, L = p.length;
  use_body_line_attrs();
  pen.line(-D / 2, -L, D / 2, -L);
  pen.line(-D / 2, 0, D / 2, 0);
  pen.line(-D / 2, 0, -D / 2, -L);
  pen.line(D / 2, 0, D / 2, -L);
  if (DELCOM.no_centre_lines == 0) axis(pen, D / 2, -L - D / 2);
}

void roll_side(SmallPartPen& pen, const PinDimensions& p) {
  const float D = p.diameter, L = p.length;
  const float lo = -L + 0.1f * D, hi = -0.1f * D, slit = 0.09f * D, c = D / 2 - 0.09f * D;
  use_body_line_attrs();
  pen.line(-D / 2, lo, -slit, lo);
  pen.line(D / 2, lo, slit, lo);
  pen.line(-D / 2, hi, -slit, hi);
  pen.line(D / 2, hi, slit, hi);
  pen.line(-D / 2, hi, -D / 2, lo);
  pen.line(-slit, hi, -slit, lo);
  pen.line(D / 2, hi, D / 2, lo);
  pen.line(slit, hi, slit, lo);
  // The chamfered ends.
  pen.line(-c, 0, c, 0);
  pen.line(-c, -L, c, -L);
  pen.line(-c, 0, -D / 2, hi);
  pen.line(-0.17f * D, 0, -slit, hi);
  pen.line(c, 0, D / 2, hi);
  pen.line(0.17f * D, 0, slit, hi);
  pen.line(-c, -L, -D / 2, lo);
  pen.line(-0.17f * D, -L, -slit, lo);
  pen.line(c, -L, D / 2, lo);
  pen.line(0.17f * D, -L, slit, lo);
  if (DELCOM.no_centre_lines == 0) axis(pen, D / 2, -L - D / 2);
}

void spiral_side(SmallPartPen& pen, const PinDimensions& p) {
  const float D = p.diameter, L = p.length;
  const float lo = -L + 0.1f * D, hi = -0.1f * D, c = D / 2 - 0.09f * D;
  use_body_line_attrs();
  pen.line(-c, -L, c, -L);
  pen.line(-c, 0, c, 0);
  pen.line(-D / 2, lo, D / 2, lo);
  pen.line(-D / 2, hi, D / 2, hi);
  pen.line(-D / 2, hi, -D / 2, lo);
  pen.line(D / 2, hi, D / 2, lo);
  pen.line(-D / 2, hi, -c, 0);
  pen.line(D / 2, hi, c, 0);
  pen.line(-D / 2, lo, -c, -L);
  pen.line(D / 2, lo, c, -L);
  pen.line(0, 0, 0, -L);
  if (DELCOM.no_centre_lines == 0) axis(pen, D / 2, -L - D / 2);
}

}  // namespace

bool draw_pin_outline(SmallPartPen& pen, std::int32_t kind, bool side, const PinDimensions& p) {
  if (!side) return draw_top_view(pen, kind, p);
  switch (kind) {
    case PIN_CLEVIS: clevis_side(pen, p); break;
    case PIN_COTTER: cotter_side(pen, p); break;
    case PIN_DOWEL: dowel_side(pen, p); break;
    case PIN_TAPER: taper_side(pen, p); break;
    case PIN_ROUND: round_side(pen, p); break;
    case PIN_ROLL: roll_side(pen, p); break;
    default: spiral_side(pen, p); break;
  }
  return false;
}

float pin_stacking_offset(std::int32_t kind, bool side, const PinDimensions& p) {
  if (!side) return 0;
  return kind == PIN_CLEVIS ? p.length - p.hole : p.length;
}

// The pipe plug (square head, square recessed, hex recessed) and the pipe
// cap: their single end at the bottom of the side view, the body rising
// towards +y.
#include "engine/construct/block_conreal.h"
#include "library/core/library_modals.h"
#include "library/core/part_outlines.h"
#include "library/drawings/pipe_drawing_kinds.h"
#include "library/drawings/pipe_pen.h"

namespace {

enum PlugHead : std::int32_t { SQUARE_HEAD = 1, SQUARE_RECESSED = 2, HEX_RECESSED = 3 };

PlugHead head_of(std::int32_t orientation) {
  return orientation == 2 ? SQUARE_RECESSED : orientation == 3 ? HEX_RECESSED : SQUARE_HEAD;
}

// The square head of diagonal d standing on y1, seen across its corners:
// base, three verticals, the top face and the chamfer arcs.
void square_head_side(PipePen& pen, float d, float y1) {
  const float h = d / 2.0f;
  use_body_line_attrs();
  pen.line(-h, y1, h, y1);
  for (const float x : {-h, 0.0f, h}) pen.line(x, y1, x, y1 + 0.866f * h);
  pen.line(-d / 4.0f, y1 + h, d / 4.0f, y1 + h);
  use_head_line_attrs();
  pen.arc(-d / 4.0f, y1, h, 60, 120);
  pen.arc(d / 4.0f, y1, h, 60, 120);
}

}  // namespace

DrawnPart pipe_plug(const PipeFitting& f) {
  const PipeEnd k(f.rows[0]);
  const PlugHead head = head_of(f.orientation);
  const float d = k.Sh / 0.707f, s = k.Sr / 0.707f, x = k.Hr / 0.866f;
  DrawnPart part;
  PipePen pen(part.n);
  if (f.view != 2) {
    pipe_end_top_view(part, pen, k, k.p);
    use_body_line_attrs();
    if (head == HEX_RECESSED)
      draw_part_hexagon(part.n, x);
    else
      draw_part_square(part.n, head == SQUARE_HEAD ? d : s);
    return part;
  }
  add_side_centre_line(part.n, pen.y(1.2f * k.e), pen.y(-k.Le));
  (void)pen.thread(k.D, k.p, k.Le, k.Le - k.e, k.Le, f.hidden[0] == 1 ? k.e : 0.0f);
  const float y1 = k.Le - k.e;
  use_body_line_attrs();
  pen.line(-k.D / 2.0f, y1, k.D / 2.0f, y1);
  if (head == SQUARE_HEAD) {
    square_head_side(pen, d, y1);
  } else if (head == SQUARE_RECESSED) {
    // The prism outline moves the origin's y: put back for the finishing.
    const float kept_y = CONREAL.real_params[1];
    use_light_dash_line_attrs();
    draw_prism_side_view(part.n, s, s, y1);
    CONREAL.real_params[1] = kept_y;
  } else {
    use_light_dash_line_attrs();
    draw_hex_socket_side_view(part.n, x, y1);
  }
  return part;
}

DrawnPart pipe_cap(const PipeFitting& f) {
  const PipeEnd k(f.rows[0]);
  const float r = k.r, c = k.c;
  DrawnPart part;
  PipePen pen(part.n);
  if (f.view != 2) {
    if (add_top_centre_lines(part.n, 0.75f * k.B, 0.75f * k.B)) part.m = 2;
    use_body_line_attrs();
    pen.circle(r);
    pen.circle(r - c);
    return part;
  }
  const float y1 = -k.e, y2 = y1 + k.t, y3 = y1 + k.H;
  add_side_centre_line(part.n, pen.y(-1.2f * k.e), pen.y(-1.2f * k.e + 1.2f * k.H));
  if (f.hidden[0] == 0) pen.turn(pen.tap_hole(k.D, k.p, k.e, -k.e), 180.0f, 0.0f, y1);
  use_body_line_attrs();
  pen.line(-r, y1, r, y1);
  pen.line(-r, y2, r, y2);
  pen.pair_of_verticals(r, y1, y2);
  pen.pair_of_verticals(r - c, y2 + c, y3 - 2.0f * c);
  pen.line(-r + 3.0f * c, y3, r - 3.0f * c, y3);
  pen.arc(-r, y2 + c, c, 270, 360);
  pen.arc(r, y2 + c, c, 180, 270);
  pen.arc(-r + 3.0f * c, y3 - 2.0f * c, 2.0f * c, 90, 180);
  pen.arc(r - 3.0f * c, y3 - 2.0f * c, 2.0f * c, 0, 90);
  return part;
}

// Threads in the side view of a library part: the threaded shank, the
// tapped hole and the two tapered pipe threads in each thread form.
//
// Sections: shared pieces; the threaded shank; the tapped hole; the pipe
// tap hole; the pipe thread.
#include "library/core/thread_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_placement.h"

namespace {

// ---- Shared pieces ------------------------------------------------------------

enum ThreadForm : std::int32_t { NO_THREADS = 0, SIMPLIFIED = 1, SCHEMATIC = 2, DETAIL = 3 };

// The origin's y moved by an offset for one routine and put back exactly.
class ShiftedOrigin {
 public:
  explicit ShiftedOrigin(float yoff) : kept_(CONREAL.real_params[1]) { CONREAL.real_params[1] += yoff; }
  ~ShiftedOrigin() { CONREAL.real_params[1] = kept_; }
  ShiftedOrigin(const ShiftedOrigin&) = delete;
  ShiftedOrigin& operator=(const ShiftedOrigin&) = delete;
  float x() const { return CONREAL.real_params[0]; }
  float y() const { return CONREAL.real_params[1]; }

 private:
  float kept_;
};

// int(q) of a count, truncated toward zero; none for a quotient that is no
// number or not above 0, and never more than a part may hold.
std::int32_t whole(float q) {
  if (!(q > 0.0f)) return 0;
  if (q >= static_cast<float>(MAX_PART_ENTITIES)) return MAX_PART_ENTITIES;
  return static_cast<std::int32_t>(q);
}

void use_heavy() { use_line_class(static_cast<LineClass>(thread_heavy_class(SYSMOD.library_visibility))); }
void use_light() { use_line_class(static_cast<LineClass>(thread_light_class(SYSMOD.library_visibility))); }

// The six lines that start a detail profile at y1, sides at x - rl and x +
// rr, roots at xl and xr.
void profile_end(std::int32_t& n, float x, float rl, float rr, float xl, float xr, float y1, float h) {
  add_part_line(n, x - rl, y1, xr, y1);
  add_part_line(n, x - rl, y1, x + rr, y1 + h);
  add_part_line(n, xr, y1, x + rr, y1 + h);
  add_part_line(n, x + rr, y1 + h, xr, y1 + 2.0f * h);
  add_part_line(n, x - rl, y1, xl, y1 + h);
  add_part_line(n, xl, y1 + h, xr, y1 + 2.0f * h);
}
// The first three lines of a tooth at yi, and the last three.
void tooth_start(std::int32_t& n, float x, float r, float xl, float xr, float yi, float h) {
  add_part_line(n, xl, yi - h, x - r, yi);
  add_part_line(n, xr, yi, x + r, yi + h);
  add_part_line(n, x - r, yi, x + r, yi + h);
}
void tooth_end(std::int32_t& n, float x, float r, float xl, float xr, float yi, float h) {
  add_part_line(n, x - r, yi, xl, yi + h);
  add_part_line(n, x + r, yi + h, xr, yi + 2.0f * h);
  add_part_line(n, xl, yi + h, xr, yi + 2.0f * h);
}

// The schematic pairs of a straight thread: for j = 1, 3, 5, ... (k pairs)
// the root line at y(j) between the roots and the crest line one step
// further between the crests.
template <class At>
void straight_pairs(std::int32_t& n, std::int32_t k, float x, float r, float c, float step, At y_of) {
  for (std::int32_t i = 0; i < k; ++i) {
    const float y = y_of(2 * i + 1);
    use_heavy();
    add_part_line(n, x - r + c, y, x + r - c, y);
    use_light();
    add_part_line(n, x - r, y + step, x + r, y + step);
  }
}

// The first tooth of a detailed thread of pitch p (halved here, as the
// detail keeps it) over length L on a diameter D about x, its teeth `depth`
// x pitch deep: the half pitch h, the m teeth after the first and the
// widening e of each, the diameter d and half diameter rw at the first tooth
// and its left and right flank ends xl and xr; nullopt for a pitch that is
// not above 0.
struct DetailTeeth {
  float h;
  std::int32_t m;
  float e, d, rw, xl, xr;
};
std::optional<DetailTeeth> detail_teeth(float x, float D, float L, float& p, float depth) {
  const float pitch = p;
  p = pitch / 2.0f;
  if (!(pitch > 0.0f)) return std::nullopt;
  const float t = depth * pitch, h = pitch / 2.0f;
  const std::int32_t m = whole(L / pitch - 1.0f);
  const float e = m > 0 ? 0.0312f * L / static_cast<float>(m) : 0.0f;
  const float d = D - 0.0625f * L;
  return DetailTeeth{h, m, e, d, d / 2.0f, x - D / 2.0f + t, x + D / 2.0f - t};
}

}  // namespace

std::int32_t thread_heavy_class(std::int32_t visibility) {
  return visibility == 1 || visibility == 2 ? CLASS_HEAVY_DASH : CLASS_HEAVY_OBJECT;
}
std::int32_t thread_light_class(std::int32_t visibility) {
  return visibility > 0 ? CLASS_LIGHT_DASH : CLASS_LIGHT_OBJECT;
}

// ---- The threaded shank ---------------------------------------------------------

void draw_threaded_shank(std::int32_t& n, float D, float& p, float T, float yoff) {
  if (SYSMOD.library_visibility == 3) return;
  const ShiftedOrigin o(yoff);
  const float x = o.x(), y0 = o.y(), r = D / 2.0f, L = DELCOM.length;
  use_body_line_attrs();
  const std::int32_t form = SYSMOD.library_thread_form;
  if (form == DETAIL) {
    const float pitch = p;
    p = pitch / 2.0f;
    if (!(pitch < L)) return;
    const float h = pitch / 2.0f, t = 0.433f * pitch;
    const float xl = x - r + t, xr = x + r - t, y1 = y0 - L;
    const std::int32_t m = whole(std::min(L, T) / pitch);
    profile_end(n, x, r, r, xl, xr, y1, h);
    bool at_head = false;
    float Y = 0.0f;
    for (std::int32_t i = 1; i <= m; ++i) {
      const float yi = y1 + 2.0f * static_cast<float>(i) * h;
      tooth_start(n, x, r, xl, xr, yi, h);
      if (y0 <= yi + h + h / 2.0f) {
        at_head = true;
        Y = yi;
        break;
      }
      tooth_end(n, x, r, xl, xr, yi, h);
    }
    if (!at_head) {
      Y = y1 + 2.0f * static_cast<float>(m) * h + 2.0f * h;
      add_part_line(n, xl, Y - h, x - r, Y);
      add_part_line(n, x - r, Y, x + r, Y);
    }
    if (Y <= y0) {
      add_part_line(n, x - r, Y, x - r, y0);
      add_part_line(n, x + r, at_head ? Y + h : Y, x + r, y0);
    }
    return;
  }
  const float c = p;
  add_part_line(n, x - r, y0, x - r, y0 - (L - c));
  add_part_line(n, x + r, y0, x + r, y0 - (L - c));
  add_part_line(n, x - r, y0 - (L - c), x + r, y0 - (L - c));
  add_part_line(n, x - r + c, y0 - L, x + r - c, y0 - L);
  add_part_line(n, x - r, y0 - (L - c), x - r + c, y0 - L);
  add_part_line(n, x + r, y0 - (L - c), x + r - c, y0 - L);
  if (form == SIMPLIFIED) {
    const float yt = T < L ? y0 - (L - T) : y0;
    use_line_class(CLASS_LIGHT_DASH);
    add_part_line(n, x - r + c, y0 - L, x - r + c, yt);
    add_part_line(n, x + r - c, y0 - L, x + r - c, yt);
    add_part_line(n, x - r, yt, x + r, yt);
  } else if (form == SCHEMATIC && c > 0.0f) {
    const float f = T < L ? T / c - 1.0f : L / c - 2.0f;
    const std::int32_t k = (whole(f) + 1) / 2;
    straight_pairs(n, k, x, r, c, c, [&](std::int32_t j) { return y0 - L + static_cast<float>(j + 1) * c; });
  }
}

// ---- The tapped hole ------------------------------------------------------------

void draw_tapped_hole(std::int32_t& n, float D, float& p, float H, float yoff) {
  const ShiftedOrigin o(yoff);
  const float x = o.x(), y0 = o.y(), r = D / 2.0f;
  use_body_line_attrs();
  const std::int32_t form = SYSMOD.library_thread_form;
  const auto major_sides = [&] {
    use_line_class(CLASS_HEAVY_DASH);
    add_part_line(n, x - r, y0, x - r, y0 + H);
    add_part_line(n, x + r, y0, x + r, y0 + H);
  };
  if (form == SIMPLIFIED) {
    major_sides();
    use_body_line_attrs();
    add_part_line(n, x - r + p, y0, x - r + p, y0 + H);
    add_part_line(n, x + r - p, y0, x + r - p, y0 + H);
  } else if (form == SCHEMATIC) {
    const std::int32_t k = p > 0.0f ? (whole(H / p - 1.0f) + 1) / 2 : 0;
    straight_pairs(n, k, x, r, p, p, [&](std::int32_t j) { return y0 + static_cast<float>(j) * p; });
    major_sides();
  } else if (form == DETAIL) {
    const float pitch = p;
    p = pitch / 2.0f;
    if (!(pitch > 0.0f)) return;
    const float h = pitch / 2.0f, t = 0.433f * pitch;
    const float xl = x - r + t, xr = x + r - t, y1 = y0;
    const std::int32_t m = whole(H / pitch - 1.0f);
    profile_end(n, x, r, r, xl, xr, y1, h);
    for (std::int32_t i = 1; i <= m; ++i) {
      const float yi = y1 + 2.0f * static_cast<float>(i) * h;
      tooth_start(n, x, r, xl, xr, yi, h);
      tooth_end(n, x, r, xl, xr, yi, h);
    }
    const float Y = y1 + 2.0f * static_cast<float>(m) * h + 2.0f * h;
    add_part_line(n, xl, Y - h, x - r, Y);
  }
}

// ---- The pipe tap hole ----------------------------------------------------------

void draw_pipe_tap_hole(std::int32_t& n, float& D, float& p, float L, float yoff) {
  const ShiftedOrigin o(yoff);
  const float x = o.x(), y0 = o.y(), r = D / 2.0f, w = 0.0312f * L;
  const std::int32_t form = SYSMOD.library_thread_form;
  const auto tapered_sides = [&] {
    use_line_class(CLASS_HEAVY_DASH);
    add_part_line(n, x - r, y0, x - r + w, y0 - L);
    add_part_line(n, x + r, y0, x + r - w, y0 - L);
  };
  if (form == SIMPLIFIED) {
    tapered_sides();
    use_body_line_attrs();
    add_part_line(n, x - r + p, y0, x - r + p + w, y0 - L);
    add_part_line(n, x + r - p, y0, x + r - p - w, y0 - L);
  } else if (form == SCHEMATIC) {
    const std::int32_t m = p > 0.0f ? whole(L / p) : 0;
    const std::int32_t k = (m + 1) / 2;
    for (std::int32_t i = 0; i < k; ++i) {
      const std::int32_t j = 2 * i + 1;
      const float sj = static_cast<float>(j) * w / static_cast<float>(m);
      const float y = y0 - static_cast<float>(j) * p;
      use_heavy();
      add_part_line(n, x - r + p + sj, y, x + r - p - sj, y);
      use_light();
      add_part_line(n, x - r + sj, y + p, x + r - sj, y + p);
    }
    tapered_sides();
  } else if (form == DETAIL) {
    use_body_line_attrs();
    const std::optional<DetailTeeth> teeth = detail_teeth(x, D, L, p, 0.433f);
    if (!teeth) return;
    auto [h, m, e, d, rw, xl, xr] = *teeth;
    const float y1 = y0 - L;
    profile_end(n, x, rw, rw, xl, xr, y1, h);
    for (std::int32_t i = 1; i <= m; ++i) {
      d += 2.0f * e;
      rw = d / 2.0f;
      const float yi = y1 + 2.0f * static_cast<float>(i) * h;
      tooth_start(n, x, rw, xl, xr, yi, h);
      xl -= e;
      xr += e;
      tooth_end(n, x, rw, xl, xr, yi, h);
    }
    const float Y = y1 + 2.0f * static_cast<float>(m) * h + 2.0f * h;
    add_part_line(n, xl, Y - h, x - rw, Y);
    D = d;
  }
}

// ---- The pipe thread ------------------------------------------------------------

void draw_pipe_thread(std::int32_t& n, float& D, float& p, float L, float yoff, float T, float s) {
  const ShiftedOrigin o(yoff);
  const float x = o.x(), y0 = o.y(), r = D / 2.0f, w = 0.0312f * L;
  const std::int32_t form = SYSMOD.library_thread_form;
  if (form == DETAIL) {
    use_body_line_attrs();
    const std::optional<DetailTeeth> teeth = detail_teeth(x, D, L, p, 0.866f);
    if (!teeth) return;
    auto [h, m, e, d, rw, xl, xr] = *teeth;
    const float y1 = y0 - T;
    if (s == 0.0f) profile_end(n, x, rw, rw, xl, xr, y1, h);
    float Y = y1 + 2.0f * h;  // the top of the end when no tooth is drawn
    for (std::int32_t i = 1; i <= m; ++i) {
      d += 2.0f * e;
      rw = d / 2.0f;
      const float yi = y1 + 2.0f * static_cast<float>(i) * h;
      if (!(s <= 0.0f || yi >= y1 + s)) continue;
      if (s == 0.0f || yi > y1 + s + h) add_part_line(n, xl, yi - h, x - rw, yi);
      add_part_line(n, xr, yi, x + rw, yi + h);
      add_part_line(n, x - rw, yi, x + rw, yi + h);
      xl -= e;
      xr += e;
      tooth_end(n, x, rw, xl, xr, yi, h);
      Y = yi + 2.0f * h;
    }
    add_part_line(n, xl, Y - h, x - rw, Y);
    if (Y < y0 + h / 2.0f) {
      if (Y < y0) {
        add_part_line(n, x - rw, Y, x - rw, y0);
        add_part_line(n, x + rw, Y + h, x + rw, y0);
      }
      add_part_line(n, xr, Y, x + rw, Y + h);
      add_part_line(n, x - rw, Y, x + rw, Y + h);
    }
    D = d;
    return;
  }
  use_body_line_attrs();
  const float yt = L < T ? y0 - (T - L) : y0;
  const float ys = y0 - T + L;
  const float ye = s > 0.0f ? y0 - T + s : y0 - T + p;
  add_part_line(n, x - r, yt, x - r, y0);
  add_part_line(n, x + r, yt, x + r, y0);
  if (s == 0.0f) {
    add_part_line(n, x - r + w, y0 - T + p, x + r - w, y0 - T + p);
    add_part_line(n, x - r + w + p, y0 - T, x + r - p - w, y0 - T);
    add_part_line(n, x - r + w, y0 - T + p, x - r + w + p, y0 - T);
    add_part_line(n, x + r - w, y0 - T + p, x + r - w - p, y0 - T);
  }
  const auto tapered_sides = [&] {
    use_body_line_attrs();
    add_part_line(n, x - r, yt, x - r + w, ye);
    add_part_line(n, x + r, yt, x + r - w, ye);
  };
  if (form == SCHEMATIC) {
    const std::int32_t m = p > 0.0f ? whole(L <= T ? L / p - 1.0f : T / p - 2.0f) : 0;
    const std::int32_t k = (m + 1) / 2;
    const float hidden_below = y0 - T + s;
    for (std::int32_t i = 0; i < k; ++i) {
      const std::int32_t j = 2 * i + 1;
      const float sj = static_cast<float>(j) * w / static_cast<float>(m);
      const float root = ys - static_cast<float>(j) * p, crest = root + p;
      if (s <= 0.0f || root > hidden_below) {
        use_heavy();
        add_part_line(n, x - r + p + sj, root, x + r - p - sj, root);
      }
      if (s <= 0.0f || crest > hidden_below) {
        use_light();
        add_part_line(n, x - r + sj, crest, x + r - sj, crest);
      }
    }
    tapered_sides();
    if (s == 0.0f) add_part_line(n, x - r + w, ye, x + r - w, ye);
    return;
  }
  tapered_sides();
  if (form == SIMPLIFIED) {
    const float yr = s > 0.0f ? y0 - T + s : y0 - T;
    use_line_class(CLASS_LIGHT_DASH);
    add_part_line(n, x - r + p, yt, x - r + p + w, yr);
    add_part_line(n, x + r - p, yt, x + r - p - w, yr);
    if (L <= T) add_part_line(n, x + r, ys, x - r, ys);
  }
}

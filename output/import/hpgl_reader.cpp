// The HP-GL reader: bytes into commands, commands into instructions, and
// the instructions' pen runs, arcs, labels and polygons into entities.
//
// Sections: terminators; commands; instructions; runs; polygons.
#include "output/import/hpgl_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/vector_math.h"

namespace {

constexpr char ETX = '\x03';
constexpr std::int32_t LINE_SUBTYPE = 1;
constexpr std::int32_t STRING_SUBTYPE = 2;
constexpr std::int32_t ARC_SUBTYPE = 1;
constexpr std::int32_t NOTE_SUBTYPE = 1;
constexpr std::int32_t BOUNDARY_SUBTYPE = 0;
constexpr std::int32_t SOLID_HATCH_SUBTYPE = 8;
constexpr std::int32_t LEVELS = 1024;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// A parameter as a number; text that does not read counts as 0.
float number_of(std::string_view text) {
  while (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0.0f;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && std::isfinite(v) ? v : 0.0f;
}

std::vector<float> numbers_of(std::string_view text) {
  std::vector<float> out;
  std::size_t from = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size() && !is_parameter_separator(text, k)) continue;
    if (k > from) out.push_back(number_of(text.substr(from, k - from)));
    from = k + 1;
  }
  return out;
}

std::string upper_two(std::string_view text) {
  std::string m;
  for (std::size_t k = 0; k < 2 && k < text.size(); ++k)
    m += static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
  return m;
}

}  // namespace

// ---- Terminators ----

bool is_command_terminator(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  const char c = text[at];
  return c == '\n' || c == ';' || c == '\r';
}

bool is_parameter_separator(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == ',' || text[at] == ' ');
}

// ---- Commands ----

HpglReader::HpglReader(ImportedEntitySink sink, std::int32_t level, std::int32_t line_font,
                       const HpglTextSettings& text)
    : sink_(std::move(sink)), level_(level), line_font_(line_font), text_(text) {}

void HpglReader::note(const std::string& text) {
  if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

std::size_t HpglReader::take_byte(char c) {
  const char end[1] = {c};
  const bool terminator = is_command_terminator(std::string_view(end, 1), 0);
  std::size_t counted = 0;
  if (!terminator && command_.size() >= HPGL_COMMAND_MOST) {
    // A command that fills the buffer goes on in the next one: its
    // instruction is carried, as plotting programs write a curve's hundreds
    // of points in one PA.
    counted = pass_on(false);
  }
  command_ += c;
  if (terminator) counted += pass_on(true);
  return counted;
}

std::size_t HpglReader::pass_on(bool whole) {
  std::string text;
  text.swap(command_);
  // Blanks are cut where the command starts and ends, never inside it.
  const std::size_t first = continued_ ? 0 : text.find_first_not_of(' ');
  const std::size_t last = whole ? text.find_last_not_of(' ') : text.size() - 1;
  continued_ = !whole;
  if (first == std::string::npos || last == std::string::npos || last < first) return 0;
  command(std::string_view(text).substr(first, last - first + 1), whole);
  return last - first + 1;
}

void HpglReader::command(std::string_view text, bool whole) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (instruction_.size() >= HPGL_INSTRUCTION_MOST && !label_) split_points();
    if (instruction_.size() < HPGL_INSTRUCTION_MOST) {
      instruction_ += c;
    } else {
      note("HP-GL Instruction Longer Than 2048 Characters, Cut");
      if (!is_command_terminator(text, k) && c != ETX) continue;
      instruction_.back() = c;
    }
    if (instruction_.size() == 2) label_ = upper_two(instruction_) == "LB";
    const bool ends = label_ ? c == ETX : is_command_terminator(text, k);
    if (!ends) continue;
    std::string done;
    done.swap(instruction_);
    label_ = false;
    instruction(done);
  }
  // A label's text is never carried past the end of its command.
  if (whole && label_) {
    instruction_.clear();
    label_ = false;
  }
}

void HpglReader::split_points() {
  const std::string m = upper_two(instruction_);
  if (m != "PA" && m != "PR" && m != "PU" && m != "PD") return;
  // The pairs read so far make an instruction of their own, and the rest
  // goes on under the same name: the same moves.
  std::size_t cut = std::string::npos, numbers = 0;
  bool in_number = false;
  for (std::size_t k = 2; k < instruction_.size(); ++k) {
    if (is_parameter_separator(instruction_, k)) {
      if (in_number && ++numbers % 2 == 0) cut = k;
      in_number = false;
    } else {
      in_number = true;
    }
  }
  if (cut == std::string::npos) return;
  std::string rest = instruction_.substr(0, 2) + instruction_.substr(cut + 1);
  instruction_.resize(cut);
  std::string done;
  done.swap(instruction_);
  instruction(done + ";");
  instruction_ = std::move(rest);
}

void HpglReader::finish() {
  if (!command_.empty() || continued_) take_byte(';');  // the end of the file ends the last command
  if (!instruction_.empty() && !label_) {
    std::string done;
    done.swap(instruction_);
    instruction(done + ";");
  }
  instruction_.clear();
  if (pen_down_ && run_.size() >= 2) store_run(true);
  run_.clear();
}

// ---- Instructions ----

void HpglReader::instruction(std::string_view text) {
  if (text.size() < 2) return;
  const std::string m = upper_two(text);
  // The parameters run from the third character to the terminator or ETX.
  std::string_view params = text.substr(2);
  if (!params.empty() && (is_command_terminator(params, params.size() - 1) || params.back() == ETX))
    params.remove_suffix(1);

  if (m == "LB") {
    std::string_view label = params;
    ImportedEntity e = made(TYPE_NOTE, NOTE_SUBTYPE);
    e.ints = {0, static_cast<std::int32_t>(label.size())};
    e.ints.resize(2 + (label.size() + 3) / 4, 0);
    for (std::size_t k = 0; k < label.size(); ++k)
      e.ints[2 + k / 4] |= static_cast<std::int32_t>(static_cast<unsigned char>(label[k]) << (8 * (k % 4)));
    const Point at = placed(x_, y_);
    e.reals = {at.x,
               at.y,
               text_.char_size,
               0.0f,
               text_angle_,
               text_.char_delta,
               text_.char_aspect,
               text_.text_word,
               0.0f,
               0.0f,
               0.0f,
               0.0f,
               0.0f};
    send(std::move(e));
    run_pen_ = pen_;
    return;
  }
  const std::vector<float> raw = numbers_of(params);
  const bool numbers = !raw.empty();
  auto last = [&](std::size_t n, std::size_t k) { return raw[raw.size() - n + k]; };

  // Instructions that end the run, and those that take the run step.
  const bool sp = m == "SP";
  const std::int32_t sp_digit =
      sp && !params.empty() && std::isdigit(static_cast<unsigned char>(params[0])) ? params[0] - '0' : 0;
  const bool pm = m == "PM";
  const std::int32_t pm_digit = pm && !params.empty() ? params[0] - '0' : -1;
  static const std::string_view ENDING[] = {"PU", "AA", "CI", "SC", "SR", "SI", "DI", "PW"};
  bool ends = std::find(std::begin(ENDING), std::end(ENDING), m) != std::end(ENDING);
  ends = ends || (sp && sp_digit >= 1 && sp_digit <= 8) || (m == "LT" && numbers) || (pm && pm_digit == 0);
  static const std::string_view STEPPED[] = {"PU", "PD", "PA", "PR", "AA", "CI", "IP", "SC",
                                             "SR", "SI", "DI", "PW", "LT", "AF", "SP", "PM"};
  const bool known =
      std::find(std::begin(STEPPED), std::end(STEPPED), m) != std::end(STEPPED) || m == "FP" || m == "EP";
  if (!known) return;
  bool stepped = std::find(std::begin(STEPPED), std::end(STEPPED), m) != std::end(STEPPED);
  if ((m == "PD" && !numbers) || (m == "LT" && !numbers) || (pm && pm_digit != 0)) stepped = false;

  if (ends) run_end_ = true;
  if (m == "PD") {
    run_end_ = false;
    pen_down_ = true;
  }
  if (m == "PU" || (sp && sp_digit >= 1 && sp_digit <= 8)) pen_down_ = false;
  if (stepped) end_run_if_due();

  if (m == "PU" || m == "PD" || m == "PA" || m == "PR") {
    if (m == "PA") relative_ = false;
    if (m == "PR") relative_ = true;
    for (std::size_t k = 0; k + 1 < raw.size(); k += 2) {
      float x = raw[k] / HPGL_UNITS_PER_INCH, y = raw[k + 1] / HPGL_UNITS_PER_INCH;
      if (relative_) {
        x += x_;
        y += y_;
      }
      x_ = x;
      y_ = y;
      const Point at = placed(x, y);
      append_point(at.x, at.y);
    }
    if (raw.size() % 2 == 1) x_ = raw.back() / HPGL_UNITS_PER_INCH + (relative_ ? x_ : 0.0f);
    // Pen-up moves keep only where they end.
    if (run_end_ && run_.size() > 1) run_ = {run_.back()};
  } else if (sp) {
    pen_ = std::clamp(sp_digit - 1, 0, 7);
  } else if (m == "AA" && raw.size() >= 3) {
    float cx = raw[0] / HPGL_UNITS_PER_INCH, cy = raw[1] / HPGL_UNITS_PER_INCH;
    if (relative_) {
      cx += x_;
      cy += y_;
    }
    const Point c = placed(cx, cy);
    const Point s = run_.empty() ? placed(x_, y_) : run_.front();
    const float radius = std::hypot(s.x - c.x, s.y - c.y);
    const float start = at2pi(s.y - c.y, s.x - c.x);
    const float sweep = raw[2] * DEG_TO_RAD;
    const float end = start + sweep;
    // A clockwise sweep is the counter-clockwise arc from its end back.
    const float a1 = sweep < 0.0f ? end : start, a2 = sweep < 0.0f ? start : end;
    if (radius > 0.0f && sweep != 0.0f) {
      ImportedEntity e = made(TYPE_ARC, ARC_SUBTYPE);
      e.reals = {a1 < 0.0f ? a1 + TWO_PI : a1, a1 < 0.0f ? a2 + TWO_PI : a2, c.x, c.y, 0.0f, radius};
      send(std::move(e));
    }
    // The pen stays at the arc's end.
    run_ = {Point{c.x + radius * std::cos(end), c.y + radius * std::sin(end)}};
  } else if (m == "CI" && numbers) {
    const Point c = run_.empty() ? placed(x_, y_) : run_.front();
    const float radius = std::fabs(sx_ * raw[0] / HPGL_UNITS_PER_INCH);
    if (radius > 0.0f) {
      ImportedEntity e = made(TYPE_ARC, ARC_SUBTYPE);
      e.reals = {0.0f, TWO_PI, c.x, c.y, 0.0f, radius};
      send(std::move(e));
    }
    run_ = {c};
  } else if (m == "IP") {
    if (raw.size() >= 4) {
      p1_[0] = last(4, 0) / HPGL_UNITS_PER_INCH;
      p1_[1] = last(4, 1) / HPGL_UNITS_PER_INCH;
      p2_[0] = last(4, 2) / HPGL_UNITS_PER_INCH;
      p2_[1] = last(4, 3) / HPGL_UNITS_PER_INCH;
      sx_ = sy_ = 1.0f;
    }
  } else if (m == "SC") {
    if (raw.size() >= 4) {
      const float xmin = last(4, 0) / HPGL_UNITS_PER_INCH, xmax = last(4, 1) / HPGL_UNITS_PER_INCH;
      const float ymin = last(4, 2) / HPGL_UNITS_PER_INCH, ymax = last(4, 3) / HPGL_UNITS_PER_INCH;
      // Equal bounds give no scale: the instruction is ignored.
      if (xmax != xmin && ymax != ymin) {
        user_[0] = xmin;
        user_[1] = xmax;
        user_[2] = ymin;
        user_[3] = ymax;
        sx_ = (p2_[0] - p1_[0]) / (xmax - xmin);
        sy_ = (p2_[1] - p1_[1]) / (ymax - ymin);
        scaled_ = true;
      }
    } else if (!numbers) {
      user_[0] = p1_[0];
      user_[1] = p2_[0];
      user_[2] = p1_[1];
      user_[3] = p2_[1];
      sx_ = sy_ = 1.0f;
      scaled_ = false;
    }
  } else if (m == "SR" && raw.size() >= 2) {
    // Sizes in hundredths of the distance from P1 to P2, which a user scale
    // (SC) does not change.
    const float w = last(2, 0), h = last(2, 1);
    const float size = (p2_[1] - p1_[1]) * h * 0.01f;
    // A zero size would divide by zero: the instruction is ignored.
    if (size != 0.0f && std::isfinite(size)) {
      text_.char_size = size;
      text_.char_aspect = ((p2_[0] - p1_[0]) * w * 0.01f) / size * 1.25f;
      text_.char_delta = text_.char_aspect * 1.5f;
    }
  } else if (m == "SI" && raw.size() >= 2) {
    const float w = raw[0], h = raw[1];
    if (h != 0.0f) {
      text_.char_size = h * 0.3937f;
      text_.char_aspect = w / h / 0.8f;
      text_.char_delta = text_.char_aspect * 1.5f;
    }
  } else if (m == "DI") {
    text_angle_ = raw.size() >= 2 ? at2pi(raw[1], raw[0]) : 0.0f;
  } else if (m == "PW" && numbers) {
    const float w = raw[0];
    static constexpr float BELOW[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f};
    weight_ = static_cast<std::int32_t>(std::upper_bound(std::begin(BELOW), std::end(BELOW), w) - std::begin(BELOW));
  } else if (m == "LT") {
    if (!numbers) {
      line_font_ = 0;
    } else {
      static constexpr std::int32_t FONTS[] = {0, 9, 1, 4, 6, 3, 2};
      const float n = std::fabs(raw[0]);
      if (n < 7.0f && n == std::trunc(n)) line_font_ = FONTS[static_cast<std::size_t>(n)];
    }
  } else if (m == "AF") {
    level_ = level_ >= LEVELS - 1 ? 0 : level_ + 1;
    advanced_page_ = true;
  } else if (pm) {
    if (pm_digit == 0) {
      polygon_ = true;
      subpolygons_.clear();
      polygon_values_ = 0;
    } else if (pm_digit == 1 || pm_digit == 2) {
      // A lone point is only where the pen is, not an outline.
      if (run_.size() >= 2) add_subpolygon();
      fill_done_ = false;
      if (pm_digit == 2) {
        polygon_ = false;
        run_.clear();
      }
    }
  } else if (m == "FP") {
    fill_polygon();
  } else if (m == "EP") {
    edge_polygon();
  }
  run_pen_ = pen_;
}

// ---- Runs ----

// A point in user units on the page: through the scaling of IP and SC
// while SC has set one.
HpglReader::Point HpglReader::placed(float x, float y) const {
  if (!scaled_) return {x, y};
  return {p1_[0] + (x - user_[0]) * sx_, p1_[1] + (y - user_[2]) * sy_};
}

ImportedEntity HpglReader::made(std::int32_t type, std::int32_t subtype) const {
  ImportedEntity e;
  e.type = type;
  e.subtype = subtype;
  e.pen = pen_;
  e.weight = weight_;
  e.line_font = line_font_;
  e.level = level_;
  return e;
}

ImportedEntity HpglReader::line_between(Point a, Point b) const {
  ImportedEntity e = made(TYPE_LINE, LINE_SUBTYPE);
  e.reals = {0.0f, 1.0f, a.x, a.y, 0.0f, b.x, b.y, 0.0f};
  return e;
}

std::int32_t HpglReader::send(ImportedEntity e) { return sink_ ? sink_(e) : 0; }

// The run is stored when an instruction has ended it or it is full; the pen
// stays where the run ended, so that the next pen-down move starts there.
void HpglReader::end_run_if_due() {
  if (run_.empty()) return;
  if (!run_end_ && run_.size() < HPGL_RUN_POINTS_MOST) return;
  const Point at = run_.back();
  store_run(false);
  run_ = {at};
}

void HpglReader::store_run(bool at_end) {
  const std::size_t n = run_.size();
  // Inside a polygon an ended run is one of its outlines.
  if (polygon_ && !at_end) {
    if (n >= 2) add_subpolygon();
    run_.clear();
    return;
  }
  if (n == 2) {
    ImportedEntity e = line_between(run_[0], run_[1]);
    e.pen = run_pen_;
    send(std::move(e));
  } else if (n >= 3) {
    ImportedEntity e = made(TYPE_2D_STRING, STRING_SUBTYPE);
    e.pen = run_pen_;
    put_string_points(e, run_);
    e.reals.insert(e.reals.end(), {1e11f, 1e11f, -1e11f, -1e11f});
    send(std::move(e));
  }
  run_.clear();
}

void HpglReader::append_point(float x, float y) {
  // A full run is stored and goes on from its last point.
  if (run_.size() >= HPGL_RUN_POINTS_MOST) {
    const Point at = run_.back();
    store_run(false);
    run_ = {at};
  }
  run_.push_back({x, y});
}

// ---- Polygons ----

void HpglReader::add_subpolygon() {
  if (run_.empty()) return;
  const std::size_t values = 2 * run_.size() + 1;
  if (subpolygons_.size() >= HPGL_SUBPOLYGONS_MOST || polygon_values_ + values > HPGL_POLYGON_VALUES_MOST) {
    note("HP-GL Polygon Too Large, Outline Left Out");
    return;
  }
  polygon_values_ += values;
  subpolygons_.push_back(run_);
}

void HpglReader::fill_polygon() {
  std::vector<std::int32_t> ids;
  for (const std::vector<Point>& ring : subpolygons_) {
    ImportedEntity e = made(TYPE_POINT_RECORD, BOUNDARY_SUBTYPE);
    e.ints = {1, static_cast<std::int32_t>(ring.size()), -1};
    e.reals = {0.0f};
    append_points(e, ring);
    const std::int32_t id = send(std::move(e));
    if (id > 0) ids.push_back(id);
  }
  fill_done_ = true;
  if (ids.empty()) return;
  ImportedEntity fill = made(TYPE_CROSSHATCH, SOLID_HATCH_SUBTYPE);
  fill.ints = {static_cast<std::int32_t>(ids.size())};
  fill.ints.insert(fill.ints.end(), ids.begin(), ids.end());
  fill.reals = {0.0f, 0.0f, 0.0f, 1e6f, 1e6f, -1e6f, -1e6f};
  send(std::move(fill));
}

void HpglReader::edge_polygon() {
  if (fill_done_) {
    fill_done_ = false;
    return;
  }
  for (const std::vector<Point>& ring : subpolygons_) {
    // An outline of two points is a line, as a run of two points is.
    if (ring.size() == 2) {
      send(line_between(ring[0], ring[1]));
      continue;
    }
    ImportedEntity e = made(TYPE_2D_STRING, STRING_SUBTYPE);
    put_string_points(e, ring);
    send(std::move(e));
  }
}

// The Point Line 2D reader: the index, the colour map and the records of the
// part files.
//
// Sections: records; the index; a part; the drawing.
#include "output/import/point_line_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns a Point Line index and its part files into a list of entities, without touching the
// engine's own state. The index text is read first and whole, giving the part files, their level
// names and a map from file colours to the engine's nearest palette entries. Each part is then
// fetched through the caller's source function and walked as 32-bit words, record by record, with
// one PartReader per part holding the pen, colour and font that new entities take. A message in
// the result means failure, and the entities are then emptied, so a caller gets the whole drawing
// or none of it.
constexpr double COORDINATE_UNITS = 26214400.0;
constexpr std::size_t INDEX_LINE_MOST = 512;
constexpr std::int32_t PART_MOST = 1024;
constexpr std::int32_t COLOUR_LINES = 43;
// 43 lines of six colours would give 258, so this cap ends the table after the third colour of the
// last line.
constexpr std::int32_t FILE_COLOURS = 255;
constexpr std::int32_t STRING_PARAM_MOST = 1022;  // the last construction parameter a run may fill

// The top byte of a record's header word. These types make entities, except the group, which is
// passed over by a length worked out from its own body.
enum RecordType : std::int32_t {
  LINE_RECORD = 130,
  CIRCLE_RECORD = 131,
  ARC_RECORD = 132,
  TEXT_RECORD = 136,
  GROUP_RECORD = 166,
  LINE_STRING_RECORD = 170,
};

// Divides in double before narrowing, since a float cannot hold every 32-bit coordinate exactly. A
// stored 26214400 becomes 1.0 and 13107200 becomes 0.5.
float to_units(std::int32_t v) { return static_cast<float>(v / COORDINATE_UNITS); }

// Builds word k from its four bytes, lowest byte first, whatever the host's byte order or the
// buffer's alignment. The caller must already know that 4 * k + 3 lies inside the bytes.
std::int32_t word_at(std::string_view bytes, std::size_t k) {
  std::uint32_t w = 0;
  for (int b = 3; b >= 0; --b) w = (w << 8) | static_cast<unsigned char>(bytes[4 * k + static_cast<std::size_t>(b)]);
  return static_cast<std::int32_t>(w);
}

// Records with a known length that make nothing. The part reader still counts their words, or it
// would take their bodies for headers.
bool skipped_type(std::int32_t type) {
  switch (type) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 97:
    case 133:
    case 162:
    case 163:
    case 164:
    case 165: return true;
    default: return false;
  }
}

// Used to word the error for a zero length: a known type is reported as empty, any other as
// unknown.
bool known_type(std::int32_t type) {
  return skipped_type(type) || type == LINE_RECORD || type == CIRCLE_RECORD || type == ARC_RECORD ||
         type == TEXT_RECORD || type == GROUP_RECORD || type == LINE_STRING_RECORD;
}

}  // namespace

// ---- Records ----

PointLineRecord point_line_record_length(std::uint32_t h) {
  // Lengths are in words and include the header itself. A header of 0x82000203 has type 130 and
  // length 5, so four words follow it. Length 0 marks an unknown type, or a variable record whose
  // header gives no length.
  PointLineRecord r;
  r.type = static_cast<std::int32_t>(h >> 24);
  switch (r.type) {
    case 5: r.length = static_cast<std::int32_t>(h & 0x7FFF) + 1; break;
    case 6:
    case 133:
    case 136:
    case 162: r.length = static_cast<std::int32_t>((h >> 16) & 0xFF); break;
    case 7:
    case 130: r.length = 5; break;
    case 8: r.length = 60; break;
    case 97: r.length = 3; break;
    case 131: r.length = 6; break;
    case 132: r.length = 9; break;
    case 163:
    case 164:
    case 165:
    case 166:
    case 170: r.length = static_cast<std::int32_t>(h & 0x7FFF); break;
    default: r.length = 0;
  }
  return r;
}

std::int32_t nearest_engine_colour(const std::array<std::int32_t, 3>& rgb, const PointLineSetting& s) {
  // 195075 is 3 * 255 * 255, the largest squared distance between two colours. The strict
  // comparison below keeps the lower entry on a tie, and entry 0 when nothing is nearer than that.
  std::int32_t best = 195075, colour = 0;
  for (std::int32_t k = 0; k < 15; ++k) {
    const auto& p = s.palette[static_cast<std::size_t>(k)];
    std::int32_t d = 0;
    for (int c = 0; c < 3; ++c) d += (rgb[c] - p[c]) * (rgb[c] - p[c]);
    if (d < best) {
      best = d;
      colour = k;
    }
  }
  return colour;
}

// ---- The index ----

namespace {

// The index's lines, each without its line feed; a last line without one
// counts as a line.
bool split_lines(std::string_view text, std::vector<std::string_view>& lines, std::string& message) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (line.size() > INDEX_LINE_MOST) {
      // The message counts lines from 1, while the vector counts from 0.
      message = "Index Line " + std::to_string(lines.size() + 1) + " Is Too Long";
      return false;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return true;
}

// A fixed-width integer field: blanks are ignored, a sign may lead; nothing
// when it holds anything else.
std::optional<std::int32_t> field_integer(std::string_view f) {
  // A blank or empty field reads as 0, and blanks between digits drop out, so "1 2" is 12. The
  // carriage return is skipped because lines are split at the line feed alone. Nothing here checks
  // for overflow; callers pass at most four characters.
  std::int32_t value = 0, sign = 1;
  bool digits = false;
  for (const char c : f) {
    if (c == ' ' || c == '\r') continue;
    if ((c == '-' || c == '+') && !digits) {
      sign = c == '-' ? -1 : 1;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    digits = true;
  }
  return sign * value;
}

std::string_view padded_field(std::string_view line, std::size_t from, std::size_t width) {
  // A start beyond the line gives an empty field, where substr would throw. Read as a number, that
  // field is 0.
  if (from >= line.size()) return {};
  return line.substr(from, width);
}

// The part name: its leading printable characters, at most 8.
std::string part_name(std::string_view line) {
  std::string name;
  for (const char c : line) {
    // Bytes outside printable ASCII end the name, as does a blank, so text after the name on the
    // line is ignored.
    if (c < '!' || c > '~' || name.size() == 8) break;
    name += c;
  }
  return name;
}

bool unsafe_file_name(const std::string& name) {
  // The name is later joined to the index's folder. The double dot is refused anywhere, so a part
  // name "A." with extension ".DRW" is turned away too.
  return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
         name.find("..") != std::string::npos;
}

}  // namespace

std::optional<PointLineIndex> read_point_line_index(std::string_view text, const PointLineSetting& s,
                                                    std::string& message) {
  std::vector<std::string_view> lines;
  if (!split_lines(text, lines, message)) return std::nullopt;
  PointLineIndex index;
  if (lines.size() < 3) {
    message = "Point Line Index Has No Part Count";
    return std::nullopt;
  }
  const std::string_view count_line = lines[1];
  // A colon in the fourth column marks the second layout, which changes both the gap before the
  // colours and their starting column. "  3:" is the second layout with count 3; "  12:" is the
  // first with count 12.
  index.second_layout = count_line.size() > 3 && count_line[3] == ':';
  const std::size_t colon = std::min(count_line.find(':'), std::size_t{10});
  const std::optional<std::int32_t> count = field_integer(count_line.substr(0, std::min<std::size_t>(colon, 4)));
  if (!count || *count < 0 || *count > PART_MOST) {
    message = "Bad Part Count In Point Line Index";
    return std::nullopt;
  }
  // Parts start on the fourth line and take five lines each: the name, then the extension in the
  // first four columns of the next line, then three lines not used here.
  std::size_t at = 3;
  for (std::int32_t i = 0; i < *count; ++i, at += 5) {
    if (at + 1 >= lines.size()) {
      message = "Point Line Index Ends At Part " + std::to_string(i + 1);
      return std::nullopt;
    }
    const std::string name = part_name(lines[at]);
    std::string extension(padded_field(lines[at + 1], 0, 4));
    extension.resize(4, ' ');
    std::string file = name + extension;
    file.erase(file.find_last_not_of(' ') + 1);
    if (unsafe_file_name(file)) {
      message = "Part Name Not Allowed: " + file;
      return std::nullopt;
    }
    // The level name is the file name less its last four characters: "PLAN.DRW" gives "PLAN". A
    // file name of four characters or fewer gives an empty level name.
    const std::size_t keep = file.size() > 4 ? file.size() - 4 : 0;
    index.parts.push_back({file, file.substr(0, keep)});
  }
  // Steps over the lines between the last part and the colours. With two parts in the second
  // layout, at goes from 13 to 23.
  at += index.second_layout ? 10 : 11;
  // Colour n of the file is colour map entry n; a bad number ends the
  // colours, and the parts are read with those found.
  std::int32_t colours = 0;
  if (at >= lines.size()) {
    message = "Point Line Index Has No Colours";
    return std::nullopt;
  }
  for (std::int32_t line = 0; line < COLOUR_LINES && colours < FILE_COLOURS; ++line, ++at) {
    if (at >= lines.size()) break;
    bool bad = false;
    for (std::int32_t c = 0; c < 6 && colours < FILE_COLOURS && !bad; ++c) {
      std::array<std::int32_t, 3> rgb{};
      for (std::int32_t k = 0; k < 3; ++k) {
        // Each number is three columns wide with one column between. The green of a line's second
        // colour (c = 1, k = 1) starts at column 16, or 17 in the second layout, counting from 0.
        const std::size_t from = static_cast<std::size_t>(4 * (3 * c + k)) + (index.second_layout ? 1 : 0);
        const std::optional<std::int32_t> v = field_integer(padded_field(lines[at], from, 3));
        if (!v || *v < 0 || *v > 255) {
          bad = true;
          break;
        }
        rgb[static_cast<std::size_t>(k)] = *v;
      }
      // The count goes up before it is used, so the file's first colour lands in entry 1 and entry
      // 0 is not written here.
      if (!bad) index.colour_map[static_cast<std::size_t>(++colours)] = nearest_engine_colour(rgb, s);
    }
    if (bad) break;
  }
  return index;
}

// ---- A part ----

namespace {

// Engine line font for each style number, 0 to 10; the part reader gives font 0 to any higher
// style.
constexpr std::int32_t STYLE_FONTS[11] = {0, 1, 1, 1, 4, 4, 5, 3, 2, 3, 1};

// The state for one part. It refers to the caller's index, settings and output list, which must
// outlive it.
struct PartReader {
  std::string_view bytes;
  const PointLineIndex& index;
  const PointLineSetting& s;
  std::int32_t level;
  std::vector<PointLineEntity>& out;
  std::int32_t pen = 0, colour = 0, font = 0;

  void attributes(std::int32_t colour_number) {
    // make copies the pen and colour into each entity, so this must run before a record's entities
    // are made. A number above 7 gives pen 0, and the colour comes from the pen's map entry.
    pen = colour_number > 7 ? 0 : colour_number;
    colour = index.colour_map[static_cast<std::size_t>(pen)];
  }

  void make(std::int32_t type, std::int32_t subtype, std::vector<std::int32_t> ints, std::vector<float> reals) {
    PointLineEntity e;
    e.entity.type = type;
    e.entity.subtype = subtype;
    e.entity.ints = std::move(ints);
    e.entity.reals = std::move(reals);
    e.entity.pen = pen;
    e.entity.line_font = font;
    e.entity.level = level;
    e.colour = colour;
    out.push_back(std::move(e));
  }

  void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Compares the stored integers, so only exactly equal ends are dropped, not ends that merely
    // round to the same float.
    if (x1 == x2 && y1 == y2) return;
    make(2, 1, {}, {0.0f, 1.0f, to_units(x1), to_units(y1), 0.0f, to_units(x2), to_units(y2), 0.0f});
  }

  float angle_of(float dx, float dy) const {
    float a = std::atan2(dy, dx);
    // atan2 gives -pi to pi; this moves the lower half up so angles run from 0 to 2 pi.
    if (a < 0.0f) a += 2.0f * s.pi;
    return a;
  }

  void arc(const std::int32_t start[2], const std::int32_t end[2], const std::int32_t centre[2], float direction,
           float radius) {
    // Only the sign of direction matters: zero makes nothing, and a negative one swaps the ends so
    // that the stored arc always runs counter-clockwise.
    if (direction == 0.0f) return;
    const float cx = to_units(centre[0]), cy = to_units(centre[1]);
    float a0 = angle_of(to_units(start[0]) - cx, to_units(start[1]) - cy);
    float a1 = angle_of(to_units(end[0]) - cx, to_units(end[1]) - cy);
    if (direction < 0.0f) std::swap(a0, a1);
    // Keeps the end angle above the start. An arc from 350 to 10 degrees is stored as 350 to 370,
    // and equal ends give a full circle.
    if (a1 <= a0) a1 += 2.0f * s.pi;
    make(3, 1, {}, {a0, a1, cx, cy, 0.0f, radius});
  }

  void text(const std::vector<std::int32_t>& w) {
    const std::size_t n = static_cast<std::size_t>(w[10] & 0xFF);
    // The stated length is cut to the characters the record holds. The caller must have checked
    // for at least 11 words, or the subtraction would wrap.
    const std::size_t kept = std::min(n, (w.size() - 11) * 4);
    std::vector<std::int32_t> ints{0, static_cast<std::int32_t>(kept)};
    ints.resize(2 + (kept + 3) / 4, 0);
    for (std::size_t k = 0; k < kept; ++k) {
      // Characters are packed four to a word, lowest byte first. Character 5 is bits 8 to 15 of
      // w[12], and goes to the same place in ints[3].
      const auto c = static_cast<std::uint32_t>(w[11 + k / 4]) >> (8 * (k % 4)) & 0xFF;
      ints[2 + k / 4] |= static_cast<std::int32_t>(c << (8 * (k % 4)));
    }
    // Word 6 holds two unsigned 16-bit sizes; 8192 / 26214400 is 1/3200, so a stored 3200 becomes
    // 1.0.
    const float s1 = static_cast<float>((static_cast<std::uint32_t>(w[6]) >> 16) * 8192.0 / COORDINATE_UNITS);
    const float s2 = static_cast<float>((static_cast<std::uint32_t>(w[6]) & 0xFFFF) * 8192.0 / COORDINATE_UNITS);
    // The upper half of the word is a signed angle in hundredths of a degree: 9000 is 90 degrees.
    const float angle = static_cast<float>(w[7] >> 16) / 100.0f;
    const float across = s2 * s.char_delta * s.char_aspect;
    const float t = across != 0.0f && std::isfinite(s1 / across) ? s1 / across : 1.0f;
    // Splits the stretch t between the two ratios while their product still changes by t. For t =
    // 4, u is 2 and both ratios double; for t = 0.25, u stays 1 and only the aspect shrinks.
    const float u = std::max(std::sqrt(std::fabs(t)), 1.0f);
    make(37, 0, std::move(ints),
         {to_units(w[0]), to_units(w[1]), s2, to_units(w[2]), angle * s.deg_to_rad, s.char_delta * u,
          s.char_aspect * t / u, s.char_down_space, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  }

  // A line string record's runs and arcs.
  void line_string(const std::vector<std::int32_t>& w) {
    const std::size_t m = static_cast<std::size_t>(w[0] & 0xFFF);
    // The record's own word carries the colour, replacing the one set from the header.
    attributes(static_cast<std::int32_t>(static_cast<std::uint32_t>(w[0]) >> 24));
    std::vector<std::int32_t> run;  // x, y pairs
    // One point makes nothing, two make a line and more make a string. The run is not cleared
    // here; the callers do that where they need it.
    const auto end_run = [&] {
      const std::size_t k = run.size() / 2;
      if (k == 2) {
        line(run[0], run[1], run[2], run[3]);
      } else if (k > 2) {
        std::vector<float> reals{1.0f, static_cast<float>(k), 0.0f};
        for (const std::int32_t v : run) reals.push_back(to_units(v));
        make(8, 2, {static_cast<std::int32_t>(k)}, std::move(reals));
      }
    };
    for (std::size_t p = 0; p < m; ++p) {
      const std::int32_t* q = &w[3 + 4 * p];
      run.push_back(q[0]);
      run.push_back(q[1]);
      const bool arc_follows = (q[3] & 0x10) != 0;
      if (arc_follows) {
        end_run();
        run.clear();
        // An arc takes three more points: its end, its centre, and its direction with radius. If
        // they are not all there, the string ends without the arc.
        if (p + 3 >= m) break;
        const std::int32_t* e = &w[3 + 4 * (p + 1)];
        const std::int32_t* c = &w[3 + 4 * (p + 2)];
        const std::int32_t* d = &w[3 + 4 * (p + 3)];
        arc(q, e, c, static_cast<float>(d[0]) / 10000.0f, to_units(d[1]));
        // With the loop's own step this resumes after the arc's points: an arc flagged at point 2
        // uses 3, 4 and 5, and the next run starts at 6.
        p += 3;
      } else if (4 + run.size() > STRING_PARAM_MOST) {
        end_run();
        run = {run[run.size() - 2], run[run.size() - 1]};
      }
    }
    end_run();
  }
};

}  // namespace

bool read_point_line_part(std::string_view bytes, const PointLineIndex& index, const PointLineSetting& s,
                          std::int32_t level, std::vector<PointLineEntity>& out, std::string& message) {
  if (bytes.size() < 4) return true;
  const std::int32_t total = word_at(bytes, 0);
  // A part with so small a word total is taken as empty, not as an error.
  if (total == 1 || total <= 65) return true;
  PartReader r{bytes, index, s, level, out};
  const std::size_t words = bytes.size() / 4;
  std::size_t at = 1;
  std::int64_t sum = 0;
  // Stops at the stated total or at the last whole word, whichever comes first. On a failure the
  // entities already made stay in out, so the caller must discard them.
  while (at < words && sum < static_cast<std::int64_t>(total) - 1) {
    const auto h = static_cast<std::uint32_t>(word_at(bytes, at++));
    const PointLineRecord rec = point_line_record_length(h);
    const std::string where = " At Word " + std::to_string(at - 1);
    if (rec.length == 0 && rec.type != GROUP_RECORD) {
      message = known_type(rec.type) ? "Empty Record" + where : "Unknown Record " + std::to_string(rec.type) + where;
      return false;
    }
    r.font = 0;
    const std::int32_t style = static_cast<std::int32_t>((h >> 8) & 0x3F);
    if (rec.type == GROUP_RECORD) {
      if (at + 22 > words) {
        message = "Record Cut Short" + where;
        return false;
      }
      // The group's size comes from a count in the top byte of the 22nd word after the header. A
      // count of 9 gives more = 4, so 26 words are passed over.
      const std::int32_t n = static_cast<std::int32_t>(static_cast<std::uint32_t>(word_at(bytes, at + 21)) >> 24);
      const std::size_t more = static_cast<std::size_t>(1 + (n - 1) / 4 + 1);
      at += 22 + more;
      sum += (n - 1) / 4 + 23;
      continue;
    }
    // The zero-length test above must come first, since a length of 0 would wrap to a huge body
    // here.
    const auto body = static_cast<std::size_t>(rec.length - 1);
    if (at + body > words) {
      message = "Record Cut Short" + where;
      return false;
    }
    std::vector<std::int32_t> w(body);
    for (std::size_t k = 0; k < body; ++k) w[k] = word_at(bytes, at + k);
    at += body;
    sum += rec.length;
    if (skipped_type(rec.type)) continue;
    const std::int32_t colour_number = static_cast<std::int32_t>(h & 0xFF);
    r.attributes(colour_number);
    // Text keeps font 0, set afresh for each record.
    if (rec.type != TEXT_RECORD) r.font = style <= 10 ? STYLE_FONTS[style] : 0;
    switch (rec.type) {
      case LINE_RECORD: r.line(w[0], w[1], w[2], w[3]); break;
      case CIRCLE_RECORD:
        // A circle is an arc from 0 to 2 pi, its radius taken from the fifth body word.
        r.make(3, 1, {}, {0.0f, 2.0f * s.pi, to_units(w[0]), to_units(w[1]), 0.0f, to_units(w[4])});
        break;
      case ARC_RECORD: {
        const std::int32_t start[2] = {w[0], w[1]}, end[2] = {w[2], w[3]}, centre[2] = {w[4], w[5]};
        r.arc(start, end, centre, static_cast<float>(w[6]) / 10000.0f, to_units(w[7]));
        break;
      }
      case TEXT_RECORD:
        if (w.size() < 11) {
          message = "Short Text Record" + where;
          return false;
        }
        r.text(w);
        break;
      case LINE_STRING_RECORD: {
        const std::size_t m = static_cast<std::size_t>(w.empty() ? 0 : w[0] & 0xFFF);
        // line_string indexes its points without further checks, so the three leading words and
        // four for each point must be there. An empty body fails here too.
        if (w.size() < 3 + 4 * m) {
          message = "Line String Longer Than Its Record";
          return false;
        }
        r.line_string(w);
        break;
      }
      default: message = "Unknown Record " + std::to_string(rec.type) + where; return false;
    }
  }
  return true;
}

// ---- The drawing ----

PointLineDrawing read_point_line_drawing(std::string_view index_text, const PointLinePartSource& parts,
                                         const PointLineSetting& s) {
  PointLineDrawing d;
  std::optional<PointLineIndex> index = read_point_line_index(index_text, s, d.message);
  if (!index) return d;
  d.parts = index->parts;
  // A part's position in the index is its level number, counted from 0.
  for (std::size_t i = 0; i < index->parts.size(); ++i) {
    const std::string& name = index->parts[i].file_name;
    const std::optional<std::string> bytes = parts(name);
    if (!bytes) {
      d.message = "Point Line Part " + name;
      d.detail = "File Cannot Be Opened";
      d.entities.clear();
      return d;
    }
    std::string why;
    if (!read_point_line_part(*bytes, *index, s, static_cast<std::int32_t>(i), d.entities, why)) {
      d.message = "Bad Point Line Part " + name;
      d.detail = why;
      // The message line holds 36 characters: the texts fit it up to a
      // word number of nine digits.
      if (d.detail.size() > 36) d.detail.resize(36);
      d.entities.clear();
      return d;
    }
  }
  return d;
}

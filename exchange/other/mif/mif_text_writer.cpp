// The MIF text writer: write_mif_text_line writes each line of a text as a
// "<TextLine" statement in its font, or strokes a line that only the stroke
// fonts can show.
#include "exchange/other/mif/mif_text_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/text_drawing.h"
#include "exchange/other/mif/mif_writer.h"

namespace {

constexpr char LINE_SEPARATOR = 127;
constexpr std::size_t LINE_MOST = 256;  // characters of one line written

struct FontLook {
  const char* family;  // nullptr: the system face
  bool plain, bold, italic;
};

// Fonts 0-12 of the text layer as MIF families.
constexpr FontLook LOOKS[13] = {
    {"Standard", true, false, false},     {"Standard", true, false, true},   {"Lefont", true, false, false},
    {"Lefont", true, false, true},        {"Tefont", true, false, false},    {"Tefont", true, false, true},
    {"TriplexRoman", true, false, false}, {"Helvetica", false, true, false}, {"Helvetica", false, true, false},
    {"Helvetica", true, false, false},    {"Helvetica", true, false, false}, {nullptr, true, false, false},
    {nullptr, true, false, false},
};

std::string yes_no(const char* statement, bool yes) { return std::string("<") + statement + (yes ? " Yes>" : " No>"); }

// The system face of font 11 or 12: the face of its table font, else the
// table font's name.
std::string system_face(std::int32_t font) {
  const std::int32_t k = font - 11;
  if (k < 0 || k >= std::clamp(FONTNM.table_font_count, 0, 2500)) return {};
  const char* face = FONTNM.face_string[k];
  std::string name(face, strnlen(face, sizeof FONTNM.face_string[0]));
  if (name.empty()) {
    name.assign(FONTNM.font_name[k], sizeof FONTNM.font_name[0]);
    name.erase(name.find_last_not_of(' ') + 1);
  }
  return name;
}

// The direction a further line moves in, (sin a, cos a) of a right angle.
void line_direction(std::int32_t degrees, float& s, float& c) {
  switch (((degrees % 360) + 360) % 360) {
    case 90: s = 1.0f, c = 0.0f; break;
    case 180: s = 0.0f, c = -1.0f; break;
    case 270: s = -1.0f, c = 0.0f; break;
    default: s = 0.0f, c = 1.0f; break;
  }
}

void write_text_line(std::string_view line, float x, float y, std::int32_t degrees, std::int32_t justification) {
  const MifWriterState& s = mif_writer_state();
  const float scale = CONREAL.real_params[0];
  const float px = x * scale + CONREAL.real_params[1];
  const float py = s.page_height - (y * scale + CONREAL.real_params[2]);
  flush_mif_statement();  // a line stroked before this one may have left its polyline open
  write_mif_record("<TextLine");
  write_mif_separation();
  write_mif_record("<TLOrigin " + mif_number(px) + " " + mif_number(py) + ">");
  static constexpr const char* ALIGNMENTS[3] = {"<TLAlignment Left>", "<TLAlignment Center>", "<TLAlignment Right>"};
  if (justification >= 0 && justification <= 2) write_mif_record(ALIGNMENTS[justification]);
  const std::int32_t turn = ((degrees % 360) + 360) % 360;
  if (turn == 90 || turn == 180 || turn == 270) write_mif_record("<Angle " + std::to_string(turn) + ">");
  if (!line.empty()) write_mif_record("<String `" + mif_escaped(line) + "'>");
  write_mif_record(">");
}

}  // namespace

std::int32_t mif_font_size(float scale, float height) {
  const float size = scale * height * 100.0f;
  if (!std::isfinite(size) || size <= 0.0f) return 0;
  return static_cast<std::int32_t>(std::min(size, 2e9f));
}

std::vector<std::string> mif_font_records(std::int32_t font, std::int32_t size, std::string_view face) {
  std::vector<std::string> r{"<Font"};
  if (font >= 0 && font <= 12) {
    const FontLook& look = LOOKS[font];
    const std::string family = look.family != nullptr ? std::string(look.family) : std::string(face);
    r.push_back("<FFamily `" + mif_escaped(family) + "'>");
    char fsize[32];
    std::snprintf(fsize, sizeof fsize, "<FSize %2d>", static_cast<int>(size));
    r.emplace_back(fsize);
    r.push_back(yes_no("FPlain", look.plain));
    r.push_back(yes_no("FBold", look.bold));
    r.push_back(yes_no("FItalic", look.italic));
  }
  for (const char* tail : {"<FUnderline No>", "<FStrike No>", "<FDX 0>", "<FDY 0>", "<FDAX 0>", "<FNoAdvance No>", ">"})
    r.emplace_back(tail);
  return r;
}

bool mif_line_needs_strokes(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '~' || c == '^' || u == 129 || u == 130;
  });
}

void write_mif_text_line(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                         float& angle, std::int32_t& font, std::int32_t& justification) {
  MifWriterState& s = mif_writer_state();
  flush_mif_statement();
  if (origin == nullptr || text == nullptr || count < 1 || start < 1) return;
  const std::string chars(text + start - 1, static_cast<std::size_t>(count));
  const std::int32_t size = mif_font_size(CONREAL.real_params[0], height);
  if (font != s.last_font || size != s.last_size) {
    for (const std::string& record : mif_font_records(font, size, system_face(font))) write_mif_record(record);
    s.last_font = font;
    s.last_size = size;
  }
  const auto degrees = static_cast<std::int32_t>(std::lround(std::clamp(angle, -1e6f, 1e6f)));
  float sine = 0.0f, cosine = 1.0f;
  line_direction(degrees, sine, cosine);
  const float step = CMDSTA.char_ratios[2] * height;
  std::size_t from = 0;
  for (std::int32_t k = 0;; ++k) {
    const std::size_t end = std::min(chars.find(LINE_SEPARATOR, from), chars.size());
    const std::string_view line = std::string_view(chars).substr(from, std::min(end - from, LINE_MOST));
    const float x = origin[0] + static_cast<float>(k) * step * sine;
    const float y = origin[1] - static_cast<float>(k) * step * cosine;
    if (mif_line_needs_strokes(line)) {
      // The text layer strokes the line through the MIF writer; the word
      // keeps it from handing the line back here.
      float at[3] = {x, y, origin[2]};
      float radians = static_cast<float>(degrees) * CMDSTA.deg_to_rad;
      std::int32_t line_font = font;
      IBCOM.words[0] = 1;
      draw_text_string(at, height, static_cast<std::int32_t>(line.size()), line.data(), 1, radians, line_font,
                       justification);
      IBCOM.words[0] = 0;
    } else {
      write_text_line(line, x, y, degrees, justification);
    }
    if (end >= chars.size()) break;
    from = end + 1;
  }
}

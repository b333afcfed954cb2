// DXF text records as notes: the special sequences, the style's font, the
// alignment rules that place the origin, and the spacing and aspect rules.
#include "exchange/dxf/reader/dxf_text.h"

#include <cmath>

#include "engine/geom/vector_math.h"
#include "engine/store/drafting_fonts.h"

namespace {

bool starts(std::string_view text, std::size_t at, std::string_view what) {
  return text.substr(at, what.size()) == what;
}

}  // namespace

DxfTextCodes convert_dxf_text_codes(std::string_view source, bool mtext) {
  DxfTextCodes out;
  std::string& t = out.text;
  t = std::string(source);
  std::size_t i = 0;
  // Replaces `length` characters at i by `by`, and moves past the replacement.
  auto replace = [&](std::size_t length, char by) {
    t.replace(i, length, 1, by);
    ++i;
  };
  // Removes a code through its ";" (counted); false when no ";" follows.
  auto remove_through_semicolon = [&]() {
    const std::size_t end = t.find(';', i + 2);
    if (end == std::string::npos) return false;
    out.removed += static_cast<std::int32_t>(end + 1 - i);
    t.erase(i, end + 1 - i);
    return true;
  };
  while (i < t.size()) {
    if (starts(t, i, "%%C") || starts(t, i, "%%c")) {
      replace(3, NOTE_DIAMETER);
    } else if (starts(t, i, "%%D") || starts(t, i, "%%d")) {
      replace(3, '^');
    } else if (starts(t, i, "%%P") || starts(t, i, "%%p")) {
      replace(3, '~');
    } else if (starts(t, i, "%%%")) {
      replace(3, '%');
    } else if (starts(t, i, "%%O") || starts(t, i, "%%o") || starts(t, i, "%%U") || starts(t, i, "%%u")) {
      t.erase(i, 3);
    } else if (starts(t, i, "%%127")) {
      replace(5, '^');
    } else if (starts(t, i, "%%129")) {
      replace(5, NOTE_DIAMETER);
    } else if (starts(t, i, "\\\\")) {
      replace(2, '\\');
    } else if (starts(t, i, "\\f") || starts(t, i, "\\F") || starts(t, i, "\\A") || starts(t, i, "\\C")) {
      if (!remove_through_semicolon()) ++i;
    } else if (starts(t, i, "\\S")) {
      const std::size_t end = t.find(';', i + 2);
      if (end == std::string::npos) {
        ++i;
        continue;
      }
      // The two stacked parts become two lines; the divider is looked for
      // only inside the code, so a stack without one leaves the rest alone.
      std::string parts = t.substr(i + 2, end - i - 2);
      const std::size_t divider = parts.find_first_of("^ ");
      if (divider != std::string::npos) {
        parts[divider] = NOTE_LINE_BREAK;
        if (divider + 1 < parts.size()) parts.erase(divider + 1, 1);
      }
      out.removed += 2;
      t.replace(i, end + 1 - i, parts);
    } else if (starts(t, i, "\\P") || (mtext && starts(t, i, "\\N"))) {
      // A paragraph break, and an MTEXT's column break: its columns follow
      // one another as lines.
      replace(2, NOTE_LINE_BREAK);
      out.lines += 1;
    } else if (starts(t, i, "^J")) {
      // The caret form of a line feed, as some writers break MTEXT lines.
      replace(2, NOTE_LINE_BREAK);
      out.lines += 1;
    } else if (t[i] == '{' || t[i] == '}') {
      t.erase(i, 1);
    } else {
      ++i;
    }
  }
  return out;
}

float fit_note_aspect(float d, float h, std::int32_t n, float spacing) {
  const float span = static_cast<float>(n - 1) * spacing + 1.0f;
  return h == 0.0f ? d / span : d / h / span;
}

DxfNote dxf_note_of(const DxfTextRecord& r, float deg_to_rad, float rad_to_deg) {
  DxfNote note;
  const bool mtext = r.kind == DxfTextKind::MTEXT;
  // 1. Font.
  std::int32_t word = r.style == "ROMANT" ? 6 : 0;
  // 2.-3. Justification, where every note keeps it.
  if (mtext) {
    const std::int32_t a = r.attachment;
    if (a == 2 || a == 5 || a == 8) word = with_note_justification(word, 1);
    if (a == 3 || a == 6 || a == 9) word = with_note_justification(word, 2);
  } else if (r.horizontal == 4) {
    word = with_note_justification(word, 1);
  } else if (r.horizontal >= 0 && r.horizontal <= 3) {
    word = with_note_justification(word, r.horizontal);  // other values (fit, unknown) stay left
  }
  // 4.-6. The characters.
  const DxfTextCodes codes = convert_dxf_text_codes(r.text, mtext);
  note.chars = codes.text;
  if (note.chars.size() > static_cast<std::size_t>(NOTE_MOST_CHARS)) {
    note.chars.resize(NOTE_MOST_CHARS);
    note.cut = true;
  }
  const auto n = static_cast<std::int32_t>(note.chars.size());
  // 7. Origin.
  const float h = r.height;
  float rotation = r.rotation;
  const bool p2_given = r.p2[0] != 1.0e12f;
  if (mtext && r.p2[0] != 1.0e12f && r.p2[1] != 1.0e12f) rotation = at2pi(r.p2[1], r.p2[0]) * rad_to_deg;
  const float rad = rotation * deg_to_rad;
  const float sn = std::sin(rad), cs = std::cos(rad);
  float x = r.p1[0], y = r.p1[1];
  if (mtext) {
    const float block = h + 1.5f * h * static_cast<float>(codes.lines - 1);
    const std::int32_t a = r.attachment;
    // How far the first baseline lies above the insertion point; up the
    // turned text is (-sin r, cos r).
    float up = block - h;
    if (a >= 1 && a <= 3) up = -h;
    if (a >= 4 && a <= 6) up = block / 2.0f - h;
    x = r.p1[0] - up * sn;
    y = r.p1[1] + up * cs;
  } else if ((r.horizontal != 0 || r.vertical != 0) && p2_given && r.horizontal != 3) {
    // The origin is the alignment point moved down the turned text, along
    // (sin r, -cos r), from its middle or top to the baseline; left text
    // aligned by its middle or top too, as its second point is the one the
    // file means. Aligned text (3) runs along its baseline from the first
    // point to the second: it starts at the first.
    const float down = r.vertical == 2 || r.horizontal == 4 ? 0.5f * h : r.vertical == 3 ? h : 0.0f;
    if (r.horizontal == 1 || r.horizontal == 2 || r.horizontal == 4 || (r.horizontal == 0 && r.vertical != 0))
      x = r.p2[0] + down * sn;
    if (r.vertical == 2 || r.horizontal == 4)
      y = r.p2[1] - 0.5f * h * cs;
    else if (r.vertical == 3)
      y = r.p2[1] - h * cs;
    else if (r.horizontal != 5)
      y = r.p2[1];
  }
  // 9. Spacing and aspect.
  float spacing = 1.15f, aspect = 0.775f;
  auto fit = [&](float d) {
    spacing = 1.1f;
    aspect = fit_note_aspect(d, h, n, spacing);
    if (aspect < 0.9f) {
      spacing = 1.15f;
      aspect = fit_note_aspect(d, h, n, spacing);
    }
  };
  if (!mtext) {
    const float d = std::hypot(r.p2[0] - r.p1[0], r.p2[1] - r.p1[1]);
    if (r.width > 0.0f) {
      if (r.style.starts_with("MONOTXT") || r.style.starts_with("monotxt")) {
        aspect = r.width;
        spacing = 1.0f;
      } else {
        aspect = r.width * 0.775f;
      }
    }
    if (r.horizontal == 5) fit(d);
  } else {
    const float w = r.width;
    const float nh = static_cast<float>(n) * h;
    if (r.style == "ADESK1" && (1.2f * nh < w || std::trunc(0.8f * nh) > w)) {
      const std::size_t mark = r.text.find_first_of("|b");
      word |= mark != std::string::npos && r.text.substr(mark + 1, 2) == "b1" ? 8 : 10;
      spacing = 1.15f, aspect = 0.775f;
    } else if (codes.removed > 0 || 2.0f * nh < w) {
      spacing = 1.15f, aspect = 0.61f;
    } else if (w != 0.0f) {
      fit(w);
    } else {
      spacing = 1.15f;
      const float v = (h - 0.125f) * 16.0f * 0.07f + 0.65f;
      aspect = v <= 2.0f ? v : 0.61f;
    }
  }
  note.font_word = word;
  float* w = note.reals;
  w[0] = x, w[1] = y, w[2] = h, w[3] = r.elevation, w[4] = rotation * deg_to_rad;
  w[5] = spacing, w[6] = aspect, w[7] = 1.5f;
  return note;
}

void pack_text_words(std::string_view text, std::int32_t* words) {
  for (std::size_t k = 0; k < (text.size() + 3) / 4; ++k) {
    std::uint32_t packed = 0x20202020u;
    for (std::size_t b = 0; b < 4 && 4 * k + b < text.size(); ++b) {
      packed &= ~(0xFFu << (8 * b));
      packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[4 * k + b])) << (8 * b);
    }
    words[k] = static_cast<std::int32_t>(packed);
  }
}

std::string unpack_text_words(const std::int32_t* words, std::int32_t count) {
  std::string s;
  for (std::int32_t k = 0; k < count; ++k)
    s += static_cast<char>((static_cast<std::uint32_t>(words[k / 4]) >> (8 * (k % 4))) & 0xFF);
  return s;
}

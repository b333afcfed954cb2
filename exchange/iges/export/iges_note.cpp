// The IGES general note writer and its spacing-property cache.
#include "exchange/iges/export/iges_note.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/geom/entity_layouts.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/saved_state.h"
#include "engine/text/plain_fractions.h"
#include "engine/text/text_layout.h"
#include "exchange/iges/export/iges_layout.h"

namespace {

// Turns native notes into IGES general notes. The text is split into lines, each line is recoded
// for the receiving system, and one entity carries them all with a pointer to a spacing property.
// Those properties are separate entities shared through a file-level cache, so each must be
// written in full before the note that points to it is begun.
constexpr std::size_t SPACING_CACHE = 100;
constexpr char NOTE_LINE_END = 127;
constexpr std::int32_t VENDOR_CADAM = 5;
constexpr std::int32_t VENDOR_AUTOCAD = 7;
constexpr std::int32_t NOTE_STYLE_WORD = 5;

struct SpacingEntry {
  float factor;
  std::int32_t directory;
};
// Factors are matched by exact float equality. The directory numbers hold for one output file
// only, so the cache must be emptied before another export.
std::vector<SpacingEntry> spacing_cache;

// The property of spacing factor s, written when none has it yet.
std::int32_t spacing_property(float s) {
  for (const SpacingEntry& e : spacing_cache)
    if (e.factor == s) return e.directory;
  write_iges_character_spacing(s);
  // A full cache gives the new factor its own property all the same, rather
  // than another factor's value.
  if (spacing_cache.size() < SPACING_CACHE) spacing_cache.push_back({s, last_iges_entity()});
  return last_iges_entity();
}

}  // namespace

// Empty text gives no lines. With | for character 127, "A||B|" gives "A" and "B|": the second
// separator encloses nothing and is dropped, the last one is kept.
std::vector<std::string> iges_note_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    const std::size_t end = text.find(NOTE_LINE_END, at);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(at));
      break;
    }
    if (end + 1 == text.size()) {  // the last character stays on the last line
      lines.emplace_back(text.substr(at));
      break;
    }
    if (end > at || first) lines.emplace_back(text.substr(at, end - at));
    first = false;
    at = end + 1;
  }
  return lines;
}

std::string iges_note_hollerith(std::string_view line, std::int32_t vendor) {
  std::string out;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char ch = line[k];
    const auto c = static_cast<unsigned char>(ch);
    // A general note string has no stacked fraction: the receiving system
    // reads our cell "\ 516" as "5/16".
    if (c == '\\') {
      if (const std::size_t taken = append_plain_fraction(out, line.substr(k + 1)); taken != 0) {
        // The loop's own increment then steps past the last character taken. When nothing is
        // taken, the backslash is copied like any other character.
        k += taken;
        continue;
      }
    }
    if (vendor == VENDOR_AUTOCAD && c == '^') {
      out += "%%d";
    } else if (vendor == VENDOR_AUTOCAD && c == '~') {
      out += "%%p";
    } else if (vendor == VENDOR_AUTOCAD && c == 129) {
      out += "%%c";
    } else {
      out += ch;
    }
  }
  // Runs after the substitutions above, so a 128 reaches AutoCAD as a plain '~' and not as "%%p";
  // for CADAM the next pass still turns it into '`'.
  for (char& ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 128) ch = '~';
  }
  if (vendor == VENDOR_CADAM) {
    for (char& ch : out) {
      const auto c = static_cast<unsigned char>(ch);
      if (c == 129)
        ch = 'n';
      else if (c == 130)
        ch = 'q';
      else if (c == '~')
        ch = '`';
      else if (c == '^')
        ch = '$';
    }
  }
  return iges_hollerith(out);
}

void reset_iges_character_spacing() { spacing_cache.clear(); }

void write_iges_character_spacing(float s) {
  begin_iges_entity(406, 18);
  iges_ints({1});
  // The distance from 1 in percent, at most 100: 1.25 gives 25, 3.0 gives 100.
  iges_reals({std::min(std::fabs(s - 1.0f) * 100.0f, 100.0f)}, true);
  const std::int32_t kept = ENTHDR.flag_18;
  // The directory writer reads the shared header, so the flag is zero for this entry only and
  // restored for the note that follows.
  ENTHDR.flag_18 = 0;
  write_iges_directory_entry(3, 2);
  ENTHDR.flag_18 = kept;
}

void write_iges_general_note(const float (&point)[3], float height, std::string_view text, float angle,
                             std::int32_t justification, std::int32_t subordinate_code, float slant_key,
                             const IgesNoteStyle& style) {
  // Must precede begin_iges_entity, since a new factor writes a whole entity through the same
  // shared entry and record.
  const std::int32_t property = spacing_property(style.spacing);
  const std::vector<std::string> lines = iges_note_lines(text);
  const std::int32_t vendor = iges_export_context().vendor;
  begin_iges_entity(212, justification + 6);
  iges_ints({static_cast<std::int32_t>(lines.size())});
  // 75 degrees for key 15, otherwise upright at 90.
  const float slant = slant_key == 15.0f ? 1.3089969f : 1.5707964f;
  float x = point[0], y = point[1];
  const float h = height;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const auto l = static_cast<std::int32_t>(line.size());
    if (k > 0) {
      // Steps perpendicular to the text: at angle 0, x stays and y drops by line_spacing * h.
      x += std::sin(angle) * style.line_spacing * h;
      y -= std::cos(angle) * style.line_spacing * h;
    }
    const std::string holl = iges_note_hollerith(line, vendor);
    // Counted after recoding: a lone '~' for AutoCAD becomes "3H%%p", so 3, while l stays 1.
    const std::int32_t nc = std::stoi(holl.substr(0, holl.find('H')));
    const float w = style.ratio * h;
    iges_ints({nc});
    iges_reals({static_cast<float>(l - 1) * style.spacing * w + w, h});
    iges_ints({1});
    iges_reals({slant, angle});
    iges_ints({0, 0});
    iges_reals({x, y, point[2]});
    iges_text(holl);
  }
  // No associativities and one property pointer, in place of the two zero counts that end other
  // entities.
  iges_ints({0, 1, property}, true);
  write_iges_directory_entry(subordinate_code, 1);
}

// The id is unused: the note must already be the current entity.
void write_iges_note(std::int32_t) {
  const std::int32_t flags = entity_int(0);
  std::vector<std::int32_t> record;
  for (std::int32_t k = 1; k < ENTHDR.int_count; ++k) record.push_back(entity_int(k));
  const std::string text(text_record_chars(record));
  IgesNoteStyle style{CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  // The note's own factors replace the current ones only when all three are stored and the first
  // is not zero.
  if (ENTHDR.real_count >= NOTE_STYLE_WORD + 3 && entity_real(NOTE_STYLE_WORD) != 0.0f)
    style = {entity_real(NOTE_STYLE_WORD), entity_real(NOTE_STYLE_WORD + 1), entity_real(NOTE_STYLE_WORD + 2)};
  const float point[3] = {entity_real(0), entity_real(1), entity_real(3)};
  write_iges_general_note(point, entity_real(2), text, entity_real(4), std::clamp(note_justification(flags), 0, 2), 0,
                          0.0f, style);
}

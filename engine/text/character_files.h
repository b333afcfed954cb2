// Character files ("c" + code + ".chr", one line segment of a user-defined
// stroke-font character per record) and the stroke-font file made from
// them. Everything here touches no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One segment of a character on the font grid.
struct CharacterSegment {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const CharacterSegment&) const = default;
};

// The record of a segment: kind 2 in 4 characters, then x1, y1, x2, y2 in
// 12 characters with 4 decimals each.
std::string character_record(const CharacterSegment& s);

// A character file read whole: its segments (records of kind 2; records of
// other kinds are passed over), or the line (from 1) of the first record
// that cannot be read, whose message says why.
struct CharacterFileRead {
  std::vector<CharacterSegment> segments;
  std::int32_t bad_line = 0;  // 0 when every record was read
  std::string message;
};
CharacterFileRead read_character_records(std::string_view content);

// The file name of a keyed character: one character c gives "c" + its code
// in decimal + ".chr" (A gives c65.chr); anything else is refused.
std::optional<std::string> character_file_name(std::string_view typed);
// The character code a chosen file name "c<digits>" stands for: the digits
// after its first character read as an integer code of at most 4 digits.
std::optional<std::int32_t> character_code_of_name(std::string_view name);

// The segments reordered into chains: each chain starts with the first
// segment not yet written and goes on with the first unwritten segment
// whose start (kept) or end (reversed) lies within 0.001 of the chain's end.
std::vector<CharacterSegment> sort_character_segments(const std::vector<CharacterSegment>& segments);

// Points an arc gives with arc factor `factor`: factor x (end - start) /
// 2 pi cut to an integer, at least 2.
std::int32_t arc_character_points(std::int32_t factor, float start, float end);
// The segments of the arc of centre (cx, cy) and radius r from `start` to
// `end` radians: arc_character_points points at equal angle steps.
std::vector<CharacterSegment> arc_character_segments(float cx, float cy, float r, float start, float end,
                                                     std::int32_t factor);
// Steps of equal parameter a planar spline through `points` fitted points
// is written with, under spline factor `factor`: factor x points - 2 (at
// least 1).
std::int32_t spline_character_steps(std::int32_t factor, std::int32_t points);

// The character template of a grid size: its frame and baseline, and the
// circle at the baseline's start.
struct CharacterTemplate {
  std::array<CharacterSegment, 5> lines;  // the frame's four sides, then the baseline
  float cx = 0, cy = 0, radius = 0;
};
// Grid sizes of the "Character Template Size" items: X-Large 511, Large
// 255, Medium 127, Small (and any other answer) 63.
std::int32_t character_template_size(std::int32_t item);
CharacterTemplate character_template(std::int32_t size);

// The stroke-font file name of a keyed name: nothing when it is longer
// than 92 characters; control characters become '_'; ".fnt" appended
// unless it has 5 or more characters and ends in ".fnt" or ".FNT".
std::optional<std::string> font_file_name(std::string_view typed);

// The characters of a font: the segments of each code's character file.
struct FontCharacter {
  std::int32_t code = 0;  // 32-828
  std::vector<CharacterSegment> segments;
};
// The most point codes the stroke-font loader holds.
inline constexpr std::int32_t FONT_FILE_MOST_POINTS = 8499;
// The stroke-font file of `characters`: header (filled flag, total height
// and baseline cut to integers), the point codes (a contour start where a
// segment does not continue the previous one within `tolerance`), -999, the
// 1,680 index values, -999 and the 840 widths, each value in an
// 8-character field: the header's three in one record, the others one to a
// record. Nothing, with the reason in `message`, when a
// coordinate rounds outside 0..511 or there are more than 8,499 points.
std::optional<std::string> font_file_text(std::int32_t filled, float height, float baseline,
                                          const std::vector<FontCharacter>& characters, float tolerance,
                                          std::string& message);

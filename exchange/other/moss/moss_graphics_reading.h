// The state of one MOSS graphics read, shared by the card reader (blocks,
// hierarchy, log) and the element handlers. Internal to the reader's two
// files. Touches no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/other/moss/moss_graphics_reader.h"

namespace moss_graphics {

// Thrown to end the read (a read error or the end of the file met where a
// card was needed); caught by read_moss_graphics_cards only.
struct StopReading {};

struct Point {
  double x = 0.0, y = 0.0;
};

// A stroke decoded from the vector store.
struct Stroke {
  double x = 0.0, y = 0.0;
  std::int32_t pen = 0;
};

class Reading {
 public:
  Reading(std::vector<std::string> cards, std::int32_t lines, MossGraphicsTables& tables,
          const MossGraphicsHooks& hooks)
      : cards_(std::move(cards)), lines_(lines), tables_(tables), hooks_(hooks) {}

  MossReadEnd run(bool read_error_at_end);

 private:
  // ---- Cards (moss_graphics_reader.cpp) ----
  void log(std::string_view text) const { log_at(line_, text); }
  void log_at(std::int32_t line, std::string_view text) const {
    if (hooks_.log) hooks_.log(line, text);
  }
  void next_card();
  std::string_view field(std::int32_t f) const;  // f from 1 to 6
  bool is(std::int32_t f, std::string_view word) const;
  std::int32_t integer(std::int32_t f) const;
  float real(std::int32_t f) const;
  // Table entry `number` (1-10) of `what`; nothing, after a log line, outside.
  std::optional<std::size_t> entry(std::int32_t number, std::string_view what) const;
  bool main_card();  // false at the EOF card
  void expect_end(std::int32_t f, std::string_view word, std::string_view message);
  void skip_through(std::string_view word);
  std::int32_t weight_of(float thickness) const;

  // A definition block: its count of entries from field 2, the cards of each
  // read by `read_entry` (false: the block is given up, skipped through its
  // end card `end`), then the end card, `missing` logged when it is not there.
  template <typename ReadEntry>
  void definition_block(std::string_view end, std::string_view missing, ReadEntry read_entry) {
    const std::int32_t n = integer(2);
    for (std::int32_t k = 0; k < n; ++k) {
      next_card();
      if (!read_entry()) {
        skip_through(end);
        return;
      }
    }
    expect_end(1, end, missing);
  }
  void draw_block();
  void colour_block();
  void thick_block();
  void font_block();
  void line_type_block();
  void symbol_block();
  void cftype_block();
  // Stroke cards of one line type (`line_type`) or symbol: false when the store filled.
  bool read_strokes(std::int32_t parts, bool line_type, std::array<float, 2>& extents);
  // The stroke cards of one table entry (its `word` and `extents`, both null
  // for an entry not kept): false when the store filled, after the two log
  // lines `full` and `then`, the entry's word cleared.
  bool entry_strokes(std::int32_t parts, bool line_type, std::int32_t* word, std::array<float, 2>* extents,
                     std::string_view full, std::string_view then);
  bool store_word(std::int64_t word);
  void hierarchy(std::string_view keyword);

  // ---- Elements (moss_graphics_elements.cpp) ----
  void sheet_outline(float width, float height);
  void polyline();
  void arc();
  void pipmark();
  void text();
  void symbol();
  void hatch();
  void vectors();
  void end_hatch();
  void skip_vectors_blocks();
  // An element's close: its attributes put back, its vector blocks passed
  // over and its end card `end` looked for (a missing one logged).
  void end_element(std::string_view end, std::string_view element);
  // The attributes of an element's colour and thickness numbers.
  void use_attributes(std::int32_t colour_number, std::int32_t thickness_number);
  void put_back_attributes();
  // The line-type entry of `number`, 0 (solid) for none.
  std::int32_t line_type_of(std::int32_t number);
  // The next point of an element, from (card, field) on.
  Point next_point();
  void start_points(std::int32_t field) { point_field_ = field; }
  std::int32_t make(std::int32_t type, std::int32_t subtype, std::vector<std::int32_t> ints, std::vector<float> reals);
  std::int32_t make_line(Point a, Point b);
  void make_strings(const std::vector<Point>& points);
  void lay_pattern(std::int32_t entry, std::size_t line_type, float pattern_length, float pattern_width,
                   const std::vector<Point>& points);
  Stroke line_type_stroke(std::int64_t word) const;
  void store_boundary();

  std::vector<std::string> cards_;
  std::size_t next_ = 0;  // the next card of cards_
  std::string card_;  // the current card, 80 columns
  std::int32_t line_ = 0;
  std::int32_t lines_ = 0;
  float threshold_ = 0.2f;
  MossGraphicsTables& tables_;
  const MossGraphicsHooks& hooks_;
  float draw_scale_ = 1.0f;
  std::vector<std::int64_t> store_;  // the vector store, position 1 at index 0
  std::array<std::int32_t, 4> left_{};  // windows, models, objects, elements left
  // The attributes of what is made now.
  std::int32_t colour_ = 0, weight_ = 0, line_font_ = 0;
  std::int32_t point_field_ = 1;
  // Hatch state.
  float hatch_values_[2] = {0.0f, 0.0f};
  double hatch_box_[4] = {1e30, 1e30, -1e30, -1e30};
  std::vector<float> hatch_buffer_;  // boundary segments as x1, y1, x2, y2
  std::vector<std::int32_t> boundaries_;
  std::int32_t hatch_colour_number_ = 0, hatch_thickness_number_ = 0;
};

}  // namespace moss_graphics

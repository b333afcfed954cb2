// The Interleaf ASCII document writer (device code 5): the document head,
// vectors, circles, arcs as curves, polygon and object groups, text items and
// the end, as lines kept in memory until the output command writes them.
// The writer touches no shared words except where a routine says so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A number with `decimals` decimals and the point as decimal mark; trimmed:
// trailing zeros after the point removed, then the point when nothing
// follows it.
std::string interleaf_number(float v, std::int32_t decimals, bool trim);

// A text line with blank, "\", ",", ")", "(", "^" and ">" escaped by "\",
// at most `most` characters (an escape pair is never split).
std::string escape_interleaf_text(std::string_view line, std::size_t most = 256);

// The item size in points of a text `size` high at `scale`: truncate(scale x
// size x 72 + 0.5), at least 6 and at most 24.
std::int32_t interleaf_text_points(float scale, float size);

// The document's head: the drawing name and sheet, the frame in inches.
struct InterleafHead {
  std::string drawing_name;  // without trailing blanks, at most 28 characters
  std::int32_t sheet = 0;
};

class InterleafWriter {
 public:
  // One code of the stroke stream with its point (inches on the page, y up).
  // Code 100 takes the frame width and height and `head`.
  void stroke(float x, float y, std::int32_t code, const InterleafHead& head = {});
  // One text item at page position (x, y), y measured down from the top as
  // Interleaf has it, in `points`, with the
  // justification (0 left, 1 centre, 2 right) and the angle in degrees.
  void text_item(float x, float y, std::int32_t justification, float degrees, std::int32_t points,
                 std::string_view line);
  // Marks the end of a text's output: the document's last line is a text
  // item.
  void text_done() { last_was_text_ = true; }
  float page_height() const { return page_height_; }
  // The document written so far, a line a string.
  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> take_lines() { return std::move(lines_); }

 private:
  void write_record(std::string_view record);
  void flush_with_closes();
  void append_closes(std::string& record);
  std::string closes_of_open_groups();
  void format_point(float x, float y);
  void arc(float degrees_from, float degrees_to);

  std::vector<std::string> lines_;
  std::string pending_record_;
  bool pending_ = false;
  std::string work_record_;
  bool polygon_open_ = false;
  bool group_open_ = false;
  bool group_mode_ = false;
  float stroke_width_ = 0.75f;
  float centre_x_ = 0.0f, centre_y_ = 0.0f, radius_ = 0.0f;
  std::int32_t fill_ = 0;
  bool centre_pending_ = false;
  std::int32_t next_id_ = 1;
  float page_height_ = 0.0f;
  bool last_was_text_ = false;
};

// The writer that the stroke pipeline's device 5 feeds.
InterleafWriter& interleaf_writer();

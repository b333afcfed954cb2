// The HP-GL, HP-GL/2 and PCL5 reader: instructions in, entities out. Pen
// runs become lines and 2-D strings, AA and CI arcs, LB labels, PM/FP/EP
// polygons boundaries with a solid fill or strings. Touches no shared words:
// what it makes goes to a sink with its attributes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/import/imported_entity.h"

// The buffers the reader works in: a command between terminators, an
// instruction (possibly carried over several commands), a run of points and
// the polygon store.
inline constexpr std::size_t HPGL_COMMAND_MOST = 512;
inline constexpr std::size_t HPGL_INSTRUCTION_MOST = 2048;
inline constexpr std::size_t HPGL_RUN_POINTS_MOST = 508;
inline constexpr std::size_t HPGL_POLYGON_VALUES_MOST = 1024;
inline constexpr std::size_t HPGL_SUBPOLYGONS_MOST = 1023;
inline constexpr float HPGL_UNITS_PER_INCH = 1016.0f;

// is_command_terminator: a line feed, ';' or a carriage return at `at`.
bool is_command_terminator(std::string_view text, std::size_t at);
// is_parameter_separator: ',' or a blank at `at`.
bool is_parameter_separator(std::string_view text, std::size_t at);

// The text settings in force when the reading starts.
struct HpglTextSettings {
  float char_size = 0.0f;  // CMDSTA.char_size
  float char_delta = 0.0f;  // CMDSTA.char_ratios[0]
  float char_aspect = 0.0f;  // CMDSTA.char_ratios[1]
  float text_word = 0.0f;  // CMDSTA.char_ratios[2]
};

class HpglReader {
 public:
  HpglReader(ImportedEntitySink sink, std::int32_t level, std::int32_t line_font, const HpglTextSettings& text);

  // Takes the next byte of the file; a command is read when its terminator
  // arrives, and a command that fills its buffer is read in parts, its
  // instruction carried from part to part. Returns the length the command
  // (or part) counted for (first to last non-blank character) when one was
  // read, else 0.
  std::size_t take_byte(char c);
  // The end of the file: the last command, then the pending run.
  void finish();

  // The messages of input cut to fit the buffers, once each.
  const std::vector<std::string>& notes() const { return notes_; }
  // AF was met: the level moved on.
  bool advanced_page() const { return advanced_page_; }
  std::int32_t level() const { return level_; }
  const HpglTextSettings& text() const { return text_; }

 private:
  using Point = ImportedPoint;
  std::size_t pass_on(bool whole);
  void command(std::string_view text, bool whole);
  void split_points();
  void instruction(std::string_view text);
  void note(const std::string& text);
  void end_run_if_due();
  void store_run(bool at_end);
  void append_point(float x, float y);
  void add_subpolygon();
  void fill_polygon();
  void edge_polygon();
  Point placed(float x, float y) const;
  ImportedEntity made(std::int32_t type, std::int32_t subtype) const;
  ImportedEntity line_between(Point a, Point b) const;
  std::int32_t send(ImportedEntity e);

  ImportedEntitySink sink_;
  std::string command_;  // bytes of the command being read
  bool continued_ = false;  // the command's earlier part was passed on
  std::string instruction_;  // an instruction carried from the last command
  bool label_ = false;

  std::vector<Point> run_;
  std::int32_t run_pen_ = 0;
  bool pen_down_ = false;
  bool run_end_ = false;
  bool relative_ = false;
  std::int32_t pen_ = 0;
  float x_ = 0.0f, y_ = 0.0f;
  float p1_[2] = {}, p2_[2] = {};
  float user_[4] = {};  // x min, x max, y min, y max
  float sx_ = 1.0f, sy_ = 1.0f;
  bool scaled_ = false;  // SC has set a user scaling
  float text_angle_ = 0.0f;
  bool polygon_ = false;
  std::vector<std::vector<Point>> subpolygons_;
  std::size_t polygon_values_ = 0;
  bool fill_done_ = false;
  bool advanced_page_ = false;

  std::int32_t level_;
  std::int32_t weight_ = 0;
  std::int32_t line_font_;
  HpglTextSettings text_;
  std::vector<std::string> notes_;
};

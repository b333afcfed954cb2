// The Gerber (RS-274-D) reader: records into blocks, blocks into tracks,
// flashes and arcs, with the aperture list that gives their sizes. Touches
// no shared words: what it makes goes to a sink with its attributes.
//
//   read_gerber_value        one coordinate's text through the M.N field
//   parse_gerber_aperture    the keyword lines of "valid.apr"
//   read_import_aperture_file an aperture file's four-value entries
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/import/imported_entity.h"

inline constexpr std::int32_t GERBER_D_CODES_MOST = 1024;
inline constexpr std::size_t GERBER_WEIGHTS_MOST = 75;  // decimal line weights the reader uses
inline constexpr std::size_t GERBER_BLOCK_MOST = 120;
inline constexpr std::size_t GERBER_RUN_POINTS_MOST = 508;
inline constexpr std::int32_t GERBER_FIELD_DIGITS_MOST = 16;

enum GerberShape : std::int32_t { SHAPE_NONE = -1, SHAPE_CIRCLE = 0, SHAPE_SQUARE = 1, SHAPE_RECTANGLE = 2 };

struct GerberApertureShape {
  std::int32_t shape = SHAPE_NONE;
  float size_x = 0.0f;  // the size (half sizes for a rectangle)
  float size_y = 0.0f;
};
// Indexed by D-code, 1-1024 (entry 0 unused).
using GerberApertureTable = std::array<GerberApertureShape, GERBER_D_CODES_MOST + 1>;

struct GerberFormat {
  std::int32_t integer_digits = 1;  // M
  std::int32_t decimal_digits = 4;  // N
  std::int32_t zero_mode = 0;  // 0 none, 1 leading zeros removed, 2 trailing zeros removed
  std::int32_t data_form = 2;  // 1 incremental, 2 absolute
};

// read_gerber_value: the number a coordinate's text (an optional sign and
// digits) gives in the format: placed in a field of 16 "0" characters,
// right-aligned for zero modes 0 and 1, from position 17 - (M + N) for mode
// 2, and divided by 10 to the power N. Nothing for text that is not digits
// or does not fit its field. Touches no shared words.
std::optional<float> read_gerber_value(std::string_view text, const GerberFormat& format);

// parse_gerber_aperture: the "valid.apr" lines (CIRCLE, LINE, SQUARE and
// RECTANGLE with their sizes in thousandths and a D-code word) into `table`;
// other lines and D-codes outside 1-1024 are skipped. Touches no shared words.
void parse_gerber_aperture(std::string_view text, GerberApertureTable& table);
// An aperture file: two header lines, then entries of four values (sequence,
// D-code, size, shape) into `table`, and their sizes in file order (at most
// 75) into `weights`. False when a header or an entry does not read.
// Entries with D-codes outside 1-1024 are skipped. Touches no shared words.
bool read_import_aperture_file(std::string_view text, GerberApertureTable& table, std::vector<float>& weights);

class GerberReader {
 public:
  // `weights` are the drawing's decimal line weights, which apertures are
  // looked up in and added to; `warn` takes the console warnings.
  GerberReader(const GerberFormat& format, const GerberApertureTable& table, std::vector<float>& weights,
               ImportedEntitySink sink, std::function<void(const std::string&)> warn);
  // One record (a line) of the file.
  void take_record(std::string_view record);
  // The end of the file: the pending draw run.
  void finish();
  // The messages of input refused, once each.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  using Point = ImportedPoint;
  void block(std::string_view text);
  void select_aperture(std::int32_t d);
  void arc_block(const std::optional<float> (&v)[4]);
  void end_run(bool lengthen);
  void flash(Point at);
  void note(const std::string& text);
  std::int32_t send(ImportedEntity e);
  float weight_width(std::int32_t code) const;

  GerberFormat format_;
  const GerberApertureTable& table_;
  std::vector<float>& weights_;
  ImportedEntitySink sink_;
  std::function<void(const std::string&)> warn_;

  std::string carry_;
  std::int32_t weight_code_ = 0;
  std::int32_t shape_ = SHAPE_NONE;
  float half_[2] = {};
  bool clockwise_ = false;
  bool arc_mode_ = false;
  enum Pen { DRAW, MOVE, FLASH } pen_ = MOVE;
  float x_ = 0.0f, y_ = 0.0f;
  bool skip_ = false;
  std::vector<Point> run_;
  std::int32_t run_weight_ = 0;
  std::int32_t run_shape_ = SHAPE_NONE;
  std::vector<std::string> notes_;
};

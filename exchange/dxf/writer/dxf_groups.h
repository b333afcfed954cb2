// DXF group output: the file being written, and the pieces every record of
// the writer is made of: code lines, value lines, the colour, real, text,
// line-type and handle groups, and the layer name of the entity.
//
//   write_dxf_colour_group    group 62 of the current entity
//   write_dxf_real_group      a real-valued group
//   set_dxf_layer_name        the layer name of the current entity
//   write_dxf_text_group      one text line
//   write_dxf_linetype_group  group 6 of the current entity
//   write_dxf_handle          group 5 from the handle counter
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The DXF file being written. Lines go to a new file beside the named one,
// in blocks; every write is checked. Only a file written whole takes the
// name (replacing a file of that name); once a write fails nothing more is
// written and the new file is removed, so a failed export leaves no partial
// file and an earlier file of the name as it was. Without a file
// (open_memory) the lines stay in memory.
class DxfOutput {
 public:
  // Starts the file `path`; false when no file can be made in its folder.
  [[nodiscard]] bool open(const std::string& path);
  void open_memory();
  bool is_open() const { return open_; }

  // One line and its line feed.
  void line(std::string_view text);
  // The group-code line of `code`, right-justified in three columns.
  void code(std::int32_t code);
  // A code line and a text value line.
  void group(std::int32_t code, std::string_view value);

  // Whether a write has failed.
  bool failed() const { return failed_; }
  // Writes what is left, closes the file and gives it its name: true when
  // the whole file is on disk under it. A file whose writes failed is
  // removed.
  [[nodiscard]] bool finish();
  // Closes and removes the new file; the name is left as it was.
  void discard();

  // Memory lines: what was written since open_memory.
  const std::string& text() const { return buffer_; }

 private:
  void flush();
  // Writes to the file, within the write limit; a short write marks the
  // output failed.
  void write_bytes(const char* bytes, std::size_t size);
  std::FILE* file_ = nullptr;
  std::string path_;  // the name the file takes
  std::string scratch_;  // the new file while it is written
  std::string buffer_;  // memory lines
  std::unique_ptr<char[]> block_;  // file lines not yet written
  std::size_t used_ = 0;  // characters of block_ in use
  bool open_ = false;
  bool failed_ = false;
};

// The writer's output (the DXF unit).
DxfOutput& dxf_output();

// Seam: the file writes fail once this many bytes have gone to disk (a
// full disk for the tests); 0 for no limit.
void set_dxf_write_limit(std::size_t bytes);

// ---- Decisions, touching no shared words ----

// The handle text of counter value n: upper-case hexadecimal without
// leading zeros ("1E", "100"; 0 gives "0").
std::string dxf_handle_text(std::int32_t n);

// The line-type name of line font `font` ("CONTINUOUS" for 0 and fonts
// without a name of their own).
std::string_view dxf_linetype_name(std::int32_t font);

// The DXF colour number of engine colour `colour` with `palette` the 27
// palette words 0xRRGGBB: 7 for colour 0, the nearest reference colour
// (the lower number on a tie) for colours 1-30, and 256 (by layer) for
// colours outside the slot table.
std::int32_t dxf_colour_number(std::int32_t colour, std::span<const std::int32_t, 27> palette);

// The numbered layer name of a level: "0" for level 0, else "LAYER" and the
// number.
std::string numbered_layer_name(std::int32_t level);

// The width of a polyline of line weight `weight`: (weight + 1) x 0.01 for
// 0-7, else entry (weight - 8) / 2 of `decimal_widths` (0.01 for an entry
// outside the table).
float dxf_polyline_width(std::int32_t weight, std::span<const float> decimal_widths);

// ---- The group routines (on dxf_output()) ----

// write_dxf_colour_group: group 62 of the current entity. Reads
// ENTHDR.colour and the palette.
void write_dxf_colour_group();
// write_dxf_real_group: the code line and the value's text (flasc1). Writes
// DXFWR.value_text.
void write_dxf_real_group(std::int32_t code, float value);
// set_dxf_layer_name: DXFWR.layer_name and its length for the level of the
// current entity: a numbered name without a layer map (DXFRD.auto_layers 1)
// and for levels above DXFWR.last_named_level, else the name the map gave
// the level (a numbered name for a level the map left unnamed). Reads
// ENTHDR.level, DXFRD.auto_layers, DXFWR.level_names.
void set_dxf_layer_name();
// The layer name of a level by set_dxf_layer_name's rule. Reads
// DXFRD.auto_layers, DXFWR.last_named_level, DXFWR.level_names.
std::string dxf_layer_name_of(std::int32_t level);
// The layer group (8) with DXFWR.layer_name.
void write_dxf_layer_group();
// write_dxf_text_group: one line, the first `count` characters of `text`
// (an empty line for a count below 1).
void write_dxf_text_group(std::string_view text, std::int32_t count);
// write_dxf_linetype_group: group 6 of ENTHDR.field_26_31.
void write_dxf_linetype_group();
// write_dxf_handle: group 5 from DXFWR.handle, which then grows by one.
void write_dxf_handle();
// A point as groups 10 + k, 20 + k, 30 + k.
void write_dxf_point_groups(std::int32_t k, float x, float y, float z);

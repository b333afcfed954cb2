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

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The DXF file being written. Lines go to a new file beside the named one,
// in blocks; every write is checked. Only a file written whole takes the
// name (replacing a file of that name); once a write fails nothing more is
// written and the new file is removed, so a failed export leaves no partial
// file and an earlier file of the name as it was. Without a file
// (open_memory) the block's lines go on into memory.
class DxfOutput {
 public:
  // Starts the file `path`; false when no file can be made in its folder.
  [[nodiscard]] bool open(const std::string& path);
  void open_memory();
  bool is_open() const { return open_; }

  // One line and its line feed. Every value of the file passes here: a
  // line that fits the block is copied in place.
  [[gnu::always_inline]] void line(std::string_view text) {
    const std::size_t n = text.size();
    char* const at = at_;
    if (static_cast<std::size_t>(end_ - at) > n) {
      copy_line(at, text.data(), n);
      at[n] = '\n';
      at_ = at + n + 1;
      return;
    }
    line_past_block(text);
  }
  // The group-code line of `code`, right-justified in three columns.
  [[gnu::always_inline]] void code(std::int32_t code) {
    char* const at = at_;
    if (code >= 0 && code <= 999 && end_ - at >= 4) {
      std::memcpy(at, CODE_LINES[static_cast<std::size_t>(code)].data(), 4);
      at_ = at + 4;
      return;
    }
    code_past_block(code);
  }
  // A code line and a text value line.
  void group(std::int32_t code, std::string_view value) {
    this->code(code);
    line(value);
  }

  // Lines put straight into the block: room there for `bytes` bytes (the
  // block written first when it has less), or nullptr once the output has
  // failed or is closed. The lines put end at the pointer given to
  // lines_end.
  [[gnu::always_inline]] char* room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at_) >= bytes) return at_;
    return room_past_block(bytes);
  }
  void lines_end(char* end) { at_ = end; }
  // The code line of a code of 0-999, and a text line, put at `at`: where
  // they end.
  [[gnu::always_inline]] static char* put_code(char* at, std::int32_t code) {
    std::memcpy(at, CODE_LINES[static_cast<std::size_t>(code)].data(), 4);
    return at + 4;
  }
  [[gnu::always_inline]] static char* put_line(char* at, std::string_view text) {
    copy_line(at, text.data(), text.size());
    at[text.size()] = '\n';
    return at + text.size() + 1;
  }

  // Whether a write has failed.
  bool failed() const { return failed_; }
  // Writes what is left, closes the file and gives it its name: true when
  // the whole file is on disk under it. A file whose writes failed is
  // removed.
  [[nodiscard]] bool finish();
  // Closes and removes the new file; the name is left as it was.
  void discard();

  // Memory lines: what was written since open_memory.
  const std::string& text() {
    flush();
    return buffer_;
  }

 private:
  // The code lines of codes 0-999 as "%3d" writes them, each with its line
  // feed.
  static constexpr std::array<std::array<char, 4>, 1000> CODE_LINES = [] {
    std::array<std::array<char, 4>, 1000> made{};
    for (std::size_t code = 0; code < made.size(); ++code) {
      made[code][0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
      made[code][1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
      made[code][2] = static_cast<char>('0' + code % 10);
      made[code][3] = '\n';
    }
    return made;
  }();
  // The n bytes (Width to twice Width) by their first and last Width bytes.
  template <std::size_t Width>
  [[gnu::always_inline]] static void move_ends(char* to, const char* from, std::size_t n) {
    char head[Width], tail[Width];
    std::memcpy(head, from, Width);
    std::memcpy(tail, from + n - Width, Width);
    std::memcpy(to, head, Width);
    std::memcpy(to + n - Width, tail, Width);
  }
  // memcpy of the n bytes of a line, the short ones (nearly all: codes,
  // numbers, names) by two overlapping moves of a fixed width instead of
  // a call.
  [[gnu::always_inline]] static void copy_line(char* to, const char* from, std::size_t n) {
    if (n > 16) {
      std::memcpy(to, from, n);
    } else if (n >= 8) {
      move_ends<8>(to, from, n);
    } else if (n >= 4) {
      move_ends<4>(to, from, n);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }
  // line and code for what does not go straight into the block: a full
  // block, memory lines, an output closed or failed.
  void line_past_block(std::string_view text);
  void code_past_block(std::int32_t code);
  char* room_past_block(std::size_t bytes);
  void flush();
  // Writes to the file, within the write limit; a short write marks the
  // output failed.
  void write_bytes(const char* bytes, std::size_t size);
  // No room in the block: every line takes the road past it.
  void close_block() { at_ = end_ = block_.get(); }
  std::FILE* file_ = nullptr;
  std::string path_;  // the name the file takes
  std::string scratch_;  // the new file while it is written
  std::string buffer_;  // memory lines
  std::unique_ptr<char[]> block_;  // file lines not yet written
  // The block's free part while lines go straight into it (an output open
  // and not failed); empty otherwise.
  char* at_ = nullptr;
  char* end_ = nullptr;
  bool open_ = false;
  bool failed_ = false;
};

// The writer's output (the DXF unit): one object made before the program
// runs (no static initializer uses it), so that the many calls ask no
// guard.
extern DxfOutput dxf_output_object;
inline DxfOutput& dxf_output() { return dxf_output_object; }

// Seam: the file writes fail once this many bytes have gone to disk (a
// full disk for the tests); 0 for no limit.
void set_dxf_write_limit(std::size_t bytes);

// ---- Decisions, touching no shared words ----

// The handle text of counter value n: upper-case hexadecimal without
// leading zeros ("1E", "100"; 0 gives "0").
std::string dxf_handle_text(std::int32_t n);
// The same into `text`: its length (1-8).
std::size_t dxf_handle_chars(std::int32_t n, char (&text)[8]);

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
// The same into `name`: its length (1-16).
std::size_t numbered_layer_chars(std::int32_t level, char (&name)[16]);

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

// The same groups put straight into the output's block at `at` (room
// given by DxfOutput::room), for records that put several at once: where
// they end. The handle group takes at most DXF_HANDLE_GROUP_BYTES, the
// layer group DXF_LAYER_GROUP_BYTES.
inline constexpr std::size_t DXF_HANDLE_GROUP_BYTES = 4 + 8 + 1;
inline constexpr std::size_t DXF_LAYER_GROUP_BYTES = 4 + 32 + 1;
char* put_dxf_handle_group(char* at);
char* put_dxf_layer_group(char* at);
// A point as groups 10 + k, 20 + k, 30 + k.
void write_dxf_point_groups(std::int32_t k, float x, float y, float z);

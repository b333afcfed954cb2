// The DXF writer's output file and its group routines.
//
// Sections: the output; decisions; the group routines.
#include "exchange/dxf/writer/dxf_groups.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "exchange/iges/real_text.h"

namespace {

constexpr std::size_t FLUSH_BYTES = std::size_t{1} << 20;
std::size_t write_limit = 0;
std::size_t bytes_written = 0;

}  // namespace

// ---- The output ----

DxfOutput dxf_output_object;

bool DxfOutput::open(const std::string& path) {
  discard();
  // A name of its own beside the file, made new so that nothing is
  // overwritten while the export runs.
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    scratch_ = path + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".part";
    fd = ::open(scratch_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    std::remove(scratch_.c_str());
    return false;
  }
  path_ = path;
  if (!block_) block_ = std::make_unique<char[]>(FLUSH_BYTES);
  at_ = block_.get();
  end_ = at_ + FLUSH_BYTES;
  open_ = true;
  failed_ = false;
  bytes_written = 0;
  return true;
}

void DxfOutput::open_memory() {
  discard();
  if (!block_) block_ = std::make_unique<char[]>(FLUSH_BYTES);
  at_ = block_.get();
  end_ = at_ + FLUSH_BYTES;
  open_ = true;
  failed_ = false;
}

void DxfOutput::line_past_block(std::string_view text) {
  if (!open_ || failed_) return;
  // The block is written when the line does not fit; a line longer than
  // the block is written alone.
  const std::size_t n = text.size();
  flush();
  if (n + 1 > FLUSH_BYTES) {
    if (file_ == nullptr) {
      buffer_.append(text);
      buffer_.push_back('\n');
      return;
    }
    write_bytes(text.data(), n);
    write_bytes("\n", 1);
    return;
  }
  line(text);
}

char* DxfOutput::room_past_block(std::size_t bytes) {
  if (!open_ || failed_) return nullptr;
  flush();
  return !failed_ && static_cast<std::size_t>(end_ - at_) >= bytes ? at_ : nullptr;
}

void DxfOutput::code_past_block(std::int32_t code) {
  // As "%3d" would write it: right-justified in three columns, wider when
  // the number needs it. Every pair has a code line, so no printf here.
  if (code >= 0 && code <= 999) {
    line(std::string_view(CODE_LINES[static_cast<std::size_t>(code)].data(), 3));
    return;
  }
  char digits[16];
  const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits, code);
  const auto n = static_cast<std::size_t>(made.ptr - digits);
  char text[16] = {' ', ' ', ' '};
  const std::size_t pad = n < 3 ? 3 - n : 0;
  std::memcpy(text + pad, digits, n);
  line(std::string_view(text, pad + n));
}

void DxfOutput::flush() {
  if (!open_ || failed_ || !block_) return;
  const auto used = static_cast<std::size_t>(at_ - block_.get());
  if (file_ == nullptr)
    buffer_.append(block_.get(), used);
  else if (used > 0)
    write_bytes(block_.get(), used);
  if (!failed_) at_ = block_.get();
}

void DxfOutput::write_bytes(const char* bytes, std::size_t size) {
  if (file_ == nullptr || failed_ || size == 0) return;
  std::size_t n = size;
  if (write_limit != 0 && bytes_written + n > write_limit)
    n = write_limit > bytes_written ? write_limit - bytes_written : 0;
  const std::size_t put = std::fwrite(bytes, 1, n, file_);
  bytes_written += put;
  if (put != size) {
    failed_ = true;
    close_block();
  }
}

bool DxfOutput::finish() {
  flush();
  close_block();
  if (file_ == nullptr) {
    open_ = false;
    return !failed_;
  }
  if (std::fflush(file_) != 0) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  open_ = false;
  if (!failed_ && std::rename(scratch_.c_str(), path_.c_str()) != 0) failed_ = true;
  if (failed_) std::remove(scratch_.c_str());
  return !failed_;
}

void DxfOutput::discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    std::remove(scratch_.c_str());
  }
  open_ = false;
  failed_ = false;
  buffer_.clear();
  close_block();
}

void set_dxf_write_limit(std::size_t bytes) { write_limit = bytes; }

// ---- Decisions ----

std::size_t dxf_handle_chars(std::int32_t n, char (&text)[8]) {
  // As "%X" of the unsigned word: upper-case hexadecimal.
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  auto word = static_cast<std::uint32_t>(n);
  char reversed[8];
  std::size_t count = 0;
  do {
    reversed[count++] = DIGITS[word & 15u];
    word >>= 4;
  } while (word != 0);
  for (std::size_t k = 0; k < count; ++k) text[k] = reversed[count - 1 - k];
  return count;
}

std::string dxf_handle_text(std::int32_t n) {
  char text[8];
  return std::string(text, dxf_handle_chars(n, text));
}

std::string_view dxf_linetype_name(std::int32_t font) {
  static constexpr std::string_view names[10] = {"CONTINUOUS", "HIDDEN",  "PHANTOM", "CENTER", "DASHED",
                                                 "LONGDASH",   "DASHDOT", "DIVIDE",  "BORDER", "DOT"};
  return font >= 0 && font < 10 ? names[font] : names[0];
}

std::int32_t dxf_colour_number(std::int32_t colour, std::span<const std::int32_t, 27> palette) {
  if (colour == 0) return 7;
  // The palette slot (from 1) of engine colours 1-15; 16-30 repeat them.
  static constexpr std::int32_t slot_of[15] = {8, 5, 4, 3, 7, 6, 17, 18, 19, 20, 21, 22, 23, 24, 1};
  if (colour < 1 || colour > 30) return 256;
  const std::int32_t word = palette[static_cast<std::size_t>(slot_of[(colour - 1) % 15] - 1)];
  std::int32_t best_number = 7;
  double best = 1.0e20;
  for (std::int32_t c = 1; c <= 255; ++c) {
    const double d = rgb_distance_squared(dxf_aci_rgb(c), word);
    if (d < best) {
      best = d;
      best_number = c;
    }
  }
  return best_number;
}

std::size_t numbered_layer_chars(std::int32_t level, char (&name)[16]) {
  if (level == 0) {
    name[0] = '0';
    return 1;
  }
  std::memcpy(name, "LAYER", 5);
  return static_cast<std::size_t>(std::to_chars(name + 5, name + sizeof name, level).ptr - name);
}

std::string numbered_layer_name(std::int32_t level) {
  char name[16];
  return std::string(name, numbered_layer_chars(level, name));
}

float dxf_polyline_width(std::int32_t weight, std::span<const float> decimal_widths) {
  if (weight >= 0 && weight <= 7) return static_cast<float>(weight + 1) * 0.01f;
  const std::int32_t k = (weight - 8) / 2;
  if (weight < 0 || k >= static_cast<std::int32_t>(decimal_widths.size())) return 0.01f;
  return decimal_widths[static_cast<std::size_t>(k)];
}

// ---- The group routines ----

void write_dxf_colour_group() {
  std::int32_t number = 7;
  if (ENTHDR.colour != 0) {
    std::array<std::int32_t, ENGINE_COLOURS> palette{};
    read_palette_colours(palette.data());
    // The numbers found for the palette of the last coloured entity: the
    // nearest of 255 reference colours is looked for once a colour.
    static std::array<std::int32_t, ENGINE_COLOURS> found_for{};
    static std::array<std::int32_t, 64> found{};  // by engine colour; 0 while not found
    if (palette != found_for) {
      found_for = palette;
      found.fill(0);
    }
    const bool tabled = ENTHDR.colour > 0 && ENTHDR.colour < static_cast<std::int32_t>(found.size());
    if (tabled && found[static_cast<std::size_t>(ENTHDR.colour)] != 0) {
      number = found[static_cast<std::size_t>(ENTHDR.colour)];
    } else {
      number = dxf_colour_number(ENTHDR.colour, std::span<const std::int32_t, 27>(palette));
      if (tabled) found[static_cast<std::size_t>(ENTHDR.colour)] = number;
    }
  }
  char text[16];
  const std::to_chars_result made = std::to_chars(text, text + sizeof text, number);
  dxf_output().group(62, std::string_view(text, static_cast<std::size_t>(made.ptr - text)));
}

namespace {

// The most a real group puts: its code line and a value of 20 characters
// with its line feed.
constexpr std::size_t REAL_GROUP_BYTES = 4 + 20 + 1;

// The real group of code (0-999) and value put at `at`, its text made where
// it is written: where it ends.
char* put_real_group(char* at, std::int32_t code, float value) {
  at = DxfOutput::put_code(at, code);
  at += flasc1_chars(value, at);
  *at++ = '\n';
  return at;
}

// The same, the text made where DXFWR.value_text holds it, as
// write_dxf_real_group leaves it.
char* put_real_group_kept(char* at, std::int32_t code, float value) {
  const std::int32_t n = flasc1_chars(value, DXFWR.value_text);
  DXFWR.value_text_length = n;
  return DxfOutput::put_line(DxfOutput::put_code(at, code),
                             std::string_view(DXFWR.value_text, static_cast<std::size_t>(n)));
}

}  // namespace

void write_dxf_real_group(std::int32_t code, float value) {
  DxfOutput& out = dxf_output();
  char* at = code >= 0 && code <= 999 ? out.room(REAL_GROUP_BYTES) : nullptr;
  if (at != nullptr) {
    out.lines_end(put_real_group_kept(at, code, value));
    return;
  }
  const std::int32_t n = flasc1_chars(value, DXFWR.value_text);
  DXFWR.value_text_length = n;
  out.code(code);
  out.line(std::string_view(DXFWR.value_text, static_cast<std::size_t>(n)));
}

std::string dxf_layer_name_of(std::int32_t level) {
  std::string name;
  const bool named = DXFRD.auto_layers == 0 && level >= 0 && level <= DXFWR.last_named_level &&
                     level < static_cast<std::int32_t>(std::size(DXFWR.level_names));
  if (named) {
    name.assign(DXFWR.level_names[level], sizeof DXFWR.level_names[level]);
    name.erase(name.find_last_not_of(' ') + 1);
    // A level the map left unnamed keeps its number: a blank group 8 names
    // no layer at all.
    if (name.find_first_not_of(std::string_view("\0 ", 2)) == std::string::npos) name.clear();
  }
  if (name.empty()) name = numbered_layer_name(level);
  return name;
}

void set_dxf_layer_name() {
  const std::int32_t level = ENTHDR.level;
  const bool named = DXFRD.auto_layers == 0 && level >= 0 && level <= DXFWR.last_named_level &&
                     level < static_cast<std::int32_t>(std::size(DXFWR.level_names));
  std::memset(DXFWR.layer_name, ' ', sizeof DXFWR.layer_name);
  if (!named) {
    // The numbered name, as dxf_layer_name_of makes it, without a string.
    char name[16];
    const std::size_t n = numbered_layer_chars(level, name);
    std::memcpy(DXFWR.layer_name, name, n);
    DXFWR.layer_name_length = static_cast<std::int32_t>(n);
    return;
  }
  const std::string name = dxf_layer_name_of(level);
  const std::size_t n = std::min(name.size(), sizeof DXFWR.layer_name);
  std::memcpy(DXFWR.layer_name, name.data(), n);
  DXFWR.layer_name_length = static_cast<std::int32_t>(n);
}

char* put_dxf_layer_group(char* at) {
  const auto n = static_cast<std::size_t>(std::clamp(DXFWR.layer_name_length, 0, 32));
  return DxfOutput::put_line(DxfOutput::put_code(at, 8), std::string_view(DXFWR.layer_name, n));
}

void write_dxf_layer_group() {
  DxfOutput& out = dxf_output();
  if (char* at = out.room(DXF_LAYER_GROUP_BYTES)) out.lines_end(put_dxf_layer_group(at));
}

void write_dxf_text_group(std::string_view text, std::int32_t count) {
  if (count < 1) {
    dxf_output().line("");
    return;
  }
  dxf_output().line(text.substr(0, std::min(text.size(), static_cast<std::size_t>(count))));
}

void write_dxf_linetype_group() { dxf_output().group(6, dxf_linetype_name(ENTHDR.field_26_31)); }

char* put_dxf_handle_group(char* at) {
  char text[8];
  at = DxfOutput::put_line(DxfOutput::put_code(at, 5), std::string_view(text, dxf_handle_chars(DXFWR.handle, text)));
  ++DXFWR.handle;
  return at;
}

void write_dxf_handle() {
  DxfOutput& out = dxf_output();
  if (char* at = out.room(DXF_HANDLE_GROUP_BYTES)) {
    out.lines_end(put_dxf_handle_group(at));
    return;
  }
  ++DXFWR.handle;  // the counter goes on as the record's lines would have
}

void write_dxf_point_groups(std::int32_t k, float x, float y, float z) {
  // The three groups put at once; DXFWR.value_text ends as the last one's
  // write_dxf_real_group leaves it.
  DxfOutput& out = dxf_output();
  char* at = k >= 0 && k <= 969 ? out.room(3 * REAL_GROUP_BYTES) : nullptr;
  if (at == nullptr) {
    write_dxf_real_group(10 + k, x);
    write_dxf_real_group(20 + k, y);
    write_dxf_real_group(30 + k, z);
    return;
  }
  at = put_real_group(at, 10 + k, x);
  at = put_real_group(at, 20 + k, y);
  out.lines_end(put_real_group_kept(at, 30 + k, z));
}

// Shaded image output: the PostScript image files of the shaded viewport,
// the shading archive (the whole model and its settings, big-endian words)
// and the bitmap bytes of an image.
//
// Sections: PostScript; archive words; archive files.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "shell/shade/shade_state.h"

// ---- PostScript

std::string shade_postscript_scale_line(std::int32_t w, std::int32_t h) {
  std::int32_t a = w, b = h;
  if (w >= 469) {
    b = h * 468 / w;
    a = 468;
  }
  if (b > 648) {
    a = a * 648 / b;
    b = 648;
  }
  return std::to_string(a) + " " + std::to_string(b) + " scale";
}

namespace {

// 0xRRGGBB of the viewport pixel at column j, row i from the top, as the
// renderer's image shows it.
std::uint32_t viewport_pixel(const ShadeState& s, std::int32_t j, std::int32_t i) {
  const std::int32_t row = s.height - 1 - i;
  if (j < 0 || j >= s.width || row < 0 || row >= s.height) return 0;
  const std::uint8_t index =
      s.image[static_cast<std::size_t>(row) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(j)];
  return s.palette[index];
}

void show_percent(std::int32_t percent) {
  char number[8];
  std::snprintf(number, sizeof number, "%3d ", std::clamp(percent, 0, 999));
  std::string text = "    Percent Complete";
  text.replace(0, 4, number, 4);
  Prompt36 record(text);
  ig01(QUESTION_AREA, record);
}

std::int32_t write_postscript(std::string_view name, bool colour) {
  Prompt36 title("PostScript File Output");
  ig01(MESSAGE_AREA, title);
  const ShadeState& s = shade_state();
  std::FILE* f = std::fopen(std::string(name).c_str(), "w");
  if (f == nullptr) return 1;
  const std::int32_t w = s.viewport_width, h = s.viewport_height;
  std::fprintf(f, "%%!\n%%%%Creator: Ostrel Software, Inc.\n/picstr %d string def\n72 72 translate\n", w);
  std::fprintf(f, "%s\n", shade_postscript_scale_line(w, h).c_str());
  std::fprintf(f, "%d %d 8\n[%d 0 0 -%d 0 %d]\n{ currentfile picstr readhexstring pop }\n", w, h, w, h, h);
  std::fputs(colour ? "false 3\ncolorimage\n" : "image\n", f);
  const std::int32_t step = h / 10;
  std::int32_t next = step, percent = 0;
  for (std::int32_t i = 0; i < h; ++i) {
    for (std::int32_t j = 0; j < w; ++j) {
      const std::uint32_t rgb = viewport_pixel(s, j, i);
      if (colour) {
        std::fprintf(f, "%6.6x", static_cast<unsigned>(rgb));
      } else {
        const float grey = 0.30f * static_cast<float>((rgb >> 16) & 255u) +
                           0.59f * static_cast<float>((rgb >> 8) & 255u) + 0.11f * static_cast<float>(rgb & 255u);
        std::fprintf(f, "%2.2x", static_cast<unsigned>(std::trunc(grey)));
      }
    }
    std::fputc('\n', f);
    if (next < i) {
      next += step;
      percent += 10;
      show_percent(percent);
    }
  }
  std::fputs("\nshowpage\n", f);
  const bool failed = std::ferror(f) != 0;
  const bool closed = std::fclose(f) == 0;
  ig08(CLEAR_MESSAGE_LINE);
  return failed || !closed ? 1 : 0;
}

}  // namespace

std::int32_t write_shade_postscript_grey(std::string_view name) { return write_postscript(name, false); }
std::int32_t write_shade_postscript_colour(std::string_view name) { return write_postscript(name, true); }

// ---- Archive words

namespace {

class WordWriter {
 public:
  std::vector<std::uint8_t> bytes;
  void put(std::uint32_t w) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(w >> shift));
  }
  void integer(std::int32_t v) { put(static_cast<std::uint32_t>(v)); }
  void real(float v) { put(std::bit_cast<std::uint32_t>(v)); }
  template <std::size_t N>
  void reals(const std::array<float, N>& v) {
    for (float x : v) real(x);
  }
};

class WordReader {
 public:
  explicit WordReader(std::span<const std::uint8_t> b) : bytes_(b) {}
  std::size_t words_left() const { return (bytes_.size() - at_) / 4; }
  bool get(std::uint32_t& w) {
    if (bytes_.size() - at_ < 4) return false;
    w = std::uint32_t{bytes_[at_]} << 24 | std::uint32_t{bytes_[at_ + 1]} << 16 | std::uint32_t{bytes_[at_ + 2]} << 8 |
        bytes_[at_ + 3];
    at_ += 4;
    return true;
  }
  bool integer(std::int32_t& v) {
    std::uint32_t w = 0;
    if (!get(w)) return false;
    v = static_cast<std::int32_t>(w);
    return true;
  }
  bool real(float& v) {
    std::uint32_t w = 0;
    if (!get(w)) return false;
    v = std::bit_cast<float>(w);
    return true;
  }
  template <std::size_t N>
  bool reals(std::array<float, N>& v) {
    for (float& x : v)
      if (!real(x)) return false;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

constexpr std::int32_t ARCHIVE_LIGHTS = 8;

}  // namespace

std::vector<std::uint8_t> shade_archive_bytes(const ShadeState& s) {
  WordWriter out;
  out.integer(static_cast<std::int32_t>(s.objects.size()));
  for (const ShadeObject& o : s.objects) {
    out.integer(o.per_row);
    out.integer(o.rows);
    out.reals(s.maximum);
    out.reals(s.minimum);
    out.reals(s.centre);
    for (std::uint8_t c : o.colour) out.integer(c);
    for (float v : o.points) out.real(v);
    for (float v : o.normals) out.real(v);
  }
  out.integer(ARCHIVE_LIGHTS);
  for (const ShadeLight& l : s.lights) {
    out.integer(l.status);
    if (l.status == 0) continue;
    out.integer(l.type);
    if (l.type >= 1 && l.type <= 3) out.real(l.intensity);
    if (l.type == 2 || l.type == 3) {
      out.real(l.x);
      out.real(l.y);
      out.real(l.z);
    }
  }
  const ShadeSettings& g = s.settings;
  out.integer(g.projection);
  out.reals(g.eye);
  out.integer(g.axes);
  for (const auto& v : s.triad) out.reals(v);
  out.integer(g.display_mode);
  out.integer(g.watch_repaint);
  out.integer(g.culling);
  out.integer(g.show_edges);
  out.integer(g.edge_colour != 0 ? 1 : 0);
  return out.bytes;
}

bool parse_shade_archive(std::span<const std::uint8_t> bytes, ShadeState& model, std::string& error) {
  WordReader in(bytes);
  ShadeState read;
  const auto fail = [&](const char* why) {
    error = why;
    return false;
  };
  std::int32_t count = 0;
  if (!in.integer(count)) return fail("The archive is empty.");
  // Every object takes at least 14 words: a count beyond the file is damage.
  if (count < 0 || static_cast<std::size_t>(count) > in.words_left() / 14)
    return fail("The archive's object count does not fit the file.");
  try {
    read.objects.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
      ShadeObject o;
      if (!in.integer(o.per_row) || !in.integer(o.rows)) return fail("The archive ends inside an object.");
      if (o.per_row < 2 || o.rows < 2) return fail("An object of the archive has a grid without cells.");
      // Points and normals: 6 words a point, checked against what is left.
      const std::uint64_t n = std::uint64_t(o.per_row) * std::uint64_t(o.rows);
      if (!in.reals(read.maximum) || !in.reals(read.minimum) || !in.reals(read.centre))
        return fail("The archive ends inside an object.");
      std::int32_t rgb[3];
      for (std::int32_t& c : rgb)
        if (!in.integer(c)) return fail("The archive ends inside an object.");
      if (n > in.words_left() / 6) return fail("An object's grid is larger than the archive.");
      for (int c = 0; c < 3; ++c) {
        if (rgb[c] < 0 || rgb[c] > 255) return fail("An object of the archive has a colour outside 0 to 255.");
        o.colour[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(rgb[c]);
      }
      o.points.resize(3 * n);
      o.normals.resize(3 * n);
      for (float& v : o.points) (void)in.real(v);
      for (float& v : o.normals) (void)in.real(v);
      read.objects.push_back(std::move(o));
    }
  } catch (const std::bad_alloc&) {
    return fail("There is not memory enough for the archive's model.");
  }
  if (read.objects.empty()) return fail("The archive holds no surfaces.");
  std::int32_t lights = 0;
  if (!in.integer(lights)) return fail("The archive ends before its lights.");
  if (lights < 0) return fail("The archive's light count is negative.");
  // At most the table's eight lights are read, whatever the count says.
  for (std::int32_t k = 0; k < std::min(lights, ARCHIVE_LIGHTS); ++k) {
    ShadeLight& l = read.lights[static_cast<std::size_t>(k)];
    if (!in.integer(l.status)) return fail("The archive ends inside its lights.");
    if (l.status == 0) continue;
    if (!in.integer(l.type)) return fail("The archive ends inside its lights.");
    if (l.type >= 1 && l.type <= 3 && !in.real(l.intensity)) return fail("The archive ends inside its lights.");
    if ((l.type == 2 || l.type == 3) && !(in.real(l.x) && in.real(l.y) && in.real(l.z)))
      return fail("The archive ends inside its lights.");
  }
  ShadeSettings& g = read.settings;
  std::int32_t white = 0;
  bool ok = in.integer(g.projection) && in.reals(g.eye) && in.integer(g.axes);
  for (auto& v : read.triad) ok = ok && in.reals(v);
  ok = ok && in.integer(g.display_mode) && in.integer(g.watch_repaint) && in.integer(g.culling) &&
       in.integer(g.show_edges) && in.integer(white);
  if (!ok) return fail("The archive ends before its settings.");
  g.edge_colour = white != 0 ? 255 : 0;
  // The reflection model is not archived: the run's own stays.
  const ShadeSettings& kept = model.settings;
  g.reflection = kept.reflection;
  g.ambient = kept.ambient;
  g.diffuse = kept.diffuse;
  g.specular = kept.specular;
  g.specular_colour = kept.specular_colour;
  g.exponent = kept.exponent;
  model.objects = std::move(read.objects);
  model.lights = read.lights;
  model.settings = g;
  model.maximum = read.maximum;
  model.minimum = read.minimum;
  model.centre = read.centre;
  model.triad = read.triad;
  return true;
}

// ---- Archive files

namespace {

// Opens the archive file in `mode` to see that it can be; the archive is
// read or written whole later.
std::int32_t open_archive(std::string_view name, const char* mode, bool for_write) {
  ShadeState& s = shade_state();
  const std::string path(name);
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (f == nullptr) return 0;
  std::fclose(f);
  s.archive_path = path;
  s.archive_for_write = for_write;
  return 1;
}

}  // namespace

std::int32_t open_shade_archive_write(std::string_view name) { return open_archive(name, "wb", true); }
std::int32_t open_shade_archive_read(std::string_view name) { return open_archive(name, "rb", false); }

bool write_shade_file(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
  }
  return true;
}

std::int32_t write_shade_archive() {
  ShadeState& s = shade_state();
  if (s.archive_path.empty() || !s.archive_for_write) return 0;
  const std::vector<std::uint8_t> bytes = shade_archive_bytes(s);
  const std::string path = s.archive_path;
  s.archive_path.clear();
  return write_shade_file(path, bytes) ? 1 : 0;
}

std::int32_t read_shade_archive() {
  ShadeState& s = shade_state();
  s.archive_error.clear();
  if (s.archive_path.empty() || s.archive_for_write) {
    s.archive_error = "No archive is open.";
    return -1;
  }
  const std::string path = s.archive_path;
  s.archive_path.clear();
  std::vector<std::uint8_t> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      s.archive_error = "The archive cannot be read.";
      return -1;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The file is read whole and checked before anything of the running
  // model changes: a damaged archive leaves the picture as it was.
  ShadeState staged;
  staged.settings = s.settings;
  if (!parse_shade_archive(bytes, staged, s.archive_error)) return -1;
  try {
    s.objects = std::move(staged.objects);
    s.lights = staged.lights;
    s.settings = staged.settings;
    s.maximum = staged.maximum;
    s.minimum = staged.minimum;
    s.centre = staged.centre;
    s.triad = staged.triad;
    build_shade_ramps();
    map_shade_screen();
  } catch (const std::bad_alloc&) {
    free_shade_buffers();
    return 0;
  }
  if (!allocate_shade_image()) {
    free_shade_buffers();
    return 0;
  }
  return render_shaded_view_result();
}

std::string_view shade_archive_error() { return shade_state().archive_error; }

// The full display pass over a drawing of lines of every kind, recorded
// whole: each stroke-pipeline call, each pixel and wide segment handed to
// the screen, the picture on the window, each device code, the header words
// the pass stores and the extents, windows and screen words it leaves. The
// digests were recorded from the pass as it stood before its line road was
// made quicker; they must stay, word for word.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/display_passes.h"
#include "engine/display/line_fonts.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/view_records.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// 64-bit FNV-1a.
std::uint64_t digest(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Everything a pass hands on, as text.
class PassLog : public StrokeObserver {
 public:
  std::string text;
  void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
  }
  void on_begin(std::int32_t style, std::int32_t view) override { add("begin %d %d\n", style, view); }
  void on_point(const float (&p)[3], bool listed, std::int32_t pen_down) override {
    add("point %a %a %a %d %d %d\n", p[0], p[1], p[2], listed ? 1 : 0, pen_down, ICNTL.stroke_position);
  }
  void on_flush(const float (&p)[3], std::int32_t id) override { add("flush %a %a %a %d\n", p[0], p[1], p[2], id); }
  void on_screen_point(const float (&p)[2], std::int32_t draw) override {
    add("screen %a %a %d colour %d width %d\n", p[0], p[1], draw, DSPSCR.screen_colour, DSPSCR.screen_width);
  }
  void on_wide_segment(const float (&a)[2], const float (&b)[2], std::int32_t odd) override {
    add("wide %a %a %a %a %d\n", a[0], a[1], b[0], b[1], odd);
  }
};

constexpr std::int32_t kEndLink = 84;

class LinePassRecord : public DisplayFixture {
 protected:
  void SetUp() override {
    window_.open();
    DisplayFixture::SetUp();
    ICNTL.display_type = 8;
    saved_height_ = SCRWIN.height;
    SCRWIN.height = PictureWindow::HEIGHT;
    for (std::int32_t n : {82, 83, 115, 116, 117, 119, 147, kEndLink}) keep_link(n);
    set_link_entry(82, [] { display_pass_link<82>(); });
    set_link_entry(83, [] { display_pass_link<83>(); });
    set_link_entry(115, [] {});
    set_link_entry(116, [] {});
    set_link_entry(117, [] {});
    set_link_entry(119, [] {});
    set_link_entry(147, [] {});
    set_link_entry(kEndLink, [] {});
    // 10 pixels a unit; slot 1 from pixel (20, 20), slot 2 (the front view)
    // from (180, 120) in the right half.
    VIEWST.screen_scale = 10.0f;
    VIEWST.zoom = 1.0f;
    VIEWST.view_pan[0] = 2.0f, VIEWST.view_pan[1] = 2.0f;
    VIEWST.view_pan[2] = 18.0f, VIEWST.view_pan[3] = 12.0f;
    const std::int32_t second[5] = {front_, 160, 0, 319, 239};
    std::copy(second, second + 5, VIEWST.view_table + 5);
    VIEWST.layout_pixel_scale = 100.0f;
    SYSMOD.decimal_weights[0] = 0.02f;
    SYSMOD.decimal_weights[1] = 0.05f;
    SYSMOD.dash_lengths[0] = 0.125f;
    SYSMOD.dash_lengths[1] = 0.75f;
    SYSMOD.dash_lengths[2] = 0.0625f;
    SYSMOD.dash_lengths[3] = 0.375f;
    SYSMOD.dash_lengths[4] = 0.125f;
    SYSMOD.dot_length = 0.01f;
    VIEWST.screen_scale = 10.0f;
    build_drawing();
  }
  void TearDown() override {
    SCRWIN.height = saved_height_;
    window_.close();
    DisplayFixture::TearDown();
  }

  std::int32_t styled(std::int32_t id, std::int32_t colour, std::int32_t weight, std::int32_t font) {
    set_line_style(id, colour, weight, font);
    ids_.push_back(id);
    return id;
  }
  std::int32_t plain(float x1, float y1, float x2, float y2) { return styled(line(x1, y1, x2, y2), 1, 0, 0); }

  // Screen (0, 0)-(319, 239) is x -2 to 29.9, y -2 to 21.9 in slot 1.
  void build_drawing() {
    plain(1, 1, 5, 3);
    plain(5, 3, 1, 1);  // the same line backwards: the same pick pixel
    styled(line(2, 2, 2, 9), 3, 0, 0);
    styled(line(3, 2, 9, 2), 8, 1, 0);
    styled(line(3, 4, 9, 8), 8, 3, 0);
    plain(4, 4, 4, 4);  // no length
    plain(-5, 5, 6, 6);  // over the left edge
    plain(-9, -1, 40, 20);  // over two edges
    plain(10, 10, 10, 30);  // over the top
    plain(40, 1, 45, 9);  // right of the screen
    plain(-9, -9, -4, -8);  // below and left
    plain(0.01f, 0.02f, 0.04f, 0.03f);  // within one pixel
    styled(line(1, 12, 9, 12), 2, 0, FONT_SHORT_DASH);
    styled(line(1, 13, 9, 13), 4, 0, FONT_CENTERLINE);
    styled(line(1, 14, 9, 14), 5, 1, FONT_PHANTOM);
    styled(line(1, 15, 12, 15), 6, 0, FONT_DASH_DOT);
    styled(line(1, 16, 12, 16), 9, 0, FONT_DOTTED);
    styled(line(-6, 17, 12, 17), 2, 0, FONT_LONG_DASH);  // over the edge
    styled(line(50, 17, 60, 17), 2, 0, FONT_MEDIUM_DASH);  // beyond
    styled(line(1, 18, 6, 19), 1, 9, 0);  // a decimal weight
    styled(line(-4, 19, 6, 19), 1, 10, 0);  // a decimal weight over the edge
    styled(line(6, 6, 7, 7), 7, 0, 0);
    ids_.push_back(arc(0.0f, 1.5f, 15, 5, 2));  // the arc and point routines between lines
    ids_.push_back(make_curve({1, 0, 0, {}, {14, 3, 0}}));
    plain(14, 4, 18, 6);
    styled(make_curve({2, 0, 0, {}, {0, 0, 3, 3, 0, 4, 4, 0}, true}), 1, 0, 0);  // an infinite line
    const std::int32_t blanked = plain(15, 15, 18, 18);
    set_flags(blanked, 0, 1);
    plain(20, 1, 28, 9);
    styled(make_curve({2, 0, front_, {}, {0, 0, 2, 2, 0, 6, 5, 0}}), 3, 0, 0);  // a line of the front view
  }

  // The words the pass leaves for every entity and around it.
  void log_state(PassLog& log) {
    for (std::int32_t id : ids_) {
      eu02(id);
      log.add("entity %d shown %d pick %d %d\n", id, ENTHDR.flag_17, ENTHDR.field_w4_a, ENTHDR.field_w4_b);
    }
    log.add("extents %a %a %a %a %a %a\n", CMDSTA.extents_min[0], CMDSTA.extents_min[1], CMDSTA.extents_min[2],
            CMDSTA.extents_max[0], CMDSTA.extents_max[1], CMDSTA.extents_max[2]);
    log.add("windows %a %a %a %a\n", VIEWST.window_min[0], VIEWST.window_min[1], VIEWST.window_max[0],
            VIEWST.window_max[1]);
    for (std::int32_t view : {top_, front_}) {
      load_entity_page(VIEW_KIND, view);
      const std::int32_t at = id_offset(view) + VIEW_WINDOW_WORD;
      log.add("view %d window %a %a %a %a\n", view, page_real(VIEW_KIND, at), page_real(VIEW_KIND, at + 1),
              page_real(VIEW_KIND, at + 2), page_real(VIEW_KIND, at + 3));
    }
    const std::int32_t* box = VIEWST.off_screen_box;
    log.add("off screen %d %d %d %d %d clipped %d\n", box[0], box[1], box[2], box[3], DSPSTA.off_screen,
            DSPSTA.clipped);
    log.add("pen %d %d %d visible %d overlay %d\n", DSPSCR.screen_colour, DSPSCR.screen_width, DSPSCR.line_style_set,
            DSPSTA.entity_visible, SYSMOD.screen_overlay);
    const float* b = CMDSTA.stroke_buffer;
    log.add("buffer %a %a %a %a %a %a\n", b[0], b[1], b[2], b[3], b[4], b[5]);
    const float* m = VIEWST.entity_to_pixel;
    log.add("projection %a %a %a %a %a %a %a %a step %a\n", m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7],
            VIEWST.pixel_step);
    log.add("boxes %a %a %a %a / %a %a %a %a\n", CMDSTA.screen_box[0], CMDSTA.screen_box[1], CMDSTA.screen_box[2],
            CMDSTA.screen_box[3], VIEWST.pixel_box[0], VIEWST.pixel_box[1], VIEWST.pixel_box[2], VIEWST.pixel_box[3]);
    log.add("output view %d marker %d first %d %d\n", CMDSTA.output_view, CMDSTA.marker_style,
            ENTHDR.adcom_first_visible_x, ENTHDR.adcom_first_visible_y);
    for (const ControlCall& c : controls) log.add("code %d %d %a %a\n", c.device, c.code, c.x, c.y);
  }

  std::vector<std::int32_t> ids_;
  PictureWindow window_;
  std::int32_t saved_height_ = 0;
};

TEST_F(LinePassRecord, EveryKindOfLineLeavesWhatItLeftBefore) {
  struct Case {
    const char* what;
    std::int32_t views, active_slot, extents_pass, highlight, device;
    std::uint64_t log, picture;  // recorded before the line road changed
  } cases[] = {
      {"the screen, one view", 1, 1, 0, 0, -1, 12370046542169325150ull, 3429863144611030369ull},
      {"the screen, two views", 2, 1, 0, 0, -1, 12761764497805378338ull, 1769344724373820350ull},
      {"the screen, the second view active", 2, 2, 0, 0, -1, 10593856805434935344ull, 1769344724373820350ull},
      {"highlighted", 1, 1, 0, 2, -1, 8743490271964249762ull, 14586331912015575151ull},
      {"measuring the extents", 2, 1, 1, 0, -1, 9590347288094814703ull, 9482793299341017893ull},
      {"to PostScript", 1, 1, 0, 0, DEVICE_POSTSCRIPT, 17678391145833359477ull, 9482793299341017893ull},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    VIEWST.view_count = c.views;
    VIEWST.active_slot = c.active_slot;
    DSPSTA.extents_pass = c.extents_pass;
    DSPSTA.redraw_all = c.extents_pass;
    SYSMOD.highlight_mode = c.highlight;
    if (c.device >= 0) use_device(c.device);
    PictureWindow::canvas().fill(QColor(QRgb(0xFF000000u | PictureWindow::engine_colour(0))));
    DSPSCR.screen_colour = -1;
    // As the fit's measuring walk leaves it: each closed entity widens the
    // view windows by this box.
    if (c.extents_pass == 0) {
      const float lo[3] = {-1, -2, 0}, hi[3] = {30, 25, 1};
      std::copy(lo, lo + 3, CMDSTA.extents_min);
      std::copy(hi, hi + 3, CMDSTA.extents_max);
    }
    PassLog log;
    StrokeObserver* old = set_stroke_observer(&log);
    clink(82);
    flush_screen_polyline();
    set_stroke_observer(old);
    log_state(log);
    DSPSTA.extents_pass = 0;
    DSPSTA.redraw_all = 0;
    SYSMOD.highlight_mode = 0;
    const QImage& picture = PictureWindow::canvas();
    const std::uint64_t pixels = digest(picture.constBits(), static_cast<std::size_t>(picture.sizeInBytes()));
    const std::uint64_t words = digest(log.text.data(), log.text.size());
    EXPECT_EQ(words, c.log) << log.text;
    EXPECT_EQ(pixels, c.picture);
  }
}

}  // namespace

// The display tests' drawing, mapping and recordings.
#include "tests/engine/display/display_fixture.h"

#include "engine/display/device_codes.h"
#include "engine/display/output_devices.h"
#include "engine/store/entity_read.h"

std::vector<StrokeCall> StrokeRecorder::points() const {
  std::vector<StrokeCall> out;
  for (const StrokeCall& c : calls)
    if (c.kind == StrokeCall::Point) out.push_back(c);
  return out;
}

// Begin and Flush calls are left out, so only a pen-up point separates the strokes of successive
// entities.
std::vector<std::vector<std::array<float, 3>>> StrokeRecorder::strokes() const {
  std::vector<std::vector<std::array<float, 3>>> out;
  for (const StrokeCall& c : points()) {
    // Pen values 0, 1, 1, 0, 1 give two strokes, of three and two points. The empty test lets a
    // recording that starts with a draw open a stroke too, as back() needs an element.
    if (c.pen_down == 0 || out.empty()) out.emplace_back();
    out.back().push_back(c.p);
  }
  return out;
}

void DisplayFixture::SetUp() {
  GeomStoreFixture::SetUp();
  // Copied before the blocks are cleared below, so that TearDown can put them back.
  saved_icntl_ = ICNTL;
  saved_dspscr_ = DSPSCR;
  saved_conreal_ = CONREAL;
  ICNTL = IcntlBlock{};
  DSPSCR = DspscrBlock{};
  CONREAL = ConrealBlock{};
  CMDSTA.units_scale = 1.0f;
  CMDSTA.display_tolerance = 0.005f;
  CMDSTA.pi = 3.1415927f;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.angle_tolerance = 0.0001f;
  CMDSTA.output_target = 1;
  CMDSTA.pass_view = 1;
  SYSMOD.dash_lengths[0] = 0.125f;  // short dash
  SYSMOD.dash_lengths[1] = 0.75f;  // long dash
  SYSMOD.dash_lengths[2] = 0.0625f;  // short space
  SYSMOD.dash_lengths[3] = 0.375f;  // medium dash
  SYSMOD.dash_lengths[4] = 0.125f;  // medium space
  SYSMOD.dot_length = 0.01f;
  VIEWST.screen_scale = 1.0f;
  VIEWST.plot_scale = 1.0f;
  VIEWST.view_count = 1;
  VIEWST.active_slot = 1;
  VIEWST.window_height = 240;
  const std::int32_t entry[5] = {top_, 0, 0, 319, 239};
  std::copy(entry, entry + 5, VIEWST.view_table);
  // Two rows of four, the last of each the offset: (1, 2) lands on pixel (10 + 20, 20 + 20) = (30,
  // 40).
  const float mapping[8] = {10, 0, 0, 20, 0, 10, 0, 20};
  std::copy(mapping, mapping + 8, VIEWST.world_to_pixel);
  std::copy(mapping, mapping + 8, VIEWST.entity_to_pixel);
  const float box[4] = {0, 0, 319, 239};
  std::copy(box, box + 4, VIEWST.pixel_box);
  VIEWST.pixel_step = 10.0f;
  VIEWST.screen_max[0] = 319;
  VIEWST.screen_max[1] = 239;
  DSPSTA.boxes_valid = 1;
  // Minimum above maximum means nothing measured yet: the first point measured replaces both.
  for (int k = 0; k < 3; ++k) CMDSTA.extents_min[k] = 1e12f, CMDSTA.extents_max[k] = -1e12f;
  old_observer_ = set_stroke_observer(&recorder);
  // Set before the recorder is installed, since on_code uses the pointer unchecked.
  device_recorder_.out = &controls;
  old_device_observer_ = set_output_device_observer(&device_recorder_);
}

void DisplayFixture::TearDown() {
  // The recorders are members of this fixture, so they must be uninstalled before it is destroyed.
  set_output_device_observer(old_device_observer_);
  set_stroke_observer(old_observer_);
  ICNTL = saved_icntl_;
  DSPSCR = saved_dspscr_;
  CONREAL = saved_conreal_;
  GeomStoreFixture::TearDown();
}

std::int32_t DisplayFixture::line(float x1, float y1, float x2, float y2) {
  return make_curve({2, 0, 0, {}, {0, 0, x1, y1, 0, x2, y2, 0}});
}

std::int32_t DisplayFixture::arc(float start, float end, float cx, float cy, float radius) {
  return make_curve({3, 0, 0, {}, {start, end, cx, cy, 0, radius}});
}

void DisplayFixture::load(std::int32_t id) { eu04(id); }

void set_line_style(std::int32_t id, std::int32_t colour, std::int32_t weight, std::int32_t font) {
  // Read first, so that eu03 writes the header's other fields back unchanged.
  eu02(id);
  ENTHDR.colour = colour;
  ENTHDR.weight = weight;
  ENTHDR.field_26_31 = font;
  eu03(id);
}

// The font is written as well: blanking with font 0 also resets a dashed line's font.
void DisplayFixture::set_flags(std::int32_t id, std::int32_t font, std::int32_t blanked) {
  eu02(id);
  ENTHDR.field_26_31 = font;
  ENTHDR.flag_18 = blanked;
  eu03(id);
}

// Call after SetUp, which sets the output target to 1.
void DisplayFixture::use_device(std::int32_t device) {
  CMDSTA.output_target = 2;
  SYSMOD.device = device;
}

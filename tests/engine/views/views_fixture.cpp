// The view tests' store, layout words and recording device.
#include "tests/engine/views/views_fixture.h"

#include "engine/exec/block_icntl.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/view_records.h"

// A nonzero pass_everything_to overrides the mapping for every type. At 0 a temporary
// DisplayRepaintDevice answers, so by default a test sees the type mapping that the display itself
// uses.
std::int32_t RecordingDevice::pass_of_type(std::int32_t type) {
  if (pass_everything_to != 0) return pass_everything_to;
  return DisplayRepaintDevice().pass_of_type(type);
}

// The pass view and the transform are copied at the call, because both are globals that may hold
// other values by the time a test looks. The call is stored before on_draw runs, so the callback
// already finds it in calls.
void RecordingDevice::note(RepaintCall::Kind kind, std::int32_t link, std::int32_t id) {
  RepaintCall c{kind, link, id, CMDSTA.pass_view, {}};
  std::copy(std::begin(VIEWST.world_to_pixel), std::end(VIEWST.world_to_pixel), c.world_to_pixel.begin());
  calls.push_back(c);
  if (on_draw) on_draw(id);
}

std::vector<std::int32_t> RecordingDevice::drawn_ids() const {
  std::vector<std::int32_t> ids;
  for (const RepaintCall& c : calls) ids.push_back(c.id);
  return ids;
}

// The base set-up comes first, since top_ and front_ are read here. Index 0 of views_ stays 0, so
// that a view number can be used as the index directly.
void ViewsFixture::SetUp() {
  GeomStoreFixture::SetUp();
  saved_icntl_ = ICNTL;
  saved_dspsta_ = DSPSTA;
  saved_shrwrk_ = SHRWRK;
  views_[1] = top_;
  views_[2] = front_;
  views_[3] = make_view(kTopView);
  views_[4] = make_view(kFrontView);
  VIEWST.defined_views = 4;
  for (std::int32_t n = 1; n <= 4; ++n) {
    std::int32_t id = 0;
    view_number_to_id(n, id);
    ASSERT_EQ(id, views_[n]) << "view number " << n;
    set_window(views_[n], 0, 0, 10, 10);
    // Word 18 is the depth clipping switch; 0 turns it off.
    set_record_word(views_[n], 18, 0.0f);
  }
  ICNTL.no_display = 1;
  ICNTL.dialog_mode = 1;
  VIEWST.default_scale = 77.0f;
  VIEWST.scale = 10.0f;
  VIEWST.zoom = 1.0f;
  set_area(0, 0, 800, 600);
  single_view(top_);
  // The device goes in last and the one it replaces is kept for TearDown.
  previous_device_ = set_repaint_device(&device_);
}

// The previous device goes back first, because device_ is a member and must not stay installed
// after the fixture is gone.
void ViewsFixture::TearDown() {
  set_repaint_device(previous_device_);
  ICNTL = saved_icntl_;
  DSPSTA = saved_dspsta_;
  SHRWRK = saved_shrwrk_;
  GeomStoreFixture::TearDown();
}

void ViewsFixture::set_window(std::int32_t view, float xmin, float ymin, float xmax, float ymax) {
  set_record_word(view, 13, xmin);
  set_record_word(view, 14, ymin);
  set_record_word(view, 15, xmax);
  set_record_word(view, 16, ymax);
}

// Words count from 1 and page offsets from 0, hence the - 1: word 1 lies at id_offset itself.
float ViewsFixture::record_word(std::int32_t view, std::int32_t word) {
  load_entity_page(VIEW_KIND, view);
  return page_real(VIEW_KIND, id_offset(view) + word - 1);
}

void ViewsFixture::set_record_word(std::int32_t view, std::int32_t word, float value) {
  load_entity_page(VIEW_KIND, view);
  set_page_real(VIEW_KIND, id_offset(view) + word - 1, value);
  mark_page_changed(VIEW_KIND);
}

void ViewsFixture::set_area(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax) {
  VIEWST.screen_min[0] = xmin;
  VIEWST.screen_min[1] = ymin;
  VIEWST.screen_max[0] = xmax;
  VIEWST.screen_max[1] = ymax;
}

// Slots count from 1: active slot 1 is view_table[0]. The whole table is cleared first, so no view
// of an earlier layout stays in a later slot.
void ViewsFixture::single_view(std::int32_t view) {
  std::fill(std::begin(VIEWST.view_table), std::end(VIEWST.view_table), 0);
  VIEWST.view_table[0] = view;
  VIEWST.view_count = 1;
  VIEWST.active_slot = 1;
  VIEWST.current_view = view;
  VIEWST.current_view_number = 1;
}

// The pen is a header word: eu02 loads the new entity's header into ENTHDR and eu03 writes it back
// with the pen changed.
std::int32_t ViewsFixture::make_line(std::int32_t pen) {
  const std::int32_t id = make_curve({2, 0, 0, {}, {0, 1, 0, 0, 0, 1, 1, 0}});
  eu02(id);
  ENTHDR.pen = pen;
  eu03(id);
  return id;
}

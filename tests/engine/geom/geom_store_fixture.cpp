// The geometry tests' entity store: view records and entities written into its pages.
#include "tests/engine/geom/geom_store_fixture.h"

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

void GeomStoreFixture::SetUp() {
  EntityStoreFixture::SetUp();
  saved_cmdsta_ = CMDSTA;
  saved_viewst_ = VIEWST;
  saved_sysmod_ = SYSMOD;
  saved_attmod_ = ATTMOD;
  CMDSTA.pi = 3.1415927f;
  CMDSTA.witness_extension = 0.0f;
  CMDSTA.work_depth = 0.0f;
  top_ = make_view(kTopView);
  front_ = make_view(kFrontView);
  VIEWST.model_view = top_;
  VIEWST.current_view = top_;
  VIEWST.work_view = top_;
}

void GeomStoreFixture::TearDown() {
  CMDSTA = saved_cmdsta_;
  VIEWST = saved_viewst_;
  SYSMOD = saved_sysmod_;
  ATTMOD = saved_attmod_;
  EntityStoreFixture::TearDown();
}

std::int32_t GeomStoreFixture::make_view(const Transform& t) {
  constexpr std::int32_t record_words = 20;
  std::int32_t id = 0, offset = 0, free_word = 0;
  find_data_page_with_room(VIEW_KIND, record_words, id, offset, free_word);
  for (std::int32_t k = 0; k < 12; ++k) set_page_real(VIEW_KIND, offset + k, t[static_cast<std::size_t>(k)]);
  const float rest[8] = {-1e4f, -1e4f, 1e4f, 1e4f, 0.0f, 0.0f, 1e4f, -1e4f};
  for (std::int32_t k = 0; k < 8; ++k) set_page_real(VIEW_KIND, offset + 12 + k, rest[k]);
  set_page_real(VIEW_KIND, 1, page_real(VIEW_KIND, 1) + record_words);
  directory_word(free_word) -= record_words;
  mark_page_changed(VIEW_KIND);
  return id;
}

std::int32_t GeomStoreFixture::make_curve(const Curve& c) {
  const std::int32_t id = make_entity({c.type, c.ints, c.reals, c.flag_23 ? 1 << 7 : 0});
  const auto view = static_cast<std::uint32_t>(c.view != 0 ? c.view : top_);
  std::uint32_t* w = header_words(id);
  w[0] |= static_cast<std::uint32_t>(c.subtype) << 8;
  w[2] |= view & 0xFFFFu;
  w[6] |= (view >> 16 & 0xFFu) << 8;
  mark_page_changed(HEADER_KIND);
  return id;
}

std::int32_t GeomStoreFixture::make_point_record(const std::vector<std::array<float, 3>>& pts) {
  std::vector<float> r;
  for (const auto& p : pts) r.insert(r.end(), p.begin(), p.end());
  return make_curve({TYPE_POINT_RECORD, 1, 0, {2, static_cast<std::int32_t>(pts.size()), 1}, r});
}

std::int32_t GeomStoreFixture::make_3d_string(const std::vector<std::vector<std::array<float, 3>>>& records) {
  std::vector<std::int32_t> ints = {static_cast<std::int32_t>(records.size())};
  std::size_t total = 0;
  for (const auto& rec : records) {
    ints.push_back(make_point_record(rec));
    total += rec.size();
  }
  return make_curve({TYPE_3D_STRING, 0, 0, ints, {1, static_cast<float>(total)}});
}

// The .zov tests' drawing, files and streams.
#include "tests/addon/zov_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <fstream>
#include <sstream>

#include "addon/zov_writer.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

ZovStream& ZovStream::record(std::int32_t opcode, const std::vector<std::uint32_t>& payload) {
  words.push_back(zov_frame(opcode, static_cast<std::int32_t>(payload.size())));
  words.insert(words.end(), payload.begin(), payload.end());
  return *this;
}

ZovStream& ZovStream::header(std::int32_t count, const std::vector<std::pair<std::int32_t, std::uint32_t>>& set) {
  const auto fixed = zov_fixed_header();
  std::vector<std::uint32_t> payload(static_cast<std::size_t>(count), 0);
  for (std::int32_t k = 0; k < count && k < ZOV_HEADER_WORDS; ++k) payload[static_cast<std::size_t>(k)] = fixed[k];
  for (const auto& [word, value] : set)
    if (word >= 1 && word <= count) payload[static_cast<std::size_t>(word - 1)] = value;
  return record(ZOV_OP_HEADER, payload);
}

ZovStream& ZovStream::value(std::int32_t base, std::int32_t v) {
  words.push_back(zov_value_record(base, v));
  return *this;
}

ZovStream& ZovStream::real_modal(std::int32_t base, float v) { return record(base, {real_word(v)}); }

ZovStream& ZovStream::end() {
  words.push_back(ZOV_END_WORD);
  return *this;
}

std::string ZovStream::bytes() const {
  std::string s;
  for (const std::uint32_t w : words)
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((w >> shift) & 0xFF));
  return s;
}

std::uint32_t real_word(float f) { return std::bit_cast<std::uint32_t>(f); }

std::vector<std::uint32_t> text_words(const std::string& text) {
  std::vector<std::uint32_t> w((text.size() + 3) / 4, 0);
  for (std::size_t i = 0; i < text.size(); ++i)
    w[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (24 - 8 * (i % 4));
  return w;
}

void ZovFixture::SetUp() {
  GeomStoreFixture::SetUp();
  saved_modals_ = zov_modals;
  saved_addon_ = new AddonState(addon_state);
  saved_conwrk_ = CONWRK;
  saved_conreal_ = CONREAL;
  saved_icntl_ = ICNTL;
  zov_modals = ZovModals{};
  addon_state = AddonState{};
  // The modals as a new drawing has them.
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.char_size = 0.09375f;
  CMDSTA.char_ratios[0] = 1.0f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
  CMDSTA.text_dim_gap = 0.1f;
  CMDSTA.text_dim_offset = 0.125f;
  CMDSTA.arrow_size = 0.125f;
  CMDSTA.drafting_scale_factor = 1.0f;
  CMDSTA.witness_control = 1;
  CMDSTA.text_arrow_control = 1;
  CMDSTA.dim_units = 1;
  CMDSTA.dim_decimals = 3;
  CMDSTA.witness_line_offset = 0.0625f;
  CMDSTA.witness_extension = 0.125f;
  CMDSTA.display_tolerance = 0.005f;
  CMDSTA.hatch_angle = 45.0f;
  CMDSTA.hatch_distance = 0.25f;
  SYSMOD.drafting_scale = 1.0f;
  SYSMOD.leader_stem_length = 0.15f;
  SYSMOD.centre_mark_size = 0.25f;
  SYSMOD.centre_mark_gap = 0.0625f;
  SYSMOD.downspace = 0.25f;
  ATTMOD.new_entity_tag = 0;
  ADCOM.current_pen = 0;
  ADCOM.current_level = 0;
}

void ZovFixture::TearDown() {
  zov_modals = saved_modals_;
  addon_state = *saved_addon_;
  delete saved_addon_;
  CONWRK = saved_conwrk_;
  CONREAL = saved_conreal_;
  ICNTL = saved_icntl_;
  GeomStoreFixture::TearDown();
}

std::int32_t ZovFixture::make(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                              const std::vector<float>& reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  return id;
}

std::vector<std::int32_t> ZovFixture::entities() {
  const std::int32_t walk = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (;;) {
    eu01a(id);
    if (id <= 0) break;
    ids.push_back(id);
  }
  DSPSTA.walk_all = walk;
  return ids;
}

ZovFixture::Stored ZovFixture::stored(std::int32_t id) {
  eu04(id);
  Stored s;
  s.type = ENTHDR.entity_type, s.subtype = ENTHDR.subtype;
  s.ints = resident_int_data();
  s.reals = resident_real_data();
  s.font = ENTHDR.field_26_31, s.blanked = ENTHDR.flag_18, s.tag = ENTHDR.seq_word, s.fill = ENTHDR.field_24_25;
  return s;
}

std::string ZovFixture::write_file(const std::string& name, bool* ok) {
  const std::string path = file(name).string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool written = write_zov_file(fd);
  ::close(fd);
  if (ok != nullptr) *ok = written;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ZovReadResult ZovFixture::read_bytes(const std::string& bytes, const std::string& name) {
  const std::string path = file(name).string();
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  const int fd = ::open(path.c_str(), O_RDONLY);
  const ZovReadResult r = read_zov_stream(fd, path);
  ::close(fd);
  return r;
}

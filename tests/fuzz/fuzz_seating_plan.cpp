// Fuzz target: a seating-plan file from outside, read into a fresh drawing
// with a figure library, a related file and a figure outside the seating
// plan's folders beside it. Whatever the lines say, no file outside the
// folders is read, the drawing reads whole, every entity is a figure (tag
// 10) or ordinary, and new entities are ordinary and unplaced afterwards.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/addon_dialogs.h"
#include "addon/addon_state.h"
#include "addon/entity_tags.h"
#include "addon/seating_plans.h"
#include "addon/zov_format.h"
#include "addon/zov_modals.h"
#include "engine/store/saved_state.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

class SilentDialogs final : public AddonDialogHost {
 public:
  void show_message(std::string_view, std::string_view) override {}
  bool ask_yes_no(std::string_view, std::string_view) override { return false; }
  bool choose_file(const AddonChooserRequest&, std::string&) override { return false; }
};

// A .zov file of one entity of `type` with `reals`, as the record codec
// writes it.
void write_zov(const fs::path& path, std::int32_t type, const std::vector<float>& reals) {
  std::vector<std::uint32_t> words;
  ZovRecord header;
  header.opcode = ZOV_OP_HEADER;
  const auto fixed = zov_fixed_header();
  header.words.assign(fixed.begin(), fixed.end());
  (void)encode_zov_record(header, words);
  if (const auto r = zov_record_of_entity(type, 0, {}, reals)) (void)encode_zov_record(*r, words);
  words.push_back(ZOV_END_WORD);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::uint32_t w : words)
    for (int shift : {24, 16, 8, 0}) out.put(static_cast<char>((w >> shift) & 0xFFu));
}

// Every entity's type and tag.
std::vector<std::pair<std::int32_t, std::int32_t>> types_and_tags() {
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  const std::int32_t walk = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 0;;) {
    eu01a(id);
    if (id <= 0) break;
    ids.push_back(id);
  }
  DSPSTA.walk_all = walk;
  for (const std::int32_t id : ids) {
    eu02(id);
    out.push_back({ENTHDR.entity_type, ENTHDR.seq_word});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentDialogs dialogs;
  install_addon_dialog_host(&dialogs);
  static const fs::path root = fs::path(fuzzing::use_ram_folder()) / "seating";
  static const fs::path home = root / "sp";
  static const fs::path plan_folder = home / "DisplayFiles" / "123" / "123456";
  static bool made = false;
  if (!made) {
    // Lines in the library and the related file; a point outside the folders.
    write_zov(home / "FigureFiles" / "CHAIRS" / "SEAT01.zov", 2, {0, 1, 0, 0, 0, 1, 0, 0});
    write_zov(plan_folder / "1234567r.zov", 2, {0, 1, 0, 0, 0, 2, 0, 0});
    write_zov(root / "secret.zov", 1, {5, 5, 0});
    write_zov(home / "secret.zov", 1, {5, 5, 0});
    made = true;
  }
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  zov_modals = ZovModals{};
  addon_state = AddonState{};
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.units_scale = 1.0f;
  addon_state.sp_home_path.set(home.string());
  {
    std::ofstream out(plan_folder / "1234567.spf", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FUZZ_CHECK(read_seating_plan_file("1234567") == 0);
  FUZZ_CHECK(ATTMOD.new_entity_tag == TAG_ORDINARY);
  FUZZ_CHECK(addon_state.placement_offset_on == 0);
  for (const auto& [type, tag] : types_and_tags()) {
    FUZZ_CHECK(type == 2);  // no point: nothing outside the folders was read
    FUZZ_CHECK(tag == TAG_SEATING_FIGURE || tag == TAG_ORDINARY);
  }
  std::string why;
  if (!b.reads_inside(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    FUZZ_CHECK(!"a read plan gives a drawing that reads whole");
  }
  return 0;
}

// Fuzz target: the .zov reader over an outside file, read into a fresh
// drawing, by turns as a drawing and as a sticker (placement on). A file the
// reader refuses leaves the drawing entity for entity as it was and the
// modal words it had; an accepted one gives a drawing whose entity walk
// ends and whose entities read inside their pages.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "addon/addon_dialogs.h"
#include "addon/addon_state.h"
#include "addon/zov_engine_words.h"
#include "addon/zov_modals.h"
#include "addon/zov_reader.h"
#include "engine/store/saved_state.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The reader's message boxes, kept quiet.
class SilentDialogs final : public AddonDialogHost {
 public:
  int messages = 0;
  void show_message(std::string_view, std::string_view) override { ++messages; }
  bool ask_yes_no(std::string_view, std::string_view) override { return false; }
  bool choose_file(const AddonChooserRequest&, std::string&) override { return false; }
};

void fail(const std::string& why, const char* what) {
  std::fprintf(stderr, "%s\n", why.c_str());
  FUZZ_CHECK(!what);
}

bool same_words(const ZovEngineWords& a, const ZovEngineWords& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentDialogs dialogs;
  install_addon_dialog_host(&dialogs);
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  zov_modals = ZovModals{};
  addon_state = AddonState{};
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.units_scale = 1.0f;
  addon_state.mek_fields[0].set("FIRST");
  // Every other input is read as a sticker: scaled and moved.
  if (size % 2 == 1) {
    addon_state.sticker_loading = 1;
    addon_state.placement_offset_on = 1;
    addon_state.placement_offset_x = 3.0f;
    addon_state.placement_offset_y = -2.0f;
    zov_modals.drafting_scale_factor = 2.0f;
  }
  const std::string path = fuzzing::use_ram_folder() + "/input.zov";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::vector<std::uint32_t>> before, after;
  std::string why;
  if (!b.snapshot(before, why)) fail(why, "the fresh drawing reads whole");
  const ZovEngineWords words_before = capture_zov_engine_words();
  const int messages_before = dialogs.messages;
  const int fd = ::open(path.c_str(), O_RDONLY);
  FUZZ_CHECK(fd >= 0);
  const ZovReadResult r = read_zov_stream(fd, path);
  ::close(fd);
  if (r.end == ZovReadEnd::REFUSED) {
    FUZZ_CHECK(!r.reason.empty());
    FUZZ_CHECK(dialogs.messages == messages_before + 1);
    if (!b.snapshot(after, why)) fail(why, "a refused file leaves a drawing that reads whole");
    FUZZ_CHECK(after == before);
    FUZZ_CHECK(same_words(capture_zov_engine_words(), words_before));
    return 0;
  }
  FUZZ_CHECK(dialogs.messages == messages_before);
  if (!b.reads_inside(why)) fail(why, "a read .zov file gives a drawing that reads whole");
  return 0;
}

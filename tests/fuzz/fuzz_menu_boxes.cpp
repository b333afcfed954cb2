// Fuzz target: the menu-box file. Each input is written as the user's own
// menu-box file and loaded; the file stays as it was, and every box read
// keeps its keystrokes and caption lines inside their fields.
#include <filesystem>
#include <string>

#include "engine/display/block_mboxes.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/files/menu_boxes.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

const std::string& own_file() {
  static const std::string f = [] {
    const fs::path box = fuzzing::use_ram_folder();
    fs::create_directories(box / "home");
    fs::create_directories(box / "install" / "menus");
    engine_startup.home_folder = (box / "home").string() + "/";
    engine_startup.cad_home = (box / "install").string() + "/";
    engine_startup.user_name = "fuzz";
    return (box / "home" / "menu_boxes_1.fuzz").string();
  }();
  return f;
}

void check_box(const MenuBoxRecord& r) {
  FUZZ_CHECK(r.keystroke_count >= 0 && r.keystroke_count <= 20);
  FUZZ_CHECK(r.first_line_length >= 0 && r.first_line_length <= 9);
  FUZZ_CHECK(r.second_line_length >= 0 && r.second_line_length <= 9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& file = own_file();
  const std::string content = fuzzing::bytes_of(data, size);
  fuzzing::write_bytes(file, content);
  fuzzing::quiet_console();
  ICNTL.file_name_style = 0;
  ICNTL.windows_host = 0;
  reset_menu_box_tables();
  MBOXES = MboxesBlock{3, 1};

  load_menu_boxes();

  FUZZ_CHECK(fuzzing::read_bytes(file) == content);
  FUZZ_CHECK(MBOXES.set_count >= 1 && MBOXES.set_count <= MENU_BOX_SETS);
  for (const MenuBoxRecord& r : menu_box_table) check_box(r);
  for (const MenuBoxRecord& r : working_menu_boxes) check_box(r);
  return 0;
}

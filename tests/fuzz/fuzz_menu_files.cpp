// Fuzz target: the menu, prompt, hint, label, banner and status-line files
// of the home folder. Each input is written as every one of those files,
// the prompt tables and a menu loaded from them, and every text they leave
// must stay inside its field.
#include <string_view>

#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_tables.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

class MenuBench : public PromptFixture {
 public:
  void TestBody() override {}
  void begin() { SetUp(); }
  void run(const std::string& content) {
    for (const char* file : {"menus/00.msg", "menus/0001.msg", "menus/10.msg", "menus/01.inp", "menus/banner",
                             "menus.310/0004.mnu", "menus.310/0006.mnu", "menus.310/1102.mnu"})
      write_home_file(file, content);
    restart_console_capture();
    reset_menu_cache();
    load_prompt_tables();
    Prompt36 title("Built In");
    OptionList<40> list(3, "Alpha*Beta*Gamma*");
    load_menu_file(11, 2, 0, 0, title, list);

    FUZZ_CHECK(title.count >= 0 && title.count <= 36);
    // The list holds `count` options, each ended by its own '*'.
    FUZZ_CHECK(list.count >= 1 && list.count <= 3);
    const std::string_view text(list.text, sizeof list.text);
    std::size_t end = 0;
    for (std::int32_t i = 1; i <= list.count; ++i) {
      const std::size_t star = text.find('*', end);
      FUZZ_CHECK(star != std::string_view::npos);
      FUZZ_CHECK(star - end <= 34u);
      end = star + 1;
    }
    for (const Prompt36& p : prompt_table(0)) FUZZ_CHECK(p.count >= 0 && p.count <= 34);
    for (const Hint56& h : hint_table(0, 1)) FUZZ_CHECK(h.count >= 0 && h.count <= 55);
    for (int f = 0; f < STATUS_FIELDS; ++f) FUZZ_CHECK(status_field_lengths[f] >= 2 && status_field_lengths[f] <= 34);
    for (const StartupMenu* m : {&location_menu, &colour_name_menu})
      FUZZ_CHECK(m->title.count >= 0 && m->title.count <= 36);
  }
};

MenuBench& bench() {
  static MenuBench* b = [] {
    fuzzing::use_ram_folder();
    auto* made = new MenuBench;
    made->begin();
    return made;
  }();
  return *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bench().run(fuzzing::bytes_of(data, size));
  return 0;
}

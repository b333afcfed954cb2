// Fuzz target: macro text run through the interpreter against a drawing held
// in memory, the data file and the system statement off and every question
// answered with done. Whatever the text, the macro ends (by its end, an
// error or the statement budget standing in for the abort key) or waits for
// the user, no key of a key text lies outside a byte, and the drawing's
// entity walk ends with every entity read inside its pages.
#include <cstdio>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/macro_run.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/macro_driver.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The user's side: a console of done keys for every question and form.
void answer_with_done() {
  const std::string path = fuzzing::use_ram_folder() + "/keys.txt";
  std::string keys;
  for (int i = 0; i < 200; ++i) keys += "]\n";
  fuzzing::write_bytes(path, keys);
  (void)units::close_unit(5);
  reset_console_keys();
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Old;
  spec.read_only = true;
  (void)units::open_unit(5, spec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  ICNTL.no_display = 1;
  VIEWST.window_height = 600;
  CMDSTA.pi = 3.1415927f;
  CMDSTA.drafting_scale_factor = 1.0f;
  build_prompt_layout(7, 9);
  answer_with_done();
  MACSTA = MacstaBlock{};
  MACRUN = MacrunBlock{};
  macro_host_statements = {false, false, 5000};
  const std::string text = fuzzing::bytes_of(data, std::min<std::size_t>(size, 8000));
  macro_driver::Outcome o{};
  try {
    o = macro_driver::run_text(text, 2000);
  } catch (const LinkTransfer&) {
    // The console of done keys ran out: the program would end here.
  }
  for (const std::int32_t k : o.keys) FUZZ_CHECK(k >= 0 && k <= 255);
  FUZZ_CHECK(MACRUN.var_count >= 0 && MACRUN.var_count <= 100);
  FUZZ_CHECK(MACRUN.string_count >= 0 && MACRUN.string_count <= 50);
  FUZZ_CHECK(MACRUN.repeat_depth >= 0 && MACRUN.repeat_depth <= 10);
  FUZZ_CHECK(MACRUN.point_count >= 0 && MACRUN.point_count <= 508);
  // The macro is over (the statements' budget ends a loop without keys);
  // stop a macro that still waits for the user as the function key does.
  if (MACSTA.state != 0) {
    std::int32_t key = 0, status = 1;
    run_macro(key, status, 1);
  }
  FUZZ_CHECK(MACSTA.state == 0);
  std::string why;
  if (!b.reads_inside(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    FUZZ_CHECK(!"a macro leaves a drawing that reads whole");
  }
  return 0;
}

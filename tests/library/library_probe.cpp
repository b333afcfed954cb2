// The program with the test part in the place of the slots (main-menu item
// 9 of the library), for the end-to-end sessions that place a part before
// the part definitions exist.
#include "tests/library/test_part_definition.h"

namespace {

[[maybe_unused]] const bool installed = [] {
  use_library_definitions(test_part::probe_rows());
  return true;
}();

}  // namespace

// Fuzz target: the tablet definition (".tab") file. Each input is read as
// the file of cells; a file read whole holds rows x columns cells, and
// every cell read gives back as many keystrokes as were stored for it.
#include <string>

#include "engine/files/tablet_cells.h"
#include "platform/units/units.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = fuzzing::use_ram_folder() + "/fuzz.tab";
  fuzzing::write_bytes(file, fuzzing::bytes_of(data, size));
  units::OpenSpec spec;
  spec.file = file;
  spec.status = units::Status::Old;
  spec.read_only = true;
  FUZZ_CHECK(units::open_unit(21, spec) == 0);
  std::int32_t position[2] = {-1, -1}, status = -1;
  read_cell_list_file(position, status);
  FUZZ_CHECK(units::close_unit(21) == 0);

  const TabletCellTable& t = tablet_cell_table;
  FUZZ_CHECK(status == 0 || status == 1);
  FUZZ_CHECK(t.cell_count >= 0 && t.cell_count <= TABLET_MOST_CELLS);
  if (status == 0) {
    FUZZ_CHECK(position[0] == 0 && position[1] == 0);
    FUZZ_CHECK(t.cell_count == t.rows * t.columns);
  } else if (position[0] != 0) {
    // The cell being read when the file ended, inside the grid.
    FUZZ_CHECK(position[0] >= 1 && position[0] <= t.rows);
    FUZZ_CHECK(position[1] >= 1 && position[1] <= t.columns);
  }
  for (std::int32_t n = 1; n <= t.cell_count; ++n) {
    const TabletCell& c = t.cells[n - 1];
    FUZZ_CHECK(c.count >= 1 && c.count <= 60 && c.position >= 1);
    if (status == 0) FUZZ_CHECK(tablet_cell_keys(n).size() == static_cast<std::size_t>(c.count));
  }
  FUZZ_CHECK(tablet_cell_keys(0).empty());
  FUZZ_CHECK(tablet_cell_keys(t.cell_count + 1).empty());
  return 0;
}

// Fuzz target: the numbered units over an outside file. Each input is read
// as unformatted sequential records (forward to the end, then back over
// them), as direct-access records, and as formatted text records taken
// apart by list-directed input and the numeric field readers. Every read
// ends, and no read fills more than it was given.
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/units/units.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int UNIT = 41;
constexpr int READS = 4000;  // more records than any input of the corpus holds

bool open_as(const std::string& path, units::Access access, units::Form form, int record_length = 0) {
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Old;
  spec.access = access;
  spec.form = form;
  spec.record_length = record_length;
  spec.read_only = true;
  return units::open_unit(UNIT, spec) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzzing::use_ram_folder() + "/records";
  fuzzing::write_bytes(path, fuzzing::bytes_of(data, size));

  // Unformatted sequential: forward, back over what was read, forward again.
  if (open_as(path, units::Access::Sequential, units::Form::Unformatted)) {
    int forward = 0;
    std::vector<std::uint8_t> record;
    while (forward < READS && units::read_record(UNIT, record) == 0) {
      FUZZ_CHECK(record.size() <= size);
      ++forward;
    }
    int back = 0;
    while (back <= forward + 1 && units::backspace_unit(UNIT) == 0) ++back;
    FUZZ_CHECK(back <= forward + 1);
    std::uint8_t small[12];
    std::size_t length = 0;
    for (int k = 0; k < READS && units::read_record(UNIT, small, sizeof small, &length) == 0; ++k)
      FUZZ_CHECK(length <= size);
    FUZZ_CHECK(units::close_unit(UNIT) == 0);
  }

  // Direct access in 16-byte records.
  if (open_as(path, units::Access::Direct, units::Form::Unformatted, 16)) {
    std::uint8_t rec[16];
    for (int r = 1; r <= static_cast<int>(size / 16) + 2; ++r) (void)units::read_direct(UNIT, r, rec, sizeof rec);
    FUZZ_CHECK(units::close_unit(UNIT) == 0);
  }

  // Formatted text: each record split by list-directed input and read as
  // integer and real fields, then the file read as lists of numbers.
  if (open_as(path, units::Access::Sequential, units::Form::Formatted)) {
    std::string line;
    for (int k = 0; k < READS && units::read_text(UNIT, line) == 0; ++k) {
      FUZZ_CHECK(line.size() <= size);
      (void)units::split_list_directed(line);
      std::int32_t i = 0;
      double d = 0;
      float f = 0;
      (void)units::read_integer_field(line.substr(0, 12), i);
      (void)units::read_real_field(line.substr(0, 20), 3, d);
      (void)units::read_real_field(line, 0, f);
    }
    FUZZ_CHECK(units::rewind_unit(UNIT) == 0);
    std::vector<double> values;
    for (int k = 0; k < READS && units::read_list(UNIT, values, 6) == 0; ++k) FUZZ_CHECK(values.size() == 6);
    FUZZ_CHECK(units::rewind_unit(UNIT) == 0);
    for (int k = 0; k < READS && units::read_list_continued(UNIT, values, 4) == 0; ++k) FUZZ_CHECK(values.size() >= 4);
    FUZZ_CHECK(units::close_unit(UNIT) == 0);
  }
  return 0;
}

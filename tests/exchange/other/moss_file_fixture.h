// The MOSS tests' shared fixture: the output commands' fixture (a store,
// a work folder, the console and the display passes) with the MOSS unit
// opened on a file of the work folder for the writer and the readers, and
// the stored entities read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/output/output_command_fixture.h"

// One stored entity: its header words and data.
struct MossEntity {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::int32_t level = 0;
  std::int32_t pen = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};

class MossFileTest : public OutputCommandTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The drawing written as GENIO file `name` with model `model` by the
  // writer; the file's lines.
  std::vector<std::string> write_drawing(const std::string& model, const std::string& name = "out.gio");
  // `lines` written as the file `name` in the work folder.
  void put_file(const std::string& name, const std::vector<std::string>& lines);
  // The GENIO file `name` read by the reader into the drawing.
  void read_genio(const std::string& name);
  // Every stored entity made after `after` (an id; 0 for all), in id order,
  // subordinate ones included.
  std::vector<MossEntity> stored(std::int32_t after = 0);
  // The id of the newest entity (0 for none).
  std::int32_t newest();
};

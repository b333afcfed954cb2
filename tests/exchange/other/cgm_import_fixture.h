// The CGM import tests' shared fixture: metafiles built by hand in the
// three encodings, imported from memory into a drawing in a work folder,
// and what the import made read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/other/cgm/cgm_interpreter.h"
#include "tests/output/output_command_fixture.h"

namespace cgmtest {

// Binary encoding: a 16-bit word, a string parameter, an element (short
// form up to 30 parameter bytes, long form beyond; padded to even), and a
// metafile of one picture around `body` with METAFILE VERSION `version`.
std::string word(std::int32_t v);
std::string bstring(const std::string& s);
std::string bin(std::int32_t element_class, std::int32_t id, const std::string& parameters);
std::string binary_metafile(const std::string& body, std::int32_t version = 1);
// Character encoding: a string (SOS ... ST), an integer, and a metafile of
// one picture around `body`.
std::string cstring(const std::string& s);
std::string cint(std::int32_t v);
std::string character_metafile(const std::string& body);
// Clear text: a metafile of one picture around `body`.
std::string clear_metafile(const std::string& body);

}  // namespace cgmtest

class CgmImportTest : public OutputCommandTest {
 public:
  struct Made {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t subtype = 0;
    std::int32_t font = 0;
    std::int32_t weight = 0;
    std::int32_t colour = 0;
    bool blanked = false;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
  };

 protected:
  void SetUp() override;
  // The palette as SetUp found it again: imports change it.
  void TearDown() override;
  // Imports `bytes` in `encoding` (1 character, 2 binary, 3 clear text).
  CgmImportEnd import(std::int32_t encoding, const std::string& bytes);
  // The lines of the summary file of the last import.
  std::vector<std::string> summary() const;
  // Whether the summary holds `line` exactly.
  bool summary_has(const std::string& line) const;

  // The entities of `type` the last import made, in the order of the store.
  std::vector<Made> made(std::int32_t type);
  // The characters of a note's integer words.
  static std::string note_text(const Made& note);

 private:
  std::vector<std::int32_t> before_;  // the entities before the last import
  std::int32_t palette_[27] = {};  // the palette before the test
};

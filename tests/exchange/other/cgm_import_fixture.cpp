// The CGM import tests' shared fixture.
#include "tests/exchange/other/cgm_import_fixture.h"

#include <algorithm>
#include <fstream>
#include <span>

#include "engine/construct/block_conwrk.h"
#include "engine/store/entity_read.h"
#include "engine/window/device_palette.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_element_reader.h"
#include "exchange/other/cgm/cgm_writer.h"

namespace cgmtest {

std::string word(std::int32_t v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

std::string bstring(const std::string& s) { return static_cast<char>(s.size()) + s; }

std::string bin(std::int32_t element_class, std::int32_t id, const std::string& parameters) {
  const std::int32_t head = (element_class << 12) | (id << 5);
  const auto n = static_cast<std::int32_t>(parameters.size());
  std::string e = n <= 30 ? word(head | n) : word(head | 31) + word(n);
  e += parameters;
  if (n % 2 == 1) e += '\0';
  return e;
}

std::string binary_metafile(const std::string& body, std::int32_t version) {
  return bin(0, 1, bstring("t")) + bin(1, 1, word(version)) + bin(0, 3, bstring("p")) + bin(0, 4, "") + body +
         bin(0, 5, "") + bin(0, 2, "");
}

std::string cstring(const std::string& s) { return "\x1bX" + s + "\x1b\\"; }

std::string cint(std::int32_t v) { return encode_cgm_char_integer(v); }

std::string character_metafile(const std::string& body) {
  return "0 " + cstring("t") + "1 " + cint(1) + "0\"" + cstring("p") + "0#" + body + "0$" + "0!";
}

std::string clear_metafile(const std::string& body) {
  return "BEGMF \"t\"; MFVERSION 1; BEGPIC \"p\"; BEGPICBODY;\n" + body + "\nENDPIC; ENDMF;\n";
}

}  // namespace cgmtest

void CgmImportTest::SetUp() {
  OutputCommandTest::SetUp();
  // What a crosshatch needs of the drawing's settings.
  CMDSTA.block_words = 128;
  CMDSTA.hatch_bound_capacity = 2560;
  CMDSTA.hatch_intol = CMDSTA.hatch_outol = 0.001f;
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.pi = 3.1415927f;
  CMDSTA.id_list_capacity = 5120;
  CONWRK.hatch_counters[0] = CONWRK.hatch_counters[1] = 0;
  VIEWST.work_view = VIEWST.model_view = VIEWST.current_view;
  ICNTL.file_name_style = 0;
  read_palette_colours(palette_);
}

void CgmImportTest::TearDown() {
  load_palette_colours(palette_);
  OutputCommandTest::TearDown();
}

CgmImportEnd CgmImportTest::import(std::int32_t encoding, const std::string& bytes) {
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  before_ = walk(eu01a);
  DSPSTA.walk_all = walk_all;
  CGMSTA.encoding = encoding;
  CgmMemorySource source(
      std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  CgmImportEnd end = CgmImportEnd::END_OF_FILE;
  const CommandEnd run = run_command([&] { end = interpret_cgm(source); });
  EXPECT_FALSE(run.db_error) << run.code;
  return end;
}

std::vector<std::string> CgmImportTest::summary() const {
  std::ifstream in(work() / cgm_summary_name(ICNTL.file_name_style));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool CgmImportTest::summary_has(const std::string& line) const {
  for (const std::string& l : summary())
    if (l == line) return true;
  return false;
}

std::vector<CgmImportTest::Made> CgmImportTest::made(std::int32_t type) {
  std::vector<Made> out;
  for (const std::int32_t id : entities_of(type)) {
    if (std::find(before_.begin(), before_.end(), id) != before_.end()) continue;
    Made m;
    m.id = id;
    m.ints = ints_of(id);
    m.reals = reals_of(id);
    eu02(id);
    m.type = ENTHDR.entity_type;
    m.subtype = ENTHDR.subtype;
    m.font = ENTHDR.field_26_31;
    m.weight = ENTHDR.weight;
    m.colour = ENTHDR.colour;
    m.blanked = ENTHDR.flag_18 != 0;
    out.push_back(m);
  }
  return out;
}

std::string CgmImportTest::note_text(const Made& note) {
  std::string text;
  if (note.ints.size() < 2) return text;
  const std::int32_t n = note.ints[1];
  for (std::int32_t k = 0; k < n && 2 + k / 4 < static_cast<std::int32_t>(note.ints.size()); ++k)
    text += static_cast<char>((static_cast<std::uint32_t>(note.ints[2 + k / 4]) >> (8 * (k % 4))) & 0xFF);
  return text;
}

// Fuzz target: the CGM element reader over an outside metafile. Each input
// is read from memory in all three encodings, element by element, with
// every kind of parameter read the way an interpreter reads them: the
// reader ends, stays inside its tables, and gives slots, colours, texts
// and numbers inside their ranges.
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_element_reader.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void read_parameters(std::int32_t element_class, std::int32_t id, std::int32_t length,
                     std::array<std::int32_t, CGM_PALETTE_WORDS>& palette) {
  std::int32_t v = 0;
  float r = 0.0f, x = 0.0f, y = 0.0f;
  std::string text;
  std::int32_t n = 0;
  switch ((element_class * 7 + id) % 7) {
    case 0:
      read_cgm_string(text, n);
      FUZZ_CHECK(n == static_cast<std::int32_t>(text.size()) && n <= 1024);
      break;
    case 1:
      read_cgm_integer(v, 8 * (1 + id % 4));
      read_cgm_real(r, 1 + id % 4, -16);
      FUZZ_CHECK(std::isfinite(r));
      break;
    case 2:
      CGMSTA.vdc_type = id % 2;
      CGMSTA.vdc_int_prec = 16;
      CGMSTA.vdc_real_prec = 1 + id % 4;
      CGMSTA.vdc_real_exp = -10;
      for (int k = 0; k < 64 && cgm_list_ends() == 0; ++k) {
        read_cgm_point(x, y);
        FUZZ_CHECK(std::isfinite(x) && std::isfinite(y));
      }
      break;
    case 3: {
      std::int32_t start = 0;
      read_cgm_integer(start, 8);
      read_cgm_colour_table(start, palette, 1 + id % 16, length - 1);
      for (std::int32_t word : palette) FUZZ_CHECK(word >= 0 && word <= 0xFFFFFF);
      break;
    }
    case 4:
      for (std::int32_t mode : {0, 1}) {
        std::int32_t slot = -1;
        read_cgm_colour(slot, mode, 8 * (1 + id % 2), 1 + id % 16);
        FUZZ_CHECK(slot >= 0 && slot < CGM_PALETTE_POSITIONS);
      }
      break;
    case 5: {
      std::int32_t red = 0, green = 0, blue = 0;
      read_cgm_direct_colour(red, green, blue, id % 40);
      read_cgm_keyword(text, 15);
      FUZZ_CHECK(text.size() <= 15);
      break;
    }
    default: skip_cgm_parameters(length); break;
  }
}

void read_metafile(std::span<const unsigned char> bytes, std::int32_t encoding) {
  CGMSTA.encoding = encoding;
  CgmMemorySource source(bytes);
  std::size_t lines = 0;
  CgmReading reading(source, [&lines](std::string_view) { ++lines; });
  std::array<std::int32_t, CGM_PALETTE_WORDS> palette{};
  // Every element takes at least one byte: more elements than bytes is a loop.
  for (std::size_t k = 0; k <= bytes.size() + 1; ++k) {
    std::int32_t element_class = 0, id = 0, length = 0;
    read_cgm_opcode(element_class, id, length);
    if (element_class == -1) return;
    FUZZ_CHECK(element_class >= 0 && element_class <= 15 && length >= 0);
    read_parameters(element_class, id, length, palette);
    if (encoding == CGM_CHARACTER) {
      std::int32_t v = 0;
      for (int p = 0; p < 1000 && cgm_list_ends() == 0; ++p) read_cgm_integer(v, 16);
    }
    end_cgm_element();
    FUZZ_CHECK(source.position() >= 0 && source.position() <= static_cast<std::int64_t>(bytes.size()));
  }
  FUZZ_CHECK(!"the reader comes to the end of the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  for (std::int32_t encoding : {CGM_CHARACTER, CGM_BINARY, CGM_CLEAR_TEXT}) read_metafile(bytes, encoding);
  return 0;
}

// Fuzz target: the expression evaluator over keyed-in text, with the user
// variables a drawing may hold. The result is a success with a value or an
// error with value 0; a number literal read anywhere in the text leaves its
// position inside the text or just past it.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/exec/block_vartab.h"
#include "engine/exec/expression.h"
#include "engine/prompt/block_macsta.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::int32_t packed(const char* bytes) {
  std::int32_t w = 0;
  std::memcpy(&w, bytes, 4);
  return w;
}

void set_variables() {
  VARTAB = {};
  VARTAB.count = 153;
  VARTAB.names[151] = packed(" PIX");
  VARTAB.values[151] = 2.0f;
  VARTAB.names[152] = packed("  AB");
  VARTAB.values[152] = 3.0f;
  MACSTA.state = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (set_variables(), true);
  (void)ready;
  const std::string text = fuzzing::bytes_of(data, std::min<std::size_t>(size, 200));
  // n is the caller's count: tried as the text's length and past it.
  for (std::int32_t n : {static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(text.size()) + 5, 80}) {
    float value = 1.25f;
    std::int32_t status = -1;
    evaluate_expression(text, n, value, status);
    FUZZ_CHECK(status == 0 || status == 1);
    if (status == 1) FUZZ_CHECK(value == 0.0f);
  }
  if (!text.empty()) {
    std::int32_t position = 1 + static_cast<std::int32_t>(static_cast<unsigned char>(text[0]) % text.size());
    float value = 0;
    char next = 0;
    std::int32_t status = -1;
    read_number_literal(text, position, value, next, status);
    FUZZ_CHECK(status == 0 || status == 1);
    FUZZ_CHECK(position >= 1 && position <= static_cast<std::int32_t>(text.size()) + 1);
  }
  return 0;
}

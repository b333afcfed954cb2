// Stand-in until key-in forms are built: the form is accepted as offered.
#include "engine/store/saved_state.h"
#include "engine/prompt/key_in_forms.h"


void edit_form_fields_long(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                           std::int32_t* ints_out, float* reals_out) {
  const std::int32_t fields = descriptor[0] < 0 ? -descriptor[0] : descriptor[0];
  std::int32_t next_int = 0, next_real = 0;
  for (std::int32_t f = 0; f < fields; ++f) {
    std::int32_t& kind = descriptor[1 + FORM_FIELD_WORDS * f];
    kind &= 0x77;
    if ((kind & FK_INTEGER) != 0) {
      ints_out[next_int] = ints_in[next_int];
      ++next_int;
    } else {
      reals_out[next_real] = reals_in[next_real];
      ++next_real;
    }
  }
  CMDSTA.key_status = 1;
  CMDSTA.reply = -2;
}

// "Automatic Recreation" (link 113): chosen drafting entities brought up to
// date from the geometry they reference. The decisions are here as helpers
// that touch no shared words; the command is run_auto_recreation_cmd.
#pragma once

#include <cstdint>

// The reference words of a drafting type: where the ids and parameters of
// its one or two references stand and the fewest real words it must have.
struct RecreationReferences {
  std::int32_t type = 0;
  std::int32_t min_reals = 0;
  std::int32_t count = 0;  // 1 or 2 references
  bool int_ids = false;  // ids in integer words, else reals truncated
  std::int32_t id_word[2] = {-1, -1};
  std::int32_t param_word[2] = {-1, -1};  // real words (-1 none)
};
// The row of `type` (subtype for tolerance frames); null for a type that is
// never recreated (notes, crosshatches, any other type).
const RecreationReferences* recreation_references(std::int32_t type, std::int32_t subtype);

// Whether a reference of `ref_type` is accepted by a drafting entity of
// `type`; `attach_code` is a tolerance frame's attachment code (integer 1
// bits 15-17), which must not be 1 or 5.
bool recreation_reference_accepted(std::int32_t type, std::int32_t ref_type, std::int32_t attach_code);

// The new value and text position of a linear, ordinate or running
// dimension whose points moved from old_p (x1, y1, x2, y2) to new_p: `kind`
// is the measuring kind (linear integer 0; ordinate and running integer 0
// bits 0-1), `text` the stored text position, `box` the text's box (x1, y1,
// x2, y2) already moved inward by the text gap, `c` three clearance units,
// `justification` and `orientation_bit` those of a linear dimension. The
// value is unscaled; for a parallel dimension `direction` (radians) is its
// measuring direction.
struct RecreatedPlace {
  float value = 0;
  float text[2] = {0, 0};
};
RecreatedPlace recreated_linear_place(std::int32_t type, std::int32_t kind, const float old_p[4], const float new_p[4],
                                      const float text[2], const float box[4], float c, std::int32_t justification,
                                      bool orientation_bit, float direction);

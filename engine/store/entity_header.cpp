// Entity ids and the packing of the 7-word header into and out of ENTHDR.
#include "engine/store/entity_header.h"

#include "engine/exec/block_bitmsk.h"
#include "engine/exec/engine_main.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

namespace {

std::int32_t as_int(std::uint32_t w) { return static_cast<std::int32_t>(w); }
std::uint32_t as_word(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// `width_mask` is the mask itself, not a bit count: 31 keeps five bits, 1023 keeps ten.
std::int32_t bits(std::uint32_t w, int first, std::uint32_t width_mask) { return as_int((w >> first) & width_mask); }

}  // namespace

// Each id is split into 16 low bits and a high byte, and bits above 23 are dropped. An `int_id` of
// 0x123456 puts 0x3456 in the low half of w1 and 0x12 in the top byte of w5.
void store_header_data_ids(std::uint32_t* w, std::int32_t int_id, std::int32_t real_id) {
  const std::uint32_t i = as_word(int_id), r = as_word(real_id);
  w[1] = (i & bitmsk(MASK_LOW_HALF)) | (r & bitmsk(MASK_LOW_HALF)) << 16;
  w[5] = (w[5] & bitmsk(MASK_LOW_24_BITS)) | (i & bitmsk(MASK_ID_HIGH_BYTE)) << 8;
  w[6] = (w[6] & bitmsk(MASK_HIGH_24_BITS)) | (r & bitmsk(MASK_ID_HIGH_BYTE)) >> 16;
}

namespace {

// The fields of `fields` from the header words w into ENTHDR; inlined into
// each caller so that a constant `fields` leaves no test behind.
[[gnu::always_inline]] inline void unpack_fields(const std::uint32_t* w, unsigned fields) {
  auto want = [fields](unsigned f) { return (fields & f) != 0; };
  if (want(FIELD_TYPE)) ENTHDR.entity_type = header_entity_type(w);
  if (want(FIELD_SUBTYPE)) ENTHDR.subtype = bits(w[0], 8, 31);
  if (want(FIELD_VIEW)) ENTHDR.view = header_view_id(w);
  if (want(FIELD_SELECTED)) ENTHDR.selected = header_flag(w, 16);
  if (want(FIELD_FLAG_17)) ENTHDR.flag_17 = header_flag(w, 17);
  if (want(FIELD_FLAG_18)) ENTHDR.flag_18 = header_flag(w, 18);
  if (want(FIELD_FLAG_19)) ENTHDR.flag_19 = header_flag(w, 19);
  // Set reads as 16 here, not 1; packing tests only for nonzero, so it still goes back as one bit.
  if (want(FIELD_FLAG_20)) ENTHDR.flag_20 = bits(w[2], 20, 1) * 16;
  if (want(FIELD_FLAG_21)) ENTHDR.flag_21 = header_flag(w, 21);
  if (want(FIELD_FLAG_22)) ENTHDR.flag_22 = header_flag(w, 22);
  if (want(FIELD_FLAG_23)) ENTHDR.flag_23 = header_flag(w, 23);
  if (want(FIELD_24_25)) ENTHDR.field_24_25 = bits(w[2], 24, 3);
  if (want(FIELD_26_31)) ENTHDR.field_26_31 = bits(w[2], 26, 63);
  // Nine bits, against ten for the real count; bit 9 of w3 is not read.
  if (want(FIELD_INT_COUNT)) ENTHDR.int_count = bits(w[3], 0, 511);
  if (want(FIELD_W3_10)) ENTHDR.field_w3_10 = bits(w[3], 10, 31);
  if (want(FIELD_REAL_COUNT)) ENTHDR.real_count = bits(w[3], 16, 1023);
  if (want(FIELD_W3_26)) ENTHDR.field_w3_26 = bits(w[3], 26, 63);
  if (want(FIELD_W4_A)) ENTHDR.field_w4_a = bits(w[4], 0, 0x7FF);
  if (want(FIELD_W4_B)) ENTHDR.field_w4_b = bits(w[4], 11, 0x7FF);
  if (want(FIELD_LEVEL)) ENTHDR.level = header_level(w);
  if (want(FIELD_COLOUR)) ENTHDR.colour = bits(w[5], 0, 63);
  if (want(FIELD_WEIGHT)) ENTHDR.weight = bits(w[5], 9, 255);
  if (want(FIELD_W5_17)) ENTHDR.flag_w5_17 = bits(w[5], 17, 1);
  if (want(FIELD_PEN)) ENTHDR.pen = bits(w[5], 20, 15);
  if (want(FIELD_SEQUENCE)) {
    ENTHDR.seq_no = header_seq_no(w);
    // Numbers beyond the table keep the word of the entity read before.
    if (has_table_word(ENTHDR.seq_no)) ENTHDR.seq_word = sequence_table[ENTHDR.seq_no];
  }
}

}  // namespace

void unpack_header_fields(const std::uint32_t* w, unsigned fields) {
  // Every field is the common request (a walk that reads whole headers).
  if (fields == ALL_HEADER_FIELDS)
    unpack_fields(w, ALL_HEADER_FIELDS);
  else
    unpack_fields(w, fields);
}
// FIELD_W5_17 is in this set and also in the except-type set, so a walk that calls both unpacks it
// twice with the same result.
void unpack_header_display_flag_fields(const std::uint32_t* w) { unpack_fields(w, DISPLAY_FLAG_FIELDS); }
void unpack_header_fields_except_type(const std::uint32_t* w) { unpack_fields(w, EXCEPT_TYPE_FIELDS); }
void unpack_header_sequence(const std::uint32_t* w) { unpack_fields(w, FIELD_SEQUENCE); }

// w5 and w6 are read before they are written, so both must already hold the entity's words. Type,
// counts and weight go in unmasked and must fit their widths: a weight of 256 would set bit 17,
// which is `flag_w5_17`.
void pack_header_fields(std::uint32_t* w) {
  const std::uint32_t seq = as_word(ENTHDR.seq_no);
  // The shift keeps only the low 16 bits of the number; bits 16-23 go into w6 below. For 70000
  // (0x11170), w0 takes 0x1170 and w6 takes 0x010000.
  w[0] = as_word(ENTHDR.entity_type) | (as_word(ENTHDR.subtype) & 31u) << 8 | seq << 16;
  if (has_table_word(ENTHDR.seq_no)) set_sequence_word(ENTHDR.seq_no, ENTHDR.seq_word);

  std::uint32_t flags = 0;
  // The order matters: entry i ends up as bit 16 + i of w2.
  const std::int32_t flag_fields[8] = {ENTHDR.selected, ENTHDR.flag_17, ENTHDR.flag_18, ENTHDR.flag_19,
                                       ENTHDR.flag_20,  ENTHDR.flag_21, ENTHDR.flag_22, ENTHDR.flag_23};
  for (int i = 0; i < 8; ++i)
    if (flag_fields[i] != 0) flags |= 1u << i;
  w[2] = (flags | as_word(ENTHDR.field_24_25) << 8 | as_word(ENTHDR.field_26_31) << 10) << 16 |
         (as_word(ENTHDR.view) & bitmsk(MASK_LOW_HALF));

  // With 12 integers, 6 reals and the other two fields zero, this gives 0x0006000C.
  w[3] = as_word(ENTHDR.int_count) | as_word(ENTHDR.field_w3_10) << 10 |
         (as_word(ENTHDR.real_count) | as_word(ENTHDR.field_w3_26) << 10) << 16;

  // The second mask is applied after the shift, so `field_w4_b` cannot reach the level at bit 22.
  // Both fields unpack without sign: -1 comes back as 2047.
  w[4] = (as_word(ENTHDR.field_w4_a) & 0x7FFu) | ((as_word(ENTHDR.field_w4_b) << 11) & 0x3FFFFFu) |
         as_word(ENTHDR.level) << 22;

  // The top byte is kept because it belongs to the integer data id.
  w[5] = (w[5] & bitmsk(MASK_TOP_BYTE)) | (as_word(ENTHDR.colour) & 0x3Fu) | as_word(ENTHDR.weight) << 9 |
         as_word(ENTHDR.flag_w5_17) << 17 | (as_word(ENTHDR.pen) & 15u) << 20;

  // The low half holds the high bytes of the real data id and the view id, which must survive
  // packing.
  w[6] = (w[6] & bitmsk(MASK_LOW_HALF)) | (seq & bitmsk(MASK_ID_HIGH_BYTE));
}

// The note, label and balloon builders of the store link: each turns the
// work areas the prompting filled into the entity's integer and real words
// and the store request (CONWRK.entity_type ... real_count).
#include "engine/drafting/annotation_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/text_gap.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

constexpr std::int32_t NOTE_REALS = 13;
constexpr std::int32_t LABEL_REALS = 27;
constexpr std::int32_t BALLOON_REALS = 20;

// The text's count word (integer word 2) within its limit.
std::int32_t keyed_count(std::int32_t most) { return std::clamp(CONWRK.int_params[1], 0, most); }

// Moves the count and text (from integer word 2) one word up, behind a new
// word 2, so that the fixed words can go before them.
void shift_text_up(std::int32_t n) {
  const std::int32_t words = 1 + (n + 3) / 4;
  std::copy_backward(CONWRK.int_params + 1, CONWRK.int_params + 1 + words, CONWRK.int_params + 2 + words);
}

void store_request(std::int32_t type, std::int32_t subtype, std::int32_t ints, std::int32_t reals) {
  CONWRK.entity_type = type;
  CONWRK.subtype = subtype;
  CONWRK.int_count = ints;
  CONWRK.real_count = reals;
}

// The four words that mark a text box not yet computed.
constexpr std::array<float, 4> NO_BOX = {1.0f, 1.0f, -1.0f, -1.0f};

// How a builder takes the font into the format word: the prompting's
// builders move font bit 8 to bit 23; the recreation twins keep the whole
// font word.
enum class FontPart { MOVED, WHOLE };

std::int32_t label_format_word(FontPart part) {
  const std::int32_t font = part == FontPart::WHOLE ? CMDSTA.text_font : annotation_font_bits(CMDSTA.text_font);
  return font | ((SYSMOD.arrow_type & 0xF) << 10);
}

}  // namespace

std::int32_t label_flags(std::int32_t tail) {
  return (tail & 1) | ((ATTMOD.label_row_alignment & 7) << 4) | ((ATTMOD.label_stem_omitted & 1) << 7) |
         ((ATTMOD.label_text_position & 3) << 8);
}

std::vector<std::int32_t> label_text_block(std::int32_t tail) {
  const std::int32_t n = keyed_count(LABEL_MOST_CHARS);
  std::vector<std::int32_t> block = {label_flags(tail), label_format_word(FontPart::MOVED), n};
  block.insert(block.end(), CONWRK.int_params + 2, CONWRK.int_params + 2 + (n + 3) / 4);
  return block;
}

void pack_text_chars(std::span<std::int32_t> words, std::size_t at, std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::size_t i = at + k;
    if (i / 4 >= words.size()) return;
    auto w = static_cast<std::uint32_t>(words[i / 4]);
    const unsigned shift = 8 * (i % 4);
    w = (w & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])) << shift);
    words[i / 4] = static_cast<std::int32_t>(w);
  }
}

float balloon_radius_needed(const float (&origin)[2], std::span<const std::int32_t> record, float (&centre)[2]) {
  const float block[3] = {origin[0], origin[1], CMDSTA.char_size};
  float gap = 0.0f;
  compute_text_gap_linear(origin, block, record, CMDSTA.text_font, centre, gap);
  return std::hypot(centre[0] - origin[0], centre[1] - origin[1]) + CMDSTA.text_dim_gap;
}

void build_general_note_header() {
  const std::int32_t n = keyed_count(NOTE_MOST_CHARS);
  CONWRK.int_params[1] = n;
  CONWRK.int_params[0] = with_note_justification(annotation_font_bits(CMDSTA.text_font), SYSMOD.text_justification);
  float* r = CONREAL.real_params;
  const float angle = r[9] * CMDSTA.deg_to_rad;
  r[3] = r[2];  // the depth moves one word on
  r[2] = CMDSTA.char_size;
  r[4] = angle;
  std::copy(CMDSTA.char_ratios, CMDSTA.char_ratios + 3, r + 5);
  std::fill(r + 8, r + NOTE_REALS, 0.0f);
  store_request(TYPE_NOTE, 1, annotation_int_count(2, n), NOTE_REALS);
}

namespace {

// A label from the work areas; `recreated`: no entity was picked (the
// recreation twin), so no arc-centre leader either.
void lay_out_label(FontPart part, bool recreated) {
  const std::int32_t n = keyed_count(LABEL_MOST_CHARS);
  CONWRK.int_params[1] = n;
  const float g = CMDSTA.text_dim_gap;
  std::array<float, LABEL_REALS> w{};
  const float* r = CONREAL.real_params;
  std::copy(CMDSTA.char_ratios, CMDSTA.char_ratios + 3, w.begin() + 11);
  w[14] = g;
  w[15] = CMDSTA.arrow_size;
  std::copy(NO_BOX.begin(), NO_BOX.end(), w.begin() + 16);
  w[20] = static_cast<float>(CONWRK.labelled_entity);
  const std::int32_t format = label_format_word(part);
  w[0] = r[0], w[1] = r[1], w[2] = CMDSTA.char_size, w[9] = r[2];
  const float angle = r[10];  // already in radians
  const std::int32_t tail = CONWRK.text_side == 1 ? LABEL_TAIL_AT_END : 0;
  std::int32_t flags = label_flags(tail);
  const bool omitted = ATTMOD.label_stem_omitted == 1;
  const float origin[3] = {w[0], w[1], w[2]};
  const std::span<const std::int32_t> record(CONWRK.int_params + 1, static_cast<std::size_t>(1 + (n + 3) / 4));
  if (ATTMOD.label_text_position == 0) {
    // The stem at the text's end, in the text's own frame.
    std::vector<std::int32_t> block = label_text_block(tail);
    block[1] = format;
    float points[4];
    measure_text_lines(tail, origin, angle, block, points);
    std::copy(points, points + 4, w.begin() + 5);
    if (omitted) w[7] = w[5], w[8] = w[6];
  } else {
    // Above or below the stem: an axis-parallel stem along the box.
    const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
    const TextLayout box = layout_text_string(origin, ratios, record, format, g);
    const float x0 = box.box[0], y0 = box.box[1], x1 = box.box[2], y1 = box.box[3];
    w[5] = tail == 0 ? x0 : x1;
    w[7] = omitted ? w[5] : (tail == 0 ? x1 - g : x0 + g);
    w[6] = w[8] = ATTMOD.label_text_position == 1 ? y0 + g / 2.0f : y1 - g / 2.0f;
  }
  w[3] = CONREAL.real_params[LEADER_POINT], w[4] = CONREAL.real_params[LEADER_POINT + 1];
  w[21] = CONREAL.real_params[LABEL_LEADER_PARAM];
  flags |= LABEL_ALWAYS;
  if (!recreated && ICNTL.leader_to_arc_center != 0 && ENTHDR.entity_type == TYPE_ARC) flags |= LABEL_TO_ARC_CENTRE;
  shift_text_up(n);
  CONWRK.int_params[0] = flags;
  CONWRK.int_params[1] = format;
  w[10] = angle;
  std::copy(w.begin(), w.end(), CONREAL.real_params);
  store_request(TYPE_LABEL, 0, annotation_int_count(3, n), LABEL_REALS);
}

void lay_out_balloon(FontPart part, bool recreated) {
  const std::int32_t n = keyed_count(BALLOON_MOST_CHARS);
  CONWRK.int_params[1] = n;
  std::array<float, BALLOON_REALS> w{};
  const float* r = CONREAL.real_params;
  std::copy(CMDSTA.char_ratios, CMDSTA.char_ratios + 3, w.begin() + 9);
  w[12] = CMDSTA.text_dim_gap;
  w[13] = CMDSTA.arrow_size;
  std::copy(NO_BOX.begin(), NO_BOX.end(), w.begin() + 14);
  std::int32_t format = label_format_word(part);
  w[0] = r[0], w[1] = r[1], w[8] = r[49], w[2] = CMDSTA.char_size;
  w[3] = CONREAL.real_params[LEADER_POINT], w[4] = CONREAL.real_params[LEADER_POINT + 1];
  w[19] = CONREAL.real_params[BALLOON_LEADER_PARAM];
  const float origin[2] = {w[0], w[1]};
  const std::span<const std::int32_t> record(CONWRK.int_params + 1, 2);
  float centre[2];
  (void)balloon_radius_needed(origin, record, centre);  // only the box's centre is kept
  w[5] = centre[0], w[6] = centre[1];
  w[7] = CMDSTA.balloon_radius;
  if (!recreated && CONWRK.leader_mode != 0 && ENTHDR.entity_type == TYPE_ARC) format |= BALLOON_FROM_ARC_CENTRE;
  shift_text_up(n);
  CONWRK.int_params[0] = CONWRK.labelled_entity;
  CONWRK.int_params[1] = format;
  std::copy(w.begin(), w.end(), CONREAL.real_params);
  store_request(TYPE_BALLOON, 0, annotation_int_count(3, n), BALLOON_REALS);
}

}  // namespace

void build_general_label() { lay_out_label(FontPart::MOVED, false); }
void regen_general_label() { lay_out_label(FontPart::WHOLE, true); }
void build_balloon() { lay_out_balloon(FontPart::MOVED, false); }
void regen_balloon() { lay_out_balloon(FontPart::WHOLE, true); }

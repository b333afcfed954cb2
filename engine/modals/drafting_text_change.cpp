// A text attribute of a stored drafting entity changed in place and the
// entity laid out again around its own text origin.
#include "engine/modals/drafting_text_change.h"

#include <algorithm>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t ARROW_BITS = 0xF << 10;

bool fits(const std::vector<std::int32_t>& w, std::int32_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < w.size();
}
bool fits(const std::vector<float>& w, std::int32_t k) { return k >= 0 && static_cast<std::size_t>(k) < w.size(); }

bool is_text_type(std::int32_t type) {
  return (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_NOTE) ||
         (type >= TYPE_ORDINATE_DIMENSION && type <= TYPE_TOLERANCE_FRAME);
}

}  // namespace

std::int32_t text_attribute_word(std::int32_t type, std::int32_t real_count) {
  switch (type) {
    case TYPE_LINEAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return 3;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL:
    case TYPE_BALLOON:
    case TYPE_TOLERANCE_FRAME: return 1;
    case TYPE_DIAMETER_DIMENSION: return real_count >= 16 ? 2 : 0;
    case TYPE_ANGULAR_DIMENSION: return 2;
    case TYPE_NOTE: return 0;
    default: return -1;
  }
}

std::int32_t text_block_offset(std::int32_t type, std::int32_t subtype) {
  switch (type) {
    case TYPE_LINEAR_DIMENSION: return 15;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL: return 10;
    case TYPE_DIAMETER_DIMENSION: return 9;
    case TYPE_ANGULAR_DIMENSION: return 20;
    case TYPE_NOTE: return 4;
    case TYPE_ORDINATE_DIMENSION: return 11;
    case TYPE_BALLOON: return 8;
    case TYPE_RUNNING_DIMENSION: return 13;
    case TYPE_TOLERANCE_FRAME: return subtype == 1 ? 6 : 10;
    default: return -1;
  }
}

std::int32_t font_of_word(std::int32_t word) { return (word & 0x2FF) | ((word >> 15) & 0x100); }

std::int32_t word_with_font(std::int32_t word, std::int32_t font) {
  const std::int32_t kept = word & ~(0xFF | (1 << 9) | (1 << 23));
  return kept | (font & 0x2FF) | (((font >> 8) & 1) << 23);
}

std::int32_t justification_shift(std::int32_t type) {
  return type == TYPE_LINEAR_DIMENSION || type == TYPE_RADIUS_DIMENSION || type == TYPE_DIAMETER_DIMENSION
             ? 14
             : NOTE_JUSTIFICATION_SHIFT;
}

bool drafting_text_change_applies(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                                  const std::vector<float>& reals, std::int32_t item, std::int32_t value,
                                  const DraftingTextRecord& record) {
  if (!is_text_type(type)) return false;
  const std::int32_t rc = static_cast<std::int32_t>(reals.size());
  const std::int32_t aw = text_attribute_word(type, rc);
  const std::int32_t t = text_block_offset(type, subtype);
  switch (item) {
    case TEXT_ITEM_SIZE: return fits(reals, 2) && reals[2] != record.size;
    case TEXT_ITEM_RATIOS:
      if (!fits(reals, t + 3)) return false;
      return reals[static_cast<std::size_t>(t + 1)] != record.ratios[0] ||
             reals[static_cast<std::size_t>(t + 2)] != record.ratios[1] ||
             reals[static_cast<std::size_t>(t + 3)] != record.ratios[2];
    case TEXT_ITEM_FONT: return fits(ints, aw) && font_of_word(ints[static_cast<std::size_t>(aw)]) != value;
    case TEXT_ITEM_JUSTIFICATION: {
      if (type != TYPE_LINEAR_DIMENSION && type != TYPE_RADIUS_DIMENSION && type != TYPE_DIAMETER_DIMENSION &&
          type != TYPE_NOTE)
        return false;
      if (type == TYPE_NOTE && rc == 5) return false;
      if (!fits(ints, aw)) return false;
      return ((ints[static_cast<std::size_t>(aw)] >> justification_shift(type)) & 3) != value;
    }
    case TEXT_ITEM_ARROW:
      if (type == TYPE_NOTE || (type == TYPE_DIAMETER_DIMENSION && rc == 15) || !fits(ints, aw)) return false;
      return ((ints[static_cast<std::size_t>(aw)] >> 10) & 0xF) != value;
    default: return false;
  }
}

void write_drafting_text_change(std::int32_t type, std::int32_t subtype, std::vector<std::int32_t>& ints,
                                std::vector<float>& reals, std::int32_t item, std::int32_t value,
                                const DraftingTextRecord& record) {
  const std::int32_t aw = text_attribute_word(type, static_cast<std::int32_t>(reals.size()));
  const std::int32_t t = text_block_offset(type, subtype);
  switch (item) {
    case TEXT_ITEM_SIZE:
      if (fits(reals, 2)) reals[2] = record.size;
      break;
    case TEXT_ITEM_RATIOS:
      if (fits(reals, t + 3)) std::copy(record.ratios, record.ratios + 3, reals.begin() + t + 1);
      break;
    case TEXT_ITEM_FONT:
      if (fits(ints, aw))
        ints[static_cast<std::size_t>(aw)] = word_with_font(ints[static_cast<std::size_t>(aw)], value);
      break;
    case TEXT_ITEM_JUSTIFICATION:
      if (fits(ints, aw)) {
        const std::int32_t s = justification_shift(type);
        auto& w = ints[static_cast<std::size_t>(aw)];
        w = (w & ~(3 << s)) | ((value & 3) << s);
      }
      break;
    case TEXT_ITEM_ARROW:
      if (fits(ints, aw)) {
        auto& w = ints[static_cast<std::size_t>(aw)];
        w = (w & ~ARROW_BITS) | ((value & 0xF) << 10);
      }
      break;
    default: break;
  }
}

namespace {

// The text step of a linear dimension laid out again: its origin is kept
// when the text placement mode keeps texts where they were put and its
// arrows are inside.
std::int32_t linear_text_step(const LayoutEntity& e) {
  const std::int32_t control = e.ints.size() > 2 ? e.ints[2] & 3 : 0;
  return CMDSTA.dim_text_mode == 4 && control <= 1 ? TEXT_STEP_KEYED : 1;
}

// The layout around the entity's own text origin; the arcs of radius
// dimensions and labels are found in the store.
void lay_out_in_place(std::int32_t id, LayoutEntity& e, std::int32_t text_step) {
  LayoutRequest q;
  q.mode = e.type - 30;
  q.text_step = text_step;
  q.point[0] = e.reals.empty() ? 0.0f : e.reals[0];
  q.point[1] = e.reals.size() > 1 ? e.reals[1] : 0.0f;
  lay_out_drafting_words(e, q, store_arcs(id));
}

}  // namespace

void apply_drafting_text_change(std::int32_t id, std::int32_t item, std::int32_t value,
                                const DraftingTextRecord& record) {
  if (!is_live_entity(id)) return;
  LayoutEntity e = read_layout_entity(id);
  write_drafting_text_change(e.type, e.subtype, e.ints, e.reals, item, value, record);
  if (e.type != TYPE_NOTE) {
    const std::int32_t step = e.type == TYPE_LINEAR_DIMENSION ? linear_text_step(e) : 1;
    lay_out_in_place(id, e, step);
  }
  write_layout_entity(id, e);
}

void relayout_dimension_text(std::int32_t flag) {
  (void)flag;
  const std::int32_t id = CONWRK.layout_entity;
  if (!is_live_entity(id)) return;
  LayoutEntity e = read_layout_entity(id);
  if (e.reals.size() > 1) e.reals[0] = CONREAL.real_params[0], e.reals[1] = CONREAL.real_params[1];
  lay_out_in_place(id, e, CONWRK.text_step);
  write_layout_entity(id, e);
}

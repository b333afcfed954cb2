// Sequence-number identification and regeneration (link 79).
//
// Sections: the decisions; gathering and showing a block; the rebuild; the
// command.
#include "engine/select/sequence_numbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_words.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- The decisions ------------------------------------------------------------------------------

std::vector<std::pair<std::int32_t, std::int32_t>> sequence_blocks(std::int32_t n1, std::int32_t n2) {
  std::vector<std::pair<std::int32_t, std::int32_t>> blocks;
  // Held in 64 bits so that stepping past a high number near the 32-bit limit cannot overflow and
  // the loop still ends.
  const std::int64_t low = std::min(n1, n2), high = std::max(n1, n2);
  // The last block is cut at the high number: 400 and 1 give 1-190, 191-380 and 381-400. Two equal
  // numbers give one block of a single number.
  for (std::int64_t at = low; at <= high; at += SEQUENCE_BLOCK)
    blocks.emplace_back(static_cast<std::int32_t>(at),
                        static_cast<std::int32_t>(std::min<std::int64_t>(at + SEQUENCE_BLOCK - 1, high)));
  return blocks;
}

std::int32_t rebuild_link(std::int32_t type, std::int32_t subtype) {
  // The subtype alone picks the engine within a type, and 0 makes rebuild_next pass the entity
  // over. Subtypes 2 to 16 of a line and 2 to 18 of a point all have a link; an arc has one for 2
  // to 11.
  switch (type) {
    case TYPE_ARC:
      if (subtype == 8) return LINK_TANGENT_ARC;
      return (subtype >= 2 && subtype <= 7) || (subtype >= 9 && subtype <= 11) ? LINK_ARC_STORE : 0;
    case TYPE_LINE:
      switch (subtype) {
        case 2:
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
        case 12:
        case 14:
        case 15: return LINK_LINE_STORE;
        case 3:
        case 5: return LINK_LINE_STORE_2;
        case 10:
        case 11:
        case 13: return LINK_LINE_STORE_3;
        case 16: return LINK_CHAMFER;
        default: return 0;
      }
    case TYPE_POINT:
      if (subtype == 16 || subtype == 17) return LINK_POINT_ON_CURVE;
      return (subtype >= 2 && subtype <= 15) || subtype == 18 ? LINK_POINT_STORE : 0;
    default: return 0;
  }
}

bool sequence_number_shown(std::int32_t type) {
  return !((type >= 14 && type <= 17) || type == TYPE_TOOL || (type >= 51 && type <= 60));
}

std::pair<std::int32_t, std::int32_t> sequence_label_pixel(std::int32_t marker_x, std::int32_t marker_y,
                                                           std::int32_t digits) {
  // The shift to the left grows with the length of the number: 3 digits at marker (100, 200) start
  // at (94, 207).
  return {marker_x - 2 * digits, marker_y + 7};
}

// ---- Gathering and showing a block --------------------------------------------------------------

namespace {

// Kept in CMDSTA.step, which tells select_by_sequence_range where to go on at its next entry. Only
// PICKING and the two REBUILDING steps resume work there; the others go by the menu item again.
enum Step : std::int32_t {
  START = 1,
  PICKING = 3,
  IDENTIFY_ONE = 4,
  IDENTIFY_RANGE = 5,
  REBUILD_ONE = 6,
  REBUILD_RANGE = 7,
  REBUILDING = 8,
  REBUILDING_ALL = 9,
};

constexpr std::int32_t LAST_NUMBER_FORM = 131;
constexpr std::int32_t NUMBER_FORM = 132;
constexpr std::int32_t RANGE_FORM = 45;

// What survives the construction engines between the rebuild's entries.
struct Range {
  std::vector<std::pair<std::int32_t, std::int32_t>> blocks;
  std::size_t next_block = 0;
  std::array<std::int32_t, SEQUENCE_BLOCK> slots{};  // the block being rebuilt
  // SEQUENCE_BLOCK means that no slot is left, so the next block has to be gathered first.
  std::int32_t index = SEQUENCE_BLOCK;  // the next slot to rebuild (from 0)
};
// Static because rebuild_next hands control to another link in mid-range and picks up from here
// when the command is entered again.
Range range;

// The ids of the numbers low..high: slot k the entity numbered low + k.
std::array<std::int32_t, SEQUENCE_BLOCK> gather_block(std::int32_t low, std::int32_t high) {
  // Slots start at 0, which stays where no entity has the number.
  std::array<std::int32_t, SEQUENCE_BLOCK> slots{};
  std::int32_t id = 0;
  // One walk of the store serves the whole block, whatever order the entities lie in. With low
  // 191, the entity numbered 200 goes to slot 9; if two carry the same number, the one met later
  // stays.
  for (eu01(id); id > 0; eu01(id)) {
    eu02(id);
    const std::int32_t n = ENTHDR.seq_no;
    if (n >= low && n <= high && n - low < SEQUENCE_BLOCK) slots[static_cast<std::size_t>(n - low)] = id;
  }
  return slots;
}

void show_number(std::int32_t id) {
  eu02(id);
  const std::string digits = std::to_string(ENTHDR.seq_no);
  const auto [x, y] =
      sequence_label_pixel(ENTHDR.field_w4_a, ENTHDR.field_w4_b, static_cast<std::int32_t>(digits.size()));
  const std::int32_t at[2] = {x, y};
  gru02(static_cast<std::int32_t>(digits.size()), digits.c_str(), at, 1);
}

void show_numbers(const std::array<std::int32_t, SEQUENCE_BLOCK>& slots) {
  for (const std::int32_t id : slots) {
    if (id <= 0) continue;
    eu02(id);
    // The type is tested here and not while gathering, because the rebuild uses the same slots.
    if (sequence_number_shown(ENTHDR.entity_type)) show_number(id);
  }
}

// Identifies every block of the range, the walk passing over blanked and
// auxiliary entities.
void identify(std::int32_t n1, std::int32_t n2) {
  const std::int32_t walk = DSPSTA.walk_all;
  for (const auto& [low, high] : sequence_blocks(n1, n2)) {
    DSPSTA.walk_all = 0;
    const auto slots = gather_block(low, high);
    // Put back after each block, before anything is drawn, so the setting holds only during the
    // gathering walk.
    DSPSTA.walk_all = walk;
    show_numbers(slots);
  }
}

// One number (form 132) or two (form 45); nothing when the form was left
// with back or done.
std::optional<std::pair<std::int32_t, std::int32_t>> ask_numbers(bool two) {
  std::int32_t in[2] = {0, 0}, out[2] = {0, 0};
  key_in_numbered_form(two ? RANGE_FORM : NUMBER_FORM, FORM_MODE_EDIT, in, nullptr, out, nullptr);
  // Only a negative key status counts as an answer; otherwise the keyed words are not used.
  if (CMDSTA.key_status >= 0) return std::nullopt;
  // A single number comes back as both ends, so callers treat it as a range of one.
  return std::make_pair(out[0], two ? out[1] : out[0]);
}

void end_command() {
  // Every way out of the command passes through here: the selection is emptied, and the step goes
  // back to START so that the next entry goes by the menu item.
  eg01();
  CMDSTA.step = START;
  // Later constructions store new entities again.
  CMDSTA.modify_mode = 0;
  CMDSTA.retain_mirrored_only = 0;
}

// ---- The rebuild --------------------------------------------------------------------------------

// Hands the next entity of the range that has an engine to it; returns when
// the range is used up.
void rebuild_next(std::int32_t step) {
  // Each turn uses up the slots of the current block, then loads the next one. A block with
  // nothing to rebuild is passed over without leaving the loop.
  for (;;) {
    while (range.index < SEQUENCE_BLOCK) {
      // The index moves on before the engine gets control, so the next entry continues with the
      // following slot and does not repeat this one.
      const std::int32_t id = range.slots[static_cast<std::size_t>(range.index++)];
      // Tested at the moment of use: the slots were filled before the earlier entities of the
      // block were rebuilt.
      if (!is_live_entity(id)) continue;
      eu04(id);
      const std::int32_t link = rebuild_link(ENTHDR.entity_type, ENTHDR.subtype);
      if (link == 0) continue;
      // Both lists are taken before the shared words are filled for the engine.
      const std::vector<std::int32_t> ints = current_entity_ints();
      const std::vector<float> reals = current_entity_reals();
      ENTHDR.adcom_last_entity = id;
      CONWRK.entity_type = ENTHDR.entity_type;
      CONWRK.subtype = ENTHDR.subtype;
      CONWRK.int_count = ENTHDR.int_count;
      CONWRK.real_count = ENTHDR.real_count;
      // The construction engines rewrite the last entity in place while
      // the modify word is 1.
      CMDSTA.retain_mirrored_only = 1;
      CMDSTA.modify_mode = 1;
      // Cut to the room in the block when the entity has more integers.
      std::copy(ints.begin(), ints.begin() + std::min<std::ptrdiff_t>(std::ssize(ints), std::size(CONWRK.int_params)),
                CONWRK.int_params);
      float* p = CONREAL.real_params;
      // Copies the reals from `first` on to p[at] on, stopping at the end of either. A short
      // record leaves the remaining words of p as they were.
      auto params_from = [&](std::size_t first, std::size_t at) {
        for (std::size_t k = first; k < reals.size() && at < std::size(CONREAL.real_params); ++k) p[at++] = reals[k];
      };
      if (ENTHDR.entity_type == TYPE_LINE) {
        CMDSTA.drafting_kind = 2;
        // The construction parameters follow the geometry: with 12 reals, a line's reals 8 to 11
        // land in p[0] to p[3]. A point's start at real 3.
        if (reals.size() >= 9) params_from(8, 0);
      } else if (ENTHDR.entity_type == TYPE_ARC) {
        if (ENTHDR.subtype == 8) params_from(5, 0);
        params_from(6, ENTHDR.subtype == 8 ? 7 : 0);
        CONWRK.int_params[0] = 1;
        constexpr float DEGREES = 57.2957795131f;
        // Radius and angles go in after the copies, which also write p[0] to p[2]; done earlier,
        // they would be overwritten. The angles are stored in radians and handed over in degrees.
        p[0] = reals[ARC_RADIUS];
        p[1] = reals[0] * DEGREES;
        p[2] = reals[1] * DEGREES;
      } else {
        CMDSTA.drafting_kind = 1;
        params_from(3, 0);
      }
      // The link and step must be set before the transfer: they bring control back to this command
      // and into rebuild_next.
      CMDSTA.link = LINK_SEQUENCE_NUMBERS;
      CMDSTA.step = step;
      transfer_to_link(link);
    }
    if (range.next_block >= range.blocks.size()) return;
    const auto [low, high] = range.blocks[range.next_block++];
    range.slots = gather_block(low, high);
    show_numbers(range.slots);
    range.index = 0;
  }
}

void start_rebuild(std::int32_t n1, std::int32_t n2, std::int32_t step) {
  range.blocks = sequence_blocks(n1, n2);
  range.next_block = 0;
  // Marks the block as used up, so that rebuild_next begins by gathering the first one.
  range.index = SEQUENCE_BLOCK;
  rebuild_next(step);
  end_command();
}

}  // namespace

// ---- The command --------------------------------------------------------------------------------

void select_by_sequence_range() {
  CMDSTA.link = LINK_SEQUENCE_NUMBERS;
  switch (CMDSTA.step) {
    case PICKING:
      while (pick_counts()) {
        // The number is written first, then the masks are opened again for another pick; a pick
        // that does not count ends the command.
        show_number(CMDSTA.reply);
        eg02(1);
        SYSMOD.position_wait = 1;
        ig10(1, 1, 1, 1);
      }
      return end_command();
    case REBUILDING:
    // The range is not asked for again: `range` still holds the place reached, and the command
    // ends once it is used up.
    case REBUILDING_ALL: rebuild_next(CMDSTA.step); return end_command();
    default: break;
  }
  switch (CMDSTA.sub_item) {
    case 1: {
      // The counter holds the next number to give out, so the last one used is one less: 501 shows
      // 500. The keyed reply is ignored.
      const std::int32_t last[1] = {ENTHDR.adcom_next_seq - 1};
      std::int32_t out[1] = {0};
      key_in_numbered_form(LAST_NUMBER_FORM, FORM_MODE_EDIT, last, nullptr, out, nullptr);
      return end_command();
    }
    case 2:
      eg02(1);
      SYSMOD.position_wait = 1;
      CMDSTA.step = PICKING;
      ig10(1, 1, 1, 1);
    case 3:
      CMDSTA.step = IDENTIFY_ONE;
      // Asks for number after number until the form is left, whereas item 4 takes a single range.
      for (;;) {
        const auto n = ask_numbers(false);
        if (!n) return end_command();
        identify(n->first, n->second);
      }
    case 4: {
      CMDSTA.step = IDENTIFY_RANGE;
      if (const auto n = ask_numbers(true)) identify(n->first, n->second);
      return end_command();
    }
    case 5:
    case 6: {
      CMDSTA.step = CMDSTA.sub_item == 5 ? REBUILD_ONE : REBUILD_RANGE;
      const auto n = ask_numbers(CMDSTA.sub_item == 6);
      if (!n) return end_command();
      return start_rebuild(n->first, n->second, REBUILDING);
    }
    // Covers every number given out so far without asking: with 501 next, the blocks are 0-189,
    // 190-379 and 380-500.
    case 7: return start_rebuild(0, ENTHDR.adcom_next_seq - 1, REBUILDING_ALL);
    default: return end_command();
  }
}

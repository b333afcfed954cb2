// Undo and redo: the edit journal replayed backwards one step at a time.
//
// Undo reads units 60-62 and journals the state it overwrites into units
// 70-72; redo reads 70-72 and journals into 60-62 without ending the redo
// history. The header stream is read backwards by positioning alone (two
// records back, one forward), and each entry's data records are read
// backwards alongside it, so that after a step the streams stand just after
// the step mark that precedes it.
//
// Drawing an entity (eg08) and the builders of groups and composite curves
// may leave the command and enter it again; the working area below and the
// step word carry the replay across. When such a call returns instead, the
// replay goes on at once from the same point.
//
// Sections: the replay's state; journal reading; entity helpers; the replay;
// the link entries.
#include "engine/store/undo_links.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_trace.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macsta.h"
#include "engine/select/entity_builders.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/journal_records.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/surfaces/composite_curve.h"
#include "platform/units/units.h"

namespace {

// ---- The replay's state ---------------------------------------------------

// Values of the step word: 1 between commands, the others name where the
// replay goes on when it is entered again.
constexpr std::int32_t STEP_IDLE = 1;
constexpr std::int32_t AFTER_ERASE_CREATED = 2;
constexpr std::int32_t AFTER_GROUP_REBUILT = 3;
constexpr std::int32_t AFTER_CHANGE_ERASE = 4;
constexpr std::int32_t AFTER_GROUP_REMADE = 5;
constexpr std::int32_t AFTER_PROPERTY_ERASE = 6;
constexpr std::int32_t AFTER_DRAW = 7;
constexpr std::int32_t AFTER_COMPOSITE_REBUILT = 8;
constexpr std::int32_t AFTER_COMPOSITE_REMADE = 9;

enum class Next { read_back, process, next_record, end };

// One direction's replay: its units, its step word and its working area.
struct Replay {
  Replay(bool redo_, std::int32_t link_, std::int32_t* step_, int header, int ints_unit, int reals_unit,
         const char* name_)
      : redo(redo_), link(link_), step(step_), header_unit(header), int_unit(ints_unit), real_unit(reals_unit),
        name(name_) {}

  bool redo;
  std::int32_t link;
  std::int32_t* step;
  int header_unit, int_unit, real_unit;
  const char* name;

  std::int32_t return_link = 0;
  std::int32_t code = 0;
  bool display_mark = false;  // a mark 8 was read in this step
  bool no_erase = false;  // a mark 7 asked not to erase the next created entity
  std::vector<std::int32_t> record;
  EnthdrBlock recorded{};  // the entry's header as recorded
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::int32_t entity = 0;  // the entity the entry is about
  bool erased = false;
  bool unblanked = false;  // the entry shows a blanked entity again
  std::vector<std::int32_t> point_records;  // type-14 entities re-created in this step
  std::int32_t path_awaiting_blocks = 0;  // a tool path re-created before its record blocks
  std::int32_t path_blocks_given = 0;  // how many of them it has been given back
  std::int32_t type5[2] = {0, 0};  // the last two type-5 entities re-created, earlier first
  std::int32_t group = 0;  // the type-16 entity of the step's last properties entry
  std::int32_t kept_next_seq = -1;  // ENTHDR.adcom_next_seq while a rebuild takes a recorded number
  std::int32_t kept_last_entity = 0;
};

Replay undo_replay{false, LINK_UNDO, &ICNTL.undo_step, UNDO_HEADER_UNIT, UNDO_INT_UNIT, UNDO_REAL_UNIT, "Undo"};
Replay redo_replay{true, LINK_REDO, &ICNTL.redo_step, REDO_HEADER_UNIT, REDO_INT_UNIT, REDO_REAL_UNIT, "Redo"};

// ---- Journal reading ---------------------------------------------------------------

bool back(int unit, int records) {
  for (int k = 0; k < records; ++k)
    if (units::backspace_unit(unit) != 0) return false;
  return true;
}

bool read_code(int unit, std::int32_t& code) {
  std::int32_t word = 0;
  std::size_t length = 0;
  if (units::read_record(unit, &word, sizeof word, &length) != 0 || length < sizeof word) return false;
  code = word;
  return true;
}

template <class T>
bool read_values(int unit, std::vector<T>& values) {
  std::vector<std::uint8_t> raw;
  if (units::read_record(unit, raw) != 0 || raw.size() % sizeof(T) != 0) return false;
  values.resize(raw.size() / sizeof(T));
  if (!raw.empty()) std::memcpy(values.data(), raw.data(), raw.size());
  return true;
}

// A data record read backwards: one back, read, one back. Its length must
// be the count the header record gives.
template <class T>
bool read_data_backwards(int unit, std::int32_t count, std::vector<T>& values) {
  values.clear();
  if (count <= 0) return true;
  return back(unit, 1) && read_values(unit, values) && back(unit, 1) &&
         values.size() == static_cast<std::size_t>(count);
}

template <class T>
bool read_data_forwards(int unit, std::int32_t count, std::vector<T>& values, int& reads) {
  values.clear();
  if (count <= 0) return true;
  if (!read_values(unit, values)) return false;
  ++reads;
  return values.size() == static_cast<std::size_t>(count);
}

EnthdrBlock unpack_record(const std::vector<std::int32_t>& record) {
  unpack_header_image({record[1], 0, record[2], record[3], record[4], record[5], record[6]});
  return ENTHDR;
}

// ---- Entity helpers ----------------------------------------------------------------

void clear_display_words() {
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
}

bool live_entity(std::int32_t id) {
  std::int32_t status = 1;
  check_entity_id_valid(id, status);
  return status == 0;
}

std::int32_t entity_with_sequence(std::int32_t seq) {
  std::int32_t id = -1;
  find_entity_by_sequence(seq, id);
  return id;
}

// The recorded attributes of an entity; its type, data counts, sequence
// number, selection and the counts of the groups and lists that hold it
// stay as they are.
void copy_attributes(const EnthdrBlock& from) {
  ENTHDR.subtype = from.subtype;
  ENTHDR.view = from.view;
  ENTHDR.flag_17 = from.flag_17;
  ENTHDR.flag_18 = from.flag_18;
  ENTHDR.flag_19 = from.flag_19;
  ENTHDR.flag_20 = from.flag_20;
  ENTHDR.flag_21 = from.flag_21;
  ENTHDR.flag_22 = from.flag_22;
  ENTHDR.flag_23 = from.flag_23;
  ENTHDR.field_24_25 = from.field_24_25;
  ENTHDR.field_26_31 = from.field_26_31;
  ENTHDR.field_w4_a = from.field_w4_a;
  ENTHDR.field_w4_b = from.field_w4_b;
  ENTHDR.level = from.level;
  ENTHDR.pen = from.pen;
  ENTHDR.colour = from.colour;
  ENTHDR.weight = from.weight;
  ENTHDR.flag_w5_17 = from.flag_w5_17;
}

// Writes recorded data back over the entity's own (the counts are those of
// the change, so they agree; no more than the entity holds is written).
void write_back_data(std::int32_t id, const std::vector<std::int32_t>& ints, const std::vector<float>& reals) {
  eu04(id);
  const auto n_int = std::min<std::size_t>(ints.size(), static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < n_int; ++k)
    set_page_int(INT_KIND, ENTHDR.int_offset + static_cast<std::int32_t>(k), ints[k]);
  if (n_int > 0) mark_page_changed(INT_KIND);
  const auto n_real = std::min<std::size_t>(reals.size(), static_cast<std::size_t>(std::max(ENTHDR.real_count, 0)));
  for (std::size_t k = 0; k < n_real; ++k)
    set_page_real(REAL_KIND, ENTHDR.real_offset + static_cast<std::int32_t>(k), reals[k]);
  if (n_real > 0) mark_page_changed(REAL_KIND);
}

// The recorded member sequence numbers of the integer data back as ids (a
// member that no longer exists becomes 0); with `unlisted_only` the members
// that already belong to a group are left out. The ids in list order.
std::vector<std::int32_t> members_from_sequences(std::int32_t type, std::vector<std::int32_t>& ints,
                                                 bool unlisted_only) {
  std::vector<std::int32_t> ids;
  for (std::size_t k : member_word_positions(type, ints)) {
    const std::int32_t seq = ints[k];
    const std::int32_t id = entity_with_sequence(seq < 0 ? -seq : seq);
    ints[k] = id > 0 ? (seq < 0 ? -id : id) : 0;
    if (id <= 0) continue;
    if (unlisted_only) {
      eu02(id);
      if (ENTHDR.field_w3_10 != 0) continue;
    }
    ids.push_back(ints[k]);
  }
  return ids;
}

// Appends a re-created member to a type-16 entity's id list. The list is
// rebuilt in place without a journal entry: it is the undoing of a removal
// that the properties entry already records.
void append_to_id_list(std::int32_t list, std::int32_t member) {
  if (!live_entity(list)) return;
  eu04(list);
  if (ENTHDR.entity_type != TYPE_PROPERTY) return;
  std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> reals = resident_real_data();
  const std::int32_t at = id_list_count_word(ints);
  if (at < 0 || ints.size() >= static_cast<std::size_t>(MAX_INT_WORDS)) return;
  const std::size_t end =
      std::min(ints.size(), static_cast<std::size_t>(at) + 1 +
                                static_cast<std::size_t>(std::max(ints[static_cast<std::size_t>(at)], 0)));
  ints.insert(ints.begin() + static_cast<std::ptrdiff_t>(end), member);
  ++ints[static_cast<std::size_t>(at)];
  const std::int32_t replaying = MACSTA.undo_replaying, to_redo = MACSTA.journal_to_redo;
  MACSTA.undo_replaying = 1;
  MACSTA.journal_to_redo = 0;
  std::int32_t status = 0;
  eu11a(list, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
        reals.data(), status);
  MACSTA.undo_replaying = replaying;
  MACSTA.journal_to_redo = to_redo;
}

bool rebuilt_as_surface(std::int32_t type, bool in_place) {
  if (type == TYPE_COMPOSITE_SURFACE) return true;
  if (type < TYPE_PLANE || type > TYPE_CONE || type == TYPE_FREE_FORM_SURFACE) return false;
  return in_place || type != TYPE_FILLET_SURFACE;
}

// Where the four state words of a surface start in its integer data.
std::int32_t surface_state_words(std::int32_t type, const std::vector<std::int32_t>& ints) {
  switch (type) {
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: return 2;
    case TYPE_FILLET_SURFACE: return 3;
    case TYPE_FREE_FORM_SURFACE: return ints.size() >= 3 ? ints[1] + ints[2] + 3 : 0;
    case TYPE_COMPOSITE_SURFACE: return ints.empty() ? 0 : 3 * ints[0] + 1;
    default: return 1;
  }
}

// ---- The replay --------------------------------------------------------------------

Next resume_at(Replay& r, std::int32_t step);

// Calls what may leave the command and enter it again at `step`; when the
// call returns the replay goes on from there at once.
template <class Call>
Next reenter_after(Replay& r, std::int32_t step, Call&& call) {
  *r.step = step;
  CMDSTA.link = r.link;
  call();
  return resume_at(r, step);
}

// Draws the entity, or erases it, and goes on at `step`.
Next draw_entity(Replay& r, std::int32_t id, bool erase, std::int32_t step) {
  SYSMOD.highlight_mode = erase ? 1 : 0;
  CMDSTA.list_redraw = erase ? 1 : 0;
  return reenter_after(r, step, [id] { eg08(std::int32_t{id}); });
}

// After a rebuild or a change: the next sequence number as it was, and
// whether the entity is there to finish.
bool entity_to_finish(Replay& r, std::int32_t id) {
  if (r.kept_next_seq >= 0) ENTHDR.adcom_next_seq = r.kept_next_seq;
  r.kept_next_seq = -1;
  if (id > 0 && live_entity(id)) return true;
  ENTHDR.adcom_last_entity = r.kept_last_entity;
  return false;
}

Next fail(Replay& r) {
  units::write_console_line(std::string("Zar: ") + r.name + " Journal Cannot Be Read");
  return Next::end;
}

[[noreturn]] void finish(Replay& r) {
  MACSTA.undo_replaying = 0;
  MACSTA.journal_to_redo = 0;
  clear_display_words();
  if (r.kept_next_seq >= 0) ENTHDR.adcom_next_seq = r.kept_next_seq;
  r.kept_next_seq = -1;
  *r.step = STEP_IDLE;
  std::int32_t link = r.return_link;
  CMDSTA.link = link;
  // An erase took the pixels the pictures shared with the grid and the
  // curves they crossed: the views are drawn whole first.
  redraw_if_erased(link);
  transfer_to_link(link);
}

void set_replay_flags(const Replay& r) {
  MACSTA.journal_to_redo = 1;
  MACSTA.undo_replaying = r.redo ? 0 : 1;
}

Next first_entry(Replay& r) {
  // Coming back to undo or redo itself would replay without end.
  r.return_link = CMDSTA.link == LINK_UNDO || CMDSTA.link == LINK_REDO ? LINK_OPERATIONS_MENU : CMDSTA.link;
  if (!r.redo) {
    if (!units::is_open(REDO_HEADER_UNIT)) {
      // Without a redo journal the undo still runs; redo then finds nothing to redo.
      (void)start_redo_journal();
      ICNTL.redo_step = STEP_IDLE;
    }
  } else if (!units::is_open(REDO_HEADER_UNIT)) {
    *r.step = STEP_IDLE;
    std::int32_t link = r.return_link;
    clink(link);
  }
  r.code = 0;
  r.display_mark = false;
  r.no_erase = false;
  r.point_records.clear();
  r.path_awaiting_blocks = 0;
  r.path_blocks_given = 0;
  r.type5[0] = r.type5[1] = 0;
  r.group = 0;
  r.kept_next_seq = -1;
  CMDSTA.link = r.link;
  return Next::read_back;
}

// Whether a recorded header could stand in the store: a known type and a
// view that the drawing has (levels, pens and counts cannot leave their
// ranges through the packed fields).
bool recorded_header_sound(const EnthdrBlock& h) {
  if (h.entity_type < TYPE_POINT || h.entity_type > 69) return false;
  return h.view == 0 || view_record_exists(h.view);
}

// Reads the step that ends at the current record backwards, as the replay
// will, without applying anything; the units and ENTHDR are left as they
// were. A damaged step must change nothing, so it is refused before its
// first entry is applied.
bool step_is_sound(const Replay& r) {
  const int stream_units[3] = {r.header_unit, r.int_unit, r.real_unit};
  units::UnitPosition kept[3];
  for (int k = 0; k < 3; ++k)
    if (units::get_unit_position(stream_units[k], kept[k]) != 0) return false;
  const EnthdrBlock kept_header = ENTHDR;

  bool sound = true;
  std::int32_t code = r.code;
  std::vector<std::int32_t> record, ints;
  std::vector<float> reals;
  while (sound && code != JOURNAL_STEP_MARK && code != JOURNAL_START_MARK) {
    sound = back(r.header_unit, 1) && read_values(r.header_unit, record);
    if (!sound) break;
    switch (code) {
      case JOURNAL_NO_ERASE_MARK:
      case JOURNAL_DISPLAY_MARK: sound = record.size() == 1; break;
      case JOURNAL_CREATED: {
        sound = record.size() == CREATED_RECORD_WORDS && record[2] >= 1 && record[2] <= 69;
        if (!sound) break;
        // A plan-and-elevation spline's two member splines go with it.
        const std::int32_t id = entity_with_sequence(record[1]);
        if (id > 0) {
          eu02(id);
          if (ENTHDR.entity_type == TYPE_3D_SPLINE && ENTHDR.subtype != 2) sound = back(r.header_unit, 2);
        }
        break;
      }
      case JOURNAL_DELETED:
      case JOURNAL_MOVED:
      case JOURNAL_CURVE_DATA:
      case JOURNAL_REBUILT:
      case JOURNAL_PROPERTIES: {
        sound = record.size() == HEADER_RECORD_WORDS;
        if (!sound) break;
        const EnthdrBlock h = unpack_record(record);
        // A deleted entity, and a moved composite or group, is made again
        // under its recorded sequence number, which the store then hands on:
        // one it could never have handed out leaves no room for the pages.
        // The store hands out 0 first: a drawing's first entity carries it.
        const bool made_again =
            code == JOURNAL_DELETED ||
            (code == JOURNAL_MOVED && (h.entity_type == TYPE_COMPOSITE || h.entity_type == TYPE_GROUP));
        const bool sequence_sound = !made_again || (h.seq_no >= 0 && h.seq_no <= LAST_SEQUENCE_FOR_NEW_PAGES);
        sound = recorded_header_sound(h) && sequence_sound &&
                (code == JOURNAL_PROPERTIES || (read_data_backwards(r.int_unit, h.int_count, ints) &&
                                                read_data_backwards(r.real_unit, h.real_count, reals)));
        break;
      }
      default: sound = false;
    }
    if (sound) sound = back(r.header_unit, 2) && read_code(r.header_unit, code);
  }

  ENTHDR = kept_header;
  for (int k = 0; k < 3; ++k)
    if (units::set_unit_position(stream_units[k], kept[k]) != 0) sound = false;
  return sound;
}

Next read_back(Replay& r) {
  if (!units::is_open(r.header_unit)) return Next::end;
  while (r.code == JOURNAL_STEP_MARK)
    if (!back(r.header_unit, 2) || !read_code(r.header_unit, r.code)) return fail(r);
  if (r.code == JOURNAL_START_MARK) return Next::end;
  if (!step_is_sound(r)) return fail(r);
  set_replay_flags(r);
  return Next::process;
}

Next next_record(Replay& r) {
  if (!back(r.header_unit, 2) || !read_code(r.header_unit, r.code)) return fail(r);
  return Next::process;
}

Next delete_created(Replay& r) {
  clear_display_words();
  const std::int32_t id = r.entity;
  if (!live_entity(id)) return Next::next_record;
  eu02(id);
  if (ENTHDR.entity_type == TYPE_GROUP) write_journal_record('D', id, JOURNAL_FULL_COPY);
  std::vector<std::int32_t> deleted;
  std::int32_t screen_fields[2] = {0, 0};
  eu15a(id, deleted, screen_fields);
  return Next::next_record;
}

// [1, s, t]: the entity made is deleted again.
Next undo_created(Replay& r) {
  const std::int32_t seq = r.record[1];
  const std::int32_t id = entity_with_sequence(seq);
  if (id < 0) {
    if (r.redo) units::write_console_line("Zar: Redo Bad Seq. No.: " + std::to_string(seq));
    return Next::next_record;
  }
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  // Its two member splines were journalled before it and go with it.
  if (type == TYPE_3D_SPLINE && ENTHDR.subtype != 2 && !back(r.header_unit, 2)) return fail(r);
  if (ENTHDR.flag_22 != 0) return Next::next_record;
  r.entity = id;
  if (type == TYPE_GROUP || type == TYPE_PROPERTY) return delete_created(r);
  const bool erase = !r.no_erase;
  r.no_erase = false;
  return draw_entity(r, id, erase, AFTER_ERASE_CREATED);
}

Next finish_recreate(Replay& r, std::int32_t built) {
  if (!entity_to_finish(r, built)) return Next::next_record;
  const EnthdrBlock& rec = r.recorded;
  eu02(built);
  copy_attributes(rec);
  ENTHDR.seq_no = rec.seq_no;
  ENTHDR.field_w3_10 = 0;
  ENTHDR.field_w3_26 = rec.field_w3_26;
  ENTHDR.selected = 0;
  eu03(built);
  if (rec.field_w3_26 != 0 && r.group > 0) append_to_id_list(r.group, built);
  const std::int32_t type = rec.entity_type;
  // A point record has no picture of its own: drawn alone, eg08 would leave
  // the replay for the operations menu halfway.
  if (type == TYPE_GROUP || type == TYPE_PROPERTY || type == TYPE_POINT_RECORD || rec.flag_18 != 0)
    return Next::next_record;
  return draw_entity(r, built, false, AFTER_DRAW);
}

// Composite curves and groups are built again from their members.
Next rebuild_from_members(Replay& r, std::int32_t step) {
  const EnthdrBlock rec = r.recorded;
  std::vector<std::int32_t> ints = r.ints;
  const std::vector<std::int32_t> members = members_from_sequences(rec.entity_type, ints, true);
  const auto m = static_cast<std::int32_t>(std::min<std::size_t>(members.size(), MAX_INT_WORDS - 1));
  CONWRK.int_params[0] = m;
  std::copy_n(members.begin(), m, CONWRK.int_params + 1);
  r.kept_last_entity = ENTHDR.adcom_last_entity;
  ENTHDR.adcom_last_entity = 0;
  if (rec.entity_type == TYPE_GROUP) return reenter_after(r, step, [m] { store_group_of_listed(m); });
  CONWRK.entity_type = rec.entity_type;
  CONWRK.subtype = rec.subtype;
  CONWRK.int_count = m + 1;
  const auto n_real = std::min<std::size_t>(r.reals.size(), std::size(CONREAL.real_params));
  CONWRK.real_count = static_cast<std::int32_t>(n_real);
  std::copy_n(r.reals.begin(), n_real, CONREAL.real_params);
  return reenter_after(r, step, [] { store_composite_curve(); });
}

// A record block re-created after its tool path goes into the path's block
// list at the next place; false when no path waits for it.
bool give_block_to_path(Replay& r, std::int32_t block) {
  const std::int32_t path = r.path_awaiting_blocks;
  if (path <= 0 || !live_entity(path)) return false;
  eu04(path);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t count = ENTHDR.int_count > 9 ? page_int(INT_KIND, ENTHDR.int_offset + 9) : 0;
  const std::int32_t at = 10 + r.path_blocks_given;
  if ((type != TYPE_DRILL_PATH && type != TYPE_TOOL_PATH) || r.path_blocks_given >= count || at >= ENTHDR.int_count) {
    r.path_awaiting_blocks = 0;
    return false;
  }
  set_page_int(INT_KIND, ENTHDR.int_offset + at, block);
  mark_page_changed(INT_KIND);
  if (++r.path_blocks_given >= count) r.path_awaiting_blocks = 0;
  eu04(block);
  return true;
}

std::int32_t store_recorded(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                            const std::vector<float>& reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  return id;
}

// [2, header]: the deleted entity is made again with its sequence number.
Next recreate(Replay& r) {
  const EnthdrBlock& rec = r.recorded;
  const std::int32_t type = rec.entity_type;
  r.kept_next_seq = ENTHDR.adcom_next_seq;
  ENTHDR.adcom_next_seq = rec.seq_no;
  r.kept_last_entity = ENTHDR.adcom_last_entity;

  if (rebuilt_as_surface(type, false)) {
    // The builder takes the recorded attributes as the current ones.
    const std::int32_t level = ADCOM.current_level, pen = ADCOM.current_pen, colour = SYSMOD.colour,
                       weight = SYSMOD.weight, view = VIEWST.current_view;
    ADCOM.current_level = rec.level;
    ADCOM.current_pen = rec.pen;
    SYSMOD.colour = rec.colour;
    SYSMOD.weight = rec.weight;
    VIEWST.current_view = rec.view;
    const SurfaceMeshRequest request{type, rec.subtype, surface_state_words(type, r.ints),
                                     static_cast<std::int32_t>(r.ints.size()),
                                     static_cast<std::int32_t>(r.reals.size())};
    std::int32_t id = 0;
    store_surface_mesh(request, r.ints.data(), r.reals.data(), id);
    ADCOM.current_level = level;
    ADCOM.current_pen = pen;
    SYSMOD.colour = colour;
    SYSMOD.weight = weight;
    VIEWST.current_view = view;
    return finish_recreate(r, id);
  }

  std::vector<std::int32_t> ints = r.ints;
  std::int32_t id = 0;
  switch (type) {
    case TYPE_COMPOSITE: return rebuild_from_members(r, AFTER_COMPOSITE_REBUILT);
    case TYPE_GROUP: return rebuild_from_members(r, AFTER_GROUP_REBUILT);
    case TYPE_POINT_RECORD:
      id = store_recorded(type, rec.subtype, ints, r.reals);
      if (id > 0 && !give_block_to_path(r, id)) r.point_records.push_back(id);
      break;
    case TYPE_3D_STRING:
    case TYPE_CROSSHATCH: {
      // Its point records were re-created just before it, in list order.
      const auto positions = member_word_positions(type, ints);
      for (std::size_t k = 0; k < positions.size(); ++k)
        ints[positions[k]] = k < r.point_records.size() ? r.point_records[k] : 0;
      id = store_recorded(type, rec.subtype, ints, r.reals);
      r.point_records.clear();
      break;
    }
    case TYPE_FREE_FORM_SURFACE: {
      // The last point record re-created is its node-point entity, the
      // others its members, last first.
      const auto positions = member_word_positions(type, ints);
      std::vector<std::int32_t> made(r.point_records.rbegin(), r.point_records.rend());
      for (std::size_t k = 0; k < positions.size(); ++k) ints[positions[k]] = k < made.size() ? made[k] : 0;
      id = store_recorded(type, rec.subtype, ints, r.reals);
      r.point_records.clear();
      break;
    }
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: {
      // Its record blocks (the list at word 9) come back as new entities:
      // those re-created before it take their places now, in list order;
      // when none was, the blocks that follow it take them one by one.
      const std::size_t count = ints.size() > 9 ? static_cast<std::size_t>(std::max(ints[9], 0)) : 0;
      const bool blocks_first = !r.point_records.empty();
      for (std::size_t k = 0; k < count && 10 + k < ints.size(); ++k)
        ints[10 + k] = k < r.point_records.size() ? r.point_records[k] : 0;
      id = store_recorded(type, rec.subtype, ints, r.reals);
      r.point_records.clear();
      if (!blocks_first && count > 0 && id > 0) {
        r.path_awaiting_blocks = id;
        r.path_blocks_given = 0;
      }
      break;
    }
    case TYPE_PLANAR_SPLINE:
      id = store_recorded(type, rec.subtype, ints, r.reals);
      if (id > 0) {
        r.type5[0] = r.type5[1];
        r.type5[1] = id;
      }
      break;
    case TYPE_3D_SPLINE:
      if (rec.subtype != 2 && ints.size() >= 3) {
        // Plan spline first, elevation spline second.
        bool later_first = false;
        if (r.type5[1] > 0 && live_entity(r.type5[1])) {
          eu04(r.type5[1]);
          later_first = ENTHDR.int_count >= 3 && page_int(INT_KIND, ENTHDR.int_offset + 2) != 2;
        }
        ints[1] = later_first ? r.type5[1] : r.type5[0];
        ints[2] = later_first ? r.type5[0] : r.type5[1];
      }
      id = store_recorded(type, rec.subtype, ints, r.reals);
      break;
    default: id = store_recorded(type, rec.subtype, ints, r.reals); break;
  }
  return finish_recreate(r, id);
}

bool erase_first(const EnthdrBlock& now, const EnthdrBlock& rec) {
  return now.entity_type != TYPE_POINT_RECORD && now.entity_type != TYPE_PROPERTY && now.flag_18 == 0 &&
         (now.weight != rec.weight || now.colour == rec.colour);
}

Next draw_again_if_erased(Replay& r) {
  if (!r.erased && !r.unblanked) return Next::next_record;
  r.unblanked = false;
  return draw_entity(r, r.entity, false, AFTER_DRAW);
}

// Back from erasing it: the entity takes its recorded attributes again;
// false when it is gone.
bool restore_attributes(Replay& r) {
  clear_display_words();
  if (!live_entity(r.entity)) return false;
  eu02(r.entity);
  copy_attributes(r.recorded);
  eu03(r.entity);
  return true;
}

Next restore_properties(Replay& r) {
  if (!restore_attributes(r)) {
    r.unblanked = false;
    return Next::next_record;
  }
  const EnthdrBlock& rec = r.recorded;
  const std::int32_t id = r.entity;
  const std::int32_t type = ENTHDR.entity_type;
  if (type >= TYPE_PLANE && type <= TYPE_CONE) {
    eu04(id);
    const std::vector<std::int32_t> ints = resident_int_data();
    const std::int32_t at = subordinate_count_word(type, ints);
    std::vector<std::int32_t> subordinates;
    if (at >= 0)
      for (std::int32_t k = at + 1;
           k <= at + ints[static_cast<std::size_t>(at)] && k < static_cast<std::int32_t>(ints.size()); ++k)
        subordinates.push_back(ints[static_cast<std::size_t>(k)]);
    for (std::int32_t sub : subordinates) {
      if (!live_entity(sub)) continue;
      eu02(sub);
      ENTHDR.level = rec.level;
      ENTHDR.pen = rec.pen;
      ENTHDR.colour = rec.colour;
      ENTHDR.weight = rec.weight;
      eu03(sub);
    }
  }
  // What was erased to change its look is drawn again with it.
  return draw_again_if_erased(r);
}

// [6, header]: the entity's attributes as they were.
Next undo_properties(Replay& r) {
  const std::int32_t id = entity_with_sequence(r.recorded.seq_no);
  if (id < 0) return Next::next_record;
  r.entity = id;
  r.erased = false;
  write_journal_record('P', id, 1);
  eu02(id);
  // A blanked entity has no picture to erase: once it takes its recorded
  // attributes it is drawn, if they show it.
  r.unblanked = ENTHDR.flag_18 != 0 && r.recorded.flag_18 == 0 && ENTHDR.entity_type != TYPE_POINT_RECORD &&
                ENTHDR.entity_type != TYPE_PROPERTY;
  if (ENTHDR.entity_type == TYPE_PROPERTY) {
    r.group = id;
    return restore_properties(r);
  }
  if (!erase_first(ENTHDR, r.recorded)) return restore_properties(r);
  r.erased = true;
  return draw_entity(r, id, true, AFTER_PROPERTY_ERASE);
}

Next finish_change(Replay& r, std::int32_t id) {
  if (!entity_to_finish(r, id)) return Next::next_record;
  eu02(id);
  copy_attributes(r.recorded);
  if (ENTHDR.selected != 0 && ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
  ENTHDR.selected = 0;
  ENTHDR.seq_no = r.recorded.seq_no;
  eu03(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_GROUP || type == TYPE_PROPERTY) return Next::next_record;
  return draw_entity(r, id, false, AFTER_DRAW);
}

char letter_of(std::int32_t code) {
  switch (code) {
    case JOURNAL_MOVED: return 'M';
    case JOURNAL_CURVE_DATA: return 'T';
    default: return 'R';
  }
}

// The point records of a 3-D string, crosshatch or mesh surface follow its
// own entry in the journal: each is read forwards and written back in place,
// then the streams step back over them.
Next restore_members_forward(Replay& r) {
  const std::size_t members = member_word_positions(r.recorded.entity_type, r.ints).size();
  int header_reads = 0, int_reads = 0, real_reads = 0;
  bool ok = true;
  std::vector<std::int32_t> skipped_ints;
  std::vector<float> skipped_reals;
  ok = read_data_forwards(r.int_unit, static_cast<std::int32_t>(r.ints.size()), skipped_ints, int_reads) &&
       read_data_forwards(r.real_unit, static_cast<std::int32_t>(r.reals.size()), skipped_reals, real_reads);
  for (std::size_t k = 0; ok && k < members; ++k) {
    std::vector<std::int32_t> record;
    if (!read_values(r.header_unit, record)) break;
    ++header_reads;
    if (record.size() != HEADER_RECORD_WORDS || record[0] < JOURNAL_DELETED || record[0] > JOURNAL_REBUILT) break;
    const EnthdrBlock member = unpack_record(record);
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
    ok = read_data_forwards(r.int_unit, member.int_count, ints, int_reads) &&
         read_data_forwards(r.real_unit, member.real_count, reals, real_reads);
    if (!ok) break;
    const std::int32_t id = entity_with_sequence(member.seq_no);
    if (id <= 0) continue;
    write_journal_record(letter_of(r.code), id, JOURNAL_FULL_COPY);
    write_back_data(id, ints, reals);
  }
  if (!back(r.header_unit, header_reads) || !back(r.int_unit, int_reads) || !back(r.real_unit, real_reads) || !ok)
    return fail(r);
  write_back_data(r.entity, {}, r.reals);
  return finish_change(r, r.entity);
}

Next restore_changed(Replay& r) {
  if (!restore_attributes(r)) return Next::next_record;
  const EnthdrBlock& rec = r.recorded;
  const std::int32_t id = r.entity;
  const std::int32_t type = ENTHDR.entity_type;

  if (rebuilt_as_surface(type, true)) {
    const SurfaceMeshRequest request{type, SURFACE_REPLACE, surface_state_words(type, r.ints),
                                     static_cast<std::int32_t>(r.ints.size()),
                                     static_cast<std::int32_t>(r.reals.size())};
    std::int32_t same = id;
    store_surface_mesh(request, r.ints.data(), r.reals.data(), same);
    return finish_change(r, id);
  }
  if ((type == TYPE_COMPOSITE || type == TYPE_GROUP) && r.code == JOURNAL_MOVED) {
    write_journal_record('D', id, JOURNAL_FULL_COPY);
    eu15(id);
    r.kept_next_seq = ENTHDR.adcom_next_seq;
    ENTHDR.adcom_next_seq = rec.seq_no;
    return rebuild_from_members(r, type == TYPE_COMPOSITE ? AFTER_COMPOSITE_REMADE : AFTER_GROUP_REMADE);
  }
  if (type == TYPE_3D_STRING || type == TYPE_CROSSHATCH || type == TYPE_FREE_FORM_SURFACE)
    return restore_members_forward(r);
  std::vector<std::int32_t> ints = r.ints;
  if (type == TYPE_PROPERTY && r.code == JOURNAL_REBUILT) members_from_sequences(type, ints, false);
  write_back_data(id, ints, r.reals);
  return finish_change(r, id);
}

// [3|4|5, header]: the entity's data as they were.
Next undo_changed(Replay& r) {
  const std::int32_t id = entity_with_sequence(r.recorded.seq_no);
  if (id < 0) return Next::next_record;
  eu02(id);
  if (ENTHDR.entity_type == TYPE_POINT_RECORD) return Next::next_record;
  r.entity = id;
  write_journal_record(letter_of(r.code), id, 1);
  eu02(id);
  r.erased = erase_first(ENTHDR, r.recorded);
  if (!r.erased) return restore_changed(r);
  return draw_entity(r, id, true, AFTER_CHANGE_ERASE);
}

Next process(Replay& r) {
  if (r.code == JOURNAL_STEP_MARK || r.code == JOURNAL_START_MARK) return Next::end;
  if (!back(r.header_unit, 1) || !read_values(r.header_unit, r.record)) return fail(r);
  switch (r.code) {
    case JOURNAL_NO_ERASE_MARK:
    case JOURNAL_DISPLAY_MARK:
      if (r.record.size() != 1) return fail(r);
      if (r.code == JOURNAL_DISPLAY_MARK)
        r.display_mark = true;
      else if (!r.display_mark)
        r.no_erase = true;
      return Next::next_record;
    case JOURNAL_CREATED:
      if (r.record.size() != CREATED_RECORD_WORDS) return fail(r);
      return undo_created(r);
    case JOURNAL_DELETED:
    case JOURNAL_MOVED:
    case JOURNAL_CURVE_DATA:
    case JOURNAL_REBUILT:
    case JOURNAL_PROPERTIES: {
      if (r.record.size() != HEADER_RECORD_WORDS) return fail(r);
      r.recorded = unpack_record(r.record);
      r.ints.clear();
      r.reals.clear();
      // A data record that cannot be read whole changes nothing.
      if (r.code != JOURNAL_PROPERTIES && (!read_data_backwards(r.int_unit, r.recorded.int_count, r.ints) ||
                                           !read_data_backwards(r.real_unit, r.recorded.real_count, r.reals)))
        return fail(r);
      if (r.code == JOURNAL_DELETED) return recreate(r);
      if (r.code == JOURNAL_PROPERTIES) return undo_properties(r);
      return undo_changed(r);
    }
    default: return fail(r);
  }
}

Next resume_at(Replay& r, std::int32_t step) {
  switch (step) {
    case AFTER_ERASE_CREATED: return delete_created(r);
    case AFTER_GROUP_REBUILT:
    case AFTER_COMPOSITE_REBUILT: return finish_recreate(r, ENTHDR.adcom_last_entity);
    case AFTER_CHANGE_ERASE: return restore_changed(r);
    case AFTER_GROUP_REMADE:
    case AFTER_COMPOSITE_REMADE: return finish_change(r, ENTHDR.adcom_last_entity);
    case AFTER_PROPERTY_ERASE: return restore_properties(r);
    default: return Next::next_record;  // after drawing
  }
}

void replay_entry(Replay& r) {
  std::int32_t n = r.link;
  halt(n);
  const std::int32_t step = *r.step;
  Next next = step >= AFTER_ERASE_CREATED && step <= AFTER_COMPOSITE_REMADE ? resume_at(r, step) : first_entry(r);
  for (;;) {
    switch (next) {
      case Next::read_back: next = read_back(r); break;
      case Next::process: next = process(r); break;
      case Next::next_record: next = next_record(r); break;
      case Next::end: finish(r);
    }
  }
}

}  // namespace

// ---- The link entries -----------------------------------------------------

void undo_link_entry() { replay_entry(undo_replay); }

void redo_link_entry() { replay_entry(redo_replay); }

void abandon_journal_replay() {
  for (Replay* r : {&undo_replay, &redo_replay}) {
    if (r->kept_next_seq >= 0) ENTHDR.adcom_next_seq = r->kept_next_seq;
    r->kept_next_seq = -1;
    *r->step = STEP_IDLE;
  }
  MACSTA.undo_replaying = 0;
  MACSTA.journal_to_redo = 0;
}

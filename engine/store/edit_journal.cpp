// The edit journal's writer, its files, the step marks and the lookup of
// entities by sequence number.
#include "engine/store/edit_journal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/exec/byte_files.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/journal_records.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {

// The kind code of the last entry, for letters that name none.
std::int32_t last_kind = 0;

JournalRecordObserver journal_record_observer = nullptr;

struct Streams {
  int header, ints, reals;
};
constexpr Streams UNDO_STREAMS{UNDO_HEADER_UNIT, UNDO_INT_UNIT, UNDO_REAL_UNIT};
constexpr Streams REDO_STREAMS{REDO_HEADER_UNIT, REDO_INT_UNIT, REDO_REAL_UNIT};

std::int32_t kind_of_letter(char letter) {
  switch (letter) {
    case 'E': return JOURNAL_CREATED;
    case 'D': return JOURNAL_DELETED;
    case 'M': return JOURNAL_MOVED;
    case 'T': return JOURNAL_CURVE_DATA;
    case 'R': return JOURNAL_REBUILT;
    case 'P': return JOURNAL_PROPERTIES;
    default: return last_kind;
  }
}

void close_journal(const Streams& s) {
  // The files are deleted: a failed close leaves nothing to keep.
  for (int u : {s.header, s.ints, s.reals}) (void)units::close_unit(u, true);
}

// Three fresh temporary files on the units of one direction.
int open_journal(const Streams& s) {
  close_journal(s);
  for (int u : {s.header, s.ints, s.reals}) {
    char field[260];
    std::int32_t length = 0;
    make_temp_file_name(field, length);
    if (length <= 0) return units::ERR_OPEN_FAILED;
    units::OpenSpec spec;
    spec.file.assign(field, static_cast<std::size_t>(length));
    spec.status = units::Status::Unknown;
    spec.form = units::Form::Unformatted;
    if (int st = units::open_unit(u, spec)) {
      delete_named_file(spec.file);
      return st;
    }
  }
  return 0;
}

int write_words(int unit, const std::int32_t* words, std::size_t n) {
  return units::write_record(unit, words, n * sizeof(std::int32_t));
}

int write_mark(int unit, std::int32_t mark) { return write_words(unit, &mark, 1); }

// The sequence number of a live entity, or NO_SEQUENCE. Only header pages
// are touched.
std::int32_t live_sequence(std::int32_t id) {
  if (id < 1) return NO_SEQUENCE;
  std::int32_t status = 1;
  eu30(id, status);
  const std::int32_t offset = id_offset(id);
  if (status != 0 || offset < FIRST_ENTRY_OFFSET || offset + HEADER_ENTRY_WORDS - 1 > page_size(HEADER_KIND))
    return NO_SEQUENCE;
  std::int32_t empty = 1;
  is_header_slot_empty(id, empty);
  if (empty != 0) return NO_SEQUENCE;
  eu02(id);
  return ENTHDR.seq_no;
}

// A member id as its sequence number; a reversed member (negative id) keeps
// its sign.
std::int32_t member_sequence(std::int32_t id) {
  const std::int32_t seq = live_sequence(id < 0 ? -id : id);
  return id < 0 && seq != NO_SEQUENCE ? -seq : seq;
}

// Replaces the member ids of the integer data by sequence numbers.
void members_to_sequences(std::int32_t type, std::vector<std::int32_t>& ints) {
  for (std::size_t k : member_word_positions(type, ints)) ints[k] = member_sequence(ints[k]);
}

// [kind, w0, w2 ... w6] of the entity read last, with the data counts of
// what follows on the data streams.
std::array<std::int32_t, HEADER_RECORD_WORDS> header_record(std::int32_t kind, const std::uint32_t* w,
                                                            std::int32_t int_count, std::int32_t real_count) {
  const std::uint32_t counts_mask = 0x1FFu | (0x3FFu << 16);
  const std::uint32_t w3 =
      (w[3] & ~counts_mask) | static_cast<std::uint32_t>(int_count) | static_cast<std::uint32_t>(real_count) << 16;
  return {kind,
          static_cast<std::int32_t>(w[0]),
          static_cast<std::int32_t>(w[2]),
          static_cast<std::int32_t>(w3),
          static_cast<std::int32_t>(w[4]),
          static_cast<std::int32_t>(w[5]),
          static_cast<std::int32_t>(w[6])};
}

const std::uint32_t* entity_header_words(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  return &page_word(HEADER_KIND, id_offset(id));
}

// The header record and the data records of a changed or deleted entity.
// `with_ints`: whether its integer data goes on the integer stream;
// `as_sequences`: whether member ids are written as sequence numbers.
void write_entry(const Streams& s, std::int32_t kind, std::int32_t id, bool with_ints, bool as_sequences) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  std::vector<std::int32_t> ints = with_ints ? resident_int_data() : std::vector<std::int32_t>{};
  const std::vector<float> reals = resident_real_data();
  std::uint32_t w[HEADER_ENTRY_WORDS];
  std::copy_n(entity_header_words(id), HEADER_ENTRY_WORDS, w);
  if (as_sequences) members_to_sequences(type, ints);
  const auto record =
      header_record(kind, w, static_cast<std::int32_t>(ints.size()), static_cast<std::int32_t>(reals.size()));
  write_words(s.header, record.data(), record.size());
  if (!ints.empty()) write_words(s.ints, ints.data(), ints.size());
  // A record that fails to be written is found damaged when undo reads the
  // journal, and undo says so then; the edit itself goes on, as with the
  // other streams' records.
  if (!reals.empty()) (void)units::write_record(s.reals, reals.data(), reals.size() * sizeof(float));
  // Member lookups may have swapped pages: the entity's own are resident again.
  eu05(6, id);
}

bool never_journalled(std::int32_t type) { return type == TYPE_TOOL || (type >= TYPE_DAMAGED && type <= 60); }

// Entries that normal mode leaves out.
bool skipped_in_normal_mode(std::int32_t type, std::int32_t subtype, std::int32_t kind) {
  if (type == TYPE_COMPOSITE || type == TYPE_NO_GEOMETRY || type == TYPE_POINT_RECORD || type == TYPE_ATTRIBUTE)
    return true;
  if (type == TYPE_PROPERTY && (kind == JOURNAL_DELETED || kind == JOURNAL_MOVED)) return true;
  if (kind != JOURNAL_DELETED) return false;
  switch (type) {
    case TYPE_3D_STRING:
    case TYPE_GROUP:
    case TYPE_PROPERTY:
    case TYPE_FREE_FORM_SURFACE:
    case TYPE_CROSSHATCH:
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH:
    case TYPE_TOOL: return true;
    case TYPE_3D_SPLINE: return subtype != 2;
    default: return false;
  }
}

// The sequence number a created-entity record names: a surface made in an
// ordinary edit (no replay running) names the number after its subordinate
// entities.
std::int32_t created_sequence(std::int32_t id, bool into_redo) {
  const std::int32_t seq = ENTHDR.seq_no;
  const std::int32_t type = ENTHDR.entity_type;
  if (into_redo || MACSTA.journal_to_redo != 0 || type < TYPE_PLANE || type > TYPE_CONE || SYSMOD.word_2232 == 1)
    return seq;
  eu04(id);
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::int32_t at = subordinate_count_word(type, ints);
  if (at < 0) return seq;
  return seq + ints[static_cast<std::size_t>(at)] + 1;
}

}  // namespace

void set_journal_record_observer(JournalRecordObserver observer) { journal_record_observer = observer; }

void write_journal_record(char letter, std::int32_t id, std::int32_t mode) {
  if (journal_record_observer != nullptr) journal_record_observer(letter, id, mode);
  SYSMOD.drawing_modified = 1;

  const bool into_redo = MACSTA.undo_replaying != 0 && MACSTA.journal_to_redo != 0;
  if (MACSTA.undo_replaying != 0 && !into_redo) return;  // journalling suspended
  const Streams& s = into_redo ? REDO_STREAMS : UNDO_STREAMS;
  if (!into_redo && MACSTA.journal_to_redo == 0 && units::is_open(REDO_HEADER_UNIT))
    close_journal(REDO_STREAMS);  // a new edit ends the redo history

  if (letter == 'X') return;
  const std::int32_t kind = kind_of_letter(letter);
  if (kind == 0) return;  // no letter named a kind yet
  last_kind = kind;
  if (id < 1 || !units::is_open(s.header)) return;

  const EnthdrBlock kept = ENTHDR;
  if (kind == JOURNAL_CREATED || kind == JOURNAL_PROPERTIES)
    eu02(id);
  else
    eu04(id);
  const std::int32_t type = ENTHDR.entity_type;

  if (never_journalled(type)) {
    // nothing
  } else if (mode == JOURNAL_FULL_COPY && kind != JOURNAL_CREATED && kind != JOURNAL_PROPERTIES) {
    write_entry(s, kind, id, true, type == TYPE_COMPOSITE || type == TYPE_GROUP);
  } else if (skipped_in_normal_mode(type, ENTHDR.subtype, kind)) {
    // nothing
  } else if (kind == JOURNAL_CREATED) {
    if (ENTHDR.flag_22 == 0 && ENTHDR.flag_19 == 0 && type != TYPE_POINT_RECORD) {
      const std::int32_t record[CREATED_RECORD_WORDS] = {JOURNAL_CREATED, created_sequence(id, into_redo), type};
      write_words(s.header, record, CREATED_RECORD_WORDS);
    }
  } else if (ENTHDR.flag_22 == 0) {
    // Points, lines and arcs are recorded without integer data; kind 6
    // records the header alone.
    const bool data = kind != JOURNAL_PROPERTIES;
    const bool with_ints = data && type > TYPE_ARC;
    if (data) {
      write_entry(s, kind, id, with_ints, true);
    } else {
      std::uint32_t w[HEADER_ENTRY_WORDS];
      std::copy_n(entity_header_words(id), HEADER_ENTRY_WORDS, w);
      const auto record = header_record(kind, w, 0, 0);
      write_words(s.header, record.data(), record.size());
    }
  }
  ENTHDR = kept;
}

int start_undo_journal() {
  close_journal(REDO_STREAMS);
  if (int st = open_journal(UNDO_STREAMS)) {
    close_journal(UNDO_STREAMS);
    return st;
  }
  return write_mark(UNDO_HEADER_UNIT, JOURNAL_START_MARK);
}

int start_redo_journal() {
  if (int st = open_journal(REDO_STREAMS)) {
    close_journal(REDO_STREAMS);
    return st;
  }
  if (int st = write_mark(REDO_HEADER_UNIT, JOURNAL_START_MARK)) return st;
  return write_mark(REDO_HEADER_UNIT, JOURNAL_STEP_MARK);
}

void append_step_marks() {
  for (int unit : {UNDO_HEADER_UNIT, REDO_HEADER_UNIT}) {
    if (!units::is_open(unit)) continue;
    (void)units::backspace_unit(unit);  // an empty stream has nothing to back over; the read tells
    std::int32_t last = -1;
    std::size_t length = 0;
    const int st = units::read_record(unit, &last, sizeof last, &length);
    if (st == 0 && length >= sizeof last && last == JOURNAL_STEP_MARK) continue;
    write_mark(unit, JOURNAL_STEP_MARK);
  }
}

void find_entity_by_sequence(std::int32_t seq, std::int32_t& id) {
  const EnthdrBlock kept = ENTHDR;
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::int32_t found = -1;
  std::int32_t at = 0;
  for (eu01(at); at > 0; eu01(at)) {
    eu02(at);
    if (ENTHDR.seq_no == seq) {
      found = at;
      break;
    }
  }
  DSPSTA.walk_all = walk_all;
  ENTHDR = kept;
  id = found;
}

void unpack_header_image(const std::array<std::int32_t, 7>& image) {
  std::uint32_t w[HEADER_ENTRY_WORDS];
  for (std::size_t k = 0; k < HEADER_ENTRY_WORDS; ++k) w[k] = static_cast<std::uint32_t>(image[k]);
  w[1] = 0;
  unpack_header_fields(w, ALL_HEADER_FIELDS);
  ENTHDR.int_offset = 0;
  ENTHDR.real_offset = 0;
}

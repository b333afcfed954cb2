// The edit journal: every change to the entity store is recorded before or as
// it happens, so that it can be undone and redone.
//
// Each direction keeps three unformatted sequential units (records framed
// for backspace): the header stream, the integer-data stream and the
// real-data stream. Undo reads units 60-62 backwards and journals what it
// overwrites into the redo units 70-72; redo does the reverse. Entities are
// named by sequence number, which a deleted and re-created entity keeps.
#pragma once

#include <array>
#include <cstdint>

// Units of the two journals.
inline constexpr int UNDO_HEADER_UNIT = 60;
inline constexpr int UNDO_INT_UNIT = 61;
inline constexpr int UNDO_REAL_UNIT = 62;
inline constexpr int REDO_HEADER_UNIT = 70;
inline constexpr int REDO_INT_UNIT = 71;
inline constexpr int REDO_REAL_UNIT = 72;

// First words of the header-stream records.
inline constexpr std::int32_t JOURNAL_STEP_MARK = 0;  // [0] end of an undo step
inline constexpr std::int32_t JOURNAL_CREATED = 1;  // [1, seq, type]
inline constexpr std::int32_t JOURNAL_DELETED = 2;  // [2, w0, w2 ... w6], and 3-6 alike
inline constexpr std::int32_t JOURNAL_MOVED = 3;
inline constexpr std::int32_t JOURNAL_CURVE_DATA = 4;
inline constexpr std::int32_t JOURNAL_REBUILT = 5;
inline constexpr std::int32_t JOURNAL_PROPERTIES = 6;
inline constexpr std::int32_t JOURNAL_NO_ERASE_MARK = 7;  // [7]
inline constexpr std::int32_t JOURNAL_DISPLAY_MARK = 8;  // [8]
inline constexpr std::int32_t JOURNAL_START_MARK = 9;  // [9] start: undo and redo stop here

// Words of a created-entity record and of a header record.
inline constexpr std::size_t CREATED_RECORD_WORDS = 3;
inline constexpr std::size_t HEADER_RECORD_WORDS = 7;

// Mode of write_journal_record that copies the entity whole.
inline constexpr std::int32_t JOURNAL_FULL_COPY = 4;

// Records entity `id` for undo: letter 'E' created, 'D' deleted, 'M' moved,
// 'T' curve data changed, 'R' drafting entity rebuilt, 'P' properties
// changed, 'X' nothing. The id names the entity in its state before the
// change (after it for 'E'); mode 4 is a full copy, any other mode normal.
// Marks the drawing modified. An ordinary edit ends the redo history.
void write_journal_record(char letter, std::int32_t id, std::int32_t mode);

// Told of every write_journal_record call, with its arguments, before the
// call does anything (tests watch what the store asks of the journal). One
// observer at a time; null removes it.
using JournalRecordObserver = void (*)(char letter, std::int32_t id, std::int32_t mode);
void set_journal_record_observer(JournalRecordObserver observer);

// Starts a fresh undo journal for a drawing just opened or created: the
// journal files of both directions are closed and deleted, three new
// temporary files opened on units 60-62 and the start mark written.
// Returns 0, or a units error when the files cannot be made.
[[nodiscard]] int start_undo_journal();
// Opens a fresh redo journal on units 70-72 holding [9] and [0].
[[nodiscard]] int start_redo_journal();

// The step mark of the input wait (and of the delete command): appends [0]
// to unit 60, and to unit 70 when it is open, unless the stream's last
// record is a 0 already.
void append_step_marks();

// The id of the live entity with sequence number `seq`, or -1. ENTHDR is
// kept; the walk also looks at subordinate and blanked entities.
void find_entity_by_sequence(std::int32_t seq, std::int32_t& id);

// Fills ENTHDR from a 7-word header image (word 1, the data ids, is not
// read); the data offsets become 0.
void unpack_header_image(const std::array<std::int32_t, 7>& image);

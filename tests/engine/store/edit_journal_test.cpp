// The edit journal: its records, its step marks, and undo and redo run as
// the commands they are, inside the link dispatcher.
//
// Sections: the fixture; records; undo and redo; damaged undo journal files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/block_macsta.h"
#include "engine/select/entity_builders.h"
#include "engine/store/db_error.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/undo_links.h"
#include "platform/units/units.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

// ---- The fixture ----------------------------------------------------------

using Words = std::vector<std::int32_t>;
using Reals = std::vector<float>;

constexpr std::int32_t RETURN_LINK = 200;  // the command undo and redo go back to
constexpr std::int32_t UNDO = 111, REDO = 196;

std::int32_t links_back = 0;
void note_return() { ++links_back; }

// An undo whose redraw of the entity fails with a database error: the
// first entry is the undo itself, the re-entry after eg08 fails.
std::int32_t undo_entries = 0;
void undo_whose_redraw_fails() {
  if (undo_entries++ == 0)
    undo_link_entry();
  else
    raise_db_error(DB_ERROR_PAGE_LOAD);
}

class EditJournalTest : public EntityStoreFixture {
 protected:
  void SetUp() override {
    EntityStoreFixture::SetUp();
    env_.set("TMPDIR", dir_.str());
    for (std::int32_t n : {RETURN_LINK, UNDO, REDO}) keep_link(n);
    set_link_entry(RETURN_LINK, note_return);
    set_link_entry(UNDO, undo_link_entry);
    set_link_entry(REDO, redo_link_entry);
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.undo_step = ICNTL.redo_step = 1;
    MACSTA.undo_replaying = MACSTA.journal_to_redo = 0;
    SYSMOD.word_2232 = 0;
    SYSMOD.highlight_mode = 0;
    CMDSTA.list_redraw = 0;
    links_back = 0;
    ASSERT_EQ(start_undo_journal(), 0);
    console_ = dir_.str() + "/console.txt";
    units::OpenSpec spec;
    spec.file = console_;
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  void TearDown() override {
    EXPECT_EQ(units::close_unit(6), 0);
    for (int u : {60, 61, 62, 70, 71, 72}) EXPECT_EQ(units::close_unit(u, true), 0) << "unit " << u;
    EntityStoreFixture::TearDown();
  }

  std::int32_t create(std::int32_t type, const Words& ints, const Reals& reals, std::int32_t subtype = 0) {
    std::int32_t id = 0, status = 0;
    eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
         reals.data(), id, status);
    return id;
  }
  std::int32_t line() { return create(2, {}, {0, 0, 0, 0, 0, 0, 3, 4}); }

  // The user's input: the input wait's step mark.
  void input() { append_step_marks(); }
  // Undo or redo as the user gives them: an input, then the command, run
  // from the command that was running.
  void run(std::int32_t link) {
    input();
    CMDSTA.link = RETURN_LINK;
    clink(link);
  }
  void undo() { run(UNDO); }
  void redo() { run(REDO); }

  // The records of a journal file as written so far, whatever the unit's
  // position.
  static std::vector<Words> records(int unit) {
    units::flush_all_units();
    std::ifstream in(units::inquire_unit(unit).name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Words> out;
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
      std::uint32_t n = 0;
      std::memcpy(&n, bytes.data() + at, 4);
      Words w(n / 4);
      std::memcpy(w.data(), bytes.data() + at + 4, n);
      out.push_back(w);
      at += 8 + n;
    }
    return out;
  }
  static std::vector<std::int32_t> codes(int unit) {
    std::vector<std::int32_t> out;
    for (const Words& r : records(unit)) out.push_back(r.empty() ? -1 : r[0]);
    return out;
  }

  std::int32_t seq_of(std::int32_t id) {
    eu02(id);
    return ENTHDR.seq_no;
  }
  std::int32_t with_seq(std::int32_t seq) {
    std::int32_t id = 0;
    find_entity_by_sequence(seq, id);
    return id;
  }
  std::vector<std::int32_t> live() { return walk(eu01a); }
  std::string console() {
    units::flush_all_units();
    return testsupport::read_file(console_);
  }

  testsupport::ScopedEnv env_;
  std::string console_;
};

// ---- Records --------------------------------------------------------------------

TEST_F(EditJournalTest, CreationRecordsTheSequenceNumberAndType) {
  input();
  const std::int32_t a = line();
  const std::int32_t p = create(1, {}, {1, 2, 3});
  EXPECT_EQ(codes(60), (std::vector<std::int32_t>{9, 0, 1, 1}));
  EXPECT_EQ(records(60)[2], (Words{1, seq_of(a), 2}));
  EXPECT_EQ(records(60)[3], (Words{1, seq_of(p), 1}));
  EXPECT_TRUE(records(61).empty());
  EXPECT_TRUE(records(62).empty());
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
}

TEST_F(EditJournalTest, DeletionRecordsTheHeaderAndTheData) {
  const std::int32_t a = create(5, {7, 8, 9}, {1.5f, 2.5f});
  std::uint32_t w[7];
  std::copy_n(header_words(a), 7, w);
  eu15(a);
  const std::vector<Words> headers = records(60);
  ASSERT_EQ(headers.size(), 3u);
  const Words& d = headers[2];
  ASSERT_EQ(d.size(), 7u);
  EXPECT_EQ(d[0], 2);
  EXPECT_EQ(static_cast<std::uint32_t>(d[1]), w[0]);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(static_cast<std::uint32_t>(d[k]), w[k]) << k;
  EXPECT_EQ(records(61), (std::vector<Words>{{7, 8, 9}}));
  const std::vector<Words> reals = records(62);
  ASSERT_EQ(reals.size(), 1u);
  float r[2];
  std::memcpy(r, reals[0].data(), sizeof r);
  EXPECT_EQ(r[0], 1.5f);
  EXPECT_EQ(r[1], 2.5f);
}

TEST_F(EditJournalTest, MembersAreRecordedBySequenceNumber) {
  const std::int32_t m1 = line(), m2 = line();
  const std::int32_t group = create(15, {2, m1, -m2}, {});
  write_journal_record('D', group, JOURNAL_FULL_COPY);
  EXPECT_EQ(records(61).back(), (Words{2, seq_of(m1), -seq_of(m2)}));
  // Type-16 id lists: the ids at the end of the data.
  const std::int32_t list = create(16, {1, 0x41424344, 0, 0, 0, 2, m2, m1}, {});
  write_journal_record('R', list, 1);
  EXPECT_EQ(records(61).back(), (Words{1, 0x41424344, 0, 0, 0, 2, seq_of(m2), seq_of(m1)}));
}

TEST_F(EditJournalTest, WhatIsNotJournalled) {
  struct Case {
    const char* what;
    std::int32_t type;
    char letter;
    std::int32_t mode;
    std::int32_t w2_flags;  // header word 2 bits 16-31
  } cases[] = {
      {"a damaged entity", 51, 'D', 4, 0},
      {"an entity of type 53", 53, 'M', 1, 0},
      {"the deletion of a 3-D string", 10, 'D', 2, 0},
      {"a bookkeeping entity", 17, 'P', 1, 0},
      {"a subordinate entity's change", 5, 'M', 1, 1 << 6},
      {"a subordinate entity's creation", 5, 'E', 3, 1 << 6},
      {"a creation with flag 19", 5, 'E', 3, 1 << 3},
      {"letter X", 5, 'X', 1, 0},
  };
  for (const Case& c : cases) {
    const std::int32_t id = make_entity({c.type, {1}, {1.0f}, c.w2_flags});
    const auto before = records(60).size();
    write_journal_record(c.letter, id, c.mode);
    EXPECT_EQ(records(60).size(), before) << c.what;
  }
  // While a replay suspends journalling nothing is written either.
  MACSTA.undo_replaying = 1;
  const auto before = records(60).size();
  line();
  EXPECT_EQ(records(60).size(), before);
}

TEST_F(EditJournalTest, PointsLinesAndArcsAreRecordedWithoutIntegerData) {
  const std::int32_t arc = create(3, {5}, {0, 0, 0, 1, 0, 6.28f}, 10);
  write_journal_record('M', arc, 1);
  const Words d = records(60).back();
  EXPECT_EQ(d[0], 3);
  EXPECT_EQ(d[3] & 0x1FF, 0);  // no integer count
  EXPECT_EQ((d[1] >> 8) & 31, 10);  // its subtype kept
  EXPECT_TRUE(records(61).empty());
  EXPECT_EQ(records(62).size(), 1u);
}

TEST_F(EditJournalTest, TwoInputsWithoutAnEditLeaveOneMark) {
  input();
  input();
  EXPECT_EQ(codes(60), (std::vector<std::int32_t>{9, 0}));
  line();
  input();
  input();
  EXPECT_EQ(codes(60), (std::vector<std::int32_t>{9, 0, 1, 0}));
  // With a redo journal the mark goes there too, once.
  ASSERT_EQ(start_redo_journal(), 0);
  input();
  EXPECT_EQ(codes(70), (std::vector<std::int32_t>{9, 0}));
}

TEST_F(EditJournalTest, ANewEditEndsTheRedoHistory) {
  ASSERT_EQ(start_redo_journal(), 0);
  MACSTA.journal_to_redo = 1;  // a redo replaying keeps it
  line();
  EXPECT_TRUE(units::is_open(70));
  MACSTA.journal_to_redo = 0;
  write_journal_record('X', 0, 1);
  EXPECT_FALSE(units::is_open(70));
}

TEST_F(EditJournalTest, FindsEntitiesBySequenceNumberIncludingSubordinateOnes) {
  const std::int32_t a = line();
  const std::int32_t hidden = make_entity({5, {}, {1.0f}, 1 << 6});
  eu02(hidden);
  ENTHDR.seq_no = 77;
  eu03(hidden);
  ENTHDR.entity_type = 99;
  EXPECT_EQ(with_seq(seq_of(a)), a);
  EXPECT_EQ(with_seq(77), hidden);
  EXPECT_EQ(with_seq(12345), -1);
  EXPECT_EQ(DSPSTA.walk_all, 0);
}

// ---- Undo and redo ----------------------------------------------------------------

TEST_F(EditJournalTest, UndoRightAfterOpeningChangesNothing) {
  const std::int32_t kept = line();
  ASSERT_EQ(start_undo_journal(), 0);  // the drawing as opened
  undo();
  EXPECT_EQ(live(), std::vector<std::int32_t>{kept});
  EXPECT_EQ(links_back, 1);
  EXPECT_EQ(ICNTL.undo_step, 1);
  EXPECT_EQ(MACSTA.undo_replaying, 0);
}

TEST_F(EditJournalTest, UndoDeletesALineAndRedoMakesItAgain) {
  input();
  ADCOM.current_level = 7;
  const std::int32_t a = line();
  const std::int32_t seq = seq_of(a);
  ADCOM.current_level = 0;
  undo();
  EXPECT_TRUE(live().empty());
  // The line's erase took pixels it shared with the grid and the curves it
  // crossed: the views are drawn whole on the way back to the command.
  EXPECT_EQ(links_back, 1);
  EXPECT_EQ(CMDSTA.redraw_return_link, RETURN_LINK);

  redo();
  ASSERT_EQ(live().size(), 1u);
  const std::int32_t again = live()[0];
  EXPECT_EQ(seq_of(again), seq);
  EXPECT_EQ(ENTHDR.entity_type, 2);
  EXPECT_EQ(ENTHDR.level, 7);
  EXPECT_EQ(reals_of(again), (Reals{0, 0, 0, 0, 0, 0, 3, 4}));
  EXPECT_EQ(ENTHDR.adcom_next_seq, seq + 1);  // the next number is not taken again

  // And back: undo again deletes it, redo makes it once more.
  undo();
  EXPECT_TRUE(live().empty());
  redo();
  ASSERT_EQ(live().size(), 1u);
  EXPECT_EQ(seq_of(live()[0]), seq);
}

TEST_F(EditJournalTest, UndoGoesBackOneStepAtATime) {
  input();
  const std::int32_t a = line();
  input();
  const std::int32_t b = line();
  const std::int32_t c = line();
  undo();
  EXPECT_EQ(live(), std::vector<std::int32_t>{a});
  undo();
  EXPECT_TRUE(live().empty());
  undo();  // at the start: nothing more
  EXPECT_TRUE(live().empty());
  redo();
  EXPECT_EQ(live().size(), 1u);
  redo();
  EXPECT_EQ(live().size(), 3u);
  (void)b;
  (void)c;
}

TEST_F(EditJournalTest, UndoingADeletionRestoresEntityAndData) {
  const std::int32_t a = create(5, {7, 8, 9}, {1.5f, 2.5f});
  const std::int32_t seq = seq_of(a);
  eu02(a);
  ENTHDR.colour = 5;
  eu03(a);
  input();
  eu15(a);
  undo();
  ASSERT_EQ(live().size(), 1u);
  const std::int32_t back = live()[0];
  EXPECT_EQ(seq_of(back), seq);
  EXPECT_EQ(ENTHDR.colour, 5);
  EXPECT_EQ(ints_of(back), (Words{7, 8, 9}));
  EXPECT_EQ(reals_of(back), (Reals{1.5f, 2.5f}));
  redo();
  EXPECT_TRUE(live().empty());
}

TEST_F(EditJournalTest, UndoingAMemberDeletionRestoresTheGroupList) {
  const std::int32_t x = line(), y = line();
  const std::int32_t list = create(16, {1, 0x41424344, 0, 0, 0, 2, x, y}, {});
  for (std::int32_t m : {x, y}) {
    eu02(m);
    ENTHDR.field_w3_26 = 1;
    eu03(m);
  }
  const std::int32_t x_seq = seq_of(x);
  input();
  eu15(x);
  ASSERT_EQ(ints_of(list), (Words{1, 0x41424344, 0, 0, 0, 1, y}));
  undo();
  const std::int32_t back = with_seq(x_seq);
  ASSERT_GT(back, 0);
  EXPECT_EQ(ints_of(list), (Words{1, 0x41424344, 0, 0, 0, 2, y, back}));
  // Redo deletes it from the list again, and the list itself stays.
  redo();
  EXPECT_EQ(with_seq(x_seq), -1);
  EXPECT_EQ(ints_of(list), (Words{1, 0x41424344, 0, 0, 0, 1, y}));
}

TEST_F(EditJournalTest, ANewEditAfterUndoDiscardsTheRedoJournal) {
  input();
  line();
  undo();
  EXPECT_TRUE(units::is_open(70));
  input();
  const std::int32_t b = line();
  EXPECT_FALSE(units::is_open(70));
  redo();
  EXPECT_EQ(live(), std::vector<std::int32_t>{b});
  EXPECT_EQ(links_back, 2);
  // The undone creation is gone from the undo journal too.
  EXPECT_EQ(codes(60), (std::vector<std::int32_t>{9, 0, 1, 0}));
}

TEST_F(EditJournalTest, UndoRestoresChangedDataAndProperties) {
  const std::int32_t a = create(5, {1, 2}, {1.0f, 2.0f});
  input();
  write_journal_record('M', a, 1);
  eu04(a);
  set_page_real(REAL_KIND, ENTHDR.real_offset, 10.0f);
  mark_page_changed(REAL_KIND);
  input();
  write_journal_record('P', a, 1);
  eu02(a);
  ENTHDR.colour = 9;
  ENTHDR.level = 3;
  eu03(a);

  undo();
  eu02(a);
  EXPECT_EQ(ENTHDR.colour, 0);
  EXPECT_EQ(ENTHDR.level, 0);
  EXPECT_EQ(reals_of(a), (Reals{10.0f, 2.0f}));
  undo();
  EXPECT_EQ(reals_of(a), (Reals{1.0f, 2.0f}));
  redo();
  EXPECT_EQ(reals_of(a), (Reals{10.0f, 2.0f}));
  redo();
  eu02(a);
  EXPECT_EQ(ENTHDR.colour, 9);
  EXPECT_EQ(ENTHDR.level, 3);
}

TEST_F(EditJournalTest, UndoingAGroupDeletionRebuildsTheGroup) {
  const std::int32_t m1 = line(), m2 = line();
  const std::int32_t group = create(15, {2, m1, m2}, {});
  for (std::int32_t m : {m1, m2}) {
    eu02(m);
    ENTHDR.field_w3_10 = 1;
    eu03(m);
  }
  const std::int32_t seq = seq_of(group);
  input();
  write_journal_record('D', group, JOURNAL_FULL_COPY);
  eu15(group);
  undo();
  const std::int32_t back = with_seq(seq);
  ASSERT_GT(back, 0);
  EXPECT_EQ(ints_of(back), (Words{2, m1, m2}));
  for (std::int32_t m : {m1, m2}) {
    eu02(m);
    EXPECT_EQ(ENTHDR.field_w3_10, 1);
  }
}

TEST_F(EditJournalTest, AShortDataRecordIsReportedAndChangesNothing) {
  const std::int32_t kept = line();
  const std::int32_t a = create(5, {7, 8, 9}, {1.5f});
  input();
  eu15(a);
  // The integer record loses a word.
  ASSERT_EQ(units::backspace_unit(61), 0);
  const std::int32_t short_record[2] = {7, 8};
  ASSERT_EQ(units::write_record(61, short_record, sizeof short_record), 0);
  const std::int32_t next = ENTHDR.adcom_next_seq;
  undo();
  EXPECT_EQ(live(), std::vector<std::int32_t>{kept});
  EXPECT_EQ(ENTHDR.adcom_next_seq, next);
  EXPECT_NE(console().find("Zar: Undo Journal Cannot Be Read"), std::string::npos) << console();
  EXPECT_EQ(MACSTA.undo_replaying, 0);
  EXPECT_EQ(ICNTL.undo_step, 1);
  EXPECT_EQ(links_back, 1);
}

// ---- Damaged undo journal files ------------------------------------------------------

// The framed records of a journal file: a 4-byte length before and after.
struct Frame {
  std::size_t at;  // the leading length word
  std::uint32_t size;  // data bytes
};
std::vector<Frame> frames_of(const std::string& bytes) {
  std::vector<Frame> out;
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    std::uint32_t n = 0;
    std::memcpy(&n, bytes.data() + at, 4);
    if (at + 8 + n > bytes.size()) break;
    out.push_back({at, n});
    at += 8 + n;
  }
  return out;
}
std::vector<std::int32_t> last_record(const std::string& bytes) {
  const Frame last = frames_of(bytes).back();
  std::vector<std::int32_t> w(last.size / 4);
  std::memcpy(w.data(), bytes.data() + last.at + 4, last.size);
  return w;
}
void put_word(std::string& bytes, std::size_t at, std::uint32_t w) { std::memcpy(bytes.data() + at, &w, 4); }
void append_record(std::string& bytes, const std::vector<std::int32_t>& words) {
  const auto n = static_cast<std::uint32_t>(words.size() * 4);
  std::string framed(8 + n, '\0');
  put_word(framed, 0, n);
  std::memcpy(framed.data() + 4, words.data(), n);
  put_word(framed, 4 + n, n);
  bytes += framed;
}
// Replaces the last record with `words`, framed as a record of that length.
void replace_last_record(std::string& bytes, const std::vector<std::int32_t>& words) {
  bytes.resize(frames_of(bytes).back().at);
  append_record(bytes, words);
}
// Takes the step mark off the end, changes the record before it, and puts
// the mark back.
void change_before_mark(std::string& bytes, const std::function<void(std::vector<std::int32_t>&)>& change) {
  bytes.resize(frames_of(bytes).back().at);
  std::vector<std::int32_t> rec = last_record(bytes);
  change(rec);
  replace_last_record(bytes, rec);
  append_record(bytes, {JOURNAL_STEP_MARK});
}

struct JournalDamage {
  const char* name;
  int unit;
  std::function<void(std::string&)> damage;  // applied to the unit's file
};
void PrintTo(const JournalDamage& c, std::ostream* os) { *os << c.name; }

class DamagedJournalTest : public EditJournalTest, public ::testing::WithParamInterface<JournalDamage> {
 protected:
  // Damages a unit's file: the unit is closed over it and opened again,
  // positioned at its end as the journal leaves it.
  static void damage_unit(int unit, const std::function<void(std::string&)>& damage) {
    units::flush_all_units();
    const std::string path = units::inquire_unit(unit).name;
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(units::close_unit(unit), 0);
    std::string bytes = testsupport::read_file(path);
    damage(bytes);
    testsupport::write_file(path, bytes);
    units::OpenSpec spec;
    spec.file = path;
    spec.status = units::Status::Old;
    spec.access = units::Access::Append;
    spec.form = units::Form::Unformatted;
    ASSERT_EQ(units::open_unit(unit, spec), 0);
  }
};

TEST_P(DamagedJournalTest, UndoReportsAndChangesNothing) {
  const JournalDamage& c = GetParam();
  input();
  const std::int32_t kept = line();
  const std::int32_t a = create(5, {7, 8, 9}, {1.5f, 2.5f});
  input();
  eu15(a);  // one step: a deletion with integer and real data
  input();  // the step mark undo finds last
  damage_unit(c.unit, c.damage);
  const std::int32_t next = ENTHDR.adcom_next_seq;
  const std::vector<std::int32_t> before = live();
  undo();
  EXPECT_EQ(live(), before);
  EXPECT_EQ(live(), std::vector<std::int32_t>{kept});
  EXPECT_EQ(ENTHDR.adcom_next_seq, next);
  EXPECT_NE(console().find("Zar: Undo Journal Cannot Be Read"), std::string::npos) << console();
  EXPECT_EQ(MACSTA.undo_replaying, 0);
  EXPECT_EQ(MACSTA.journal_to_redo, 0);
  EXPECT_EQ(ICNTL.undo_step, 1);
  EXPECT_EQ(links_back, 1);
  // A second undo does not loop or crash either.
  undo();
  EXPECT_EQ(links_back, 2);
}

// The header stream ends [... 2 w0 w2-w6] [0]; the data streams end with
// the deleted entity's integer and real words.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJournalTest,
    ::testing::Values(
        JournalDamage{"HeaderTruncatedInItsLastRecord", UNDO_HEADER_UNIT,
                      [](std::string& b) { b.resize(b.size() - 6); }},
        JournalDamage{"HeaderTrailingLengthHuge", UNDO_HEADER_UNIT,
                      [](std::string& b) { put_word(b, b.size() - 4, 0x7FFFFFFF); }},
        JournalDamage{"HeaderDeletionRecordTooShort", UNDO_HEADER_UNIT,
                      [](std::string& b) { change_before_mark(b, [](auto& rec) { rec.pop_back(); }); }},
        JournalDamage{"HeaderRecordOfAnUnknownKind", UNDO_HEADER_UNIT,
                      [](std::string& b) { change_before_mark(b, [](auto& rec) { rec[0] = 99; }); }},
        JournalDamage{"HeaderRecordOfAnUnknownEntityType", UNDO_HEADER_UNIT,
                      [](std::string& b) { change_before_mark(b, [](auto& rec) { rec[1] &= ~0xFF; }); }},
        // Header word 2's low half is the low 16 bits of the view id: 43520
        // names no view record of a store with one view.
        JournalDamage{
            "HeaderRecordNamingAViewNotStored", UNDO_HEADER_UNIT,
            [](std::string& b) { change_before_mark(b, [](auto& rec) { rec[2] = (rec[2] & ~0xFFFF) | 0xAA00; }); }},
        JournalDamage{"HeaderWithoutItsStartMark", UNDO_HEADER_UNIT,
                      [](std::string& b) {
                        const std::vector<Frame> f = frames_of(b);
                        b.erase(0, f[f.size() - 2].at);  // only the deletion and its step mark
                      }},
        JournalDamage{"HeaderFileEmptied", UNDO_HEADER_UNIT, [](std::string& b) { b.clear(); }},
        JournalDamage{"HeaderRecordWithHugeDataCounts", UNDO_HEADER_UNIT,
                      [](std::string& b) {
                        change_before_mark(b, [](auto& rec) {
                          rec[2] = -1;
                          rec[3] = -1;
                        });
                      }},
        JournalDamage{"IntegerTrailingLengthFlipped", UNDO_INT_UNIT,
                      [](std::string& b) { put_word(b, b.size() - 4, (last_record(b).size() * 4) ^ 0x100u); }},
        JournalDamage{"IntegerLeadingLengthFlipped", UNDO_INT_UNIT,
                      [](std::string& b) {
                        const Frame f = frames_of(b).back();
                        put_word(b, f.at, f.size ^ 0x4u);
                      }},
        JournalDamage{"IntegerRecordOneWordLong", UNDO_INT_UNIT,
                      [](std::string& b) {
                        std::vector<std::int32_t> rec = last_record(b);
                        rec.push_back(10);
                        replace_last_record(b, rec);
                      }},
        JournalDamage{"IntegerFileEmpty", UNDO_INT_UNIT, [](std::string& b) { b.clear(); }},
        JournalDamage{"RealRecordOneWordShort", UNDO_REAL_UNIT,
                      [](std::string& b) {
                        std::vector<std::int32_t> rec = last_record(b);
                        rec.pop_back();
                        replace_last_record(b, rec);
                      }},
        JournalDamage{"RealFileTruncatedInItsRecord", UNDO_REAL_UNIT, [](std::string& b) { b.resize(b.size() - 5); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedJournalTest, AChangeRecordNamingAViewNotStoredChangesNothing) {
  input();
  const std::int32_t a = line();
  input();
  write_journal_record('M', a, JOURNAL_FULL_COPY);  // the line's state before a move
  input();
  damage_unit(UNDO_HEADER_UNIT,
              [](std::string& b) { change_before_mark(b, [](auto& rec) { rec[2] = (rec[2] & ~0xFFFF) | 0xAA00; }); });
  eu02(a);
  const std::int32_t view = ENTHDR.view;
  undo();
  EXPECT_NE(console().find("Zar: Undo Journal Cannot Be Read"), std::string::npos) << console();
  EXPECT_EQ(live(), std::vector<std::int32_t>{a});
  eu04(a);  // the line reads whole: its view is still one the store has
  EXPECT_EQ(ENTHDR.view, view);
  EXPECT_EQ(ENTHDR.real_count, 8);
  EXPECT_EQ(links_back, 1);
}

TEST_F(EditJournalTest, RedoOfAnEntityThatIsGoneSaysSo) {
  const std::int32_t a = line();
  const std::int32_t seq = seq_of(a);
  input();
  eu15(a);
  undo();  // the line is back; redo would delete it again
  MACSTA.undo_replaying = 1;  // deleted meanwhile without a journal entry
  eu15(with_seq(seq));
  MACSTA.undo_replaying = 0;
  redo();
  EXPECT_NE(console().find("Zar: Redo Bad Seq. No.: " + std::to_string(seq)), std::string::npos) << console();
}

TEST_F(EditJournalTest, RedoWithoutAnUndoDoesNothing) {
  const std::int32_t a = line();
  redo();
  EXPECT_EQ(live(), std::vector<std::int32_t>{a});
  EXPECT_EQ(links_back, 1);
}

TEST_F(EditJournalTest, ADatabaseErrorDuringUndoEndsTheReplay) {
  input();
  const std::int32_t a = line();
  set_link_entry(UNDO, undo_whose_redraw_fails);
  set_link_entry(ADCOM.return_link, note_return);
  undo_entries = 0;
  undo();
  EXPECT_EQ(undo_entries, 2);
  EXPECT_EQ(links_back, 1);
  EXPECT_EQ(MACSTA.undo_replaying, 0);
  EXPECT_EQ(MACSTA.journal_to_redo, 0);
  EXPECT_EQ(ICNTL.undo_step, 1);
  EXPECT_EQ(live(), std::vector<std::int32_t>{a});
  // Edits are journalled again, and the next undo starts afresh.
  set_link_entry(UNDO, undo_link_entry);
  input();
  line();
  EXPECT_EQ(codes(60).back(), 1);
  undo();
  EXPECT_EQ(live(), std::vector<std::int32_t>{a});
}

}  // namespace

// ---- Surfaces ----------------------------------------------------------------------

class SurfaceJournalTest : public EditJournalTest {
 protected:
  void SetUp() override {
    EditJournalTest::SetUp();
    CMDSTA.surface_path_counts[0] = 2;
    CMDSTA.surface_path_counts[1] = 3;
    CMDSTA.surface_path_counts[2] = 4;
    CMDSTA.surface_path_counts[3] = 5;
    CMDSTA.link = 1;
  }
  // A tabulated cylinder of the line (0,0,0)-(10,0,0) swept 5 up z.
  std::int32_t cylinder(std::int32_t curve) {
    const std::int32_t ints[1] = {curve};
    const float reals[7] = {0, 0, 1, 5, 0, 0, 1};
    std::int32_t id = 0;
    store_surface_mesh({TYPE_TABULATED_CYLINDER, 0, 1, 2, 7}, ints, reals, id);
    return id;
  }
  // A surface's definition and tail words without the record ids, and its
  // points in order.
  struct Mesh {
    Words head;
    Reals points;
    bool operator==(const Mesh&) const = default;
  };
  Mesh mesh_of(std::int32_t surface) {
    Mesh m;
    const Words w = ints_of(surface);
    m.head.assign(w.begin(), w.begin() + 6);
    for (std::size_t k = 6; k < w.size(); ++k) {
      const Reals r = reals_of(w[k]);
      eu04(w[k]);
      m.points.insert(m.points.end(), r.begin(), r.begin() + 3 * entity_int(1));
    }
    return m;
  }
  std::int32_t surface_in(const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids) {
      eu02(id);
      if (ENTHDR.entity_type == TYPE_TABULATED_CYLINDER) return id;
    }
    return 0;
  }
};

TEST_F(SurfaceJournalTest, UndoAndRedoOfANewSurfaceGiveBackItsTailAndPoints) {
  const std::int32_t curve = create(2, {}, {0, 1, 0, 0, 0, 10, 0, 0});
  input();
  const std::int32_t s = cylinder(curve);
  const Mesh made = mesh_of(s);
  ASSERT_EQ(made.head, (Words{curve, 2, 3, 4, 5, 1}));
  ASSERT_EQ(made.points.size(), 3u * 23u);
  const std::int32_t seq = seq_of(s);
  undo();
  EXPECT_EQ(live(), (std::vector<std::int32_t>{curve}));
  redo();
  const std::int32_t again = surface_in(live());
  ASSERT_GT(again, 0);
  EXPECT_EQ(seq_of(again), seq);
  EXPECT_EQ(mesh_of(again), made);
  EXPECT_EQ(live().size(), 3u);  // the curve, the surface, its one record
}

TEST_F(SurfaceJournalTest, UndoingASurfaceDeletionRebuildsItWithItsTail) {
  const std::int32_t curve = create(2, {}, {0, 1, 0, 0, 0, 10, 0, 0});
  const std::int32_t s = cylinder(curve);
  const Mesh made = mesh_of(s);
  const std::int32_t seq = seq_of(s);
  input();
  eu15(s);
  EXPECT_EQ(surface_in(live()), 0);
  undo();
  const std::int32_t back = surface_in(live());
  ASSERT_GT(back, 0);
  EXPECT_EQ(seq_of(back), seq);
  EXPECT_EQ(mesh_of(back), made);
  redo();
  EXPECT_EQ(surface_in(live()), 0);
}

TEST_F(SurfaceJournalTest, UndoAndRedoOfADeletionGiveBackEachSurfaceKindWithItsTail) {
  struct Case {
    const char* kind;
    std::int32_t type;
    std::int32_t definition_words;
    std::vector<float> reals;
  };
  // Over two lines, (0,0,0)-(10,0,0) and (0,5,0)-(10,5,0), or about the
  // first one's line.
  const Case cases[] = {
      {"plane", TYPE_PLANE, 2, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0}},
      {"ruled", TYPE_RULED_SURFACE, 2, {0, 0, 1, 1, 0, 1, 0, 1}},
      {"revolution", TYPE_REVOLUTION_SURFACE, 1, {0, 0, 1, 6.2831853f, 1, 0, 0, 0, 5, 0}},
      {"cylinder", TYPE_CYLINDER, 1, {0, 0, 1, 6.2831853f, 1, 0, 0, 0, 5, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::int32_t ints[2] = {create(2, {}, {0, 1, 0, 0, 0, 10, 0, 0}), create(2, {}, {0, 1, 0, 5, 0, 10, 5, 0})};
    std::int32_t s = 0;
    store_surface_mesh(
        {c.type, 0, c.definition_words, c.definition_words + 1, static_cast<std::int32_t>(c.reals.size())}, ints,
        c.reals.data(), s);
    ASSERT_GT(s, 0);
    const Words made = ints_of(s);
    const std::size_t d = static_cast<std::size_t>(c.definition_words);
    ASSERT_EQ(made.size(), d + 5 + 1);
    EXPECT_EQ(Words(made.begin() + static_cast<std::ptrdiff_t>(d), made.begin() + static_cast<std::ptrdiff_t>(d) + 5),
              (Words{2, 3, 4, 5, 1}));
    const Reals points = reals_of(made.back());
    const std::int32_t seq = seq_of(s);
    input();
    eu15(s);
    undo();
    std::int32_t back = 0;
    for (const std::int32_t id : live()) {
      eu02(id);
      if (ENTHDR.entity_type == c.type) back = id;
    }
    ASSERT_GT(back, 0);
    EXPECT_EQ(seq_of(back), seq);
    const Words again = ints_of(back);
    ASSERT_EQ(again.size(), made.size());
    EXPECT_EQ(Words(again.begin(), again.end() - 1), Words(made.begin(), made.end() - 1));
    EXPECT_EQ(reals_of(again.back()), points);
    EXPECT_EQ(reals_of(back), c.reals);
    redo();
    for (const std::int32_t id : live()) {
      eu02(id);
      EXPECT_NE(ENTHDR.entity_type, c.type);
    }
  }
}

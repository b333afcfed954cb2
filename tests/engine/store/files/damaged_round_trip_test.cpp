// A damaged drawing that loads can be worked on: it saves without a
// database error, reopens with exactly the entities it had when loaded (the
// damaged ones still marked), and packs; and the store's save, reopen, save
// is a fixed point.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/exec/number_text.h"
#include "engine/geom/entity_extents.h"
#include "engine/select/block_selwrk.h"
#include "engine/select/selection_scans.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/drawing_save.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_sets.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/files/drawing_file_fixture.h"

using testsupport::read_file;
using testsupport::write_file;

namespace {

double plenty_of_room(std::string_view) { return 1.0e12; }

// One entity as a user sees it: its kind, its data, and whether it is
// marked damaged.
struct Seen {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::vector<std::int32_t> ints;
  std::vector<std::uint32_t> reals;  // as bits: a damaged real may be no number
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{id " << s.id << " type " << s.type << " ints " << s.ints.size() << " reals " << s.reals.size() << "}";
}

// Bytes of the saved (layout-0, big-endian) file.
constexpr std::size_t ENTRY_BYTES = 60;
constexpr std::size_t HEADER_BYTES = 4 * 2560;

void put_word(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
}
std::uint32_t word_at(const std::string& bytes, std::size_t at) {
  std::uint32_t w = 0;
  for (std::size_t i = 0; i < 4; ++i) w = (w << 8) | static_cast<unsigned char>(bytes[at + i]);
  return w;
}

// Byte offset of data block b (from 0) in the saved file.
std::size_t block_byte(std::int32_t b) {
  const std::int32_t overflow = directory_word(DIR_FIRST_FREE) - 513;
  const std::size_t overflow_records = overflow > 0 ? static_cast<std::size_t>((overflow + 127) / 128) : 0;
  return ENTRY_BYTES + HEADER_BYTES + 512 * overflow_records + 512 * static_cast<std::size_t>(b);
}
// Byte offset of word w (1-based) of page p of a kind in the saved file.
std::size_t page_word_byte(std::int32_t kind, std::int32_t page, std::int32_t w) {
  return block_byte(directory_word(row_block_word(kind, page))) + 4 * static_cast<std::size_t>(w - 1);
}
// Byte offset of directory word k in the header's copy (k <= 512).
std::size_t directory_copy_byte(std::int32_t k) { return ENTRY_BYTES + 4 * static_cast<std::size_t>(790 + k - 1); }

// The header words of an entity, its header page made resident.
const std::uint32_t* header_words_of(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  return &page_word(HEADER_KIND, id_offset(id));
}

class RoundTripTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    if (IsSkipped()) return;
    set_free_blocks_probe(plenty_of_room);
    start_plain_drawing();
    CMDSTA.drawing_released = 0;
  }

  // Every entity, blanked ones too, in walk order.
  std::vector<Seen> seen() {
    std::vector<Seen> out;
    const CommandEnd end = run_command([&] {
      DSPSTA.walk_all = 1;
      std::int32_t id = 0;
      for (eu01a(id); id > 0; eu01a(id)) {
        eu02(id);
        Seen s{id, ENTHDR.entity_type, {}, {}};
        if (s.type != 51) {
          s.ints = ints_of(id);
          for (float f : reals_of(id)) s.reals.push_back(std::bit_cast<std::uint32_t>(f));
        }
        out.push_back(std::move(s));
      }
      DSPSTA.walk_all = 0;
    });
    DSPSTA.walk_all = 0;
    EXPECT_FALSE(end.db_error) << "reading the entities ended in database error " << end.code;
    return out;
  }

  // Saves the open drawing under its name: false on a database error or a
  // failed save.
  bool save() {
    std::int32_t status = 0;
    const CommandEnd end = run_command([&] { pfm01(status); });
    EXPECT_FALSE(end.db_error) << "the save ended in database error " << end.code;
    EXPECT_EQ(status, SAVE_DONE);
    return !end.db_error && status == SAVE_DONE;
  }
  std::int32_t reopen(std::string_view name) {
    std::int32_t closed = 0;
    close_drawing_file(closed);
    std::int32_t status = 0;
    const CommandEnd end = run_command([&] { status = load(name); });
    EXPECT_FALSE(end.db_error) << "the load ended in database error " << end.code;
    return status;
  }
  std::int32_t pack() {
    std::int32_t status = 99;
    CMDSTA.redraw_request = -3;  // the closing repaint comes back
    const CommandEnd end = run_command([&] { reload_drawing(status); });
    EXPECT_FALSE(end.db_error) << "the pack ended in database error " << end.code;
    return status;
  }

  // Reopens the drawing and saves it: the file's bytes.
  std::string reopen_and_save(std::string_view name) {
    EXPECT_EQ(reopen(name), RETRIEVE_LOADED) << retrieve_message();
    EXPECT_TRUE(save());
    return read_file(path_of(name));
  }
  // The saves of a cycle fall in one minute with the save before them (the
  // entry's date and time, which a load records in the drawing), or the
  // cycle is run again: a minute turning over changes the dates and the
  // header checksum and nothing else.
  void expect_fixed_point(std::string_view name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const std::string start = read_file(path_of(name));
      const std::string first = reopen_and_save(name);
      const std::string second = reopen_and_save(name);
      const bool same_minute =
          start.substr(36, 8) == first.substr(36, 8) && first.substr(36, 8) == second.substr(36, 8);
      if (!same_minute && attempt == 0) continue;
      ASSERT_EQ(first.size(), second.size());
      std::vector<std::size_t> differ;
      for (std::size_t k = 0; k < first.size(); ++k)
        if (first[k] != second[k]) differ.push_back(k);
      std::string where;
      for (std::size_t k : differ) where += " " + std::to_string(k);
      EXPECT_TRUE(differ.empty()) << differ.size() << " bytes differ, at" << where;
      return;
    }
  }

  // A drawing of a few kinds of entity with level names, saved as GOOD by
  // the program and loaded back; its bytes.
  std::string make_good_drawing() {
    for (int k = 0; k < 12; ++k) {
      const auto f = static_cast<float>(k);
      make_point();
      make_line(f, f + 1.0f);
      make_entity({3, {}, {0.0f, 3.0f, 1.0f, 1.0f, f, 2.0f}});
      make_entity({5, {7, 8, 9 + k}, {1.5f + f}});
    }
    set_text(drawing_words.level_name_table[3].text, 32, "WALLS");
    drawing_words.level_name_table[3].count = 5;
    ICNTL.level_names_changed = 2;
    name_drawing("GOOD");
    EXPECT_TRUE(save());
    EXPECT_EQ(reopen("GOOD"), RETRIEVE_LOADED) << retrieve_message();
    return read_file(path_of("GOOD"));
  }
};

// ---- Damaged drawings ------------------------------------------------------------------

struct DamageCase {
  const char* name;
  // Damages the good file's bytes; the good drawing is open.
  void (*damage)(std::string& bytes);
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedRoundTripTest : public RoundTripTest, public ::testing::WithParamInterface<DamageCase> {};

const DamageCase DAMAGES[] = {
    {"RealPageNextFreeWordBelowItsData",
     [](std::string& b) { put_word(b, page_word_byte(REAL_KIND, 1, 1), std::bit_cast<std::uint32_t>(2.0f)); }},
    {"RealPageNextFreeWordNotANumber",
     [](std::string& b) { put_word(b, page_word_byte(REAL_KIND, 1, 1), 0x7FC00000u); }},
    {"IntegerPageNextFreeWordZero", [](std::string& b) { put_word(b, page_word_byte(INT_KIND, 1, 1), 0); }},
    {"IntegerPageNextFreeWordPastThePage",
     [](std::string& b) { put_word(b, page_word_byte(INT_KIND, 1, 1), 0x7FFFFFFFu); }},
    {"RealPageFreeCountZeroInTheDirectory",
     [](std::string& b) { put_word(b, directory_copy_byte(row_free_word(REAL_KIND, 1)), 0); }},
    {"IntegerPageFreeCountFullInTheDirectory",
     [](std::string& b) {
       put_word(b, directory_copy_byte(row_free_word(INT_KIND, 1)), static_cast<std::uint32_t>(page_size(INT_KIND)));
     }},
    {"HeaderPageBlockOverwrittenWithOnes",
     [](std::string& b) {
       const std::size_t at = page_word_byte(HEADER_KIND, 1, 1) + 512;
       for (std::size_t i = 0; i < 512; ++i) b[at + i] = static_cast<char>(0xFF);
     }},
    {"HeaderPageControlWordsZeroed",
     [](std::string& b) {
       for (std::int32_t w = 1; w <= 4; ++w) put_word(b, page_word_byte(HEADER_KIND, 1, w), 0);
     }},
    {"RealDataBlockOverwrittenWithNotANumber",
     [](std::string& b) {
       const std::size_t at = page_word_byte(REAL_KIND, 1, 1) + 512;
       for (std::size_t i = 0; i < 512; i += 4) put_word(b, at + i, 0x7FC00000u);
     }},
    {"IntegerDataBlockZeroed",
     [](std::string& b) {
       const std::size_t at = page_word_byte(INT_KIND, 1, 1);
       for (std::size_t i = 0; i < 512; ++i) b[at + i] = 0;
     }},
    {"EntityTypeOverwritten",
     [](std::string& b) {
       // The first entity's type: the low byte of its header word 0.
       const std::size_t at = page_word_byte(HEADER_KIND, 1, FIRST_ENTRY_OFFSET);
       put_word(b, at, (word_at(b, at) & 0xFFFFFF00u) | 60u);
     }},
    {"CutShortInTheLastDataBlock", [](std::string& b) { b.resize(b.size() - 300); }},
    {"CutShortTwoBlocksBeforeTheEnd", [](std::string& b) { b.resize(b.size() - 2 * 512 - 100); }},
    {"CutShortAfterTheFirstDataBlock", [](std::string& b) { b.resize(block_byte(1)); }},
};

TEST_P(DamagedRoundTripTest, LoadsSavesReopensTheSameAndPacks) {
  std::string bytes = make_good_drawing();
  const std::vector<Seen> good = seen();
  GetParam().damage(bytes);
  ::unlink(path_of("BAD").c_str());
  write_file(path_of("BAD"), bytes);
  const std::int32_t status = reopen("BAD");
  ASSERT_TRUE(status == RETRIEVE_LOADED || status == RETRIEVE_DAMAGED) << status << ": " << retrieve_message();
  std::string why;
  ASSERT_TRUE(entities_read_inside(why)) << why;
  std::vector<Seen> loaded = seen();
  if (HasFailure()) return;

  // Every entity that is not marked damaged reads as it was saved.
  for (const Seen& s : loaded) {
    if (s.type == 51) continue;
    const auto was = std::find_if(good.begin(), good.end(), [&](const Seen& g) { return g.id == s.id; });
    ASSERT_NE(was, good.end()) << s.id;
  }

  // The user draws two more entities; they take free room and leave every
  // loaded entity as it was.
  std::int32_t line = 0, note = 0;
  const CommandEnd drawn = run_command([&] {
    line = make_line(7.0f, 8.0f);
    note = make_entity({5, {1, 2, 3, 4}, {9.5f}});
  });
  ASSERT_FALSE(drawn.db_error) << "drawing ended in database error " << drawn.code;
  const std::vector<Seen> with_new = seen();
  ASSERT_EQ(with_new.size(), loaded.size() + 2);
  EXPECT_EQ(std::vector<Seen>(with_new.begin(), with_new.end() - 2), loaded);
  loaded = with_new;

  ASSERT_TRUE(save());
  // Entities marked before are not found damaged again.
  const std::int32_t again = reopen("BAD");
  EXPECT_TRUE(again == RETRIEVE_LOADED || again == RETRIEVE_DAMAGED) << again << ": " << retrieve_message();
  const std::vector<Seen> reopened = seen();
  ASSERT_EQ(reopened.size(), loaded.size());
  for (std::size_t k = 0; k < loaded.size(); ++k) EXPECT_EQ(reopened[k], loaded[k]) << k;

  std::int32_t damaged = 0;
  for (const Seen& s : loaded) damaged += s.type == 51 ? 1 : 0;
  // Entities marked when the file was loaded are dropped without a word.
  const std::int32_t packed_status = pack();
  EXPECT_TRUE(packed_status == PACK_DONE || packed_status == PACK_DROPPED_DAMAGED) << packed_status;
  std::vector<Seen> packed = seen();
  EXPECT_EQ(packed.size(), loaded.size() - static_cast<std::size_t>(damaged));
  for (const Seen& s : packed) EXPECT_NE(s.type, 51);

  // The packed drawing saved and reopened keeps every entity sound, and
  // saves the same after each reopening.
  ASSERT_TRUE(save());
  EXPECT_EQ(reopen("BAD"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(seen(), packed);
  expect_fixed_point("BAD");
}

// ---- Files cut short or corrupted -----------------------------------------------------

// The data blocks (from 0) that an entity's header entry and data lie in,
// from the page directory's rows and the offsets in its header.
std::vector<std::int32_t> blocks_of(std::int32_t id) {
  const std::uint32_t* w = header_words_of(id);
  const std::int32_t ints = header_int_data_id(w), reals = header_real_data_id(w);
  eu02(id);
  std::vector<std::int32_t> out;
  auto add = [&](std::int32_t kind, std::int32_t locator, std::int32_t words) {
    if (locator == 0 || words < 1) return;
    const std::int32_t page_block = directory_word(row_block_word(kind, locator >> 10));
    const std::int32_t offset = locator & 1023;
    for (std::int32_t b = page_block + (offset - 1) / 128; b <= page_block + (offset + words - 2) / 128; ++b)
      out.push_back(b);
  };
  const std::int32_t int_count = ENTHDR.int_count, real_count = ENTHDR.real_count;
  add(HEADER_KIND, id, HEADER_ENTRY_WORDS);
  add(INT_KIND, ints, int_count);
  add(REAL_KIND, reals, real_count);
  return out;
}

class CutShortTest : public RoundTripTest, public ::testing::WithParamInterface<int> {};

// The cut: 0 after the first block of the real data, 1 inside its second
// block, 2 inside the last block of the file.
TEST_P(CutShortTest, EveryIntactEntityComesBackAndTheMessageCountsTheLost) {
  std::string bytes = make_good_drawing();
  const std::vector<Seen> good = seen();
  const std::int32_t blocks = directory_word(DIR_NEXT_FREE_BLOCK);
  const std::int32_t reals = directory_word(row_block_word(REAL_KIND, 1));
  const std::int32_t first_lost = GetParam() == 0 ? reals + 1 : GetParam() == 1 ? reals + 1 : blocks - 1;
  const std::size_t cut = block_byte(first_lost) + (GetParam() == 0 ? 0 : GetParam() == 1 ? 200 : 4);
  std::vector<std::int32_t> intact, marked;
  for (const Seen& g : good) {
    const std::vector<std::int32_t> b = blocks_of(g.id);
    if (b.front() >= first_lost) continue;  // its header is gone with the block
    (*std::max_element(b.begin(), b.end()) < first_lost ? intact : marked).push_back(g.id);
  }
  ASSERT_FALSE(intact.empty());
  bytes.resize(cut);
  write_file(path_of("CUT"), bytes);
  ASSERT_EQ(reopen("CUT"), RETRIEVE_DAMAGED) << retrieve_message();
  const std::vector<Seen> loaded = seen();
  std::vector<std::int32_t> sound, damaged;
  for (const Seen& s : loaded) {
    (s.type == 51 ? damaged : sound).push_back(s.id);
    if (s.type == 51) continue;
    const auto was = std::find_if(good.begin(), good.end(), [&](const Seen& g) { return g.id == s.id; });
    ASSERT_NE(was, good.end());
    EXPECT_EQ(s, *was);
  }
  EXPECT_EQ(sound, intact);
  EXPECT_EQ(damaged, marked);
  const std::string count = std::to_string(marked.size()) + (marked.size() == 1 ? " entity in " : " entities in ");
  EXPECT_NE(retrieve_message().find(count), std::string::npos) << retrieve_message();
  EXPECT_NE(retrieve_message().find("ends " + std::to_string(blocks - first_lost)), std::string::npos)
      << retrieve_message();
  ASSERT_TRUE(save());
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutShortTest, ::testing::Values(0, 1, 2));

// A word of the data changed where no check of the load can see it: the
// file's data checksum tells, and every entity elsewhere reads as saved.
TEST_F(RoundTripTest, ACorruptedDataBlockOfTheProgramsOwnFileIsReported) {
  std::string bytes = make_good_drawing();
  const std::vector<Seen> good = seen();
  for (std::int32_t block : {2, 5}) {
    std::string bad = bytes;
    const std::size_t at = block_byte(block) + 4 * 17;
    // The checksum keeps the low 14 bits of sums: a change there shows.
    put_word(bad, at, word_at(bad, at) ^ 0x00000104u);
    ::unlink(path_of("BAD").c_str());
    write_file(path_of("BAD"), bad);
    ASSERT_EQ(reopen("BAD"), RETRIEVE_DAMAGED) << block;
    EXPECT_NE(retrieve_message().find("checksum"), std::string::npos) << retrieve_message();
    const std::vector<Seen> loaded = seen();
    ASSERT_EQ(loaded.size(), good.size());
    for (std::size_t k = 0; k < good.size(); ++k) {
      const std::vector<std::int32_t> b = blocks_of(good[k].id);
      if (std::find(b.begin(), b.end(), block) == b.end()) {
        EXPECT_EQ(loaded[k], good[k]) << block << " " << k;
      }
    }
    ASSERT_EQ(reopen("GOOD"), RETRIEVE_LOADED) << retrieve_message();
  }
}

// A level-name entry for a level outside 0-1023 is reported when the
// drawing is read; the drawing saved after it keeps the other names and
// reopens without the report.
TEST_F(RoundTripTest, ALevelNameOutsideTheTableIsGoneOnceTheDrawingIsSaved) {
  std::vector<std::int32_t> chunk{3, 10};
  for (const auto& e : {level_name_entry(7, "Walls"), level_name_entry(5000, "Bad"), level_name_entry(1023, "Top")})
    chunk.insert(chunk.end(), e.begin(), e.end());
  make_line(1.0f, 2.0f);
  const std::int32_t chunk_id = make_entity({17, chunk, {}});
  CMDSTA.level_names_entity = make_entity({17, {1, chunk_id}, {}});
  name_drawing("LEVELS");
  ASSERT_TRUE(save());
  ASSERT_EQ(reopen("LEVELS"), RETRIEVE_DAMAGED) << retrieve_message();
  EXPECT_NE(retrieve_message().find("level"), std::string::npos) << retrieve_message();

  ASSERT_TRUE(save());
  ASSERT_EQ(reopen("LEVELS"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(std::string(drawing_words.level_name_table[7].text, 5), "Walls");
  EXPECT_EQ(drawing_words.level_name_table[7].count, 5);
  EXPECT_EQ(std::string(drawing_words.level_name_table[1023].text, 3), "Top");
  std::int32_t named = 0;
  for (const LevelNameRow& row : drawing_words.level_name_table) named += row.count > 0 ? 1 : 0;
  EXPECT_EQ(named, 2);
}

// ---- Member links that loop or point past the end ----------------------------------------

// Groups, a composite curve and an array whose member links loop back (to
// themselves or through one another) or name ids past the end of the store,
// as a damaged file can hold them. Every walk over them must end: the member
// walks, the pack, the save and the reopen (the test's time limit turns a
// hang into a failure).
TEST_F(RoundTripTest, MemberLinksThatLoopOrPointPastTheEndEndEveryWalk) {
  const std::int32_t l1 = make_line(0.0f, 0.0f);
  const std::int32_t l2 = make_line(1.0f, 1.0f);
  // Ids are made in order on the first header page: each entity takes the
  // next 7-word slot, so the links can name entities not yet made.
  const std::int32_t next = l2 + (l2 - l1);
  const std::int32_t step = l2 - l1;
  const std::int32_t self_group = next;
  const std::int32_t pair_a = next + step, pair_b = next + 2 * step;
  const std::int32_t self_composite = next + 3 * step;
  const std::int32_t self_array = next + 4 * step;
  const std::int32_t past_end = next + 5 * step;
  const std::int32_t far_page = (40 << 10) | 3;  // a page the store does not have
  ASSERT_EQ(make_entity({15, {3, l1, self_group, l2}, {}}), self_group);
  ASSERT_EQ(make_entity({15, {2, pair_b, l1}, {}}), pair_a);
  ASSERT_EQ(make_entity({15, {1, pair_a}, {}}), pair_b);
  ASSERT_EQ(make_entity({6, {2, self_composite, -self_composite}, {0.0f, 1.0f, 0.5f, 1.0f}}), self_composite);
  ASSERT_EQ(make_entity({12, {self_array, 3, 2, 2, 0}, {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f}}), self_array);
  ASSERT_EQ(make_entity({15, {4, l1, 0x7FFFFFFF, far_page, -far_page}, {}}), past_end);
  const std::vector<std::int32_t> owners = {self_group, pair_a, pair_b, self_composite, self_array, past_end};
  name_drawing("LINKS");
  ASSERT_TRUE(save());
  ASSERT_EQ(reopen("LINKS"), RETRIEVE_LOADED) << retrieve_message();
  const std::vector<Seen> loaded = seen();
  ASSERT_EQ(loaded.size(), 8u);

  // The member walks of the select and display code, each over every owner.
  ICNTL.no_display = 1;
  for (const std::int32_t id : owners) {
    const CommandEnd end = run_command([&] {
      highlight_entity_and_members(id);
      (void)entity_depth_in_view(id);
      float least[2] = {0.0f, 0.0f};
      gm33(1, &id, least);
    });
    EXPECT_FALSE(end.db_error) << id << ": database error " << end.code;
  }
  for (std::int32_t colour = 0; colour <= 1; ++colour) {
    SELWRK.mode_value = colour;
    (void)run_command([] { select_all_of_colour(); });
  }
  (void)run_command([] { select_all_displayed(); });

  // Saved and reopened it is the same; packed, its entities and their links
  // are kept or marked, and it saves and reopens again.
  ASSERT_TRUE(save());
  ASSERT_EQ(reopen("LINKS"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(seen(), loaded);
  const std::int32_t packed = pack();
  EXPECT_TRUE(packed == PACK_DONE || packed == PACK_DROPPED_DAMAGED) << packed;
  ASSERT_TRUE(save());
  EXPECT_EQ(reopen("LINKS"), RETRIEVE_LOADED) << retrieve_message();
  const std::vector<Seen> after = seen();
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0].type, 2);  // the two sound lines stay sound
  EXPECT_EQ(after[1].type, 2);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRoundTripTest, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// ---- Save, reopen, save ------------------------------------------------------------------

class FixedPointTest : public RoundTripTest {
 protected:
  // An entity of every kind the store keeps, each with data of the shape
  // its loads repair or read: lines and arcs that need no repair, a group
  // with a member list, drafting entities with their font word, and the
  // bookkeeping kind the level names use.
  void make_every_kind() {
    for (std::int32_t type = 1; type <= 49; ++type) {
      const auto t = static_cast<float>(type);
      switch (type) {
        case 2: make_line(1.0f, 2.0f); break;
        case 3: make_entity({3, {}, {0.0f, 3.0f, 1.0f, 1.0f, t, 2.0f}}); break;
        case 16: make_entity({16, {0, 0, 0, 0, 1, 1}, {}}); break;
        // A note in the user font the running font table holds: the font
        // list keeps it under the same number.
        case 33: make_entity({33, {0, 11, 0, 0}, {t, 0.5f, 1.5f, -t}}); break;
        default:
          // Drafting kinds take built-in fonts (at most 10) in every font word.
          if (type >= 32 && type <= 43) {
            make_entity({type, {1, 2, 3, 4}, {t, 0.5f, 1.5f, -t}});
            break;
          }
          make_entity({type, {type, 3, 5, 7}, {t, 0.5f, 1.5f, -t}});
          break;
      }
    }
  }
};

TEST_F(FixedPointTest, ADrawingOfEveryEntityKindSavesTheSameAfterItIsReopened) {
  FONTNM.table_font_count = 1;
  set_text(FONTNM.font_name[0], 32, "Stencil");
  make_every_kind();
  set_text(drawing_words.level_name_table[7].text, 32, "NOTES");
  drawing_words.level_name_table[7].count = 5;
  ICNTL.level_names_changed = 2;
  name_drawing("EVERY");
  ASSERT_TRUE(save());
  expect_fixed_point("EVERY");
}

// A drawing that the reading repairs: a property definition that no entity
// carries is deleted, and a note's user font, which the running font table
// does not hold, becomes a built-in one (so the save drops the font list).
// The drawing saved after that reading is the drawing saved after the next.
TEST_F(FixedPointTest, ADrawingRepairedOnReadingSavesTheSameFromTheNextReadingOn) {
  make_every_kind();
  make_entity({16, {0, 0, 0, 0, 0, 0}, {}});  // attribute count 0, carrier count 0
  make_line(3.0f, 4.0f);
  name_drawing("EMPTYDEF");
  ASSERT_TRUE(save());
  const std::string made = read_file(path_of("EMPTYDEF"));
  // Counted once: a second attempt starts from the drawing the first one
  // left, which has no definition to delete any more.
  const std::size_t kinds = seen().size();
  // The saves after the reading that deletes it, and after the next one, are
  // the same file: their entry dates (in the file and as the next load
  // records them) fall in one minute, or the cycle is run again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    write_file(path_of("EMPTYDEF"), made);
    EXPECT_EQ(reopen("EMPTYDEF"), RETRIEVE_LOADED) << retrieve_message();
    EXPECT_LT(seen().size(), kinds);
    ASSERT_TRUE(save());
    const std::string after_deletion = read_file(path_of("EMPTYDEF"));
    const std::string next = reopen_and_save("EMPTYDEF");
    if (after_deletion.substr(36, 8) != next.substr(36, 8) && attempt == 0) continue;
    ASSERT_EQ(after_deletion.size(), next.size());
    // Past the entry, whose checksums follow what differs.
    std::size_t first_difference = ENTRY_BYTES;
    while (first_difference < next.size() && next[first_difference] == after_deletion[first_difference])
      ++first_difference;
    EXPECT_EQ(first_difference, next.size()) << "the files differ first at byte " << first_difference;
    EXPECT_EQ(after_deletion, next);
    return;
  }
}

// Drawings the reading repairs, each of 17 entities with a property
// definition that no entity carries in fifth place (the reading deletes it
// and leaves its header slot free) and a note in user font 11.
struct RepairedDrawing {
  const char* what;
  bool font_list_word_lost;  // the header word naming the font list reads 0
  int lines_after_the_list;  // lines drawn after the font list, saved again
  bool font_in_running_table;  // the reading's font table holds the font
  std::int32_t note_font;  // the note's font after the first reading
  bool list_kept;  // the drawing keeps a font list
};

void PrintTo(const RepairedDrawing& c, std::ostream* os) { *os << c.what; }

class RepairedFixedPointTest : public FixedPointTest, public ::testing::WithParamInterface<RepairedDrawing> {
 protected:
  // The saves of three save-and-reopen cycles of the open drawing, the first
  // save made from the reading that repaired it; their entry dates (and the
  // dates the readings record) fall in one minute, or `start` is written
  // again and the cycles run again.
  std::vector<std::string> three_cycles(std::string_view name, const std::string& start) {
    std::vector<std::string> saves;
    for (int attempt = 0; attempt < 2; ++attempt) {
      saves.clear();
      write_file(path_of(name), start);
      EXPECT_EQ(reopen(name), RETRIEVE_LOADED) << retrieve_message();
      for (int cycle = 0; cycle < 3; ++cycle) {
        if (cycle > 0) {
          EXPECT_EQ(reopen(name), RETRIEVE_LOADED) << retrieve_message();
        }
        EXPECT_TRUE(save());
        saves.push_back(read_file(path_of(name)));
      }
      if (saves[0].substr(36, 8) == saves[2].substr(36, 8)) break;
    }
    return saves;
  }
};

TEST_P(RepairedFixedPointTest, ThreeSaveAndReopenCyclesWriteTheSameFile) {
  const RepairedDrawing& c = GetParam();
  FONTNM.table_font_count = 1;
  set_text(FONTNM.font_name[0], 32, "Stencil");
  make_point();
  make_line(1.0f, 2.0f);
  make_entity({3, {}, {0.0f, 3.0f, 1.0f, 1.0f, 1.0f, 2.0f}});
  make_entity({5, {7, 8, 9}, {1.5f}});
  make_entity({16, {0, 0, 0, 0, 0, 0}, {}});  // carried by no entity
  for (int k = 0; k < 11; ++k) make_line(static_cast<float>(k), 3.0f);
  const std::int32_t note = make_entity({33, {0, 11, 0, 0}, {1.0f, 0.5f, 1.5f, -1.0f}});
  name_drawing("FIXED");
  ASSERT_TRUE(save());  // the font list of font 11, "Stencil", comes last
  for (int k = 0; k < c.lines_after_the_list; ++k) make_line(static_cast<float>(k), 7.0f);
  if (c.lines_after_the_list > 0) {
    ASSERT_TRUE(save());
  }
  std::string start = read_file(path_of("FIXED"));
  constexpr std::size_t FONT_LIST_WORD = 370;  // header word of CMDSTA.font_list_entity
  if (c.font_list_word_lost) put_word(start, ENTRY_BYTES + 4 * (FONT_LIST_WORD - 1), 0);
  std::int32_t closed = 0;
  close_drawing_file(closed);
  if (!c.font_in_running_table) FONTNM.table_font_count = 0;

  const std::vector<std::string> saves = three_cycles("FIXED", start);
  ASSERT_EQ(saves.size(), 3u);
  for (std::size_t k = 1; k < saves.size(); ++k) {
    ASSERT_EQ(saves[k].size(), saves[0].size()) << k;
    std::size_t differ = 0, first = saves[0].size();
    for (std::size_t b = 0; b < saves[0].size(); ++b)
      if (saves[k][b] != saves[0][b]) first = std::min(first, b), ++differ;
    EXPECT_EQ(differ, 0u) << "save " << k + 1 << " differs from the first in " << differ << " bytes, first at "
                          << first;
  }
  // The drawing as the last reading left it: the definition gone, the note's
  // font, a font list only while a font uses it, and the entities numbered
  // 0, 1, 2, ... in walk order.
  const std::vector<Seen> entities = seen();
  const std::size_t lists = c.list_kept ? 1 : 0;
  EXPECT_EQ(entities.size(),
            16 + static_cast<std::size_t>(c.lines_after_the_list) + lists + (c.font_list_word_lost ? 1 : 0));
  EXPECT_EQ(std::count_if(entities.begin(), entities.end(), [](const Seen& s) { return s.type == 16; }), 0);
  EXPECT_EQ(int_of(note, 1) & 0xFF, c.note_font);
  EXPECT_EQ(CMDSTA.font_list_entity != 0, c.list_kept);
  std::int32_t expected = 0;
  for (const Seen& s : entities) {
    eu02(s.id);
    EXPECT_EQ(ENTHDR.seq_no, expected++) << s.id;
  }
  EXPECT_EQ(ENTHDR.adcom_next_seq, expected);
}

// With the list's header word lost, the list itself stays as an entity of
// type 17 that nothing names: counted among the entities above.
INSTANTIATE_TEST_SUITE_P(
    Repairs, RepairedFixedPointTest,
    ::testing::Values(RepairedDrawing{"TheListLostItsFontNotInTheTable", true, 0, false, 0, false},
                      RepairedDrawing{"TheListLostItsFontInTheTable", true, 0, true, 11, true},
                      RepairedDrawing{"AListBeforeOtherEntitiesItsFontNotInTheTable", false, 5, false, 0, false},
                      RepairedDrawing{"AListBeforeOtherEntitiesItsFontInTheTable", false, 5, true, 11, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FixedPointTest, ADrawingSavedTwiceThenPackedSavesTheSameAfterItIsReopened) {
  make_every_kind();
  set_text(drawing_words.level_name_table[2].text, 32, "WALLS");
  drawing_words.level_name_table[2].count = 5;
  ICNTL.level_names_changed = 2;
  name_drawing("PACKED");
  ASSERT_TRUE(save());
  reopen_and_save("PACKED");
  reopen_and_save("PACKED");
  // Owners whose member lists name no entity are dropped by the pack.
  const std::int32_t status = pack();
  EXPECT_TRUE(status == PACK_DONE || status == PACK_DROPPED_DAMAGED) << status;
  const std::vector<Seen> packed = seen();
  ASSERT_GT(packed.size(), 30u);
  for (const Seen& s : packed) EXPECT_NE(s.type, 51);

  ASSERT_TRUE(save());
  EXPECT_EQ(reopen("PACKED"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(seen(), packed);
  EXPECT_EQ(drawing_words.level_name_table[2].count, 5);
  expect_fixed_point("PACKED");
}

}  // namespace

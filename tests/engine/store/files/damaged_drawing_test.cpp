// Damaged drawing files: a small saved drawing is damaged in many fixed
// ways (flipped bytes, words overwritten with extreme values, truncation)
// and each copy retrieved. A refused file must leave the drawing open
// before as it was; an accepted one must give a drawing whose entity walk
// ends and whose entities read inside their pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/drawing_save.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/files/drawing_file_fixture.h"

using testsupport::read_file;
using testsupport::write_file;

namespace {

// One damage to a good file.
struct Damage {
  enum Kind { flip, word, truncate } kind = flip;
  std::size_t at = 0;  // byte offset, or the length kept
  std::uint32_t value = 0;  // the xor mask of a flip, or the word written
  std::string label() const {
    char text[64];
    std::snprintf(text, sizeof text, "%s at %zu value 0x%08x",
                  kind == flip   ? "flip"
                  : kind == word ? "word"
                                 : "truncate",
                  at, value);
    return text;
  }
  std::string apply(std::string bytes, bool big_endian) const {
    switch (kind) {
      case flip: bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ (value & 0xFF)); break;
      case word:
        for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
          const unsigned shift = big_endian ? 8 * (3 - i) : 8 * i;
          bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
        }
        break;
      case truncate: bytes.resize(at); break;
    }
    return bytes;
  }
};

constexpr std::uint32_t EXTREME_WORDS[] = {0x00000000u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x7FC00000u};

// The fixed set of damages for a file of `size` bytes: flips and word
// overwrites spread evenly over the file, every word of the directory
// entry and the first header words overwritten with each extreme value,
// and truncations at evenly spread lengths.
std::vector<Damage> damages_for(std::size_t size, std::size_t spread_cases, std::size_t leading_words,
                                std::size_t truncations, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Damage> out;
  const std::size_t stride = size / spread_cases;
  for (std::size_t i = 0; i < spread_cases; ++i) {
    const std::size_t at = std::min(size - 1, i * stride + rng() % std::max<std::size_t>(stride, 1));
    if (i % 3 == 0) {
      out.push_back({Damage::flip, at, 1u << (rng() % 8u)});
    } else if (i % 3 == 1) {
      out.push_back({Damage::flip, at, static_cast<std::uint32_t>(1 + rng() % 255)});
    } else {
      out.push_back({Damage::word, std::min(at & ~std::size_t{3}, size - 4), EXTREME_WORDS[rng() % 5]});
    }
  }
  for (std::size_t w = 0; w < leading_words; ++w)
    for (std::uint32_t v : EXTREME_WORDS) out.push_back({Damage::word, 4 * w, v});
  for (std::size_t i = 0; i < truncations; ++i)
    out.push_back({Damage::truncate, i * size / truncations + rng() % 7, 0});
  return out;
}

// A case that runs too long ends the test program with its label.
char running_case[96];
void on_alarm(int) {
  const char lead[] = "\ndamaged drawing case did not return: ";
  [[maybe_unused]] auto a = ::write(2, lead, sizeof lead - 1);
  [[maybe_unused]] auto b = ::write(2, running_case, std::strlen(running_case));
  ::_exit(3);
}

class DamagedDrawingTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    if (IsSkipped()) return;
    start_plain_drawing();
    std::signal(SIGALRM, on_alarm);
  }
  void TearDown() override {
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    DrawingFileFixture::TearDown();
  }

  // A small drawing of a few kinds of entity, saved as GOOD and loaded back.
  void make_good_drawing() {
    make_point();
    make_line(1.0f, 2.0f);
    make_entity({3, {}, {0.0f, 3.0f, 1.0f, 1.0f, 0.0f, 2.0f}});
    make_entity({5, {7, 8, 9}, {1.5f}});
    make_entity({16, {0, 0, 0, 0, 1, 1}, {}});
    set_text(drawing_words.level_name_table[3].text, 32, "WALLS");
    drawing_words.level_name_table[3].count = 5;
    ICNTL.level_names_changed = 2;
    name_drawing("GOOD");
    std::int32_t status = 0;
    pfm01(status);
    ASSERT_EQ(status, SAVE_DONE);
    reopen_good();
  }
  // The good drawing as the open one, with one change made since its load.
  static void reopen_good() {
    std::int32_t closed = 0;
    close_drawing_file(closed);
    ASSERT_EQ(load("GOOD"), RETRIEVE_LOADED) << retrieve_message();
    CMDSTA.char_size = 7.5f;
  }

  struct Snapshot {
    std::vector<std::int32_t> types, directory, blocks;
    float char_size = 0;
    std::int32_t next_seq = 0, next_free_block = 0, stream_fd = -1, stream_kind = -1;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot snapshot() {
    Snapshot s;
    s.types = types();
    for (std::int32_t k = 1; k <= 600; ++k) s.directory.push_back(directory_word(k));
    s.blocks.resize(256);
    read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), 256, s.blocks.data());
    s.char_size = CMDSTA.char_size;
    s.next_seq = ENTHDR.adcom_next_seq;
    s.next_free_block = directory_word(DIR_NEXT_FREE_BLOCK);
    s.stream_fd = drawing_stream().fd;
    s.stream_kind = drawing_stream().kind;
    return s;
  }

  // Retrieves each damaged copy of `good` and checks what it left.
  void sweep(const std::string& good, bool big_endian, const std::vector<Damage>& damages) {
    const Snapshot before = snapshot();
    const DrawingWords good_words = drawing_words;
    int refused = 0, accepted = 0;
    for (const Damage& d : damages) {
      SCOPED_TRACE(d.label());
      std::snprintf(running_case, sizeof running_case, "%s", d.label().c_str());
      ::unlink(path_of("BAD").c_str());  // truncating a file in place is slow on some file systems
      write_file(path_of("BAD"), d.apply(good, big_endian));
      ::alarm(20);
      const std::int32_t status = load("BAD");
      ::alarm(0);
      SCOPED_TRACE("status " + std::to_string(status) + ": " + retrieve_message());
      if (status == RETRIEVE_REFUSED && drawing_file_open_here(path_of("BAD"))) {
        // A release below 4.0 is loaded first and then converted; a failed
        // conversion is reported after the loaded drawing replaced the
        // open one.
        ++refused;
        drawing_words = good_words;
        reopen_good();
        EXPECT_EQ(snapshot(), before) << "the good drawing did not load back the same";
      } else if (status == RETRIEVE_LOADED || status == RETRIEVE_CONVERTED || status == RETRIEVE_DAMAGED) {
        ++accepted;
        std::string why;
        ::alarm(20);
        EXPECT_TRUE(entities_read_inside(why)) << why;
        ::alarm(0);
        // The bookkeeping entity ids are running words a load may clear.
        drawing_words = good_words;
        reopen_good();
        EXPECT_EQ(snapshot(), before) << "the good drawing did not load back the same";
      } else {
        ++refused;
        EXPECT_FALSE(retrieve_message().empty());
        EXPECT_FALSE(drawing_file_open_here(path_of("BAD")));
        EXPECT_TRUE(snapshot() == before) << "a refused file changed the open drawing";
      }
      if (HasFailure()) return;
    }
    std::printf("%zu damaged files: %d refused, %d loaded\n", damages.size(), refused, accepted);
  }
};

TEST_F(DamagedDrawingTest, SavedDrawingDamagedAnywhereIsRefusedOrLoadsSafely) {
  make_good_drawing();
  const std::string good = read_file(path_of("GOOD"));
  ASSERT_GT(good.size(), 4096u);
  // The saved file holds big-endian words: entry (15 words) then header.
  std::vector<Damage> damages = damages_for(good.size(), 300, 20, 40, 20261217);
  // Faults found before: words per real (header word 295) as a NaN, and a
  // release word of 0x80000000 (header word 314: a release below 4.0).
  auto header_byte = [](int word) { return std::size_t{60} + 4 * static_cast<std::size_t>(word - 1); };
  damages.push_back({Damage::word, header_byte(295), 0x7FC00000u});
  damages.push_back({Damage::word, header_byte(314), 0x80000000u});
  sweep(good, true, damages);
}

TEST_F(DamagedDrawingTest, FramedDrawingWithDamagedRecordLengthsIsRefusedOrLoadsSafely) {
  make_good_drawing();
  // The same drawing in little-endian framed records: each record's two
  // length words are the readers' own bounds.
  const std::string good = save_as("FRAMED", LAYOUT_FRAMED);
  reopen_good();
  const std::string bytes = read_file(good);
  std::vector<Damage> damages;
  // The entry's 15 words are framed in bytes 0-67, then 128-word records
  // of 520 bytes; a sample of records has each length word damaged.
  std::vector<std::size_t> length_words{0, 64};
  for (std::size_t r = 0; 68 + r * 520 + 520 <= bytes.size(); r += 7) {
    length_words.push_back(68 + r * 520);
    length_words.push_back(68 + r * 520 + 516);
  }
  for (std::size_t at : length_words)
    for (std::uint32_t v : {0x00000000u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x200u, 0x1FCu})
      damages.push_back({Damage::word, at, v});
  for (Damage d : damages_for(bytes.size(), 60, 0, 10, 7)) damages.push_back(d);
  sweep(bytes, false, damages);
}

}  // namespace

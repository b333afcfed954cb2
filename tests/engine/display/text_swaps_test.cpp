// Texts of a drawing read in the other byte order: the character words of
// each text-bearing entity are put back, counts and other integers stay.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/display/text_swaps.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/text_utils.h"
#include "engine/modals/block_attmod.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

using Ints = std::vector<std::int32_t>;

// The character words of a text, four characters to a word, blank padded.
Ints chars(const std::string& text) {
  std::string padded = text;
  padded.resize((text.size() + 3) / 4 * 4, ' ');
  Ints words(padded.size() / 4);
  std::memcpy(words.data(), padded.data(), padded.size());
  return words;
}

std::int32_t swapped(std::int32_t w) {
  swap_word_bytes(w);
  return w;
}

// `good` with the words at `char_at` (positions from 0) byte-reversed, as a
// read in the other byte order leaves them.
Ints as_read(const Ints& good, const std::vector<std::size_t>& char_at) {
  Ints read = good;
  for (std::size_t k : char_at) read[k] = swapped(read[k]);
  return read;
}

Ints concat(std::initializer_list<Ints> parts) {
  Ints out;
  for (const Ints& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class TextByteOrder : public EntityStoreFixture {};

TEST_F(TextByteOrder, EachTextBearingTypeGetsItsCharactersBack) {
  struct Case {
    const char* what;
    std::int32_t type, subtype;
    Ints good;
    std::vector<std::size_t> char_at;
  };
  const Ints hello = chars("Hello");  // 5 characters: 2 words
  const Case cases[] = {
      {"note: count at word 1", 37, 1, concat({{7, 5}, hello}), {2, 3}},
      {"label: count at word 2", 33, 0, concat({{1, 2, 5}, hello, {99}}), {3, 4}},
      {"dimension: count at word 3", 35, 0, concat({{1, 2, 3, 5}, hello}), {4, 5}},
      {"linear dimension: count at word 4", 32, 0, concat({{1, 2, 3, 4, 5}, hello}), {5, 6}},
      {"group: count at word 0", 16, 0, concat({{5}, hello, {4, 4}}), {1, 2}},
      {"tolerance frame with symbols: six more words",
       43,
       2,
       concat({{1, 2, 5}, hello, {0, 0, 0}, chars("ABCDEFGH"), {7}, chars("IJKLMNOP"), {7}, chars("QRSTUVWX"), {7}}),
       {3, 4, 8, 9, 11, 12, 14, 15}},
      {"a line has no text", 2, 0, {1, 2, 3, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t id = create(c.type, as_read(c.good, c.char_at), {1.0f}, c.subtype);
    repair_entity_text_byte_order(id);
    EXPECT_EQ(ints_of(id), c.good);
  }
}

TEST_F(TextByteOrder, ATextListGetsItsHeaderAndEveryRecordBack) {
  // Header "AB", two words, two records: "xyz" and "abcdef", each followed
  // by two words.
  const Ints good = concat({{2}, chars("AB"), {8, 9}, {2}, {3}, chars("xyz"), {1, 1}, {6}, chars("abcdef"), {2, 2}});
  const std::int32_t id = create(17, as_read(good, {1, 6, 10, 11}), {1.0f}, 0);
  repair_entity_text_byte_order(id);
  EXPECT_EQ(ints_of(id), good);
}

TEST_F(TextByteOrder, TheWholeDrawingOnceRepairsEveryTextAndTwiceUndoesIt) {
  const Ints good = concat({{7, 5}, chars("Hello")});
  const Ints read = as_read(good, {2, 3});
  const std::int32_t a = create(37, read, {1.0f}, 1);
  const std::int32_t b = create(37, read, {1.0f}, 1);
  repair_all_text_byte_order();
  EXPECT_EQ(ints_of(a), good);
  EXPECT_EQ(ints_of(b), good);
  repair_all_text_byte_order();
  EXPECT_EQ(ints_of(a), read);
}

TEST_F(TextByteOrder, AListedRecordTextIsRepaired) {
  // A member with one 10-word record: count 4, "TEXT", padding.
  const Ints member_good = concat({{1, 0, 0}, {4}, chars("TEXT"), {0, 0, 0, 0, 0, 0, 0, 0}});
  const std::int32_t member = create(16, as_read(member_good, {4}), {1.0f}, 0);
  const std::int32_t list = create(16, {1, member}, {1.0f}, 0);
  ATTMOD.text_list_entity = list;
  repair_list_text_byte_order();
  EXPECT_EQ(ints_of(member), member_good);
}

TEST_F(TextByteOrder, EveryLevelNameChunkTheMasterListsIsRepaired) {
  // A chunk: two words, then 10-word entries of a word, a count and the
  // characters. A count past 32 marks an entry without a name.
  const Ints chunk_good =
      concat({{0, 0}, {9, 5}, chars("Hello"), {0, 0, 0, 0, 0, 0}, {9, 40}, chars("Skipped!"), {0, 0, 0, 0, 0, 0}});
  const Ints chunk_read = as_read(chunk_good, {4, 5});
  const std::int32_t a = create(16, chunk_read, {1.0f}, 0);
  const std::int32_t b = create(16, chunk_read, {1.0f}, 0);
  // The master lists the two chunks and an id that names no entity.
  const std::int32_t master = create(16, {3, a, 99999, b}, {1.0f}, 0);
  CMDSTA.level_names_entity = master;
  swap_level_name_texts();
  EXPECT_EQ(ints_of(a), chunk_good);
  EXPECT_EQ(ints_of(b), chunk_good);
  EXPECT_EQ(ints_of(master), (Ints{3, a, 99999, b}));
}

TEST(SwapTextWords, ReversesTenWordsPerCount) {
  std::vector<std::uint32_t> words(20, 0x01020304u);
  swap_text_words(1, words.data());
  EXPECT_EQ(words[9], 0x04030201u);
  EXPECT_EQ(words[10], 0x01020304u);
}

}  // namespace

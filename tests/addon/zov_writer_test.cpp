// The .zov writer: a fixture drawing's file against the listing an
// independent decoder made of it, the header words, the modal records
// written only on change, the centre mark of a centerline, an empty
// drawing, writes of 100,000 bytes or more, and a descriptor whose writes
// fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "addon/zov_writer.h"
#include "engine/store/saved_state.h"
#include "tests/addon/zov_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// ---- A listing of a file, as tests/data/addon/zov_listing.py makes it ----

std::uint32_t word_at(const std::string& bytes, std::size_t k) {
  std::uint32_t w = 0;
  for (std::size_t i = 0; i < 4; ++i) w = w << 8 | static_cast<unsigned char>(bytes[k + i]);
  return w;
}

std::string as_int(std::uint32_t w) { return std::to_string(static_cast<std::int32_t>(w)); }
std::string as_real(std::uint32_t w) {
  char s[32];
  std::snprintf(s, sizeof s, "%.9g", static_cast<double>(std::bit_cast<float>(w)));
  return s;
}
std::string as_text(std::uint32_t w) {
  std::string s = "\"";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const unsigned c = (w >> shift) & 0xFF;
    char esc[8];
    if (c >= 32 && c < 127) {
      s += static_cast<char>(c);
    } else {
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      s += esc;
    }
  }
  return s + "\"";
}

bool header_real(std::size_t n) {
  return (n >= 40 && n <= 47) || (n >= 56 && n <= 58) || (n >= 72 && n <= 80) || (n >= 85 && n <= 87);
}

bool real_modal(std::int32_t op, std::int32_t count) {
  static const std::set<std::int32_t> bases = {15200, 15300, 28000, 28100, 29100, 29200,
                                               29300, 30100, 30400, 30500, 31200, 31300};
  return count == 1 && (op == 29000 || (op % 100 != 0 ? bases.count(op - op % 100) : bases.count(op)) > 0);
}

// Real words before a text's count, or -1.
int text_after(std::int32_t op) {
  switch (op) {
    case 4000:
    case 4005: return 2;
    case 4500: return 4;
    case 4505: return 8;
    case 4600: return 7;
    case 6100: return 8;
    case 6110: return 12;
    case 6250: return 10;
    case 6305: return 8;
    default: break;
  }
  if (op >= 6000 && op < 6100) return op == 6004 ? 7 : 6;
  if (op >= 6400 && op < 6600) return 6;
  return -1;
}

std::vector<std::string> listing(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t k = 0;
  while (k + 4 <= bytes.size()) {
    const std::uint32_t frame = word_at(bytes, k);
    const std::int32_t op = static_cast<std::int32_t>(frame >> 16), count = static_cast<std::int32_t>(frame & 0xFFFF);
    if (k + 4 + 4 * static_cast<std::size_t>(count) > bytes.size()) return {"record runs past the end"};
    std::string line = std::to_string(op) + " " + std::to_string(count) + ":";
    const bool reals = op == 1000 || op == 1100 || op == 1105 || op == 2000 || op == 2500 || op == 5000;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint32_t w = word_at(bytes, k + 4 + 4 * static_cast<std::size_t>(i));
      std::string s;
      if (op == 14000) {
        const std::size_t n = static_cast<std::size_t>(i) + 1;
        s = n == 55 ? as_text(w) : header_real(n) ? as_real(w) : as_int(w);
      } else if (reals || real_modal(op, count)) {
        s = as_real(w);
      } else if (const int lead = text_after(op); lead >= 0) {
        s = i < lead ? as_real(w) : i == lead ? as_int(w) : as_text(w);
      } else {
        s = as_int(w);
      }
      line += " " + s;
    }
    lines.push_back(line);
    k += 4 * (static_cast<std::size_t>(count) + 1);
    if (op == 9999) break;
  }
  return lines;
}

std::vector<std::string> lines_of_file(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of `listing` whose opcode is `op`.
std::vector<std::string> records_of(const std::vector<std::string>& all, std::int32_t op) {
  std::vector<std::string> out;
  const std::string head = std::to_string(op) + " ";
  for (const auto& l : all)
    if (l.rfind(head, 0) == 0) out.push_back(l);
  return out;
}

// The payload words of a header line.
std::vector<std::string> payload_words(const std::string& line) {
  std::vector<std::string> words;
  const std::string rest = line.substr(line.find(':') + 1);
  for (std::size_t k = 0; k < rest.size();) {
    if (rest[k] == ' ') {
      ++k;
      continue;
    }
    // A text word is quoted and may hold blanks.
    const std::size_t end = rest[k] == '"' ? rest.find('"', k + 1) + 1 : rest.find(' ', k);
    words.push_back(rest.substr(k, end == std::string::npos ? std::string::npos : end - k));
    k = end == std::string::npos ? rest.size() : end;
  }
  return words;
}

class ZovWriter : public ZovFixture {
 protected:
  void SetUp() override {
    ZovFixture::SetUp();
    CMDSTA.drafting_switch = 1;
    addon_state.format_size = 5;
    addon_state.paper_x = 34.0f;
    addon_state.paper_y = 22.0f;
  }

  // The fixture drawing: a line, an arc of line font 2, an ellipse, two
  // notes of one height, a label, a crosshatch of one boundary, a
  // centerline, a radius and an angular dimension, and a tag-1 line.
  void make_fixture_drawing() {
    make(2, 1, {}, {0, 1, 1, 2, 0, 3, 4, 0});
    CMDSTA.line_font = 2;
    make(3, 1, {}, {0.0f, 1.5707964f, 5, 5, 0, 2});
    CMDSTA.line_font = 0;
    make(4, 2, {2, 40}, {0.0f, 3.1415927f, 0, 13, 10, 7, 10, 10, 10, 3, 1.5f, 0.5f, 0.8660254f});
    const std::vector<std::int32_t> hello = {0, 5, 0x4C4C4548, 0x4F};  // "HELLO"
    make(37, 1, hello, {1, 8, 0.2f, 0, 0, 1.0f, 1.0f, 1.5f, 0, 0, 0, 0, 0});
    make(37, 1, hello, {1, 9, 0.2f, 0, 0, 1.0f, 1.0f, 1.5f, 0, 0, 0, 0, 0});
    std::vector<float> label(27, 0.0f);
    label[0] = 6, label[1] = 7, label[2] = 0.2f, label[3] = 4, label[4] = 4, label[5] = 5.5f, label[6] = 7.1f;
    label[7] = 5.9f, label[8] = 7.1f, label[11] = 1.0f, label[12] = 1.0f, label[13] = 1.5f, label[14] = 0.1f;
    label[15] = 0.125f;
    make(34, 0, {3, 0, 3, 0x42414C}, label);  // "LAB", tail at the text end
    const std::int32_t boundary = make(14, 0, {1, 4, -1}, {0, 0, 0, 4, 0, 4, 4, 0, 4});
    make(39, 3, {1, boundary}, {0, 45, 0.25f, 0, 0, 4, 4});
    make(38, 0, {}, {5, 5, 2});
    std::vector<float> radius(31, 0.0f);
    radius[0] = 8, radius[1] = 6, radius[2] = 0.2f, radius[3] = 6.4f, radius[4] = 6.4f, radius[5] = 8;
    radius[6] = 7.6f, radius[7] = 6, radius[8] = 5, radius[9] = 5, radius[11] = 1.0f, radius[12] = 1.0f;
    radius[13] = 1.5f, radius[14] = 0.1f, radius[15] = 0.125f, radius[22] = 2, radius[25] = 1;
    make(33, 0, {1, 0, 4, 0x302E3252}, radius);  // "R2.0", tail at the end
    std::vector<float> angular(38, 0.0f);
    angular[0] = 3, angular[1] = 1, angular[2] = 0.2f, angular[3] = 0, angular[4] = 0, angular[7] = 1;
    angular[8] = 0, angular[9] = 0.70710677f, angular[10] = 0.70710677f, angular[14] = 2, angular[15] = 0;
    angular[16] = 1.4142135f, angular[17] = 1.4142135f, angular[21] = 1.0f, angular[22] = 1.0f;
    angular[23] = 1.5f, angular[24] = 0.1f, angular[25] = 0.125f;
    make(36, 0, {0, 0, 0, 3, 0x5E3534}, angular);  // "45^"
    ATTMOD.new_entity_tag = 1;
    make(2, 1, {}, {0, 1, 77, 77, 0, 78, 78, 0});
    ATTMOD.new_entity_tag = 0;
  }
};

TEST_F(ZovWriter, TheFixtureDrawingGivesTheListingOfTheIndependentDecoder) {
  make_fixture_drawing();
  bool ok = false;
  const std::string bytes = write_file("writer_fixture.zov", &ok);
  EXPECT_TRUE(ok);
  // Kept for a look, and for making the listing again with zov_listing.py.
  std::filesystem::copy_file(file("writer_fixture.zov"),
                             std::filesystem::path(testsupport::artifacts_dir()) / "writer_fixture.zov",
                             std::filesystem::copy_options::overwrite_existing);
  const auto expected =
      lines_of_file(std::filesystem::path(testsupport::test_data_dir()) / "addon" / "writer_fixture.listing");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(listing(bytes), expected);
}

TEST_F(ZovWriter, TheHeaderCarriesTheFormatSizeRevisionAndPaper) {
  make_fixture_drawing();
  const auto all = listing(write_file());
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().rfind("14000 92:", 0), 0u);
  const auto w = payload_words(all.front());
  ASSERT_EQ(w.size(), 92u);
  EXPECT_EQ(w[51 - 1], "5");
  EXPECT_EQ(w[55 - 1], "\"d   \"");
  EXPECT_EQ(w[57 - 1], "34");
  EXPECT_EQ(w[58 - 1], "22");
  EXPECT_EQ(w[73 - 1], "0");  // the text angle is always written 0
  EXPECT_EQ(w[87 - 1], "0.150000006");
  EXPECT_EQ(all.back(), "9999 0:");
}

TEST_F(ZovWriter, RecordsFollowEachEntityAsThePartsLayThemOut) {
  make_fixture_drawing();
  const auto all = listing(write_file());
  // Modal records only on change: two notes of one height, one 28000 of
  // theirs; the closing one puts the height back.
  EXPECT_EQ(records_of(all, 28000), (std::vector<std::string>{"28000 1: 0.200000003", "28000 1: 0.09375"}));
  EXPECT_EQ(records_of(all, 4000).size(), 2u);
  // The arc's line font record goes before it.
  const auto arc = std::find(all.begin(), all.end(), "2000 5: 5 5 2 0 1.57079637");
  ASSERT_NE(arc, all.end());
  EXPECT_EQ(*(arc - 1), "26002 0:");
  // The centre mark of centre (5, 5), extent 2, cross 0.25, gap 0.0625 and
  // extension 0.125 (hand values).
  const std::vector<std::string> mark = {
      "1100 4: 4.875 5 5.125 5",  "1100 4: 5 5.125 5 4.875",  "1100 4: 5.3125 5 7.125 5",
      "1100 4: 4.6875 5 2.875 5", "1100 4: 5 5.3125 5 7.125", "1100 4: 5 4.6875 5 2.875",
  };
  const auto lines = records_of(all, 1100);
  ASSERT_EQ(lines.size(), 7u);  // the fixture's line and the mark; the tag-1 line is left out
  EXPECT_EQ(lines[0], "1100 4: 1 2 3 4");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), mark);
  // The crosshatch of one boundary, its modal records before it.
  EXPECT_EQ(records_of(all, 5000), (std::vector<std::string>{"5000 8: 0 0 4 0 4 4 0 4"}));
  EXPECT_EQ(records_of(all, 30003), (std::vector<std::string>{"30003 0:"}));
  // The ellipse: centre in model coordinates, parameters and rotation in
  // degrees.
  const auto ellipse = records_of(all, 2500);
  ASSERT_EQ(ellipse.size(), 1u);
  float v[7];
  ASSERT_EQ(
      std::sscanf(ellipse[0].c_str(), "2500 7: %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]),
      7);
  const float want[7] = {10, 10, 0, 180, 3, 1.5f, 30};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(v[i], want[i], 1e-3) << i;
  EXPECT_EQ(records_of(all, 4505).size(), 1u);
  EXPECT_EQ(records_of(all, 6250).size(), 1u);
  EXPECT_EQ(records_of(all, 6110).size(), 1u);
  EXPECT_EQ(records_of(all, 19000).size(), 0u);  // every entity is on level 0, as the header says
}

TEST_F(ZovWriter, AnEmptyDrawingGivesTheHeaderTheClosingRecordsThatDifferAndTheEnd) {
  CMDSTA.char_size = 0.09375f;  // as the closing record: not written
  CMDSTA.text_dim_offset = 0.125f;  // the closing record says 0.25
  const auto all = listing(write_file());
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all.front().rfind("14000 92:", 0), 0u);
  const std::vector<std::string> closing(all.begin() + 1, all.end());
  // Header-time values: height 0.09375, ratios 1.0 1.0 1.5 (the writer's
  // forced first values 0, 0, 0.9 make them written), offset 0.125, arrow
  // 0.125, geometry scale 1, units code 1 (the member 0), key-in 0, font 0,
  // arrow type 0, decimals 3.
  EXPECT_EQ(closing,
            (std::vector<std::string>{"29000 1: 1", "29100 1: 1", "29200 1: 1.5", "30400 1: 0.25", "9999 0:"}));
}

// The offsets where records start in a file.
std::set<std::size_t> record_starts(const std::string& bytes) {
  std::set<std::size_t> starts;
  for (std::size_t k = 0; k + 4 <= bytes.size(); k += 4 * (1 + (word_at(bytes, k) & 0xFFFF))) starts.insert(k);
  return starts;
}

TEST_F(ZovWriter, ADrawingPastOneHundredThousandBytesIsWrittenInBlocksOfWholeRecords) {
  // 2,000 lines of 20 bytes each and 4,000 notes of 40 characters (64 bytes
  // each): about 300,000 bytes.
  for (int i = 0; i < 2000; ++i) make(2, 1, {}, {0, 1, float(i), 0, 0, float(i), 1, 0});
  std::vector<std::int32_t> note = {0, 40};
  for (int i = 0; i < 10; ++i) note.push_back(0x41414141);
  for (int i = 0; i < 4000; ++i) make(37, 1, note, {float(i), 2, 0.09375f, 0, 0, 1, 1, 1.5f, 0, 0, 0, 0, 0});
  // A packet socket keeps every write whole: one packet per write.
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
  int room = 1 << 20;
  ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
  std::vector<std::string> blocks;
  std::thread reader([&] {
    std::vector<char> buf(1 << 20);
    for (ssize_t n; (n = ::recv(fds[0], buf.data(), buf.size(), 0)) > 0;) blocks.emplace_back(buf.data(), n);
  });
  const bool ok = write_zov_file(fds[1]);
  ::shutdown(fds[1], SHUT_WR);
  reader.join();
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_TRUE(ok);
  ASSERT_GE(blocks.size(), 3u);
  std::string all;
  for (const auto& b : blocks) all += b;
  // The blocks make the file the writer writes to a file.
  EXPECT_TRUE(write_file() == all);
  // Each block but the last holds 100,000 bytes or more, and the next block
  // starts where a record starts.
  const auto starts = record_starts(all);
  std::size_t at = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i + 1 < blocks.size()) {
      EXPECT_GE(blocks[i].size(), 100000u) << i;
    }
    EXPECT_EQ(starts.count(at), 1u) << i;
    at += blocks[i].size();
  }
  const auto lines = listing(all);
  EXPECT_EQ(records_of(lines, 1100).size(), 2000u);
  EXPECT_EQ(records_of(lines, 4000).size(), 4000u);
  EXPECT_EQ(lines.back(), "9999 0:");
}

TEST_F(ZovWriter, AFailedWriteIsReportedOnceAndTheCallerIsTold) {
  make(2, 1, {}, {0, 1, 1, 2, 0, 3, 4, 0});
  // Writes to a pipe whose reading end is closed fail (EPIPE).
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  const auto old = std::signal(SIGPIPE, SIG_IGN);
  const bool ok = write_zov_file(fds[1]);
  std::signal(SIGPIPE, old);
  ::close(fds[1]);
  EXPECT_FALSE(ok);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].caption, "File Save Error");
  EXPECT_EQ(dialogs_.messages[0].text, "Error writing Zov data to output file.");
}

TEST_F(ZovWriter, TheCentreMarkIsTheCrossAndFourArmsBeyondTheGap) {
  const auto lines = zov_centre_mark_lines(5, 5, 2, 0.25f, 0.0625f, 0.125f);
  const std::array<std::array<float, 4>, 6> want = {{
      {4.875f, 5, 5.125f, 5},
      {5, 5.125f, 5, 4.875f},
      {5.3125f, 5, 7.125f, 5},
      {4.6875f, 5, 2.875f, 5},
      {5, 5.3125f, 5, 7.125f},
      {5, 4.6875f, 5, 2.875f},
  }};
  EXPECT_EQ(lines, want);
}

}  // namespace

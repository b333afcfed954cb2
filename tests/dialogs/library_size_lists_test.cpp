// The size lists of the library's size dialogs: every part index against
// the sizes its part definition offers, written out by hand from the
// definitions' size tables; the pipe fittings, press-in nuts, studs and
// teeth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/library_size_lists.h"
#include "library/core/fastener_sizes.h"

namespace {

using Sizes = std::vector<SizeListEntry>;

// The fastener sizes in list order: the gauges #2-#12 (rows 2-9), the
// fractions 1/4-1 (rows 12-21), the metric sizes M3-M30 (rows 31-44).
struct Size {
  const char* label;
  const char* name;
  std::int32_t row;
};
const std::vector<Size>& fastener_sizes() {
  static const std::vector<Size> s = {
      {"#2", "2", 2},       {"#3", "3", 3},         {"#4", "4", 4},       {"#5", "5", 5},
      {"#6", "6", 6},       {"#8", "8", 7},         {"#10", "10", 8},     {"#12", "12", 9},
      {"1/4", "1/4\"", 12}, {"5/16", "5/16\"", 13}, {"3/8", "3/8\"", 14}, {"7/16", "7/16\"", 15},
      {"1/2", "1/2\"", 16}, {"9/16", "9/16\"", 17}, {"5/8", "5/8\"", 18}, {"3/4", "3/4\"", 19},
      {"7/8", "7/8\"", 20}, {"1", "1\"", 21},       {"M3", "3", 31},      {"M4", "4", 32},
      {"M5", "5", 33},      {"M6", "6", 34},        {"M8", "8", 35},      {"M10", "10", 36},
      {"M12", "12", 37},    {"M14", "14", 38},      {"M16", "16", 39},    {"M18", "18", 40},
      {"M20", "20", 41},    {"M22", "22", 42},      {"M24", "24", 43},    {"M30", "30", 44},
  };
  return s;
}

// Sizes from..to in list order, or the one size `from`.
Sizes sizes(const std::string& from, const std::string& to = "") {
  Sizes out;
  bool on = false;
  for (const Size& s : fastener_sizes()) {
    if (s.label == from) on = true;
    if (on) out.push_back({s.name, s.row});
    if (on && (to.empty() || s.label == to)) break;
  }
  EXPECT_FALSE(out.empty()) << from;
  return out;
}
Sizes specify() { return {{"Specify", 1}}; }
Sizes operator+(Sizes a, const Sizes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Sizes named in another table: names in order from `first_row` on.
Sizes named(std::int32_t first_row, const std::vector<std::string>& names) {
  Sizes out;
  for (const std::string& n : names) out.push_back({n, first_row++});
  return out;
}
const std::vector<std::string> PIN_SMALL = {"0.062", "0.094", "0.109", "0.125", "0.141", "0.156", "0.180", "0.219"};

struct IndexCase {
  std::int32_t index;
  Sizes want;
  bool length;
};

// What each definition offers. Screw and nut lists are built with the kind's
// size columns, so that the sizes a kind is not made in fall out.
std::vector<IndexCase> index_cases() {
  const Sizes inch_all = sizes("#2", "#12") + sizes("1/4", "1");
  const Sizes to_10 = sizes("#2", "#10") + sizes("1/4", "1");
  const Sizes metric_all = sizes("M3", "M30");
  std::vector<IndexCase> c = {
      // Bolts: hex, socket head, socket flat head, socket button head, socket
      // shoulder, flanged, ferry cap, carriage, square head.
      {0, inch_all + specify(), true},
      {1, metric_all + specify(), true},
      {2, to_10 + specify(), true},
      {3, metric_all + specify(), true},
      {4, to_10 + specify(), true},
      {5, sizes("M3", "M16") + specify(), true},
      {6, sizes("#2", "#10") + sizes("1/4", "3/8") + sizes("1/2") + sizes("5/8") + specify(), true},
      {7, sizes("M3", "M12") + specify(), true},
      {8, sizes("1/4", "3/8") + sizes("1/2") + sizes("5/8", "1") + specify(), true},
      {9, sizes("M6", "M12") + sizes("M16") + sizes("M20") + specify(), true},
      {10, sizes("#2", "#12") + sizes("1/4", "3/8") + specify(), true},
      {11, specify(), true},
      {12, sizes("1/4", "1") + specify(), true},
      {13, specify(), true},
      {14, inch_all + specify(), true},
      {15, sizes("M3", "M14") + specify(), true},
      {16, sizes("1/4", "1/2") + sizes("5/8", "1") + specify(), true},
      {17, specify(), true},
      // Screws: round, flat, pan and fillister head.
      {18, sizes("#2", "#12") + sizes("1/4", "3/4") + specify(), true},
      {19, specify(), true},
      {20, sizes("#2", "#12") + sizes("1/4", "3/4") + specify(), true},
      {21, sizes("M3", "M20") + specify(), true},
      {22, sizes("#2", "#12") + sizes("1/4", "3/8") + specify(), true},
      {23, sizes("M3", "M10") + specify(), true},
      {24, sizes("#2", "#12") + sizes("1/4", "3/4") + specify(), true},
      {25, sizes("M3", "M20") + specify(), true},
      // Nuts: hex, jam, elastic lock, flange, slotted, acorn, wing, square.
      {26, inch_all + specify(), false},
      {27, metric_all + specify(), false},
      {28, sizes("1/4", "1") + specify(), false},
      {29, metric_all + specify(), false},
      {30, inch_all + specify(), false},
      {31, specify(), false},
      {32, sizes("#2", "#12") + sizes("1/4", "3/8") + specify(), false},
      {33, specify(), false},
      {34, sizes("1/4", "1") + specify(), false},
      {35, sizes("M4", "M30") + specify(), false},
      {36, inch_all, false},
      {37, metric_all, false},
      {38, sizes("#3", "#12") + sizes("1/4", "3/4"), false},
      {39, {}, false},
      {40, sizes("1/4", "1/2") + sizes("5/8", "1") + specify(), false},
      {41, specify(), false},
      // Washers: plain, SAE flat, lock, high collar lock, internal and
      // external star.
      {42, inch_all + specify(), false},
      {43, metric_all + specify(), false},
      {44, sizes("1/4", "1") + specify(), false},
      {45, specify(), false},
      {46, inch_all + specify(), false},
      {47, metric_all + specify(), false},
      {48, sizes("#4", "#10") + sizes("1/4", "1/2") + sizes("5/8", "1") + specify(), false},
      {49, metric_all + specify(), false},
      {50, inch_all + specify(), false},
      {51, metric_all + specify(), false},
      {52, sizes("#4") + sizes("#6", "#12") + sizes("1/4", "1") + specify(), false},
      {53, metric_all + specify(), false},
      // Set screws: cup, cone, flat and dog point, square head.
      {54, to_10 + specify(), true},
      {55, sizes("M3", "M24") + specify(), true},
      {56, to_10 + specify(), true},
      {57, sizes("M3", "M24") + specify(), true},
      {58, to_10 + specify(), true},
      {59, sizes("M3", "M24") + specify(), true},
      {60, to_10 + specify(), true},
      {61, sizes("M3", "M24") + specify(), true},
      {62, to_10, true},
      {63, sizes("M3", "M24"), true},
      // Holes: tap thru, tap to depth.
      {64, inch_all, true},
      {65, metric_all, true},
      {66, inch_all, true},
      {67, metric_all, true},
      // Pins: clevis, cotter, dowel, taper, roll, spiral; inch only.
      {68,
       named(8, {"0.180"}) +
           named(12, {"1/4\"", "5/16\"", "3/8\"", "7/16\"", "1/2\"", "9/16\"", "5/8\"", "3/4\"", "7/8\"", "1\""}) +
           specify(),
       true},
      {70,
       named(2, PIN_SMALL) + named(12, {"1/4\"", "5/16\"", "3/8\"", "7/16\"", "1/2\""}) + named(18, {"5/8\"", "3/4\""}),
       true},
      {72, named(2, PIN_SMALL) + sizes("1/4", "1"), true},
      {74, named(2, {"0.172", "0.193", "0.219", "0.250", "0.289", "0.341", "0.409", "0.492", "0.591"}) + specify(),
       true},
      {76, named(2, PIN_SMALL) + sizes("1/4", "1"), true},
      {78, named(2, PIN_SMALL) + sizes("1/4", "1"), true},
      // Pipe tap (1/16-2) and SAE port (1/8-2) holes, inch only.
      {80, named(2, {"1/16\"", "1/8\"", "1/4\"", "3/8\"", "1/2\"", "3/4\"", "1\"", "1 1/4\"", "1 1/2\"", "2\""}),
       false},
      {82,
       named(2, {"1/8\"", "3/16\"", "1/4\"", "5/16\"", "3/8\"", "1/2\"", "5/8\"", "3/4\"", "7/8\"", "1\"", "1 1/4\"",
                 "1 1/2\"", "2\""}),
       false},
  };
  for (std::int32_t odd : {69, 71, 73, 75, 77, 79, 81, 83}) c.push_back({odd, {}, false});
  return c;
}

// The columns a screw or nut dialog shows for part index `index`.
std::vector<std::span<const float>> columns_of(std::int32_t index) {
  const ScrewSizeTable& s = screw_size_table;
  const NutSizeTable& t = nut_size_table;
  const auto col = [](const SizeColumn& c) { return std::span<const float>(c.data(), c.size()); };
  switch (index / 2) {
    case 9: return {col(s.body_size), col(s.round_head_size), col(s.pitch)};
    case 10: return {col(s.body_size), col(s.flat_head_size), col(s.pitch)};
    case 11: return {col(s.body_size), col(s.pan_head_height), col(s.pitch)};
    case 12: return {col(s.body_size), col(s.fillister_head_size), col(s.fillister_head_height), col(s.pitch)};
    case 13: return {col(t.nut_size), col(t.hex_size), col(t.hex_height), col(t.pitch)};
    case 14: return {col(t.nut_size), col(t.hex_size), col(t.jam_height), col(t.pitch)};
    case 15: return {col(t.nut_size), col(t.lock_hex_size), col(t.lock_height), col(t.pitch)};
    case 16: return {col(t.nut_size), col(t.hex_size), col(t.flange_thickness), col(t.pitch)};
    case 17:
      return {col(t.nut_size), col(t.slotted_hex_size), col(t.hex_height),
              col(t.pitch),    col(t.slot_width),       col(t.unslotted_width)};
    case 18: return {col(t.nut_size), col(t.hex_size), col(t.hex_height), col(t.pitch)};
    case 19:
      return {col(t.wing_width),        col(t.nut_size),        col(t.wing_height),
              col(t.wing_nut_diameter), col(t.wing_nut_height), col(t.pitch)};
    case 20: return {col(t.nut_size), col(t.square_size), col(t.square_height), col(t.pitch)};
    default: return {};
  }
}

std::string text_of(const Sizes& s) {
  std::string out;
  for (const SizeListEntry& e : s) out += e.name + "(" + std::to_string(e.row) + ") ";
  return out;
}

TEST(LibrarySizeLists, EveryPartIndexOffersTheSizesOfItsDefinition) {
  const std::vector<IndexCase> cases = index_cases();
  ASSERT_EQ(cases.size(), 84u);
  std::vector<bool> seen(84, false);
  for (const IndexCase& c : cases) {
    seen[static_cast<std::size_t>(c.index)] = true;
    const std::vector<std::span<const float>> columns = columns_of(c.index);
    EXPECT_EQ(text_of(part_size_list(c.index, columns)), text_of(c.want)) << "index " << c.index;
    EXPECT_EQ(part_size_has_length(c.index), c.length) << "index " << c.index;
    EXPECT_EQ(part_size_mask(c.index) == 0, c.want.empty()) << "index " << c.index;
  }
  for (std::int32_t k = 0; k < 84; ++k) EXPECT_TRUE(seen[static_cast<std::size_t>(k)]) << k;
  EXPECT_TRUE(part_size_list(84).empty());
  EXPECT_TRUE(part_size_list(-1).empty());
}

TEST(LibrarySizeLists, AMaskedSizeWhoseFieldsHoldZeroIsLeftOut) {
  // The pan head mask offers 1/4 to 5/8; only 1/4 to 3/8 have a head height.
  const Sizes masked = part_size_list(22);
  EXPECT_EQ(text_of(masked), text_of(sizes("#2", "#12") + sizes("1/4", "5/8") + specify()));
  // "Specify" stays even when its row holds nothing yet.
  SizeColumn empty{};
  const std::span<const float> none[1] = {std::span<const float>(empty.data(), empty.size())};
  EXPECT_EQ(text_of(part_size_list(0, none)), text_of(specify()));
}

TEST(LibrarySizeLists, PipeFittingsOfferTheirSizesAndEnds) {
  const std::vector<std::string> pipes = {"1/16\"",  "1/8\"", "1/4\"",   "3/8\"", "1/2\"",   "3/4\"", "1\"", "1 1/4\"",
                                          "1 1/2\"", "2\"",   "2 1/2\"", "3\"",   "3 1/2\"", "4\"",   "5\"", "6\""};
  const auto span = [&](std::size_t from, std::size_t to) {
    return named(
        static_cast<std::int32_t>(from) + 2,
        std::vector<std::string>(pipes.begin() + static_cast<long>(from), pipes.begin() + static_cast<long>(to) + 1));
  };
  struct Case {
    std::int32_t fitting;
    Sizes want;
    std::int32_t ends;
  };
  const Case cases[] = {
      {0, span(0, 15), 2},
      {1, span(1, 11) + span(13, 13), 2},
      {2, span(2, 11) + span(13, 13), 2},
      {3, span(0, 15), 2},
      {4, span(1, 15), 2},
      {5, span(2, 15), 2},
      {6, span(0, 15), 3},
      {7, span(0, 15), 1},
      {8, span(0, 15), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_of(pipe_size_list(c.fitting)), text_of(c.want)) << c.fitting;
    EXPECT_EQ(pipe_end_count(c.fitting), c.ends) << c.fitting;
  }
  EXPECT_TRUE(pipe_size_list(9).empty());
}

TEST(LibrarySizeLists, PressInNutsOfferEveryClinchDepthTheirSizeHas) {
  EXPECT_EQ(text_of(pem_size_list(0)), text_of(sizes("#2", "#4") + sizes("#6", "#12") + sizes("1/4", "3/8") +
                                               sizes("1/2") + sizes("5/8", "3/4") + specify()));
  EXPECT_EQ(text_of(pem_size_list(1)), text_of(specify()));
  struct Case {
    std::int32_t row;
    std::vector<std::string> depths;
  };
  const Case cases[] = {
      {2, {"0.030", "0.038", "0.054", "0.087"}},  // #2
      {7, {"0.030", "0.038", "0.054", "0.087"}},  // #8
      {9, {"0.038", "0.054", "0.087"}},  // #12
      {12, {"0.054", "0.087", "0.120"}},  // 1/4
      {14, {"0.087", "0.120", "0.235"}},  // 3/8
      {16, {"0.120", "0.235"}},  // 1/2
      {18, {"0.120"}},  // 5/8
      {19, {"0.120"}},  // 3/4
      {1, {}},  // Specify
      {5, {}},  // #5 is not made
      {0, {}},
      {40, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(clinch_depth_names(c.row), c.depths) << c.row;
}

TEST(LibrarySizeLists, StudsAndTeethOfferTheirSizes) {
  EXPECT_EQ(text_of(stud_size_list(0)), text_of(sizes("#2", "#12") + sizes("1/4", "1")));
  EXPECT_EQ(text_of(stud_size_list(1)), text_of(sizes("M3", "M30")));
  const std::vector<std::string> chains = {"25", "35",  "41",  "40",  "52",  "50",  "60",
                                           "80", "100", "120", "140", "160", "180", "200"};
  EXPECT_EQ(teeth_size_names(0), chains);
  const std::vector<std::string> gears = teeth_size_names(1);
  ASSERT_EQ(gears.size(), 36u);
  EXPECT_EQ(gears.front(), "10");
  EXPECT_EQ(gears[27], "37");
  EXPECT_EQ(gears[28], "41");
  EXPECT_EQ(gears.back(), "181");
  EXPECT_EQ(teeth_first_index(0), 3);
  EXPECT_EQ(teeth_first_index(1), 4);
}

}  // namespace

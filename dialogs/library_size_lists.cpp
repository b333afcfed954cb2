// The size lists of the library's size dialogs: the name pool, the masks of
// the part indexes, pipe fittings, press-in nuts and studs, and the
// clinch-depth codes.
//
// Sections: the name pool; the masks; the lists.
#include "dialogs/library_size_lists.h"

#include <array>
#include <string_view>

namespace {

// ---- The name pool ----------------------------------------------------------------

// 107 names; "" where the pool holds none. Name table t starts at
// TABLE_START[t].
constexpr std::array<std::string_view, 107> POOL = {
    "Specify", "2",       "3",       "4",      "5",      "6",      "8",     "10",    "12",      "",
    "",  // 0-10
    "1/4\"",   "5/16\"",  "3/8\"",   "7/16\"", "1/2\"",  "9/16\"", "5/8\"", "3/4\"", "7/8\"",   "1\"",  // 11-20
    "",        "",        "",        "",       "",       "",       "",      "",      "",  // 21-29
    "3",       "4",       "5",       "6",      "8",      "10",     "12",    "14",    "16",      "18",
    "20",      "22",      "24",      "30",  // 30-43
    "Specify", "0.062",   "0.094",   "0.109",  "0.125",  "0.141",  "0.156", "0.180", "0.219",   "",
    "",  // 44-54
    "1/4\"",   "5/16\"",  "3/8\"",   "7/16\"", "1/2\"",  "9/16\"", "5/8\"", "3/4\"", "7/8\"",   "1\"",  // 55-64
    "Specify", "0.172",   "0.193",   "0.219",  "0.250",  "0.289",  "0.341", "0.409", "0.492",   "0.591",
    "0.706",  // 65-75
    "Specify", "1/16\"",  "1/8\"",   "1/4\"",  "3/8\"",  "1/2\"",  "3/4\"", "1\"",   "1 1/4\"", "1 1/2\"",
    "2\"",  // 76-86
    "2 1/2\"", "3\"",     "3 1/2\"", "4\"",    "5\"",    "6\"",  // 87-92
    "",        "1/8\"",   "3/16\"",  "1/4\"",  "5/16\"", "3/8\"",  "1/2\"", "5/8\"", "3/4\"",   "7/8\"",
    "1\"",  // 93-103
    "1 1/4\"", "1 1/2\"", "2\"",  // 104-106
};
constexpr std::array<std::int32_t, 5> TABLE_START = {0, 44, 65, 76, 93};
constexpr std::int32_t PIPE_NAMES = 76;  // pool entries 76-92: "Specify" and the pipe sizes

// Size i of a metric list is pool entry 29 + i of its table and row i + 30,
// so that bit 1 is the pool's "3" (M3, row 31).
constexpr std::int32_t METRIC_OFFSET = 29;

// ---- The masks --------------------------------------------------------------------

constexpr std::uint32_t SPECIFY_BIT = 1u;
constexpr std::uint32_t LENGTH_BIT = 1u << 24;

constexpr std::array<std::uint32_t, PART_INDEXES> PART_MASKS = {
    0x11ff9ff,  0x1007fff, 0x11ff8ff,  0x1007fff, 0x11ff8ff,  0x10003ff, 0x102b8ff,  0x10000ff,  // 0-7
    0x11eb801,  0x1000af1, 0x10039ff,  0x1000001, 0x11ff801,  0x1000001, 0x11ff9ff,  0x10001ff,  // 8-15
    0x11ef801,  0x1000001, 0x107f9ff,  0x1000001, 0x107f9ff,  0x1000fff, 0x103f9ff,  0x100007f,  // 16-23
    0x107f9ff,  0x1000fff, 0x1ff9ff,   0x7fff,    0x1ff801,   0x7fff,    0x1ff9ff,   0x1,  // 24-31
    0x39ff,     0x1,       0x1ff801,   0x7ffd,    0x1ff9fe,   0x7ffe,    0x7f9fc,    0x0,  // 32-39
    0x1ef801,   0x1,       0x1ff9ff,   0x7fff,    0x1ff801,   0x1,       0x1ff9ff,   0x7fff,  // 40-47
    0x1ef8f9,   0x7fff,    0x1ff9ff,   0x7fff,    0x1ff9e9,   0x7fff,    0x11ff8ff,  0x1003fff,  // 48-55
    0x11ff8ff,  0x1003fff, 0x11ff8ff,  0x1003fff, 0x11ff8ff,  0x1003fff, 0x11ff8fe,  0x1003ffe,  // 56-63
    0x11ff9fe,  0x1007ffe, 0x11ff9fe,  0x1007ffe, 0x111ff881, 0x0,       0x1106f9fe, 0x0,  // 64-71
    0x111ff9fe, 0x0,       0x210003ff, 0x0,       0x111ff9fe, 0x0,       0x111ff9fe, 0x0,  // 72-79
    0x300007fe, 0x0,       0x40003ffe, 0x0,  // 80-83
};

// Bit k (0-16) offers pipe name k (row k + 1); bits 17-18 the number of ends.
constexpr std::array<std::uint32_t, PIPE_FITTINGS> PIPE_MASKS = {0x5fffe, 0x45ffc, 0x45ff8, 0x5fffe, 0x5fffc,
                                                                 0x5fff8, 0x7fffe, 0x3fffe, 0x3fffe};

constexpr std::uint32_t PEM_MASKS[2] = {0x6b9ef, 0x1};
constexpr std::uint32_t STUD_MASKS[2] = {0x1ff9fe, 0x7ffe};

// The clinch size codes of each press-in nut size number, 4 bits a code,
// low first: every code the size's clinch-depth columns have a depth for.
constexpr std::array<std::uint16_t, PEM_SIZES> CLINCH_CODES = {
    0,     0x4321, 0x4321, 0x4321, 0,    0x4321, 0x4321, 0x4321, 0x432, 0, 0,  // 0-10: Specify, #2-#12
    0x543, 0x543,  0x654,  0,      0x65, 0,      0x5,    0x5,    0,     0,  // 11-20: 1/4-1
};
constexpr std::array<std::string_view, 9> CLINCH_NAMES = {"Specify", "0.030", "0.038", "0.054", "0.087",
                                                          "0.120",   "0.235", "0.781", "0.906"};

constexpr std::array<std::string_view, 14> SPROCKET_NAMES = {"25", "35",  "41",  "40",  "52",  "50",  "60",
                                                             "80", "100", "120", "140", "160", "180", "200"};

// ---- The lists ------------------------------------------------------------------

bool offers(std::uint32_t mask, std::int32_t bit) { return ((mask >> bit) & 1u) != 0; }

// Whether one of `columns` holds 0 or less (or nothing) at `row`.
bool fields_empty_at(std::span<const std::span<const float>> columns, std::int32_t row) {
  for (const std::span<const float>& c : columns) {
    const std::size_t k = static_cast<std::size_t>(row - 1);
    if (k >= c.size() || !(c[k] > 0.0f)) return true;
  }
  return false;
}

// The sizes of `mask` over pool entries first + i (bits 1-20), row i + 1 +
// row_offset, then "Specify" for bit 0.
std::vector<SizeListEntry> sizes_of(std::uint32_t mask, std::int32_t table, std::int32_t offset,
                                    std::span<const std::span<const float>> columns, bool with_specify) {
  std::vector<SizeListEntry> list;
  if (table < 0 || table >= static_cast<std::int32_t>(TABLE_START.size())) return list;
  const std::int32_t start = TABLE_START[static_cast<std::size_t>(table)];
  for (std::int32_t i = 1; i <= 20; ++i) {
    if (!offers(mask, i)) continue;
    const std::size_t entry = static_cast<std::size_t>(start + offset + i);
    if (entry >= POOL.size() || POOL[entry].empty()) continue;
    const std::int32_t row = offset + i + 1;
    if (fields_empty_at(columns, row)) continue;
    list.push_back({std::string(POOL[entry]), row});
  }
  if (with_specify && offers(mask, 0)) list.push_back({std::string(POOL[static_cast<std::size_t>(start)]), 1});
  return list;
}

}  // namespace

std::uint32_t part_size_mask(std::int32_t index) {
  if (index < 0 || index >= PART_INDEXES) return 0;
  return PART_MASKS[static_cast<std::size_t>(index)];
}

bool part_size_has_length(std::int32_t index) { return (part_size_mask(index) & LENGTH_BIT) != 0; }

std::vector<SizeListEntry> part_size_list(std::int32_t index, std::span<const std::span<const float>> columns) {
  const std::uint32_t mask = part_size_mask(index);
  if (mask == 0) return {};
  const std::int32_t table = static_cast<std::int32_t>(mask >> 28);
  return sizes_of(mask, table, index % 2 == 1 ? METRIC_OFFSET : 0, columns, true);
}

std::vector<SizeListEntry> pipe_size_list(std::int32_t fitting) {
  std::vector<SizeListEntry> list;
  if (fitting < 0 || fitting >= PIPE_FITTINGS) return list;
  const std::uint32_t mask = PIPE_MASKS[static_cast<std::size_t>(fitting)];
  for (std::int32_t k = 0; k <= 16; ++k)
    if (offers(mask, k)) list.push_back({std::string(POOL[static_cast<std::size_t>(PIPE_NAMES + k)]), k + 1});
  return list;
}

std::int32_t pipe_end_count(std::int32_t fitting) {
  if (fitting < 0 || fitting >= PIPE_FITTINGS) return 0;
  return static_cast<std::int32_t>(PIPE_MASKS[static_cast<std::size_t>(fitting)] >> 17);
}

std::vector<SizeListEntry> pem_size_list(std::int32_t metric) {
  return sizes_of(PEM_MASKS[metric == 1 ? 1 : 0], 0, 0, {}, true);
}

std::vector<std::string> clinch_depth_names(std::int32_t row) {
  std::vector<std::string> names;
  const std::int32_t size = row - 1;
  if (size < 0 || size >= PEM_SIZES) return names;
  for (std::uint32_t codes = CLINCH_CODES[static_cast<std::size_t>(size)]; codes != 0; codes >>= 4) {
    const std::uint32_t code = codes & 0xfu;
    if (code != 0 && code < CLINCH_NAMES.size()) names.emplace_back(CLINCH_NAMES[code]);
  }
  return names;
}

std::vector<SizeListEntry> stud_size_list(std::int32_t metric) {
  return sizes_of(STUD_MASKS[metric == 1 ? 1 : 0], 0, metric == 1 ? METRIC_OFFSET : 0, {}, false);
}

std::vector<std::string> teeth_size_names(std::int32_t kind) {
  std::vector<std::string> names;
  if (kind == 0) {
    for (std::string_view s : SPROCKET_NAMES) names.emplace_back(s);
    return names;
  }
  for (std::int32_t t = 10; t <= 37; ++t) names.push_back(std::to_string(t));
  for (std::int32_t t : {41, 46, 52, 61, 71, 91, 121, 181}) names.push_back(std::to_string(t));
  return names;
}

std::int32_t teeth_first_index(std::int32_t kind) { return kind == 0 ? 3 : 4; }

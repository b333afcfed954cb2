// The pattern file's blocks and records, written and cut up without the
// entity store.
#include "engine/files/pattern_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/exec/text_utils.h"

std::uint32_t char_word(std::string_view four) {
  char bytes[4] = {' ', ' ', ' ', ' '};
  std::memcpy(bytes, four.data(), std::min<std::size_t>(four.size(), 4));
  std::uint32_t w = 0;
  std::memcpy(&w, bytes, 4);
  return w;
}

std::uint32_t pattern_marker_word() { return char_word("PHD:"); }

std::uint32_t reversed_char_word(std::uint32_t w) {
  swap_word_bytes(w);
  return w;
}

namespace {

// A host word as the file's big-endian bytes.
void put_word(std::string& out, std::size_t at, std::uint32_t w) {
  if (is_little_endian_host() == 1) swap_word_bytes(w);
  std::memcpy(out.data() + at, &w, 4);
}

std::uint32_t get_word(std::string_view bytes, std::size_t at) {
  std::uint32_t w = 0;
  std::memcpy(&w, bytes.data() + at, 4);
  if (is_little_endian_host() == 1) swap_word_bytes(w);
  return w;
}

}  // namespace

std::string pattern_file_bytes(const PatternHeader& header, const std::vector<std::uint32_t>& stream) {
  std::size_t padded = stream.size() + (stream.size() % 2);
  const std::size_t blocks = (padded + PATTERN_BLOCK_WORDS - 1) / PATTERN_BLOCK_WORDS;
  std::string out(PATTERN_BLOCK_BYTES * (1 + blocks), '\0');
  put_word(out, 0, static_cast<std::uint32_t>(header.date));
  put_word(out, 4, static_cast<std::uint32_t>(header.time));
  put_word(out, 8, static_cast<std::uint32_t>(header.stream_words));
  put_word(out, 12, 0);
  put_word(out, 16, header.name_words[0]);
  put_word(out, 20, header.name_words[1]);
  put_word(out, 24, pattern_marker_word());
  for (std::size_t i = 0; i < stream.size(); ++i) put_word(out, PATTERN_BLOCK_BYTES + 4 * i, stream[i]);
  return out;
}

std::optional<PatternHeader> read_pattern_header(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(PATTERN_BLOCK_BYTES)) return std::nullopt;
  PatternHeader h;
  const std::uint32_t marker = get_word(bytes, 24);
  if (marker == pattern_marker_word()) {
    h.reversed = false;
  } else if (marker == reversed_char_word(pattern_marker_word())) {
    h.reversed = true;
  } else {
    return std::nullopt;
  }
  h.date = static_cast<std::int32_t>(get_word(bytes, 0));
  h.time = static_cast<std::int32_t>(get_word(bytes, 4));
  h.stream_words = static_cast<std::int32_t>(get_word(bytes, 8));
  h.name_words = {get_word(bytes, 16), get_word(bytes, 20)};
  if (h.reversed) {
    for (std::uint32_t& w : h.name_words) w = reversed_char_word(w);
  }
  return h;
}

bool pattern_font_type(std::int32_t type) { return (type >= 32 && type <= 37) || (type >= 40 && type <= 43); }

std::optional<std::vector<std::int32_t>> pattern_member_slots(std::int32_t type,
                                                              const std::vector<std::int32_t>& ints) {
  const bool chained = type == 10 || (type >= 18 && type <= 27) || type == 39 || type == 45 || type == 46;
  if (!chained) return std::vector<std::int32_t>{};
  const auto n = static_cast<std::int64_t>(ints.size());
  // Element k is integer word k - 1.
  auto element = [&](std::int64_t k, std::int64_t& value) {
    if (k < 1 || k > n) return false;
    value = ints[static_cast<std::size_t>(k - 1)];
    return true;
  };
  std::int64_t i = (type == 45 || type == 46) ? 10 : 1;
  if (type >= 18 && type <= 27) {
    static constexpr std::int32_t OFFSET[10] = {6, 5, 5, 6, 0, 7, 5, 5, 5, 5};
    i += OFFSET[type - 18];
    if (type == 22) {
      std::int64_t e2 = 0, e3 = 0;
      if (!element(2, e2) || !element(3, e3) || e2 < 0 || e3 < 0) return std::nullopt;
      i += e2 + e3 + 7;
    }
  }
  std::int64_t c = 0;
  if (!element(i, c)) return std::nullopt;
  if (type == 45) {
    std::int64_t more = 0;
    if (!element(i - 9, more)) return std::nullopt;
    c += more;
  }
  if (c < 0 || i + c > n) return std::nullopt;
  std::vector<std::int32_t> slots;
  if (type == 46) {
    std::int64_t extra = 0;
    if (!element(i - 9, extra)) return std::nullopt;
    slots.push_back(static_cast<std::int32_t>(i - 10));
  }
  for (std::int64_t k = i + 1; k <= i + c; ++k) slots.push_back(static_cast<std::int32_t>(k - 1));
  return slots;
}

ReferenceSlots pattern_reference_slots(std::int32_t type, std::int32_t int_count, std::int32_t real_count,
                                       const std::vector<std::int32_t>& ints) {
  ReferenceSlots s;
  // Word by word: g++ -O3 takes a range insert into the empty list for an
  // overflow.
  auto real_if = [&](std::int32_t least, std::initializer_list<std::int32_t> words) {
    if (real_count < least) return;
    for (const std::int32_t w : words) s.reals.push_back(w);
  };
  auto int_if = [&](std::int32_t least, std::initializer_list<std::int32_t> words) {
    if (real_count < least) return;
    for (const std::int32_t w : words) s.ints.push_back(w);
  };
  switch (type) {
    case 19:
    case 20:
    case 24:
    case 25:
    case 26:
    case 27:
    case 43: s.ints = {0}; break;
    case 18:
    case 21: s.ints = {0, 1}; break;
    case 22:
      s.ints = {0};
      if (int_count >= 3) {
        const std::int64_t n = static_cast<std::int64_t>(ints[1]) + ints[2];
        for (std::int64_t k = 3; k <= 2 + n && k < int_count; ++k) s.ints.push_back(static_cast<std::int32_t>(k));
      }
      break;
    case 23: s.ints = {0, 1, 2}; break;
    case 32: real_if(41, {30, 31}); break;
    case 33: real_if(31, {20}); break;
    case 34: real_if(22, {20}); break;
    case 35: int_if(30, {1}); break;
    case 36: real_if(34, {29, 30}); break;
    case 38: s.ints = {1}; break;
    case 40: int_if(27, {1, 2}); break;
    case 41: int_if(20, {0}); break;
    case 42: int_if(24, {1, 2}); break;
    default: break;
  }
  std::erase_if(s.ints, [&](std::int32_t k) { return k >= int_count; });
  std::erase_if(s.reals, [&](std::int32_t k) { return k >= real_count; });
  return s;
}

void PatternStream::record(const std::uint32_t* words, std::int32_t n) {
  if (overflow_ || static_cast<std::int64_t>(words_.size()) + 1 + n > PATTERN_STREAM_LIMIT) {
    overflow_ = true;
    return;
  }
  words_.push_back(static_cast<std::uint32_t>(n));
  words_.insert(words_.end(), words, words + n);
}

void PatternStream::record(const std::vector<std::int32_t>& words) {
  std::vector<std::uint32_t> w(words.begin(), words.end());
  record(w.data(), static_cast<std::int32_t>(w.size()));
}

void PatternStream::record(const std::vector<float>& words) {
  std::vector<std::uint32_t> w;
  w.reserve(words.size());
  for (const float f : words) w.push_back(std::bit_cast<std::uint32_t>(f));
  record(w.data(), static_cast<std::int32_t>(w.size()));
}

namespace {

// The stream's words, read one counted record at a time within the length
// the header states.
class StreamCursor {
 public:
  StreamCursor(std::string_view bytes, std::int32_t words) : bytes_(bytes), words_(words) {}
  bool at_end() const { return next_ >= words_; }
  // The next record's words; false when its count is negative or it would
  // pass the stream's end, or (expected >= 0) its count differs.
  bool record(std::vector<std::uint32_t>& out, std::int64_t expected, std::int64_t most) {
    if (next_ >= words_) return false;
    const auto n = static_cast<std::int32_t>(word(next_));
    if (n < 0 || (expected >= 0 && n != expected) || n > most || static_cast<std::int64_t>(next_) + 1 + n > words_)
      return false;
    out.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = word(next_ + 1 + i);
    next_ += 1 + n;
    return true;
  }

 private:
  std::uint32_t word(std::int32_t k) const {
    return get_word(bytes_, static_cast<std::size_t>(PATTERN_BLOCK_BYTES) + 4 * static_cast<std::size_t>(k));
  }
  std::string_view bytes_;
  std::int32_t words_;
  std::int32_t next_ = 0;
};

std::vector<std::int32_t> as_ints(const std::vector<std::uint32_t>& w) { return {w.begin(), w.end()}; }

std::vector<float> as_reals(const std::vector<std::uint32_t>& w) {
  std::vector<float> r;
  r.reserve(w.size());
  for (const std::uint32_t x : w) r.push_back(std::bit_cast<float>(x));
  return r;
}

// Coordinates, lengths and angles are numbers: a pattern holding infinities or
// NaNs would be placed and then reopen as a damaged drawing once saved. The
// property records (types 16 and 17) keep names and values as characters in
// their real words, so they are not held to this.
bool all_finite(const std::vector<float>& reals) {
  return std::all_of(reals.begin(), reals.end(), [](float x) { return std::isfinite(x); });
}

bool numeric_reals(std::int32_t type) { return type != 16 && type != 17; }

template <std::size_t N>
std::array<std::uint32_t, N> as_array(const std::vector<std::uint32_t>& w) {
  std::array<std::uint32_t, N> a{};
  std::copy_n(w.begin(), N, a.begin());
  return a;
}

// A header record and the data records it announces (both always present
// when `always_data`, as for chain members).
bool read_record_group(StreamCursor& s, bool always_data, PatternMember& m) {
  std::vector<std::uint32_t> w;
  if (!s.record(w, PATTERN_HEADER_WORDS, PATTERN_HEADER_WORDS)) return false;
  m.header = as_array<PATTERN_HEADER_WORDS>(w);
  const auto ni = static_cast<std::int32_t>(m.header[6]);
  const auto nr = static_cast<std::int32_t>(m.header[7]);
  if (ni < 0 || ni > PATTERN_MOST_INTS || nr < 0 || nr > PATTERN_MOST_REALS) return false;
  if (always_data || ni != 0) {
    if (!s.record(w, ni, PATTERN_MOST_INTS)) return false;
    m.ints = as_ints(w);
  }
  if (always_data || nr != 0) {
    if (!s.record(w, nr, PATTERN_MOST_REALS)) return false;
    m.reals = as_reals(w);
  }
  return true;
}

bool refuse(std::string& why, std::string_view what) {
  why = what;
  return false;
}

}  // namespace

bool parse_pattern_file(std::string_view bytes, const ViewBeyondEighth& beyond_eighth, PatternContent& out,
                        std::string& why) {
  out = {};
  const std::optional<PatternHeader> header = read_pattern_header(bytes);
  if (!header) return refuse(why, "no pattern marker");
  out.header = *header;
  const std::int64_t words = out.header.stream_words;
  const std::int64_t held = (static_cast<std::int64_t>(bytes.size()) - PATTERN_BLOCK_BYTES) / 4;
  if (words < 2 || words > PATTERN_STREAM_LIMIT || words > held) return refuse(why, "stream length");
  StreamCursor s(bytes, static_cast<std::int32_t>(words));
  std::vector<std::uint32_t> w;
  if (!s.record(w, 1, 1)) return refuse(why, "count record");
  const std::int64_t count = static_cast<std::int32_t>(w[0]);
  // Every entity group takes at least its 9-word header record.
  if (count < 0 || count > words / 9) return refuse(why, "entity count");
  std::set<std::uint32_t> views_seen;
  std::set<std::int32_t> carrying;  // positions of entities with properties
  std::int64_t properties = 0;
  for (std::int64_t e = 1; e <= count; ++e) {
    PatternEntity entity;
    if (!s.record(w, PATTERN_HEADER_WORDS, PATTERN_HEADER_WORDS)) return refuse(why, "entity header record");
    entity.header = as_array<PATTERN_HEADER_WORDS>(w);
    const std::int32_t type = entity.type();
    if (entity.header[1] >= 256 && (entity.position() < 1 || entity.position() > count))
      return refuse(why, "list position");
    if (entity.header[1] >= 256 && pattern_font_type(type) && ((entity.header[4] >> 24) & 1u) != 0) {
      if (!s.record(w, PATTERN_FONT_WORDS, PATTERN_FONT_WORDS)) return refuse(why, "font record");
      entity.font = as_array<PATTERN_FONT_WORDS>(w);
      if (out.header.reversed) {
        for (std::uint32_t& c : *entity.font) c = reversed_char_word(c);
      }
    }
    const std::uint32_t view = entity.header[2];
    if (type != 16 && type != 17 && beyond_eighth && beyond_eighth(static_cast<std::int32_t>(view)) &&
        !views_seen.contains(view)) {
      if (!s.record(w, PATTERN_VIEW_WORDS, PATTERN_VIEW_WORDS)) return refuse(why, "view record");
      std::array<float, PATTERN_VIEW_WORDS> v{};
      for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::bit_cast<float>(w[i]);
      if (!std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); }))
        return refuse(why, "view record not a number");
      entity.view = v;
      views_seen.insert(view);
    }
    const auto ni = static_cast<std::int32_t>(entity.header[6]);
    const auto nr = static_cast<std::int32_t>(entity.header[7]);
    if (ni < 0 || ni > PATTERN_MOST_INTS || nr < 0 || nr > PATTERN_MOST_REALS) return refuse(why, "data counts");
    if (ni != 0) {
      if (!s.record(w, ni, PATTERN_MOST_INTS)) return refuse(why, "integer data record");
      entity.ints = as_ints(w);
    }
    if (nr != 0) {
      if (!s.record(w, nr, PATTERN_MOST_REALS)) return refuse(why, "real data record");
      entity.reals = as_reals(w);
      if (numeric_reals(type) && !all_finite(entity.reals)) return refuse(why, "real data not a number");
    }
    const std::optional<std::vector<std::int32_t>> slots = pattern_member_slots(type, entity.ints);
    if (!slots) return refuse(why, "member count");
    for (std::size_t k = 0; k < slots->size(); ++k) {
      PatternMember m;
      if (!read_record_group(s, true, m)) return refuse(why, "member records");
      if (numeric_reals(static_cast<std::int32_t>(m.header[0] & 0xFFFFu)) && !all_finite(m.reals))
        return refuse(why, "member real data not a number");
      entity.members.push_back(std::move(m));
    }
    if (entity.property_count() > 0) {
      properties += entity.property_count();
      carrying.insert(entity.header[1] >= 256 ? entity.position() : static_cast<std::int32_t>(e));
    }
    out.entities.push_back(std::move(entity));
  }
  // Property definitions follow while carriers are still unmatched; the
  // stream's end ends the section.
  std::int64_t matched = 0;
  while (matched < properties && !s.at_end()) {
    PatternProperty p;
    if (!read_record_group(s, false, p.definition)) return refuse(why, "property record");
    const std::vector<std::int32_t>& d = p.definition.ints;
    const auto n = static_cast<std::int64_t>(d.size());
    if (n < 1 || d[0] < 1) return refuse(why, "property name");
    const std::int64_t k = (static_cast<std::int64_t>(d[0]) - 1) / 4;
    if (k + 4 >= n) return refuse(why, "attribute count");
    const std::int64_t m = d[static_cast<std::size_t>(k + 4)];
    if (m < 0 || k + 5 + m >= n) return refuse(why, "attribute count");
    const std::int64_t c = d[static_cast<std::size_t>(k + 5 + m)];
    if (c < 0 || k + 5 + m + c >= n) return refuse(why, "carrier count");
    for (std::int64_t a = 0; a < m; ++a) {
      PatternMember attribute;
      if (!read_record_group(s, false, attribute)) return refuse(why, "attribute record");
      p.attributes.push_back(std::move(attribute));
    }
    for (std::int64_t j = 1; j <= c; ++j) {
      if (carrying.contains(d[static_cast<std::size_t>(k + 5 + m + j)])) ++matched;
    }
    out.properties.push_back(std::move(p));
  }
  return true;
}

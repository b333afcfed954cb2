// Property definitions and attribute records: their words and the store
// services around them.
//
// Sections: text words; the definition; the attribute; names and values;
// the store.
#include "engine/modals/property_records.h"

#include <algorithm>
#include <array>

#include "engine/display/block_dspsta.h"
#include "engine/exec/number_text.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/entity_words.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Text words

namespace {

// Turns property definitions and attribute records into flat integer and real words and back, and
// keeps them in the entity store. Writing builds a RecordWords and passes it to eu11 or eu11a;
// reading checks the entity header, loads the words and parses them with bounds checks. Most
// lookups overwrite the shared header ENTHDR, so callers must not rely on its contents afterwards.
// A definition lists its carriers while each carrier's header holds a count, and the two have to
// be changed together.
std::int32_t text_words(std::int32_t n) { return (n + 3) / 4; }

// Reads words one at a time, refusing to go past the end.
class WordReader {
 public:
  explicit WordReader(std::span<const std::int32_t> w) : w_(w) {}
  bool next(std::int32_t& out) {
    if (at_ >= w_.size()) return false;
    out = w_[at_++];
    return true;
  }
  // A count word and its text of at most `most` characters.
  bool text(std::string& out, std::int32_t most) {
    std::int32_t n = 0;
    if (!next(n) || n < 0 || n > most) return false;
    // Both limits are tested before `out` is touched, so a refused text leaves it as it was. An
    // empty text has only its count word and moves on by nothing more.
    const auto words = static_cast<std::size_t>(text_words(n));
    if (at_ + words > w_.size()) return false;
    out.clear();
    for (std::int32_t k = 0; k < n; ++k) {
      const auto word = static_cast<std::uint32_t>(w_[at_ + static_cast<std::size_t>(k / 4)]);
      // The first character sits in the lowest byte: k = 5 takes word 1, shifted right by 8.
      out.push_back(static_cast<char>((word >> (8 * (k % 4))) & 0xFF));
    }
    at_ += words;
    return true;
  }
  std::size_t at() const { return at_; }

 private:
  std::span<const std::int32_t> w_;
  std::size_t at_ = 0;
};

// A value kind and value word; a real is looked up in `reals`.
bool read_value(WordReader& r, std::span<const float> reals, PropertyValue& v) {
  std::int32_t kind = 0, word = 0;
  // Both words are read for every kind, since a value without a number still occupies its second
  // word.
  if (!r.next(kind) || !r.next(word)) return false;
  v = {};
  if (kind == INTEGER_VALUE) {
    v.kind = INTEGER_VALUE;
    v.integer = word;
  } else if (kind == REAL_VALUE) {
    // The stored index is 1-based, so 0 is as damaged as one past the end.
    if (word < 1 || static_cast<std::size_t>(word) > reals.size()) return false;
    v.kind = REAL_VALUE;
    v.real = reals[static_cast<std::size_t>(word - 1)];
  } else if (kind != NO_VALUE) {
    return false;
  }
  return true;
}

void append_value(RecordWords& w, const PropertyValue& v) {
  w.ints.push_back(v.kind);
  if (v.kind == INTEGER_VALUE) {
    w.ints.push_back(v.integer);
  } else if (v.kind == REAL_VALUE) {
    // The real goes in first, so that the new size is its 1-based index. In an attribute with a
    // real of its own and one real sub-attribute, the two value words hold 1 and 2.
    w.reals.push_back(v.real);
    w.ints.push_back(static_cast<std::int32_t>(w.reals.size()));
  } else {
    w.ints.push_back(0);
  }
}

bool read_ids(WordReader& r, std::int32_t most, std::vector<std::int32_t>& ids) {
  std::int32_t n = 0;
  // The count is held to `most` before the resize, so a damaged word can't ask for a huge
  // allocation. The ids themselves are not checked here; the readers test them when they use them.
  if (!r.next(n) || n < 0 || n > most) return false;
  ids.resize(static_cast<std::size_t>(n));
  for (std::int32_t& id : ids)
    if (!r.next(id)) return false;
  return true;
}

}  // namespace

// Inverse of WordReader::text. "ABCDE" becomes 5, 0x44434241, 0x20202045: the count keeps the true
// length, so the padding blanks are not read back as text.
void append_text_words(std::vector<std::int32_t>& words, std::string_view text) {
  const auto n = static_cast<std::int32_t>(text.size());
  words.push_back(n);
  for (std::int32_t k = 0; k < text_words(n); ++k) {
    std::uint32_t word = 0;
    for (std::int32_t b = 0; b < 4; ++b) {
      const std::size_t i = static_cast<std::size_t>(4 * k + b);
      // The unsigned cast keeps a character above 127 from spreading sign bits over the other
      // bytes of the word.
      const auto c = static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
      word |= static_cast<std::uint32_t>(c) << (8 * b);
    }
    words.push_back(static_cast<std::int32_t>(word));
  }
}

// ---- The definition

RecordWords property_words(const PropertyRecord& p) {
  RecordWords w;
  append_text_words(w.ints, p.name);
  append_value(w, p.value);
  w.ints.push_back(static_cast<std::int32_t>(p.attributes.size()));
  w.ints.insert(w.ints.end(), p.attributes.begin(), p.attributes.end());
  w.ints.push_back(static_cast<std::int32_t>(p.carriers.size()));
  w.ints.insert(w.ints.end(), p.carriers.begin(), p.carriers.end());
  return w;
}

// The fields must be read in the order property_words writes them, as nothing in the words marks
// where one begins. Words after the last carrier id are ignored.
std::optional<PropertyRecord> parse_property(std::span<const std::int32_t> ints, std::span<const float> reals) {
  WordReader r(ints);
  PropertyRecord p;
  // The Property dialog may store names longer than 32 characters.
  if (!r.text(p.name, MAX_INT_WORDS * 4) || !read_value(r, reals, p.value)) return std::nullopt;
  if (!read_ids(r, MOST_ATTRIBUTES, p.attributes) || !read_ids(r, MAX_INT_WORDS, p.carriers)) return std::nullopt;
  return p;
}

std::int32_t carrier_count_index(std::span<const std::int32_t> ints) {
  if (ints.empty() || ints[0] < 0 || ints[0] > MAX_INT_WORDS * 4) return -1;
  // Skips the name's count word, its text and the two value words to reach the attribute count. A
  // 5-character name takes 2 text words, so that count is at 5; with 3 attributes the carrier
  // count is at 5 + 1 + 3 = 9.
  const std::size_t at = 1 + static_cast<std::size_t>(text_words(ints[0])) + 2;
  if (at >= ints.size() || ints[at] < 0 || ints[at] > MOST_ATTRIBUTES) return -1;
  const std::size_t k = at + 1 + static_cast<std::size_t>(ints[at]);
  return k < ints.size() ? static_cast<std::int32_t>(k) : -1;
}

// ---- The attribute

RecordWords attribute_words(const AttributeRecord& a) {
  RecordWords w;
  append_text_words(w.ints, a.name);
  append_value(w, a.value);
  w.ints.push_back(static_cast<std::int32_t>(a.subs.size()));
  for (const SubAttribute& s : a.subs) {
    append_text_words(w.ints, s.name);
    append_value(w, s.value);
  }
  return w;
}

std::optional<AttributeRecord> parse_attribute(std::span<const std::int32_t> ints, std::span<const float> reals) {
  WordReader r(ints);
  AttributeRecord a;
  if (!r.text(a.name, MAX_INT_WORDS * 4) || !read_value(r, reals, a.value)) return std::nullopt;
  std::int32_t s = 0;
  // The bound is the size of a record, not MOST_SUB_ATTRIBUTES, so a record holding more than nine
  // still parses.
  if (!r.next(s) || s < 0 || s > MAX_INT_WORDS) return std::nullopt;
  a.subs.resize(static_cast<std::size_t>(s));
  for (SubAttribute& sub : a.subs)
    if (!r.text(sub.name, MAX_INT_WORDS * 4) || !read_value(r, reals, sub.value)) return std::nullopt;
  return a;
}

// ---- Names and values

bool property_name_begins_with(std::string_view stored, std::string_view key) {
  // An empty key matches every stored name.
  return key.size() <= stored.size() && stored.compare(0, key.size(), key) == 0;
}

std::string value_text(const PropertyValue& v, std::int32_t decimals) {
  std::array<char, 68> record{};
  if (v.kind == INTEGER_VALUE) {
    inasc(v.integer, record);
  } else if (v.kind == REAL_VALUE) {
    flasc(v.real, std::clamp(decimals, 0, 14), record);
  } else {
    return {};
  }
  return std::string(prompt_record_text(record));
}

// ---- The store

std::vector<std::int32_t> all_entity_ids(std::int32_t direction) {
  const std::int32_t kept = DSPSTA.walk_all;
  // The flag widens the walk to entities never drawn and is put back after it, because it is
  // shared with other walks.
  DSPSTA.walk_all = 1;
  std::vector<std::int32_t> ids;
  // The walker replaces `id` with the next one; starting from 0 begins the walk, and a result
  // below 1 ends it. Ids are gathered first, so callers can load or change entities without
  // disturbing the walk.
  for (std::int32_t id = 0;;) {
    if (direction < 0)
      eu01(id);
    else
      eu01a(id);
    if (id < 1) break;
    ids.push_back(id);
  }
  DSPSTA.walk_all = kept;
  return ids;
}

std::vector<std::int32_t> property_definition_ids() {
  std::vector<std::int32_t> found;
  for (const std::int32_t id : all_entity_ids(1)) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_PROPERTY) found.push_back(id);
  }
  return found;
}

namespace {

template <class Parse>
auto read_record(std::int32_t id, std::int32_t type, std::int32_t subtype, Parse parse)
    -> decltype(parse(std::span<const std::int32_t>{}, std::span<const float>{})) {
  // Dead ids and other entity types are turned away on the header alone, before the data words are
  // loaded. The return type is the parser's own optional, which lets one template serve both
  // records.
  if (id < 1 || !is_live_entity(id)) return std::nullopt;
  eu02(id);
  if (ENTHDR.entity_type != type || ENTHDR.subtype != subtype) return std::nullopt;
  eu04(id);
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  return parse(ints, reals);
}

std::int32_t store_words(std::int32_t type, const RecordWords& w) {
  // Creating an entity may move the last-entity word; saving it keeps these records from passing
  // for the user's latest entity.
  const std::int32_t kept = ENTHDR.adcom_last_entity;
  std::int32_t id = 0, status = 0;
  eu11(type, 0, static_cast<std::int32_t>(w.ints.size()), w.ints.data(), static_cast<std::int32_t>(w.reals.size()),
       w.reals.data(), id, status);
  ENTHDR.adcom_last_entity = kept;
  return status == 0 ? id : 0;
}

}  // namespace

std::optional<PropertyRecord> read_property(std::int32_t id) {
  return read_record(id, TYPE_PROPERTY, PROPERTY_SUBTYPE, parse_property);
}

std::optional<AttributeRecord> read_attribute(std::int32_t id) {
  return read_record(id, TYPE_ATTRIBUTE, ATTRIBUTE_SUBTYPE, parse_attribute);
}

std::int32_t store_property(const PropertyRecord& p) {
  const RecordWords w = property_words(p);
  // A record too long for the store gives 0, the same answer as a refusal by eu11.
  if (w.ints.size() > static_cast<std::size_t>(MAX_INT_WORDS)) return 0;
  return store_words(TYPE_PROPERTY, w);
}

std::int32_t store_attribute(const AttributeRecord& a) {
  const RecordWords w = attribute_words(a);
  if (w.ints.size() > static_cast<std::size_t>(MAX_INT_WORDS)) return 0;
  return store_words(TYPE_ATTRIBUTE, w);
}

namespace {

void replace_words(std::int32_t id, const RecordWords& w) {
  // Tested ahead of the journal, so an oversized record leaves both the journal and the stored
  // words alone.
  if (w.ints.size() > static_cast<std::size_t>(MAX_INT_WORDS)) return;
  // Must come before eu11a, while the old words are still in the store.
  write_journal_record('R', id, 2);
  std::int32_t status = 0;
  eu11a(id, static_cast<std::int32_t>(w.ints.size()), w.ints.data(), static_cast<std::int32_t>(w.reals.size()),
        w.reals.data(), status);
}

}  // namespace

void replace_property(std::int32_t id, const PropertyRecord& p) { replace_words(id, property_words(p)); }

void replace_attribute(std::int32_t id, const AttributeRecord& a) { replace_words(id, attribute_words(a)); }

std::int32_t find_property(std::string_view key) {
  // Walking backwards makes the first match the newest. Damaged definitions are passed over.
  for (const std::int32_t id : all_entity_ids(-1)) {
    eu02(id);
    if (ENTHDR.entity_type != TYPE_PROPERTY) continue;
    const auto p = read_property(id);
    if (p && property_name_begins_with(p->name, key)) return id;
  }
  return 0;
}

std::vector<std::int32_t> properties_carried_by(std::int32_t entity) {
  std::vector<std::int32_t> found;
  for (const std::int32_t id : property_definition_ids()) {
    const auto p = read_property(id);
    // A definition is reported once even if it lists the entity twice.
    if (p && std::find(p->carriers.begin(), p->carriers.end(), entity) != p->carriers.end()) found.push_back(id);
  }
  return found;
}

std::int32_t property_count_of(std::int32_t entity) {
  if (entity < 1 || !is_live_entity(entity)) return 0;
  eu02(entity);
  return ENTHDR.field_w3_26;
}

void change_property_count(std::int32_t entity, std::int32_t delta) {
  if (entity < 1 || !is_live_entity(entity)) return;
  // The journal record precedes the change; then the header is loaded, altered and written back
  // with eu03.
  write_journal_record('P', entity, 1);
  eu02(entity);
  // Taking 1 from 0 stays 0 and adding 1 to 63 stays 63. The limit of MOST_PROPERTIES_PER_ENTITY
  // is not applied here.
  ENTHDR.field_w3_26 = std::clamp(ENTHDR.field_w3_26 + delta, 0, 63);
  eu03(entity);
}

void delete_property(std::int32_t id) {
  // The record has to be read before anything is deleted, since its lists say which carriers and
  // attributes to treat.
  const auto p = read_property(id);
  if (!p) return;
  for (const std::int32_t c : p->carriers) change_property_count(c, -1);
  // Each id is read as an attribute first, so one that is dead or belongs to another kind of
  // entity is left alone.
  for (const std::int32_t a : p->attributes)
    if (read_attribute(a)) eu15(a);
  eu15(id);
}

// Property definitions (type 16) and their attribute records (type 17): the
// layout of their data words, and the store services that the Property
// command, the bill of materials, the wire lengths and the macro statements
// share.
//
// Sections: the layout (touches no shared words); the store.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- The layout (touches no shared words) -----------------------------------------

inline constexpr std::int32_t MOST_PROPERTIES_PER_ENTITY = 7;
inline constexpr std::int32_t MOST_ATTRIBUTES = 7;
inline constexpr std::int32_t MOST_SUB_ATTRIBUTES = 9;
inline constexpr std::int32_t MOST_PROPERTY_NAME = 32;  // keyed in; the dialog accepts longer
inline constexpr std::int32_t MOST_ATTRIBUTE_NAME = 64;
inline constexpr std::int32_t PROPERTY_SUBTYPE = 0;
inline constexpr std::int32_t ATTRIBUTE_SUBTYPE = 0;

enum ValueKind : std::int32_t { NO_VALUE = 0, INTEGER_VALUE = 1, REAL_VALUE = 2 };

// A property's, attribute's or sub-attribute's number.
struct PropertyValue {
  std::int32_t kind = NO_VALUE;
  std::int32_t integer = 0;  // kind 1
  float real = 0;  // kind 2
  bool operator==(const PropertyValue&) const = default;
};

struct SubAttribute {
  std::string name;  // 0-64 characters
  PropertyValue value;
  bool operator==(const SubAttribute&) const = default;
};

struct AttributeRecord {
  std::string name;  // 0-64 characters (0 for a Numerical attribute)
  PropertyValue value;
  std::vector<SubAttribute> subs;  // 0-9
  bool operator==(const AttributeRecord&) const = default;
};

struct PropertyRecord {
  std::string name;  // 1-32 characters keyed in
  PropertyValue value;
  std::vector<std::int32_t> attributes;  // ids of the type-17 records, in order of entry
  std::vector<std::int32_t> carriers;  // ids of the entities carrying it, in order of attachment
  bool operator==(const PropertyRecord&) const = default;
};

// The integer and real words of a record.
struct RecordWords {
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};

// A text as stored: its count word, then 4 characters a word in reading
// order, the last word blank-padded; no words for an empty text.
void append_text_words(std::vector<std::int32_t>& words, std::string_view text);
// The property definition's words: name, value kind and value (a real goes
// to real word 1), m and the attribute ids, k and the carrier ids.
RecordWords property_words(const PropertyRecord& p);
// The attribute record's words: name, value, the sub-attributes; the reals
// in the order of entry, each kind-2 value word holding its 1-based index.
RecordWords attribute_words(const AttributeRecord& a);
// The records read back from their words; nothing when a count or an index
// leaves the words (a damaged record).
std::optional<PropertyRecord> parse_property(std::span<const std::int32_t> ints, std::span<const float> reals);
std::optional<AttributeRecord> parse_attribute(std::span<const std::int32_t> ints, std::span<const float> reals);
// Where the carrier count word lies in a definition's integer words
// (0-based): w + 4 + m. -1 when the words are damaged.
std::int32_t carrier_count_index(std::span<const std::int32_t> ints);

// Whether stored name `stored` begins with the keyed characters `key`, byte
// for byte (case matters); a longer stored name matches too.
bool property_name_begins_with(std::string_view stored, std::string_view key);

// A value as text: nothing, the integer, or the real at `decimals` places.
std::string value_text(const PropertyValue& v, std::int32_t decimals);

// ---- The store ------------------------------------------------------------------

// Every live entity id, including those never drawn, forwards (direction
// +1, eu01a) or backwards (-1, eu01). Reads and restores DSPSTA.walk_all.
std::vector<std::int32_t> all_entity_ids(std::int32_t direction);
// Every property definition id, in store order.
std::vector<std::int32_t> property_definition_ids();

// The definition or attribute record `id`, read with eu04; nothing when it
// is not one (or is damaged). Writes ENTHDR.
std::optional<PropertyRecord> read_property(std::int32_t id);
std::optional<AttributeRecord> read_attribute(std::int32_t id);

// Stores a record with eu11 and gives its id (0 when the store refused);
// ENTHDR.adcom_last_entity stays as it was.
std::int32_t store_property(const PropertyRecord& p);
std::int32_t store_attribute(const AttributeRecord& a);
// Replaces definition or attribute record `id`'s words (eu11a) after an
// 'R' journal record; the id stays.
void replace_property(std::int32_t id, const PropertyRecord& p);
void replace_attribute(std::int32_t id, const AttributeRecord& a);

// The newest definition whose name begins with `key` (walk backwards), 0
// when none.
std::int32_t find_property(std::string_view key);
// The definitions that `entity` carries, in store order.
std::vector<std::int32_t> properties_carried_by(std::int32_t entity);

// The property count of `entity` (ENTHDR.field_w3_26); 0 for a dead id.
std::int32_t property_count_of(std::int32_t entity);
// Adds `delta` to a live entity's property count (held to 0-63) with a 'P'
// journal record first. Writes ENTHDR.
void change_property_count(std::int32_t entity, std::int32_t delta);

// Deletes definition `id` and its attribute records; every carrier that is
// still live loses one from its count.
void delete_property(std::int32_t id);

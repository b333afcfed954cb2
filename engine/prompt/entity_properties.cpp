// Entity properties for the macro statements.
#include "engine/prompt/entity_properties.h"

#include <algorithm>

#include "engine/modals/property_records.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

std::string_view cut_trimmed(std::string_view s, std::size_t most) {
  s = s.substr(0, std::min(s.size(), most));
  return s.substr(0, trimmed_length(s));
}

}  // namespace

void set_property(std::int32_t id, std::string_view name, std::span<const std::string> texts) {
  if (id < 1 || !is_live_entity(id)) return;
  if (property_count_of(id) >= MOST_PROPERTIES_PER_ENTITY) return;
  const std::string_view key = cut_trimmed(name, MOST_PROPERTY_NAME);
  if (key.empty()) return;
  // Older definitions of the name go, whichever entity carries them.
  for (const std::int32_t old : all_entity_ids(-1)) {
    const auto p = read_property(old);
    if (p && property_name_begins_with(p->name, key)) delete_property(old);
  }
  PropertyRecord p;
  p.name = std::string(key);
  for (const std::string& t : texts) {
    AttributeRecord a;
    a.name = std::string(cut_trimmed(t, MOST_ATTRIBUTE_NAME));
    const std::int32_t a_id = store_attribute(a);
    if (a_id > 0) p.attributes.push_back(a_id);
    if (p.attributes.size() == MOST_ATTRIBUTES) break;  // the most a definition lists
  }
  p.carriers = {id};
  change_property_count(id, 1);
  store_property(p);
}

std::string get_property_text(std::int32_t id, std::int32_t k) {
  if (k < 1) return {};
  for (const std::int32_t d : property_definition_ids()) {
    const auto p = read_property(d);
    if (!p || std::find(p->carriers.begin(), p->carriers.end(), id) == p->carriers.end()) continue;
    if (k == 1) {
      std::string text = p->name;
      if (p->value.kind != NO_VALUE) text += " = " + value_text(p->value, CMDSTA.dim_decimals);
      return text.substr(0, 80);
    }
    if (static_cast<std::size_t>(k - 1) > p->attributes.size()) return {};
    const auto a = read_attribute(p->attributes[static_cast<std::size_t>(k - 2)]);
    return a ? a->name : std::string();
  }
  return {};
}

std::int32_t count_property_members(std::string_view name) {
  const std::string_view key = cut_trimmed(name, name.size());
  for (const std::int32_t d : property_definition_ids()) {
    const auto p = read_property(d);
    if (p && cut_trimmed(p->name, MOST_PROPERTY_NAME) == key) return static_cast<std::int32_t>(p->carriers.size());
  }
  return 0;
}

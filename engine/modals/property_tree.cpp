// The Property dialog's tree and its records.
#include "engine/modals/property_tree.h"

#include <cstdlib>

#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"

namespace {

// Moves a property between the dialog's tree of nodes and the stored records, and flattens the
// tree into lines whose paths lead back to their nodes. Storing goes from the leaves up, because a
// definition needs the ids of its attributes; reading goes from the definition down.
void list_lines(const PropertyTreeNode& n, std::int32_t level, std::vector<std::size_t>& path,
                std::vector<PropertyTreeLine>& out) {
  out.push_back({level, path});
  for (std::size_t k = 0; k < n.children.size(); ++k) {
    // One path is shared by the whole recursion, so each push needs its pop; the line above stored
    // a copy.
    path.push_back(k);
    list_lines(n.children[k], level + 1, path, out);
    path.pop_back();
  }
}

}  // namespace

std::vector<PropertyTreeLine> property_tree_lines(const PropertyTreeNode& root) {
  std::vector<PropertyTreeLine> out;
  std::vector<std::size_t> path;
  list_lines(root, 0, path, out);
  return out;
}

// An empty path gives the root. The pointer holds only until a `children` list on its way is
// resized.
PropertyTreeNode* property_tree_node(PropertyTreeNode& root, const std::vector<std::size_t>& path) {
  PropertyTreeNode* n = &root;
  for (const std::size_t k : path) {
    if (k >= n->children.size()) return nullptr;
    n = &n->children[k];
  }
  return n;
}

// Outer blanks are dropped and the rest must convert whole: "12" is an integer, "12." a real,
// "12a" nothing, and a blank field is NO_VALUE.
std::optional<PropertyValue> dialog_value(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return PropertyValue{};
  const std::string t = text.substr(first, text.find_last_not_of(' ') - first + 1);
  char* end = nullptr;
  if (t.find('.') != std::string::npos) {
    const float v = std::strtof(t.c_str(), &end);
    if (end == t.c_str() || *end != '\0') return std::nullopt;
    return PropertyValue{REAL_VALUE, 0, v};
  }
  const long v = std::strtol(t.c_str(), &end, 10);
  if (end == t.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return PropertyValue{INTEGER_VALUE, static_cast<std::int32_t>(v), 0};
}

// Overlong texts are cut and children past the ninth dropped.
AttributeRecord attribute_of_node(const PropertyTreeNode& attribute) {
  AttributeRecord a{attribute.text.substr(0, MOST_ATTRIBUTE_NAME), attribute.value, {}};
  for (const PropertyTreeNode& s : attribute.children)
    if (a.subs.size() < MOST_SUB_ATTRIBUTES) a.subs.push_back({s.text.substr(0, MOST_ATTRIBUTE_NAME), s.value});
  return a;
}

std::int32_t make_property_entity(const PropertyTreeNode& root, std::int32_t entity) {
  PropertyRecord p{root.text, root.value, {}, {entity}};
  for (const PropertyTreeNode& a : root.children) {
    // The limit counts stored ids, so an attribute the store refuses uses up no place.
    if (p.attributes.size() == MOST_ATTRIBUTES) break;
    const std::int32_t id = store_attribute(attribute_of_node(a));
    if (id > 0) p.attributes.push_back(id);
  }
  const std::int32_t id = store_property(p);
  if (id == 0) {
    // Nothing half stored stays behind.
    for (const std::int32_t a : p.attributes) eu15(a);
    return 0;
  }
  // Raised only once the definition exists, so a refusal leaves the carrier's count unchanged.
  change_property_count(entity, 1);
  return id;
}

PropertyTreeNode property_tree_of(std::int32_t id) {
  PropertyTreeNode root;
  const auto p = read_property(id);
  if (!p) return root;
  root.text = p->name;
  root.value = p->value;
  for (const std::int32_t a_id : p->attributes) {
    const auto a = read_attribute(a_id);
    // An attribute that can't be read is left out and the rest of the tree still built.
    if (!a) continue;
    PropertyTreeNode n{a->name, a->value, {}};
    for (const SubAttribute& s : a->subs) n.children.push_back({s.name, s.value, {}});
    root.children.push_back(n);
  }
  return root;
}

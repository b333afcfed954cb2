// The property tree the Property dialog builds: the property, its
// attributes and their sub-attributes as nodes, stored as the Property
// command's records. Touches no shared words except where it stores.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/modals/property_records.h"

// One line of the dialog's tree: level 0 the property, 1 an attribute, 2 a
// sub-attribute.
struct PropertyTreeNode {
  std::string text;
  PropertyValue value;
  std::vector<PropertyTreeNode> children;
};

// The lines of the tree depth first: each node's level and its path (child
// indexes from the root).
struct PropertyTreeLine {
  std::int32_t level = 0;
  std::vector<std::size_t> path;
};
std::vector<PropertyTreeLine> property_tree_lines(const PropertyTreeNode& root);
// The node at `path`, or nullptr.
PropertyTreeNode* property_tree_node(PropertyTreeNode& root, const std::vector<std::size_t>& path);

// A dialog's value field: empty no value, with a '.' a real, otherwise an
// integer; nothing when it is not a number.
std::optional<PropertyValue> dialog_value(const std::string& text);

// The records of a tree: one attribute record per attribute (its children
// the sub-attributes; deeper nodes are not kept), the definition naming
// them. The attribute ids are filled in by the store.
AttributeRecord attribute_of_node(const PropertyTreeNode& attribute);

// make_property_entity: stores the attribute records, then the definition
// with `entity` as its one carrier, and raises the carrier's property
// count. Returns the definition's id (0 when the store refused it, and then
// nothing is left stored). Writes ENTHDR.
std::int32_t make_property_entity(const PropertyTreeNode& root, std::int32_t entity);

// The tree of stored definition `id` (empty root when it is not one).
PropertyTreeNode property_tree_of(std::int32_t id);

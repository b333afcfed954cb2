// Where each entity type's integer data lists other entities, for the edit journal.
#include "engine/store/journal_records.h"

#include "engine/geom/entity_layouts.h"

namespace {

bool inside(long long k, const std::vector<std::int32_t>& ints) {
  return k >= 0 && k < static_cast<long long>(ints.size());
}

// The positions of `count` words after the count word at `at`.
void append_run(long long at, const std::vector<std::int32_t>& ints, std::vector<std::size_t>& out) {
  if (!inside(at, ints)) return;
  const long long n = ints[static_cast<std::size_t>(at)];
  for (long long k = at + 1; k <= at + n && inside(k, ints); ++k) out.push_back(static_cast<std::size_t>(k));
}

// The count word of a type-22 surface: after its two curve families.
long long mesh_count_word(const std::vector<std::int32_t>& ints) {
  if (ints.size() < 3) return -1;
  return static_cast<long long>(ints[1]) + ints[2] + 7;
}

}  // namespace

std::vector<std::size_t> member_word_positions(std::int32_t type, const std::vector<std::int32_t>& ints) {
  std::vector<std::size_t> out;
  switch (type) {
    case TYPE_COMPOSITE:
    case TYPE_3D_STRING:
    case TYPE_GROUP:
    case TYPE_CROSSHATCH: append_run(0, ints, out); break;
    case TYPE_FREE_FORM_SURFACE:
      if (ints.empty()) break;
      out.push_back(0);
      append_run(mesh_count_word(ints), ints, out);
      break;
    case TYPE_PROPERTY: append_run(id_list_count_word(ints), ints, out); break;
    default: break;
  }
  return out;
}

std::int32_t subordinate_count_word(std::int32_t type, const std::vector<std::int32_t>& ints) {
  long long at = -1;
  switch (type) {
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: at = 6; break;
    case TYPE_FILLET_SURFACE: at = 7; break;
    case TYPE_FREE_FORM_SURFACE: at = mesh_count_word(ints); break;
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE: at = 5; break;
    default: break;
  }
  return inside(at, ints) ? static_cast<std::int32_t>(at) : -1;
}

std::int32_t id_list_count_word(const std::vector<std::int32_t>& ints) {
  if (ints.empty() || ints[0] < 0) return -1;
  // The name's characters, four to a word, then a skip count.
  const long long skip_at = 3 + (static_cast<long long>(ints[0]) + 3) / 4;
  if (!inside(skip_at, ints)) return -1;
  const long long at = skip_at + ints[static_cast<std::size_t>(skip_at)] + 1;
  return inside(at, ints) ? static_cast<std::int32_t>(at) : -1;
}

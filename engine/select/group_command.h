// Groups: the rules of their flat member lists. The commands are
// run_group_cmd and run_group_explode_cmd (select_commands.h); the builder
// is mark_members_grouped (entity_builders.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The most members a group lists.
inline constexpr std::int32_t MAX_GROUP_MEMBERS = 510;
// The most groups that may hold one entity.
inline constexpr std::int32_t MAX_GROUP_NESTING = 7;

// Walks nested member lists depth first from `ids`: `visit(id)` deals with
// one id and gives the members to walk after it (none: empty); a list is
// opened only while at most `open_limit` lists are open, and the walk stops
// once `more()` is false. Touches no shared words.
template <typename Visit, typename More>
void walk_nested_lists(std::vector<std::int32_t> ids, std::size_t open_limit, Visit&& visit, More&& more) {
  struct Open {
    std::vector<std::int32_t> ids;
    std::size_t next = 0;
  };
  std::vector<Open> stack;
  stack.push_back({std::move(ids), 0});
  while (!stack.empty() && more()) {
    Open& top = stack.back();
    if (top.next >= top.ids.size()) {
      stack.pop_back();
      continue;
    }
    const std::int32_t id = top.ids[top.next++];
    std::vector<std::int32_t> members = visit(id);
    if (!members.empty() && stack.size() <= open_limit) stack.push_back({std::move(members), 0});
  }
}

// The member list of a group: the flat list of `lists` as entered (the ids
// to group), each group met walked depth first after it. `entity(id)` tells
// an entity's group count and, for a group, its member ids. An entity
// already held by MAX_GROUP_NESTING groups is left out (a group among them
// is still walked); the list stops at MAX_GROUP_MEMBERS. Groups nested
// deeper than a group count allows are not walked, so a damaged drawing
// whose groups hold each other ends. Touches no shared words.
struct GroupMemberInfo {
  bool live = false;  // the id names a stored entity
  std::int32_t count = 0;  // its group count
  std::vector<std::int32_t> members;  // its members when it is a group
};
template <typename Lookup>
std::vector<std::int32_t> flat_group_list(const std::vector<std::int32_t>& ids, Lookup&& entity) {
  std::vector<std::int32_t> out;
  walk_nested_lists(
      ids, MAX_GROUP_NESTING,
      [&](std::int32_t id) {
        GroupMemberInfo info = entity(id);
        if (!info.live) return std::vector<std::int32_t>{};
        if (info.count < MAX_GROUP_NESTING) out.push_back(id);
        return std::move(info.members);
      },
      [&] { return static_cast<std::int32_t>(out.size()) < MAX_GROUP_MEMBERS; });
  return out;
}

// The "Entities Now Grouped" message: the count, a blank, the words; at most
// 34 characters. Touches no shared words.
std::string grouped_message(std::int32_t count);

// Whether an entity of `type` may be grouped. Touches no shared words.
bool groupable_type(std::int32_t type);

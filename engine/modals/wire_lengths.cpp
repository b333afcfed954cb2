// Automatic wire lengths: the work-file records, the shortest paths and the
// walk over the connection and housing properties.
//
// Sections: records; the graph; the properties; the operation.
#include "engine/modals/wire_lengths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/byte_files.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"

// ---- Records

std::string wire_point_name(std::string_view name) {
  // Cuts or pads with blanks to one fixed width. The records are split again by position, and
  // names are compared as whole strings, so both sides of a comparison must have passed through
  // here. Names that differ only beyond the width, or in trailing blanks, become the same point.
  std::string n(name.substr(0, std::min(name.size(), WIRE_NAME_WIDTH)));
  n.resize(WIRE_NAME_WIDTH, ' ');
  return n;
}

namespace {

// A number too wide for its field, or one that is infinite or not a number, becomes a field of
// asterisks. read_wire_record converts nothing from that and drops the whole record.
std::string real_field(float value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%16.*f", decimals, static_cast<double>(value));
  const std::string s(text);
  return s.size() > WIRE_NAME_WIDTH || !std::isfinite(value) ? std::string(WIRE_NAME_WIDTH, '*') : s;
}

}  // namespace

// Three decimals here, against five in a distance record: the graph is built from the lengths read
// back, so 1.23456 counts as 1.235 in the paths.
std::string connection_record(const WireSegment& s) {
  return wire_point_name(s.from) + wire_point_name(s.to) + real_field(s.length, 3);
}

std::string distance_record(const EndPointDistance& d) {
  return wire_point_name(d.first) + wire_point_name(d.second) + real_field(d.length, 5);
}

// Splits by column, not at blanks, so a name may contain spaces. After the number only blanks may
// follow; an empty length field or other trailing text refuses the line.
std::optional<WireSegment> read_wire_record(std::string_view line) {
  if (line.size() < 2 * WIRE_NAME_WIDTH) return std::nullopt;
  WireSegment s;
  s.from = std::string(line.substr(0, WIRE_NAME_WIDTH));
  s.to = std::string(line.substr(WIRE_NAME_WIDTH, WIRE_NAME_WIDTH));
  const std::string field(line.substr(2 * WIRE_NAME_WIDTH, WIRE_NAME_WIDTH));
  char* end = nullptr;
  const float v = std::strtof(field.c_str(), &end);
  if (end == field.c_str()) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  s.length = v;
  return s;
}

// ---- The graph

namespace {

// An edge has no direction: it is listed under both of its nodes and can be walked either way.
struct Edge {
  std::int32_t from, to;  // node numbers from 0
  float length;
};

// A node's number is its index in `names`; `start` holds one entry more than `names`, so the last
// node's part has an end too. `end_points` holds the nodes that exactly one edge end touches, and
// distances are worked out between these alone.
struct Graph {
  std::vector<std::string> names;
  std::vector<Edge> edges;
  std::vector<std::int32_t> start;  // node k's part of `list`: start[k] .. start[k+1]-1
  std::vector<std::int32_t> list;  // edge numbers
  std::vector<std::int32_t> end_points;
};

// Numbers nodes in the order they are first seen. The search compares exactly, so the caller
// passes names already brought to the fixed width.
std::int32_t node_of(Graph& g, const std::string& name) {
  const auto it = std::find(g.names.begin(), g.names.end(), name);
  if (it != g.names.end()) return static_cast<std::int32_t>(it - g.names.begin());
  g.names.push_back(name);
  return static_cast<std::int32_t>(g.names.size() - 1);
}

// The counts become start indexes; each edge, in increasing number, goes to
// the current end of its from node's part and then its to node's, moving
// backwards, so each part holds its edges from the highest number down.
void build_adjacency_lists(Graph& g) {
  // Edges 0 (A-B) and 1 (B-C) give counts 1, 2, 1 and starts 0, 1, 3, 4. Filling backwards from 1,
  // 3, 4 makes the list 0, 1, 0, 1: A has edge 0, B edges 1 and 0, C edge 1. A and C are the end
  // points.
  const std::size_t n = g.names.size();
  std::vector<std::int32_t> count(n, 0);
  // An edge from a node to itself adds two to its count, so such a node does not become an end
  // point.
  for (const Edge& e : g.edges) ++count[static_cast<std::size_t>(e.from)], ++count[static_cast<std::size_t>(e.to)];
  for (std::size_t k = 0; k < n; ++k)
    if (count[k] == 1) g.end_points.push_back(static_cast<std::int32_t>(k));
  g.start.assign(n + 1, 0);
  for (std::size_t k = 0; k < n; ++k) g.start[k + 1] = g.start[k] + count[k];
  g.list.assign(static_cast<std::size_t>(g.start[n]), 0);
  std::vector<std::int32_t> fill(g.start.begin() + 1, g.start.end());
  for (std::size_t i = 0; i < g.edges.size(); ++i) {
    for (const std::int32_t node : {g.edges[i].from, g.edges[i].to})
      g.list[static_cast<std::size_t>(--fill[static_cast<std::size_t>(node)])] = static_cast<std::int32_t>(i);
  }
}

// Relaxation passes over every node's edges until a pass changes nothing or
// the passes exceed the edge count; sums in extended precision, stored as
// single.
std::vector<float> shortest_paths_from(const Graph& g, std::int32_t source, float unreached) {
  std::vector<float> d(g.names.size(), unreached);
  d[static_cast<std::size_t>(source)] = 0;
  const auto edge_count = static_cast<std::int32_t>(g.edges.size());
  // The limit is needed as well as the early stop: storing a sum as single can round it up, and
  // the same sum then looks shorter again on the next pass, so `changed` alone might not end the
  // loop.
  for (std::int32_t passes = 0; passes <= edge_count; ++passes) {
    bool changed = false;
    for (std::size_t u = 0; u < g.names.size(); ++u) {
      for (std::int32_t at = g.start[u]; at < g.start[u + 1]; ++at) {
        const Edge& e = g.edges[static_cast<std::size_t>(g.list[static_cast<std::size_t>(at)])];
        const auto w = static_cast<std::size_t>(e.from == static_cast<std::int32_t>(u) ? e.to : e.from);
        // Pulls a shorter way into u from its neighbour w. Values improved earlier in a pass are
        // used at once, so one pass can carry a distance over several edges.
        const long double via = static_cast<long double>(d[w]) + static_cast<long double>(e.length);
        if (via < static_cast<long double>(d[u])) {
          d[u] = static_cast<float>(via);
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
  return d;
}

}  // namespace

// No segments give an empty result, which is a success; nullopt means that the edges or nodes
// exceed the capacities.
std::optional<std::vector<EndPointDistance>> solve_wire_graph(const std::vector<WireSegment>& segments) {
  if (segments.size() > static_cast<std::size_t>(MOST_WIRE_EDGES)) return std::nullopt;
  Graph g;
  float longest = 0;
  for (const WireSegment& s : segments) {
    const std::int32_t from = node_of(g, wire_point_name(s.from));
    const std::int32_t to = node_of(g, wire_point_name(s.to));
    if (g.names.size() > static_cast<std::size_t>(MOST_WIRE_NODES)) return std::nullopt;
    g.edges.push_back({from, to, s.length});
    longest = std::max(longest, s.length);
  }
  build_adjacency_lists(g);
  // With lengths that are not negative, no path without repeated edges is longer than this.
  // Lengths 2 and 3 give 2 * 3 = 6, while the path over both is 5. An end point that no path
  // reaches keeps this value as its distance.
  const float unreached = static_cast<float>(g.edges.size()) * longest;
  std::vector<EndPointDistance> out;
  // Each pair is put out once, the lower node number first. Writing `i + 1 < size` avoids
  // subtracting from an unsigned zero when there are no end points.
  for (std::size_t i = 0; i + 1 < g.end_points.size(); ++i) {
    const std::vector<float> d = shortest_paths_from(g, g.end_points[i], unreached);
    for (std::size_t j = i + 1; j < g.end_points.size(); ++j) {
      const auto e = static_cast<std::size_t>(g.end_points[j]);
      out.push_back({g.names[static_cast<std::size_t>(g.end_points[i])], g.names[e], d[e]});
    }
  }
  return out;
}

// Tries the pair both ways round, since a distance is stored in one order only. A name that is not
// an end point finds nothing.
std::optional<float> housing_length(const std::vector<EndPointDistance>& distances, std::string_view a,
                                    std::string_view b) {
  const std::string x = wire_point_name(a), y = wire_point_name(b);
  for (const EndPointDistance& d : distances)
    if ((d.first == x && d.second == y) || (d.first == y && d.second == x)) return d.length;
  return std::nullopt;
}

// ---- The properties

namespace {

// An unreadable attribute leaves an empty record in its place, because connection_of goes by
// position.
std::vector<AttributeRecord> attributes_of(const PropertyRecord& p) {
  std::vector<AttributeRecord> out;
  for (const std::int32_t id : p.attributes) {
    const auto a = read_attribute(id);
    out.push_back(a ? *a : AttributeRecord{"", {}, {}});
  }
  return out;
}

// The layout is fixed: attribute 0 carries the heading, the first sub-attributes of 1 and 2 name
// the two points, and 3 holds the length. A length that is neither integer nor real counts as 0.
std::optional<WireSegment> connection_of(const PropertyRecord& p) {
  if (p.attributes.size() < 4) return std::nullopt;
  const std::vector<AttributeRecord> a = attributes_of(p);
  if (!a[0].name.starts_with("CONNECTION INFORMATION") || a[1].subs.empty() || a[2].subs.empty()) return std::nullopt;
  const PropertyValue& v = a[3].value;
  const float length = v.kind == INTEGER_VALUE ? static_cast<float>(v.integer) : v.kind == REAL_VALUE ? v.real : 0.0f;
  return WireSegment{wire_point_name(a[1].subs[0].name), wire_point_name(a[2].subs[0].name), length};
}

struct Housing {
  std::string a, b;
};
// The first attribute with the heading decides; if it has fewer than two names, later ones are not
// tried.
std::optional<Housing> housing_of(const PropertyRecord& p) {
  for (const AttributeRecord& a : attributes_of(p))
    if (a.name.starts_with("HOUSING NAMES"))
      return a.subs.size() >= 2 ? std::optional<Housing>({a.subs[0].name, a.subs[1].name}) : std::nullopt;
  return std::nullopt;
}

// The value that names the length in attribute `a`: the attribute's own
// (-1) or sub-attribute k's; the three spellings in turn.
std::optional<std::int32_t> length_value_in(const AttributeRecord& a) {
  // Spelling ranks before position: an attribute named "Length" with a first sub-attribute
  // "LENGTH" gives 0, not -1.
  for (const std::string_view form : {"LENGTH", "Length", "length"}) {
    if (a.name.starts_with(form)) return -1;
    for (std::size_t k = 0; k < a.subs.size(); ++k)
      if (a.subs[k].name.starts_with(form)) return static_cast<std::int32_t>(k);
  }
  return std::nullopt;
}

// Stores `length` in the housing's length attribute: truncated for an
// integer, as it is for a real, a value-less one unchanged.
void store_housing_length(const PropertyRecord& p, float length) {
  // Only the first readable attribute that names a length is considered, even when its value
  // cannot take one.
  for (const std::int32_t id : p.attributes) {
    auto a = read_attribute(id);
    if (!a) continue;
    const auto at = length_value_in(*a);
    if (!at) continue;
    PropertyValue& v = *at < 0 ? a->value : a->subs[static_cast<std::size_t>(*at)].value;
    if (v.kind == INTEGER_VALUE) {
      // The clamp keeps the conversion within the integer's range; 12.9 is stored as 12.
      v.integer = static_cast<std::int32_t>(std::trunc(std::clamp(length, -2.0e9f, 2.0e9f)));
    } else if (v.kind == REAL_VALUE) {
      v.real = length;
    } else {
      return;
    }
    replace_attribute(id, *a);
    return;
  }
}

// The lines of a work file, each without its end.
std::vector<std::string> file_lines(const std::string& path) {
  // A file that cannot be opened gives no lines, just as an empty one does.
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string temp_file() {
  std::array<char, 512> name{};
  std::int32_t length = 0;
  make_temp_file_name(name, length);
  // An empty name tells the caller that no file name was obtained.
  return std::string(name.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, 512)));
}

}  // namespace

// ---- The operation

void assign_automatic_wire_lengths() {
  Prompt36 ready("Ready To Proceed?");
  ig04(ready);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) {
    eg01();
    return;
  }
  const std::string connections = temp_file(), distances = temp_file();
  if (connections.empty() || distances.empty()) {
    // One of the two names may have been obtained although the other was not, so both are deleted.
    delete_named_file(connections);
    delete_named_file(distances);
    eg01();
    return;
  }
  {
    // The block closes the stream, so the records are fully written before the file is read back.
    std::ofstream out(connections);
    for (const std::int32_t id : property_definition_ids())
      if (const auto p = read_property(id))
        if (const auto s = connection_of(*p)) out << connection_record(*s) << '\n';
  }
  std::vector<WireSegment> segments;
  for (const std::string& line : file_lines(connections))
    if (const auto s = read_wire_record(line)) segments.push_back(*s);
  // A graph beyond the capacities changes nothing.
  if (const auto solved = solve_wire_graph(segments)) {
    {
      std::ofstream out(distances);
      for (const EndPointDistance& d : *solved) out << distance_record(d) << '\n';
    }
    // Housings get the distances as read back, rounded to five decimals. A pair whose record is
    // refused is missing here, and its housing keeps its old length.
    std::vector<EndPointDistance> read_back;
    for (const std::string& line : file_lines(distances))
      if (const auto r = read_wire_record(line)) read_back.push_back({r->from, r->to, r->length});
    for (const std::int32_t id : property_definition_ids()) {
      const auto p = read_property(id);
      if (!p) continue;
      const auto h = housing_of(*p);
      if (!h) continue;
      if (const auto length = housing_length(read_back, h->a, h->b)) store_housing_length(*p, *length);
    }
  }
  // Reached with or without a solved graph, so the work files go in both cases.
  delete_named_file(connections);
  delete_named_file(distances);
  eg01();
}

// Automatic wire lengths (Property command, item 6): connection properties
// describe wire segments between named points, housing properties a wire
// between two end points; the shortest path between the housing's end
// points becomes its length attribute.
//
// Sections: the records of the work files; the graph (touches no shared
// words); the operation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- The records of the work files (touch no shared words)

inline constexpr std::size_t WIRE_NAME_WIDTH = 16;
inline constexpr std::int32_t MOST_WIRE_EDGES = 1000;
inline constexpr std::int32_t MOST_WIRE_NODES = 2000;

// A point name cut to 16 characters and filled with blanks to 16.
std::string wire_point_name(std::string_view name);

struct WireSegment {
  std::string from, to;  // 16 characters each
  float length = 0;
};
struct EndPointDistance {
  std::string first, second;  // 16 characters each
  float length = 0;
};

// A connection work file record (2A16, F16.3) and an end point distance
// record (A16, A16, F16.5); a number too wide for its field is 16 '*'.
std::string connection_record(const WireSegment& s);
std::string distance_record(const EndPointDistance& d);
// A record of either file read back as two names and a length (the whole
// third field: it holds its decimal point); nothing for a line that does not
// read (a short line or a field of '*').
std::optional<WireSegment> read_wire_record(std::string_view line);

// ---- The graph

// The shortest path length between every two end points (the nodes with
// exactly one incident edge, in the order of first appearance), each pair
// once, the earlier end point first. An unreachable pair gets the edge
// count times the longest edge. Nothing when the segments exceed 1,000 edges
// or 2,000 distinct points.
std::optional<std::vector<EndPointDistance>> solve_wire_graph(const std::vector<WireSegment>& segments);

// The record of `distances` that joins `a` and `b` in either order, or
// nothing.
std::optional<float> housing_length(const std::vector<EndPointDistance>& distances, std::string_view a,
                                    std::string_view b);

// ---- The operation

// assign_automatic_wire_lengths: asks "Ready To Proceed?"; on Yes writes each
// connection property's segment to a scratch file, solves the graph into a
// second scratch file, stores each housing's path length in its length
// attribute (journalled), then deletes both files. Clears the selection.
// Writes ENTHDR.
void assign_automatic_wire_lengths();

// The state of one DXF import shared by the reader frame and the entity
// conversions: the tables, the open files, the gathering lists of the
// records that span several records, and the creation-step helpers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/dxf/reader/dxf_reader.h"
#include "exchange/dxf/reader/dxf_settings.h"

// Vertices an LWPOLYLINE or a LEADER gathers; more are dropped with a
// summary line.
constexpr std::int32_t DXF_MOST_GATHERED_VERTICES = 2000;
// Points of a 2-D polyline piece, and the scratch that holds them.
constexpr std::int32_t DXF_POLYLINE_PIECE = 507;
constexpr std::int32_t DXF_SCRATCH_POINTS = DXF_POLYLINE_SCRATCH / 2;
// Dimension styles kept for the DIMENSION conversion.
constexpr std::int32_t DXF_MOST_DIM_STYLES = 40;

// One LWPOLYLINE vertex: x, y, start and end width, bulge.
struct DxfVertex {
  float x = 0, y = 0, start_width = 0, end_width = 0, bulge = 0;
};

// How a record gives its colour and its line type: as its own, by block
// (the INSERT that places it decides) or by layer; inside a block, layer
// "0" stands for the layer of the INSERT that places it.
enum class DxfGivenBy : std::uint8_t { OWN, BLOCK, LAYER };
struct DxfRecordStyle {
  DxfGivenBy colour = DxfGivenBy::LAYER, line_type = DxfGivenBy::LAYER;
  bool layer_zero = false;
};

// An INSERT met inside a block definition, expanded when the enclosing
// block is placed.
struct DxfNestedInsert {
  char enclosing_block[32];
  char inserted_block[32];
  float insert_x, insert_y, point11_x, point11_y, rotation, scale_x, scale_y;
  std::int32_t line_font, colour;
  float insert_z;  // group 30, along its extrusion
  float extrusion[3];  // groups 210-230
  DxfRecordStyle style;
  std::int32_t layer_colour, layer_line_font;  // those of its own layer
};

// A DIMSTYLE record's settings.
struct DxfDimStyle {
  char name[32];
  std::int32_t name_length;
  float text_height;
  std::int32_t text_vertical, zero_suppression, decimals, decimal_separator;
};

// The gathering state of a POLYLINE, from its record to SEQEND.
struct DxfPolyline {
  std::int32_t mode = 0;  // 1 closed 2-D, 2 open 2-D, 3 3-D, 4 mesh or polyface mesh; 0 none open
  float elevation = 0;  // group 30 of the POLYLINE record (group 38 when it has no 30)
  float extrusion[3] = {0, 0, 1};  // groups 210-230 of the POLYLINE record: 2-D modes lie in that plane
  float width = 0;  // starting width: the POLYLINE's group 40, or a later VERTEX's
  float first_x = 0, first_y = 0;  // the first vertex (the closing point of a closed polyline)
  bool have_first = false;
  std::array<std::array<float, 2>, DXF_SCRATCH_POINTS> scratch{};  // modes 1 and 2: DXFRD.point_count of them
  std::vector<std::array<float, 3>> points;  // modes 3 and 4
  std::vector<std::array<std::int32_t, 4>> faces;  // polyface corner indices
  std::int32_t mesh_m = 0, mesh_n = 0;  // groups 71 and 72 of a polygon mesh: its vertices m rows of n
  bool closed_m = false, closed_n = false;  // flags 1 and 32 of a polygon mesh
  float last_x = 0, last_y = 0;  // the last vertex read (mode 2 takes its last bulge back to it)
};

// The value slots of a record and the words its groups 8, 6 and 62 set,
// kept to convert the record later.
struct DxfSlots {
  std::vector<float> reals;  // DXFRD.real whole
  std::vector<std::int32_t> ints;  // DXFRD.int_ whole
  std::array<std::string, 10> texts;  // text slots 0-9, trailing blanks removed
  std::int32_t level = 0, colour = 0, line_font = 0, layer_hidden = 0;
  std::int32_t line_count = 0, line_base = 0;  // where the record ended
};

// A DIMENSION inside a block definition whose own block comes later in the
// file: converted once that block is closed.
struct DxfDeferredDimension {
  std::int32_t block = 0;  // the block (from 1) whose definition holds it
  std::string dimension_block;  // group 2
  DxfSlots slots;
  bool converted = false;
};

// One import: the tables, the files and how it ends.
struct DxfImport {
  const DxfTables& tables;
  std::ofstream summary;
  std::ofstream layer_map;
  DxfImportResult result;
  std::int32_t top_view = 0;
  std::int32_t next_figure = 0;  // next progress figure to show
  std::int32_t figure_step = 10;
  bool stop = false;
  std::vector<DxfVertex> vertices;  // LWPOLYLINE vertices of the record being read
  std::vector<std::array<float, 3>> leader;  // LEADER vertices of the record being read
  bool vertices_cut = false;  // a summary line was written for the record being read
  DxfPolyline polyline;
  std::vector<DxfNestedInsert> nested;  // nested-insert records of the BLOCKS section
  std::vector<DxfDimStyle> dim_styles;
  std::int32_t saved_justification = 0;  // SYSMOD.text_justification at the start
  std::int64_t insert_copies = 0;  // copies the INSERTs have made
  bool embedded_object = false;  // past group 101 of a text record: its values again, for other readers
  std::string section;  // the name of the section being read
  // Records of the sections that hold no entities, "SECTION:KIND" and how
  // many, in the order each kind first came.
  std::vector<std::pair<std::string, std::int32_t>> other_records;
  std::vector<DxfDeferredDimension> deferred_dimensions;
  // The deferred dimensions waiting for each block name: their positions.
  std::map<std::string, std::vector<std::size_t>, std::less<>> waiting_dimensions;
  // Members of a block (by number) converted after its definition closed.
  std::map<std::int32_t, std::vector<std::int32_t>> later_members;
  // The notes of the blocks' attribute definitions that are not constant:
  // an INSERT shows its own attributes in their place.
  std::set<std::int32_t> attribute_definitions;
  // How the record being read gives its colour and line type (a VERTEX or
  // SEQEND keeps its POLYLINE's), and how each block member was given: its
  // copies take what is given by block or by layer "0" from their INSERT.
  DxfRecordStyle record_style;
  std::map<std::int32_t, DxfRecordStyle> member_styles;
  // While a dimension's picture is placed, the copies made; then those of
  // the last DIMENSION converted as a picture.
  std::vector<std::int32_t>* picture = nullptr;
  std::vector<std::int32_t> dimension_picture;

  void end_with(DxfImportEnd end, std::vector<std::string> message) {
    result.end = end;
    result.message = std::move(message);
    stop = true;
  }
  // A line of the summary file.
  void note(const std::string& line) {
    if (summary.is_open()) summary << line << '\n';
  }
};

// A text field of the reader, blank padded.
template <std::size_t N>
void put_text(char (&field)[N], std::string_view text) {
  const std::size_t n = std::min(N, text.size());
  if (n > 0) std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', N - n);
}

template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
  return trim_right(std::string_view(field, N));
}

inline bool dxf_level_in_range(std::int32_t level) { return level >= 0 && level < DXF_LEVELS; }

// The work record filled for the creation step: subtype and counts.
void pend_entity(std::int32_t subtype, std::int32_t ints, std::int32_t reals);

// Stores an entity at once, in the current view, with the blanking and
// block bookkeeping of the creation step; returns its id.
std::int32_t store_dxf_entity(DxfImport& im, std::int32_t type, std::int32_t subtype, std::int32_t int_count,
                              const std::int32_t* ints, std::int32_t real_count, const float* reals);

// The blanking of a hidden layer and the block bookkeeping of a new entity.
void finish_dxf_entity(DxfImport& im, std::int32_t id);

// The resets after a stored record: top view, value slots, the layer's
// attributes for the next record.
void reset_after_dxf_record(DxfImport& im);

// The value slots of groups 1-9, 10-147 and 60-278 cleared, so that the
// next record takes nothing of this one.
void clear_dxf_value_slots();

// Whether the record's extrusion is (0, 0, 1) exactly.
bool default_dxf_extrusion();
// A new view whose rows are the record's object axes; its id.
std::int32_t store_extrusion_view();
// The model point of point `ocs` of the record's object coordinates.
void dxf_model_point(const float (&ocs)[3], float (&model)[3]);
// The point of the record's object coordinates at model point `model`.
void dxf_object_point(const float (&model)[3], float (&ocs)[3]);
// The line-type mode header variable $CELTYPE `name` gives: 2 for
// CONTINUOUS, 1 for BYLAYER, in any case of letters; else 0. Touches no
// shared words.
std::int32_t dxf_linetype_mode(std::string_view name);
// How a group 6 line-type name gives the line type: "BYBLOCK" and
// "BYLAYER" in any case of letters, any other name its own. Touches no
// shared words.
DxfGivenBy dxf_line_type_given_by(std::string_view name);
// How far an ellipse's parameters run counter-clockwise from `start` to
// `end`, in (0, 2 pi]: ends equal or a whole number of turns apart (within
// single precision) are a whole turn.
// Touches no shared words.
double ellipse_parameter_sweep(double start, double end);

// The value slots and per-record words as they stand, and back.
DxfSlots save_dxf_slots();
void restore_dxf_slots(const DxfSlots& slots);

// The approximate line number the summary lines give.
std::int32_t approximate_dxf_line();

// A block number (from 1) whose name equals `name` (trailing blanks
// ignored; a name longer than 32 characters finds none); 0 for none.
std::int32_t find_dxf_block(const DxfImport& im, std::string_view name);

// ---- Conversions of this import's entity records ----
// Each reads the value slots and keyword of DXFRD. Those that leave an
// entity to the creation step write DXFRD's work record, entity_kind and
// create_pending; those that store entities themselves call eu11 with the
// current level, colour, weight, line font and view (ADCOM, SYSMOD, CMDSTA,
// VIEWST) and write the summary file. INSERT also reads and writes the
// copies (dupl, gm35, eu12); DIMENSION sets the text and drafting modals of
// CMDSTA, SYSMOD and ICNTL, fills CONWRK and CONREAL and sets
// VIEWST.work_view back to the top view.

void convert_dxf_text(DxfImport& im);  // TEXT, MTEXT, ATTDEF, ATTRIB
void convert_dxf_polyline(DxfImport& im);  // POLYLINE
void convert_dxf_vertex(DxfImport& im);  // VERTEX
void convert_dxf_seqend(DxfImport& im);  // SEQEND
void convert_dxf_lwpolyline(DxfImport& im);  // LWPOLYLINE
void convert_dxf_solid(DxfImport& im);  // SOLID, TRACE
void convert_dxf_3dface(DxfImport& im);  // 3DFACE
void convert_dxf_dim_style(DxfImport& im);  // DIMSTYLE
void convert_dxf_insert(DxfImport& im);  // INSERT, after the creation step
void convert_dxf_dimension(DxfImport& im);  // DIMENSION, after the creation step
// The DIMENSIONs deferred until block `closed` (from 1) was defined,
// converted now as members of their blocks.
void convert_deferred_dimensions(DxfImport& im, std::int32_t closed);
// A summary line for each deferred DIMENSION whose block never came.
void note_dimensions_left_out(DxfImport& im);
void convert_dxf_leader(DxfImport& im);  // LEADER

// The IGES import context: the file being read, the current directory entry,
// the section counts, the option words and the tables the converters share.
// Alive from the start of link 32 to the end of link 38.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/iges/import/iges_duplicate_index.h"

// The IGES file read by record number: its bytes and its record length (80,
// 81 or 82 bytes, settled by the start-section check).
struct IgesInput {
  std::string bytes;  // the whole file
  std::int32_t record_length = 80;
  std::size_t position = 0;  // next byte of the sequential reads of the section checks
};
extern IgesInput iges_input;

// The whole file open on descriptor `fd`, from where it stands, into
// iges_input.bytes (a read error ends it there); the descriptor stays open.
void read_iges_input(std::int32_t fd);

// Vendor codes (SYSMOD.iges_vendor, the place in the vendor menu) whose
// files the import treats in their own way.
inline constexpr std::int32_t IGES_VENDOR_CADAM = 5;
inline constexpr std::int32_t IGES_VENDOR_AUTOCAD = 7;
inline constexpr std::int32_t IGES_VENDOR_PRO_ENGINEER = 9;  // colour, level and update questions; update records
inline constexpr std::int32_t IGES_VENDOR_TARVO = 10;
inline constexpr std::int32_t IGES_VENDOR_CATIA = 13;

// Columns of a record: 80 data columns, blank where the record is short.
inline constexpr std::size_t IGES_COLUMNS = 80;
using IgesRecord = std::array<char, IGES_COLUMNS>;

// File record `number` (from 1) of the IGES file; false, and a blank record,
// when the file has no such record.
bool read_iges_file_record(std::int32_t number, IgesRecord& out);

// The five record counts, in the order of the sections.
struct IgesSectionCounts {
  std::int32_t start = 0;
  std::int32_t global = 0;
  std::int32_t directory = 0;
  std::int32_t parameter = 0;
  std::int32_t terminate = 0;
};
extern IgesSectionCounts iges_section_counts;

// Sequence number of the first directory record of the current entry (1, 3, 5, ...).
extern std::int32_t iges_de_number;
// Number, within the parameter section, of the record the parameter reader is on.
extern std::int32_t iges_parameter_record;

// The current directory entry as read from its two records (the sequence
// number fields are not stored).
struct IgesDirectoryEntry {
  std::int32_t entity_type = 0;  // selects the converter
  std::int32_t parameter_pointer = 0;  // first parameter record of the entry
  std::int32_t structure = 0;
  std::int32_t line_font = 0;  // pattern code, or minus the directory number of a 304
  std::int32_t level = 0;
  std::int32_t view = 0;  // directory number of a 410, 0 none
  std::int32_t transformation_matrix = 0;  // directory number of a 124, 0 none
  std::int32_t label_display = 0;
  char status[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};  // blank, subordinate, use, hierarchy: two digits each
  std::int32_t entity_type_2 = 0;
  std::int32_t line_weight = 0;
  std::int32_t colour = 0;  // colour number, or minus the directory number of a 314
  std::int32_t parameter_line_count = 0;
  std::int32_t form = 0;
  std::int32_t reserved_1 = 0;
  std::int32_t reserved_2 = 0;
  char label[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::int32_t subscript = 0;

  // Status character k, counted from 1.
  char status_char(int k) const { return status[k - 1]; }
};
extern IgesDirectoryEntry iges_directory_entry;

// Update of a previous Pro/Engineer import: the tolerance of the comparison
// and the entities made in update mode 2, which the update pass keeps.
extern float iges_update_tolerance;
extern std::vector<std::int32_t> iges_kept_entities;
// 7 when a global record names the sender "AutoCAD", else 0.
extern std::int32_t iges_autocad_sender;

// Colour definitions (314): minus the directory number of each; definition
// k (from 1) gives engine colour 6 + k.
inline constexpr std::size_t IGES_MOST_COLOUR_DEFINITIONS = 8;
struct IgesColourDefinitions {
  std::int32_t count = 0;
  std::array<std::int32_t, IGES_MOST_COLOUR_DEFINITIONS> pointer{};
};
extern IgesColourDefinitions iges_colour_definitions;

// Line font definitions (304): the directory number and the engine font 1-3.
inline constexpr std::size_t IGES_MOST_LINE_FONT_DEFINITIONS = 10;
struct IgesLineFontDefinitions {
  std::int32_t count = 0;
  std::array<std::int32_t, IGES_MOST_LINE_FONT_DEFINITIONS> de_number{};
  std::array<std::int32_t, IGES_MOST_LINE_FONT_DEFINITIONS> font{};
};
extern IgesLineFontDefinitions iges_line_font_definitions;

// The views of the drawings (404) read in pass 1: the directory number of
// each view entity and its x and y offsets on the drawing.
struct IgesDrawingView {
  std::int32_t de_number = 0;
  float x_offset = 0.0f;
  float y_offset = 0.0f;
};
extern std::vector<IgesDrawingView> iges_drawing_views;
// At most this many drawing views are kept; more are read past.
inline constexpr std::size_t IGES_MOST_DRAWING_VIEWS = 32;
// One view entity (410) converted: its view number VNO, the engine view its
// matrix selects (id and number) and its directory number.
struct IgesViewRow {
  std::int32_t vno = 0;
  std::int32_t view_id = 0;
  std::int32_t de_number = 0;
  std::int32_t view_number = 0;
};
// The view entities converted, at most IGES_MOST_VIEW_ROWS.
inline constexpr std::size_t IGES_MOST_VIEW_ROWS = 100;
extern std::vector<IgesViewRow> iges_view_table;
// Drawings (404) handed to their converter so far in this import; the
// drawing converter reads it (0 for the first drawing in pass 1).
extern std::int32_t iges_drawing_counter;

// One record of the map of the entries converted: directory number, entity
// id, the entry's view field and a flag (0 made, 1 dropped as a duplicate).
struct IgesMapRecord {
  std::int32_t de_number = 0;
  std::int32_t entity = 0;
  std::int32_t view = 0;
  std::int32_t flag = 0;
};
// Kept in memory for the length of one import, so that no write can fail
// and no temporary file outlives it.
extern std::vector<IgesMapRecord> iges_entity_map;
// Definition members a vendor-6 instance placed: each placement made a
// copy, and the member itself goes at the end of the import as it would
// have had it been moved in place.
extern std::vector<std::int32_t> iges_placed_originals;

// The lines and arcs made so far, while the duplicate check is on: six
// words each (line ends in model coordinates; the arc's six real words).
struct IgesDuplicates {
  bool on = false;
  IgesDuplicateIndex lines;
  IgesDuplicateIndex arcs;
};
extern IgesDuplicates iges_duplicates;

// Empties the tables one translation fills (definitions, drawing views, the
// placed originals, the entity map), as a translation starts.
void clear_iges_translation_tables();

// Empties every table of the context and lets the file go: the state after
// an import, whichever way it ended.
void clear_iges_import_context();

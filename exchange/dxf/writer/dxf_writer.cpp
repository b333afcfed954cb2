// The DXF writer frame: the sections in order, the layer names of the layer
// map, the entity walk with its progress, the dispatch on entity type and
// the count of the kinds it has no record for.
#include "exchange/dxf/writer/dxf_writer.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "exchange/dxf/writer/dxf_drafting.h"
#include "exchange/dxf/writer/dxf_entities.h"
#include "exchange/dxf/writer/dxf_groups.h"
#include "exchange/dxf/writer/dxf_sections.h"
#include "exchange/iges/entity_walk.h"
#include "output/block_plotst.h"

namespace {

constexpr std::int32_t ENTITIES_ONLY = 2;

void (*progress_observer)(std::int32_t) = nullptr;

// Live entities of the last export that have no DXF record, by type.
std::map<std::int32_t, std::int32_t> not_written;

// Types that are no geometry of their own: composites and groups list
// members written on their own, point records belong to their 3-D string
// or surface, properties and attributes are the drawing's bookkeeping.
bool written_through_others(std::int32_t type) {
  return type == TYPE_COMPOSITE || type == TYPE_NO_GEOMETRY || (type >= TYPE_POINT_RECORD && type <= TYPE_ATTRIBUTE);
}

// The level names of the layer map; levels it does not name keep numbers.
void read_level_names(const std::string& path) {
  std::memset(DXFWR.level_names, 0, sizeof DXFWR.level_names);
  DXFRD.auto_layers = 1;
  if (path.empty()) return;
  const std::optional<std::vector<LayerMapPair>> pairs = read_layer_map_pairs(path);
  if (!pairs || pairs->empty()) return;
  DXFRD.auto_layers = 0;
  for (const LayerMapPair& pair : *pairs) {
    // A level outside the table has no layer to name.
    if (pair.level < 0 || pair.level >= DXF_WRITER_LEVELS) continue;
    const auto level = static_cast<std::int32_t>(pair.level);
    char* entry = DXFWR.level_names[level];
    std::memset(entry, ' ', sizeof DXFWR.level_names[level]);
    std::memcpy(entry, pair.name.data(), std::min(pair.name.size(), sizeof DXFWR.level_names[level]));
    if (level > DXFWR.last_named_level) DXFWR.last_named_level = level;
  }
}

void show(PromptArea area, std::string_view text) {
  Prompt36 record(text);
  ig01(area, record);
}

void write_drafting_entity(std::int32_t id) {
  switch (ENTHDR.entity_type) {
    case TYPE_LINEAR_DIMENSION:
    case TYPE_DIAMETER_DIMENSION: write_dxf_linear_dimension(); break;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL: write_dxf_radius_dimension(); break;
    case TYPE_ANGULAR_DIMENSION: write_dxf_angular_dimension(); break;
    case TYPE_CROSSHATCH: write_dxf_crosshatch(id); break;
    case TYPE_ORDINATE_DIMENSION: write_dxf_ordinate_dimension(); break;
    case TYPE_IGES_DRAFTING: write_dxf_iges_drafting(); break;
    case TYPE_RUNNING_DIMENSION: write_dxf_running_dimension(); break;
    case TYPE_TOLERANCE_FRAME: write_dxf_geometric_tolerance(); break;
    default: break;  // notes and centre marks have their cases above
  }
}

void write_entity(std::int32_t id) {
  begin_dxf_entity_placement();
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: write_dxf_point(); break;
    case TYPE_LINE: write_dxf_line(); break;
    case TYPE_ARC: write_dxf_arc(); break;
    case TYPE_CONIC:
      set_dxf_layer_name();
      write_dxf_conic(id);
      break;
    case TYPE_PLANAR_SPLINE:
      set_dxf_layer_name();
      write_dxf_planar_spline(id);
      break;
    case TYPE_2D_STRING: write_dxf_string(); break;
    case TYPE_3D_STRING: write_dxf_3d_string(id); break;
    case TYPE_LINE_ARC_STRING: write_dxf_line_arc_string(); break;
    case TYPE_NOTE: write_dxf_note(); break;
    case TYPE_CENTRE_MARK: write_dxf_centerline(); break;
    default:
      if (ENTHDR.entity_type >= TYPE_LINEAR_DIMENSION && ENTHDR.entity_type <= TYPE_TOLERANCE_FRAME) {
        // The drafting entities are exploded into plain records.
        set_dxf_layer_name();
        write_drafting_entity(id);
      } else if (!written_through_others(ENTHDR.entity_type)) {
        // Every other type has no DXF form: counted for the summary.
        ++not_written[ENTHDR.entity_type];
      }
      break;
  }
  end_dxf_entity_placement();
  // The drafting writers leave no run open for the next entity.
  DSPSTA.chain_state = 0;
}

}  // namespace

std::int32_t dxf_progress_figure(float f, float& threshold, float step) {
  if (f < threshold) return -1;
  const auto figure = static_cast<std::int32_t>(threshold * 100.0f + 0.2f);
  threshold += step;
  return figure;
}

void set_dxf_write_progress_observer(void (*observer)(std::int32_t)) { progress_observer = observer; }

const std::map<std::int32_t, std::int32_t>& dxf_entities_not_written() { return not_written; }

std::string dxf_entity_kind_name(std::int32_t type) {
  switch (type) {
    case TYPE_3D_SPLINE: return "3-D spline";
    case TYPE_LINE_ARC_STRING: return "line and arc string";
    case TYPE_RECT_ARRAY: return "rectangular array";
    case TYPE_CIRC_ARRAY: return "circular array";
    case TYPE_PLANE: return "plane";
    case TYPE_REVOLUTION_SURFACE: return "surface of revolution";
    case TYPE_TABULATED_CYLINDER: return "tabulated cylinder";
    case TYPE_RULED_SURFACE: return "ruled surface";
    case TYPE_FREE_FORM_SURFACE: return "free-form surface";
    case TYPE_FILLET_SURFACE: return "fillet surface";
    case TYPE_SPHERE: return "sphere";
    case TYPE_CYLINDER: return "cylinder";
    case TYPE_TORUS: return "torus";
    case TYPE_CONE: return "cone";
    case TYPE_COMPOSITE_SURFACE: return "composite surface";
    case TYPE_DRILL_PATH: return "drill path";
    case TYPE_TOOL_PATH: return "tool path";
    case TYPE_TOOL: return "tool";
    case TYPE_DAMAGED: return "damaged entity";
    default: return "entity type " + std::to_string(type);
  }
}

std::vector<std::string> dxf_not_written_lines(const std::map<std::int32_t, std::int32_t>& counts) {
  std::vector<std::string> lines;
  for (const auto& [type, count] : counts)
    lines.push_back("DXF ENTITY TYPE NOT WRITTEN: " + std::to_string(type) + " (" + dxf_entity_kind_name(type) + "), " +
                    std::to_string(count) + (count == 1 ? " entity" : " entities"));
  return lines;
}

DxfWriteEnd write_dxf_file(std::int32_t contents, const std::string& layer_map) {
  DxfOutput& out = dxf_output();
  not_written.clear();
  PLOTST.fill_pen_width = 0.009f;
  DXFWR.last_named_level = 0;
  DXFWR.handle = 30;
  // The map is read before the tables, whose LAYER table names its layers.
  read_level_names(layer_map);
  if (contents != ENTITIES_ONLY) {
    write_dxf_header();
    write_dxf_tables();
    write_dxf_blocks();
  }
  out.group(0, "SECTION");
  out.group(2, "ENTITIES");

  std::int32_t last = 0;
  eu01(last);
  const float span = static_cast<float>(last - 1000);
  const float step = ICNTL.dialog_mode != 0 && span > 1500.0f ? 0.01f : 0.1f;
  float threshold = step;
  show(MESSAGE_AREA, "Creating DXF File");
  show(QUESTION_AREA, "    ");

  DSPSTA.walk_all = 1;
  const bool interrupted = walk_entities_until_break([&](std::int32_t id) {
    if (out.failed()) return false;
    eu04(id);
    if (ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0) return true;
    if (span > 0.0f) {
      const float f = static_cast<float>(id - 1000) / span;
      if (const std::int32_t figure = dxf_progress_figure(f, threshold, step); figure >= 0) {
        show(QUESTION_AREA, percent_complete_text(figure));
        if (progress_observer != nullptr) progress_observer(figure);
      }
    }
    write_entity(id);
    return true;
  });
  out.group(0, "ENDSEC");
  if (contents != ENTITIES_ONLY) write_dxf_objects();
  out.group(0, "EOF");
  DSPSTA.walk_all = 0;
  if (!out.finish()) return DxfWriteEnd::WRITE_FAILED;
  return interrupted ? DxfWriteEnd::INTERRUPTED : DxfWriteEnd::WRITTEN;
}

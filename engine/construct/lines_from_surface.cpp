// "Define Lines From Surface": a picked surface is replaced by lines along
// its display paths, each path's points joined in order, in the surface's
// pen, colour and weight.
#include <array>
#include <vector>

#include "engine/construct/attributes_as.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/display/surface_strokes.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

enum LinesStep : std::int32_t { STEP_START = 1, STEP_PICK = 2, STEP_CONFIRM = 3 };

constexpr std::int32_t HELP_LINES_FROM_SURFACE = 0x2f48000;
constexpr std::int32_t ASK_SURFACE = 340;

using MeshPoint = std::array<float, 3>;

// Every point of the mesh's point records, in order; the walk stops at an
// id that names no point record.
std::vector<MeshPoint> mesh_points(const SurfaceMesh& mesh) {
  std::vector<MeshPoint> out;
  for (const std::int32_t id : mesh.ids) {
    if (!is_live_entity(id)) break;
    eu04(id);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD) break;
    for (std::int32_t k = 0; k + 2 < ENTHDR.real_count; k += 3)
      out.push_back({entity_real(k), entity_real(k + 1), entity_real(k + 2)});
  }
  return out;
}

// One line per pair of consecutive points of each path: the first family,
// then the second. Returns the number listed for display.
std::int32_t lines_along_paths(const SurfaceMesh& mesh) {
  const std::vector<MeshPoint> points = mesh_points(mesh);
  std::size_t at = 0;
  std::int32_t made = 0;
  const auto family = [&](std::int32_t curves, std::int32_t per_curve) {
    for (std::int32_t c = 0; c < curves; ++c)
      for (std::int32_t k = 0; k < per_curve; ++k, ++at) {
        if (at >= points.size()) return false;
        if (k == 0) continue;
        const MeshPoint& a = points[at - 1];
        const MeshPoint& b = points[at];
        float line[8] = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
        std::int32_t id = 0, status = 0;
        eu11(TYPE_LINE, 1, 0, nullptr, 8, line, id, status);
        // The display passes draw the listed lines after eg08.
        if (id > 0 && made < DISPLAY_ID_LIST_SIZE) display_id_list[made++] = id;
      }
    return true;
  };
  if (family(mesh.curves_a, mesh.points_a)) family(mesh.curves_b, mesh.points_b);
  return made;
}

// Replaces the surface by its lines; returns the number listed for
// display. A composite surface without a mesh is left as it is.
std::int32_t replace_surface(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  std::vector<std::int32_t> ints(static_cast<std::size_t>(std::clamp(ENTHDR.int_count, 0, 511)));
  for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = entity_int(static_cast<std::int32_t>(k));
  const SurfaceMesh mesh = surface_mesh_of(type, subtype, ints.data(), static_cast<std::int32_t>(ints.size()));
  if (!mesh.valid) return 0;
  erase_entity_image(id);
  eu02(id);
  write_journal_record('P', id, 0);
  ENTHDR.flag_18 = 1;
  eu03(id);
  std::int32_t made = 0;
  {
    const AttributesOf as_surface(ENTHDR.pen, ADCOM.current_level, ENTHDR.weight, ENTHDR.colour, CMDSTA.line_font);
    made = lines_along_paths(mesh);
  }
  std::vector<std::int32_t> deleted;
  std::int32_t screen_fields[2] = {};
  eu15a(id, deleted, screen_fields);
  return made;
}

}  // namespace

void define_lines_from_surface() {
  ICNTL.help_context = HELP_LINES_FROM_SURFACE;
  for (;;) {
    switch (CMDSTA.step) {
      case STEP_CONFIRM: {
        if (!pick_counts() || CMDSTA.reply < 1) {
          end_construction_command();
          return;
        }
        const std::int32_t id = CMDSTA.reply;
        Prompt36 question("Selection OK?");
        ig04(question);
        eg07(id, 0);
        if (CMDSTA.key_status == 0 || (CMDSTA.key_status < 0 && CMDSTA.reply == 2)) {
          CMDSTA.step = STEP_PICK;
          break;
        }
        // A composite surface without display paths ends the command.
        eu02(id);
        if (ENTHDR.entity_type == TYPE_COMPOSITE_SURFACE && (ENTHDR.subtype == 3 || ENTHDR.subtype == 4)) {
          end_construction_command();
          return;
        }
        // The lines are drawn and the next surface is asked.
        std::int32_t listed = -replace_surface(id);
        CMDSTA.step = STEP_PICK;
        if (listed < 0) eg08(listed);
        break;
      }
      case STEP_PICK: {
        show_command_title("Define Lines From Surface");
        std::initializer_list<std::int32_t> surfaces = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
        eg02(0);
        set_pick_types(surfaces);
        start_construction_pick(STEP_CONFIRM, ASK_SURFACE);
      }
      default: CMDSTA.step = STEP_PICK; break;
    }
  }
}

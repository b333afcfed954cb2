// The PATRAN output command (link 43): the drawing's points, lines, arcs,
// ellipses and planar splines as GRID and LINE packets of a PATRAN neutral
// file. Its steps run on the file commands' step machine, entered again
// after the file listing.
//
// Sections: words; the walk; the file; the steps; the command.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/plot_printing.h"
#include "output/file_command.h"
#include "output/output_links.h"
#include "output/output_option_paths.h"
#include "output/page_output_steps.h"
#include "output/patran/patran_cards.h"

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_NAME = 1,
  STEP_END = 2,
  STEP_PICKED = 3,
  STEP_EXISTING = 4,
};

constexpr std::int32_t PATRAN_FILE_KIND = 57;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t LIST_PATRAN_FILES = 25;
constexpr std::int32_t ELLIPSE = 2;  // the conic subtype converted
constexpr std::string_view TITLE = "Patran Interface";

// ---- The walk ----

void show_in_question_line(std::string_view text) {
  Prompt36 record(text);
  ig01(QUESTION_AREA, record);
}

using Point = std::array<float, 3>;

struct Walk {
  PatranNodes nodes;
  std::vector<PatranPiece> pieces;
};

// A point of the entity's view in the model view.
Point to_model(const float p[3]) {
  float m[12];
  gm14(ENTHDR.view, VIEWST.model_view, m);
  Point out{};
  gm15(p, m, out.data());
  return out;
}

Point curve_point(std::int32_t id, float t) {
  float out[3] = {};
  evcur(-1, id, t, out);  // negative: the curve is set up afresh
  return to_model(out);
}

// A piece from its four samples at `t`, the first and last being its ends.
PatranPiece piece_of(std::int32_t start, std::int32_t end, const std::array<Point, 4>& s, const std::array<float, 4>& t,
                     const Point& first, const Point& last) {
  PatranPiece p;
  p.start_node = start;
  p.end_node = end;
  p.t = t;
  for (int axis = 0; axis < 3; ++axis) {
    for (int k = 0; k < 4; ++k) p.samples[axis][k] = s[k][axis];
    p.ends[axis] = {first[axis], last[axis]};
  }
  return p;
}

void add_line(Walk& w, const std::vector<float>& r) {
  if (r.size() < 8) return;
  const Point a{r[2], r[3], r[4]}, b{r[5], r[6], r[7]};
  const std::int32_t na = w.nodes.node_of(a), nb = w.nodes.node_of(b);
  std::array<Point, 4> s{};
  for (int k = 0; k < 4; ++k)
    for (int axis = 0; axis < 3; ++axis) s[k][axis] = a[axis] + static_cast<float>(k) * (b[axis] - a[axis]) / 3.0f;
  s[0] = a;
  s[3] = b;
  w.pieces.push_back(piece_of(na, nb, s, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}, a, b));
}

// The inner parameters of an ellipse piece from h to a, denser where the
// curve turns fastest.
std::array<float, 2> ellipse_inner(const std::vector<float>& r, float h, float a) {
  const float big_a = r[9], big_b = r[10];
  const float ratio = big_b != 0.0f ? big_a / big_b : 1.0f;
  const float q = ratio != 0.0f ? (a - h) / (3.0f * ratio * ratio) : (a - h) / 3.0f;
  const bool by_cos = big_a < big_b;
  const float eh = by_cos ? std::fabs(std::cos(h)) : std::fabs(std::sin(h));
  const float ea = by_cos ? std::fabs(std::cos(a)) : std::fabs(std::sin(a));
  if (eh < ea) {
    const float l = h + q;
    return {l, (a + l) / 2.0f};
  }
  const float m = a - q;
  return {(h + m) / 2.0f, m};
}

void add_arc_or_ellipse(Walk& w, std::int32_t id, bool ellipse) {
  const std::vector<float> r = current_entity_reals();
  if (r.size() < (ellipse ? 11u : 2u)) return;
  const float d = r[1] - r[0] + 0.000001f;
  const std::int32_t n = patran_arc_pieces(d, CMDSTA.pi);
  // A whole circle or ellipse closes on its first node: its end, evaluated
  // a turn on, lies a few units in the last place away.
  const bool whole = d >= 2.0f * CMDSTA.pi - 0.0001f;
  std::int32_t first = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    const float h = r[0] + static_cast<float>(k - 1) * d / static_cast<float>(n);
    const float end = r[0] + static_cast<float>(k) * d / static_cast<float>(n);
    const std::int32_t na = w.nodes.node_of(curve_point(id, h));
    if (k == 1) first = na;
    const std::int32_t nb = whole && k == n ? first : w.nodes.node_of(curve_point(id, end));
    const float a = end + 0.000001f;
    std::array<float, 2> inner{h + (a - h) / 3.0f, h + 2.0f * (a - h) / 3.0f};
    if (ellipse) inner = ellipse_inner(r, h, a);
    const std::array<Point, 4> s{curve_point(id, h), curve_point(id, inner[0]), curve_point(id, inner[1]),
                                 curve_point(id, a)};
    const float span = a - h != 0.0f ? a - h : 1.0f;
    w.pieces.push_back(piece_of(na, nb, s, {0.0f, (inner[0] - h) / span, (inner[1] - h) / span, 1.0f}, s[0], s[3]));
  }
}

// Point i (from 1) of an m-point planar spline, moved by its offset.
Point spline_point(const std::vector<float>& r, std::int32_t i, std::int32_t m) {
  float x = 0.0f, y = 0.0f, angle = 0.0f;
  if (i < m) {
    x = r[6 * i + 4];
    y = r[6 * i + 5];
    angle = r[6 * i + 6] + r[6 * i + 7];
  } else {
    const float radius = r[6 * m + 3] - r[6 * m - 3], theta = r[6 * m];
    x = r[6 * m - 2] + radius * std::cos(theta);
    y = r[6 * m - 1] + radius * std::sin(theta);
    angle = theta + r[6 * m + 2];
  }
  if (r[8] != 0.0f) {
    x -= r[8] * std::sin(angle);
    y += r[8] * std::cos(angle);
  }
  const float p[3] = {x, y, r[7]};
  return to_model(p);
}

void add_spline(Walk& w, std::int32_t id) {
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> r = current_entity_reals();
  if (ints.empty()) return;
  const std::int32_t m = ints[0];
  // Every word the spans read must lie inside the entity.
  if (m < 2 || 6 * static_cast<std::int64_t>(m) + 3 >= static_cast<std::int64_t>(r.size())) return;
  std::vector<std::int32_t> node(static_cast<std::size_t>(m) + 1);
  for (std::int32_t i = 1; i <= m; ++i) node[static_cast<std::size_t>(i)] = w.nodes.node_of(spline_point(r, i, m));
  const float u = 1.0f / (50.0f * static_cast<float>(m));
  for (std::int32_t i = 1; i < m; ++i) {
    const float ts = r[6 * i + 3];
    const float te = i == m - 1 ? r[1] : r[6 * i + 9];
    const float delta = (te - ts) / (50.0f * static_cast<float>(m));
    const std::array<Point, 4> s{curve_point(id, ts + delta), curve_point(id, ts + (te - ts) / 3.0f),
                                 curve_point(id, te - (te - ts) / 3.0f), curve_point(id, te - delta)};
    w.pieces.push_back(piece_of(node[static_cast<std::size_t>(i)], node[static_cast<std::size_t>(i) + 1], s,
                                {u, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f - u}, curve_point(id, ts), curve_point(id, te)));
  }
}

// The entities from the last to the first; a stop request ends the walk
// with what was found.
Walk walk_entities() {
  const float tolerance = std::pow(std::fabs(CMDSTA.drawing_tolerance), 1.5f);
  Walk w{PatranNodes(tolerance), {}};
  std::int32_t id = 0;
  eu01(id);
  const std::int32_t last = id;
  const float span = static_cast<float>(std::max(last - 999, 1));
  std::int32_t shown = 0;
  for (; id > 0; eu01(id)) {
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      break;
    }
    while (shown < 5 && static_cast<float>(last - id) / span >= 0.2f * static_cast<float>(shown + 1))
      show_in_question_line(percent_complete_text(20 * ++shown));
    eu02(id);
    if (ENTHDR.entity_type > TYPE_PLANAR_SPLINE) continue;
    eu04(id);
    const std::int32_t type = ENTHDR.entity_type;
    if (type == TYPE_POINT) {
      const std::vector<float> r = current_entity_reals();
      if (r.size() >= 3) w.nodes.node_of({r[0], r[1], r[2]});
    } else if (type == TYPE_LINE) {
      add_line(w, current_entity_reals());
    } else if (type == TYPE_ARC) {
      add_arc_or_ellipse(w, id, false);
    } else if (type == TYPE_CONIC) {
      // Only ellipses have the parameter form the pieces follow; both the
      // nodes and the LINE packets leave the other conics out.
      if (ENTHDR.subtype == ELLIPSE) add_arc_or_ellipse(w, id, true);
    } else if (type == TYPE_PLANAR_SPLINE) {
      add_spline(w, id);
    }
  }
  return w;
}

// ---- The file ----

// The document written and checked; false when any write failed.
bool write_document(const std::string& name, const std::string& text) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

// ---- The steps ----

class PatranCommand final : public FileCommand {
 public:
  PatranCommand() : FileCommand({STEP_EXISTING, STEP_NAME, STEP_EXISTING, STEP_PICKED}) {}

 private:
  // The chooser before the frame's chosen path of the dialog mode.
  std::int32_t ask_name() override {
    if (ICNTL.file_choosers != 0) return name_by_chooser();
    if (ICNTL.dialog_mode == 1) {
      std::array<char, 1024> buffer;
      if (get_chosen_patran_path(buffer) == 0 || chosen_file_path.empty()) return ROAD_LEAVE;
      file.name = chosen_file_path;
      return ROAD_OPEN;
    }
    return name_by_question();
  }
  OutputNameQuestion name_question() const override { return {".pat", PATRAN_FILE_KIND, LIST_PATRAN_FILES, TITLE}; }
  bool choose_file(std::string& path) override { return choose_patran_file(path); }

  std::int32_t open_file() override {
    // The file is opened before the walk, so that a folder it cannot be made
    // in is told at once.
    std::FILE* probe = std::fopen(file.name.c_str(), "ab");
    if (probe == nullptr) return cannot_open();
    std::fclose(probe);
    show_message("Writing Patran File");
    ig08(CLEAR_QUESTION_LINE);
    const Walk w = walk_entities();
    if (!write_document(file.name, patran_document(w.nodes, w.pieces)))
      show_message_and_wait("Error Writing Patran File");
    else
      report_file_written("Patran", file.name);
    return STEP_END;
  }

  std::int32_t command_step(std::int32_t, bool) override { return ROAD_LEAVE; }  // STEP_END
};

PatranCommand command;

}  // namespace

// ---- The command ----

void write_patran_file() { command.run(); }

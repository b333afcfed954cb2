// The geometric analysis dialogs: reference origin and tolerances, the 3-D
// geometry definition, and the read-only 2-D and 3-D results.
#include "engine/window/analysis_dialogs.h"

#include <QButtonGroup>
#include <QLabel>
#include <array>
#include <string>

#include "dialogs/engine_dialog.h"
#include "engine/exec/number_text.h"
#include "shell/app/dialog_controls.h"
#include "shell/frame/frame_popups.h"

using engine_dialog::EngineDialog;

namespace {

constexpr int ORIGIN_GLOBAL = 3901, ORIGIN_KEY_IN = 3902, ORIGIN_CENTRE = 3903, ORIGIN_POINT = 3904;
constexpr int ORIGIN_X = 3905, ORIGIN_Y = 3906, IN_TOL = 3907, OUT_TOL = 3908;
constexpr int SOLID_PROJECT = 4101, SOLID_ABOUT_Y = 4103, INITIAL_Z = 4104, FINAL_Z = 4105, DENSITY = 4106;

class ReferenceOriginDialog : public EngineDialog {
 public:
  ReferenceOriginDialog(QWidget* owner, ReferenceOrigin& origin)
      : EngineDialog("Reference Origin and Tolerances", owner) {
    auto* modes = new QButtonGroup(this);
    QGridLayout* g = group("Local Origin Mode", modes,
                           {{ORIGIN_GLOBAL, "&Global Coordinates"},
                            {ORIGIN_KEY_IN, "&Key In Coordinates"},
                            {ORIGIN_CENTRE, "Center of Gra&vity"},
                            {ORIGIN_POINT, "Choose &Point"}},
                           0, 0, 1, 2);
    field(g, ORIGIN_X, "&X:", 4);
    field(g, ORIGIN_Y, "&Y:", 5);
    field(body(), IN_TOL, "&In Tol:", 1);
    field(body(), OUT_TOL, "&Out Tol:", 2);
    add_buttons();
    check_radio(this, ORIGIN_GLOBAL);
    write_real_field(this, ORIGIN_X, 0.0f);
    write_real_field(this, ORIGIN_Y, 0.0f);
    write_real_field(this, IN_TOL, origin.in_tol);
    write_real_field(this, OUT_TOL, origin.out_tol);
    enable_control_range(this, ORIGIN_X, ORIGIN_Y, false);
    connect(modes, &QButtonGroup::buttonClicked, this,
            [this] { enable_control_range(this, ORIGIN_X, ORIGIN_Y, is_checked(this, ORIGIN_KEY_IN)); });
    accept_fields = [this, &origin]() -> std::int32_t {
      const std::int32_t mode = get_radio_choice(this, ORIGIN_GLOBAL, ORIGIN_POINT);
      ReferenceOrigin typed = origin;
      if (mode == 2 && (!take_real(ORIGIN_X, typed.x) || !take_real(ORIGIN_Y, typed.y))) return 0;
      // Only numbers are required of the tolerances: the command checks them.
      if (!take_real(IN_TOL, typed.in_tol) || !take_real(OUT_TOL, typed.out_tol)) return 0;
      origin = typed;
      return mode;
    };
  }
};

class SolidDefinitionDialog : public EngineDialog {
 public:
  SolidDefinitionDialog(QWidget* owner, SolidDefinition& definition) : EngineDialog("3D Geometry Definition", owner) {
    auto* kinds = new QButtonGroup(this);
    body()->addWidget(radio(kinds, SOLID_PROJECT, "Project 2D Section Along Z Axis"), 0, 0, 1, 2);
    body()->addWidget(radio(kinds, SOLID_PROJECT + 1, "Rotate 2D Section About X Axis"), 1, 0, 1, 2);
    body()->addWidget(radio(kinds, SOLID_ABOUT_Y, "Rotate 2D Section About Y Axis"), 2, 0, 1, 2);
    field(body(), INITIAL_Z, "Initial Z:", 3);
    field(body(), FINAL_Z, "Final Z:", 4);
    field(body(), DENSITY, "Density:", 5);
    QPushButton* ok = add_lone_ok();
    check_radio(this, SOLID_PROJECT);
    write_real_field(this, INITIAL_Z, -1.0f);
    write_real_field(this, FINAL_Z, 1.0f);
    write_real_field(this, DENSITY, 1.0f);
    connect(kinds, &QButtonGroup::buttonClicked, this,
            [this] { enable_control_range(this, INITIAL_Z, FINAL_Z, is_checked(this, SOLID_PROJECT)); });
    connect(ok, &QPushButton::clicked, this, [this, &definition] {
      const std::int32_t kind = get_radio_choice(this, SOLID_PROJECT, SOLID_ABOUT_Y);
      SolidDefinition typed = definition;
      if (kind == 1 && (!take_real(INITIAL_Z, typed.initial_z) || !take_real(FINAL_Z, typed.final_z))) return;
      if (!take_real(DENSITY, typed.density, [](float v) { return v > 0; })) return;
      definition = typed;
      done(kind);
    });
  }
};

// A read-only dialog of labelled rows of values.
class ResultsDialog : public EngineDialog {
 public:
  ResultsDialog(QWidget* owner, const QString& caption, int ok_id) : EngineDialog(caption, owner) {
    QPushButton* ok = add_lone_ok(ok_id);
    connect(ok, &QPushButton::clicked, this, [this, ok_id] { done(ok_id == engine_dialog::ID_OK ? 1 : 0); });
  }
  void head(const char* text, int column) { body()->addWidget(new QLabel(text, this), 0, column); }
  void row(const char* label, int row) { body()->addWidget(new QLabel(label, this), row, 0); }
  void value(int id, int row, int column, const std::string& text) {
    auto* l = new QLabel(QString::fromLatin1(text.c_str()), this);
    set_control_id(l, id);
    body()->addWidget(l, row, column);
  }
  // ( x , y , z ) in one cell, the values in fields 4008-4010.
  void centre_row(int row, const std::array<std::string, 3>& xyz) {
    auto* cell = new QWidget(this);
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    const char* marks[] = {"(", ",", ",", ")"};
    for (int k = 0; k < 3; ++k) {
      line->addWidget(new QLabel(marks[k], cell));
      auto* l = new QLabel(QString::fromLatin1(xyz[static_cast<std::size_t>(k)].c_str()), cell);
      set_control_id(l, 4008 + k);
      line->addWidget(l);
    }
    line->addWidget(new QLabel(marks[3], cell));
    body()->addWidget(cell, row, 1, 1, 3);
  }
};

// Esc closes the 2-D results but not the 3-D results.
class StayingResultsDialog : public ResultsDialog {
 public:
  using ResultsDialog::ResultsDialog;
  void reject() override {}
};

}  // namespace

std::string analysis_value_text(float value, std::int32_t decimals) { return engine_real_text(value, decimals); }

std::string centre_of_gravity_text(float x, float y, std::int32_t decimals) {
  std::array<char, 68> rx{}, ry{};
  flasc(x, decimals, rx);
  flasc(y, decimals, ry);
  return "X  =  " + std::string(prompt_record_text(rx)) + ",    Y  =  " + std::string(prompt_record_text(ry));
}

std::int32_t run_reference_origin_dialog(ReferenceOrigin& origin) {
  if (!engine_dialogs_available()) return 0;
  ReferenceOriginDialog dialog(engine_dialog_owner(), origin);
  const int r = dialog.exec();
  return r >= 1 && r <= 4 ? r : 0;
}

std::int32_t run_3d_geometry_dialog(SolidDefinition& definition) {
  if (!engine_dialogs_available()) return 0;
  SolidDefinitionDialog dialog(engine_dialog_owner(), definition);
  const int r = dialog.exec();
  return r >= 1 && r <= 3 ? r : 0;
}

std::int32_t show_2d_analysis_results(std::span<const float, 13> v, std::int32_t decimals) {
  if (!engine_dialogs_available()) return 0;
  ResultsDialog d(engine_dialog_owner(), "2-D Analysis Results", engine_dialog::ID_CANCEL);
  d.head("X", 1), d.head("Y", 2), d.head("Polar", 3);
  const char* rows[] = {
      "Perimeter:", "Area:", "Center of Gravity:", "First Moments:", "Moments of Intertia:", "Radii of Gyration:"};
  for (int r = 0; r < 6; ++r) d.row(rows[r], r + 1);
  auto text = [decimals](float x) { return analysis_value_text(x, decimals); };
  d.value(3801, 1, 1, text(v[0]));
  d.value(3802, 2, 1, text(v[1]));
  d.value(3803, 3, 1, centre_of_gravity_text(v[2], v[3], decimals));
  d.value(3805, 4, 1, text(v[4]));
  d.value(3806, 4, 2, text(v[5]));
  d.value(3813, 4, 3, text(v[12]));
  d.value(3807, 5, 1, text(v[6]));
  d.value(3808, 5, 2, text(v[7]));
  d.value(3811, 5, 3, text(v[10]));
  d.value(3809, 6, 1, text(v[8]));
  d.value(3810, 6, 2, text(v[9]));
  d.value(3812, 6, 3, text(v[11]));
  d.exec();
  return 0;
}

std::int32_t show_3d_analysis_results(std::span<const float, 18> v, std::int32_t decimals) {
  if (!engine_dialogs_available()) return 1;
  StayingResultsDialog d(engine_dialog_owner(), "Analysis 3-D Results", engine_dialog::ID_OK);
  d.head("X", 1), d.head("Y", 2), d.head("Z", 3), d.head("Spherical", 4);
  const char* rows[] = {"Surface Area:",         "Volume:",           "Weight:",
                        "Weight / Unit Length:", "Center of Mass:",   "First Moments:",
                        "Moments of Inertia:",   "Radii of Gyration:"};
  for (int r = 0; r < 8; ++r) d.row(rows[r], r + 1);
  auto text = [decimals](float x) { return analysis_value_text(x, decimals); };
  for (int k = 0; k < 4; ++k) d.value(4001 + k, k + 1, 1, text(v[static_cast<std::size_t>(k)]));
  d.centre_row(5, {text(v[7]), text(v[8]), text(v[9])});
  for (int k = 0; k < 3; ++k) d.value(4005 + k, 6, 1 + k, text(v[static_cast<std::size_t>(4 + k)]));
  for (int k = 0; k < 3; ++k) d.value(4011 + k, 7, 1 + k, text(v[static_cast<std::size_t>(10 + k)]));
  d.value(4017, 7, 4, text(v[16]));
  for (int k = 0; k < 3; ++k) d.value(4014 + k, 8, 1 + k, text(v[static_cast<std::size_t>(13 + k)]));
  d.value(4018, 8, 4, text(v[17]));
  d.exec();
  return 1;
}

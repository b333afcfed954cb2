// The "Shading Modals" property sheet: the View, Render and Lights pages,
// the Render page's enabling rule, the Lights page's list and fields, and
// the engine's entry that runs the sheet and writes back on OK.
#include "dialogs/shading_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/window/shade_dialogs.h"
#include "shell/app/dialog_controls.h"

namespace {

// A tab page and its top-level layout; controls are parented to `widget` and stacked in `column`.
struct Page {
  QWidget* widget;
  QVBoxLayout* column;
};

// The widget starts without a parent; addTab() hands it to the tab widget, which then owns it.
Page new_page(QTabWidget* tabs, const char* title) {
  auto* w = new QWidget;
  auto* column = new QVBoxLayout(w);
  tabs->addTab(w, QString::fromLatin1(title));
  return {w, column};
}

// The returned form lays out the inside of the titled box, while the box itself goes into
// `layout`.
QFormLayout* form_in(QWidget* owner, QLayout* layout, const char* title) {
  auto* box = new QGroupBox(QString::fromLatin1(title), owner);
  auto* form = new QFormLayout(box);
  layout->addWidget(box);
  return form;
}

// The radio of a 0-based choice in the group first..last.
void check_choice(QWidget* w, int first, int last, std::int32_t index) {
  // An index outside the group leaves the radios as they are. For the group 2713..2716, index 3
  // checks 2716 and index 4 does nothing.
  if (index >= 0 && first + index <= last) check_radio(w, first + index);
}

}  // namespace

// Builds the three pages in turn. On each, the controls are created before the values are written,
// because the writes find their control by id under the sheet. The sheet edits its own copy of the
// values, so the caller's stay as they were.
ShadingSheet::ShadingSheet(const ShadingSheetValues& v, QWidget* parent) : QDialog(parent), values_(v) {
  setWindowTitle(QStringLiteral("Shading Modals"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  layout->addWidget(tabs_);

  Page view = new_page(tabs_, "View");
  add_radios(view.widget, view.column, "Projection", 2801, {"&Parallel", "P&erspective"});
  QFormLayout* eye = form_in(view.widget, view.column, "Eye Point");
  add_line_field(view.widget, eye, "&X:", 2803);
  add_line_field(view.widget, eye, "&Y:", 2804);
  add_line_field(view.widget, eye, "&Z:", 2805);
  add_radios(view.widget, view.column, "Buffering Mode", 2806, {"&Watch Repaint", "&View Results Only"});
  QGroupBox* rotation = add_radios(view.widget, view.column, "Rotation", 2808, {"&Clockwise", "C&ounterclockwise"});
  auto* rotation_form = new QFormLayout;
  // The angle field goes inside the Rotation box, below its radios. The cast relies on
  // add_radios() giving the box a QVBoxLayout.
  static_cast<QVBoxLayout*>(rotation->layout())->addLayout(rotation_form);
  add_line_field(rotation, rotation_form, "&Angle:", 2810);
  auto* steps = new QFormLayout;
  view.column->addLayout(steps);
  add_line_field(view.widget, steps, "Pa&n/Zoom %:", 2811);
  add_line_field(view.widget, steps, "&Repeat Factor:", 2812);
  add_check(view.widget, view.column, "&Model Axes", 2813);
  check_choice(this, 2801, 2802, v.view.projection);
  write_real_field(this, 2803, v.view.eye[0]);
  write_real_field(this, 2804, v.view.eye[1]);
  write_real_field(this, 2805, v.view.eye[2]);
  check_choice(this, 2806, 2807, v.view.buffering);
  check_choice(this, 2808, 2809, v.view.direction);
  write_real_field(this, 2810, v.view.angle);
  write_real_field(this, 2811, v.view.pan_zoom_percent);
  write_int_field(this, 2812, v.view.repeat);
  // Only the value 1 checks the axes box, while any nonzero culling or edges value checks theirs.
  set_checked(this, 2813, v.view.axes == 1);

  Page render = new_page(tabs_, "Render");
  add_check(render.widget, render.column, "Back &Face Culling", 2701);
  add_check(render.widget, render.column, "&Show Edges", 2702);
  add_radios(render.widget, render.column, "Edge Color", 2703, {"&White", "B&lack"});
  // The model radios have ids 2713 to 2716, apart from the fields 2705 to 2711 that they enable,
  // so the model is the id minus 2713.
  add_radios(render.widget, render.column, "Reflection", 2713, {"None", "Ambient", "Diffuse", "Specular"});
  QFormLayout* coefficients = form_in(render.widget, render.column, "Reflection Coefficients");
  add_line_field(render.widget, coefficients, "&Ambient:", 2705);
  add_line_field(render.widget, coefficients, "&Diffuse:", 2706);
  add_line_field(render.widget, coefficients, "S&pecular:", 2707);
  QFormLayout* specular = form_in(render.widget, render.column, "Specular Coefficients");
  add_line_field(render.widget, specular, "% &Red:", 2708);
  add_line_field(render.widget, specular, "% &Green:", 2709);
  add_line_field(render.widget, specular, "% &Blue:", 2710);
  add_line_field(render.widget, specular, "&Exponent:", 2711);
  set_checked(this, 2701, v.render.culling != 0);
  set_checked(this, 2702, v.render.edges != 0);
  check_choice(this, 2703, 2704, v.render.edge_colour);
  check_choice(this, 2713, 2716, v.render.model);
  write_real_field(this, 2705, v.render.ambient);
  write_real_field(this, 2706, v.render.diffuse);
  write_real_field(this, 2707, v.render.specular);
  write_real_field(this, 2708, v.render.red);
  write_real_field(this, 2709, v.render.green);
  write_real_field(this, 2710, v.render.blue);
  write_int_field(this, 2711, v.render.exponent);
  // Checking a radio from code emits no clicked signal, so the starting state is applied here;
  // later changes come through the connections below.
  apply_render_enabling(v.render.model);
  for (int k = 0; k < 4; ++k)
    connect(static_cast<QRadioButton*>(control(2713 + k)), &QRadioButton::clicked, this,
            [this, k] { apply_render_enabling(k); });

  Page lights = new_page(tabs_, "Lights");
  auto* row = new QHBoxLayout;
  lights.column->addLayout(row);
  auto* left = new QVBoxLayout;
  row->addLayout(left);
  auto* lights_label = new QLabel(QStringLiteral("&Lights:"), lights.widget);
  left->addWidget(lights_label);
  lights_ = new QListWidget(lights.widget);
  lights_label->setBuddy(lights_);
  set_control_id(lights_, 2901);
  left->addWidget(lights_);
  auto* right = new QVBoxLayout;
  row->addLayout(right);
  add_radios(lights.widget, right, "Light Status", 2902, {"&Off", "&Undefined", "O&n"});
  add_radios(lights.widget, right, "Light Type", 2905, {"&Ambient", "&Directional", "&Positional"});
  QFormLayout* colour = form_in(lights.widget, right, "Light Color");
  add_line_field(lights.widget, colour, "% &Red:", 2908);
  add_line_field(lights.widget, colour, "% &Green:", 2909);
  add_line_field(lights.widget, colour, "% &Blue:", 2910);
  QFormLayout* direction = form_in(lights.widget, right, "Light Direction");
  add_line_field(lights.widget, direction, "&X:", 2911);
  add_line_field(lights.widget, direction, "&Y:", 2912);
  add_line_field(lights.widget, direction, "&Z:", 2913);
  QFormLayout* positional = form_in(lights.widget, right, "Positional Coefficients");
  add_line_field(lights.widget, positional, "Coef. &1:", 2914);
  add_line_field(lights.widget, positional, "Coef. &2:", 2915);
  // The list is in light order (its texts sort so as they are numbered).
  for (int n = 0; n < 8; ++n)
    lights_->addItem(QString::fromStdString(light_list_text(values_.lights[static_cast<std::size_t>(n)], n)));
  // Light records hold the status as -1 off, 0 undefined and 1 on, in the order of the radios 2902
  // to 2904.
  const int status_of[3] = {-1, 0, 1};
  // A status click supplies its own status and takes the type from the type radios.
  // get_radio_choice() counts from 1, which matches the record's types 1 to 3.
  for (int k = 0; k < 3; ++k)
    connect(static_cast<QRadioButton*>(control(2902 + k)), &QRadioButton::clicked, this,
            [this, k, status_of] { apply_light_enabling(status_of[k], get_radio_choice(this, 2905, 2907)); });
  // A type click does the reverse. The status choice of 1 to 3 less 2 gives the record's -1 to 1,
  // so On, the third radio, becomes 1.
  for (int k = 0; k < 3; ++k)
    connect(static_cast<QRadioButton*>(control(2905 + k)), &QRadioButton::clicked, this,
            [this, k] { apply_light_enabling(get_radio_choice(this, 2902, 2904) - 2, k + 1); });
  // The first light is shown and its row selected before currentRowChanged is connected, so
  // selecting the row doesn't load the light a second time.
  show_light(0);
  lights_->setCurrentRow(0);
  connect(lights_, &QListWidget::currentRowChanged, this, [this](int n) {
    if (n >= 0 && n < 8) show_light(n);
  });
  add_ok_cancel(this, layout);
}

// dialog_control() takes a non-const widget, hence the cast in a const method.
QWidget* ShadingSheet::control(int id) const { return dialog_control(const_cast<ShadingSheet*>(this), id); }

// Each model adds to the fields of the one before. Model 2 enables 2705 and 2706 and leaves 2707
// to 2711 disabled; model 0 disables them all.
void ShadingSheet::apply_render_enabling(std::int32_t model) {
  const RenderEnabling e = render_enabling(model);
  enable_control_range(this, 2705, 2705, e.ambient);
  enable_control_range(this, 2706, 2706, e.diffuse);
  enable_control_range(this, 2707, 2711, e.specular);
}

// Takes the record's numbering, status -1 to 1 and type 1 to 3, not the 0-based one of
// ShadingLightFields. An undefined light keeps only its status radios enabled.
void ShadingSheet::apply_light_enabling(std::int32_t status, std::int32_t type) {
  if (status == 0) {
    enable_control_range(this, 2905, 2915, false);
    return;
  }
  enable_control_range(this, 2905, 2910, true);
  // Types 2 and 3 have a direction or position and type 3 alone has coefficients, so a directional
  // light enables 2905 to 2913 but not 2914 or 2915.
  enable_control_range(this, 2911, 2913, type > 1);
  enable_control_range(this, 2914, 2915, type == 3);
}

// Loads light n from values_ into the fields. shown_ must follow along, since accept() stores the
// fields into that record.
void ShadingSheet::show_light(int n) {
  shown_ = n;
  const ShadeLight& light = values_.lights[static_cast<std::size_t>(n)];
  // fields_ carries over from light to light: showing an ambient light after a positional one
  // leaves the earlier X, Y, Z and coefficients in their fields, disabled.
  show_light_record(light, fields_);
  check_choice(this, 2902, 2904, fields_.status);
  // An undefined light sets no type, colour or position, so those controls go on showing the
  // previous light.
  if (light.status != 0) {
    check_choice(this, 2905, 2907, fields_.type);
    write_real_field(this, 2908, fields_.red);
    write_real_field(this, 2909, fields_.green);
    write_real_field(this, 2910, fields_.blue);
    write_real_field(this, 2911, fields_.x);
    write_real_field(this, 2912, fields_.y);
    write_real_field(this, 2913, fields_.z);
    write_real_field(this, 2914, fields_.coefficient_1);
    write_real_field(this, 2915, fields_.coefficient_2);
  }
  apply_light_enabling(light.status, light.type);
}

// Turns the 1-based radio choices into the 0-based fields; with no radio checked the result is -1.
// Disabled fields are read too, and store_light_record() picks the words that the type uses.
void ShadingSheet::read_light_fields(ShadingLightFields& f) const {
  auto* self = const_cast<ShadingSheet*>(this);
  f.status = get_radio_choice(self, 2902, 2904) - 1;
  f.type = get_radio_choice(self, 2905, 2907) - 1;
  std::int32_t ok = 0;
  // The Lights page checks no value: a field that holds no number reads 0.
  f.red = read_real_field(self, 2908, ok);
  f.green = read_real_field(self, 2909, ok);
  f.blue = read_real_field(self, 2910, ok);
  f.x = read_real_field(self, 2911, ok);
  f.y = read_real_field(self, 2912, ok);
  f.z = read_real_field(self, 2913, ok);
  f.coefficient_1 = read_real_field(self, 2914, ok);
  f.coefficient_2 = read_real_field(self, 2915, ok);
}

// Everything is collected in a copy, so a refused field leaves values_ untouched and the sheet
// open. The pages are checked in tab order, and the page with the refused field is brought to the
// front.
void ShadingSheet::accept() {
  ShadingSheetValues v = values_;
  float value = 0.0f;
  const int view_reals[] = {2803, 2804, 2805, 2810, 2811};
  float* view_targets[] = {&v.view.eye[0], &v.view.eye[1], &v.view.eye[2], &v.view.angle, &v.view.pan_zoom_percent};
  for (int k = 0; k < 5; ++k) {
    if (!real_field(this, view_reals[k], value)) return tabs_->setCurrentIndex(0);
    *view_targets[k] = value;
  }
  std::int32_t ok = 0;
  v.view.repeat = read_int_field(this, 2812, ok);
  // Only an `ok` of 1 means that the text was read as a number.
  if (ok != 1) {
    tabs_->setCurrentIndex(0);
    reject_field(this, 2812);
    return;
  }
  v.view.projection = get_radio_choice(this, 2801, 2802) - 1;
  v.view.buffering = get_radio_choice(this, 2806, 2807) - 1;
  v.view.direction = get_radio_choice(this, 2808, 2809) - 1;
  v.view.axes = is_checked(this, 2813) ? 1 : 0;

  ShadingRenderPage& r = v.render;
  r.culling = is_checked(this, 2701) ? 1 : 0;
  r.edges = is_checked(this, 2702) ? 1 : 0;
  r.edge_colour = get_radio_choice(this, 2703, 2704) - 1;
  // With no radio checked the choice less 1 would be -1; the lower bound makes that model 0, which
  // reads no value field.
  r.model = std::max(get_radio_choice(this, 2713, 2716) - 1, 0);
  // Only the values the model uses are read; the others go back as shown.
  const int render_reals[] = {2705, 2706, 2707, 2708, 2709, 2710};
  float* render_targets[] = {&r.ambient, &r.diffuse, &r.specular, &r.red, &r.green, &r.blue};
  // The fields are listed in the order the models need them, so a count is enough: model 1 reads
  // the first, model 2 the first two and model 3 all six.
  const int used = r.model == 0 ? 0 : r.model == 1 ? 1 : r.model == 2 ? 2 : 6;
  for (int k = 0; k < used; ++k) {
    if (!real_field(this, render_reals[k], value)) return tabs_->setCurrentIndex(1);
    *render_targets[k] = value;
  }
  // The exponent is a whole number, so it is read apart from the loop of reals, and only for the
  // specular model.
  if (r.model == 3) {
    r.exponent = read_int_field(this, 2711, ok);
    if (ok != 1) {
      tabs_->setCurrentIndex(1);
      reject_field(this, 2711);
      return;
    }
  }
  // The loops above only make sure the texts are numbers; their ranges are checked here, and the
  // returned control id is the field to refuse.
  if (const std::int32_t bad = refused_render_field(r); bad != 0) {
    tabs_->setCurrentIndex(1);
    reject_field(this, bad);
    return;
  }
  ShadingLightFields f = fields_;
  read_light_fields(f);
  // Only the light on show is written back, into the copy; the other seven records go out as they
  // came in.
  store_light_record(f, v.lights[static_cast<std::size_t>(shown_)]);
  // Must come before QDialog::accept(), which ends exec(); the caller then reads these values
  // through accepted().
  values_ = v;
  QDialog::accept();
}

// The four words are both input and output. They stay as they are when dialogs are not available
// or the sheet is cancelled, because nothing is stored before the result has been checked.
void run_shading_modals_sheet(std::int32_t& direction, float& pan_zoom_percent, float& angle, std::int32_t& repeat) {
  if (!engine_dialogs_available()) return;
  ShadingSheet sheet(load_shading_sheet(direction, pan_zoom_percent, angle, repeat), engine_dialog_owner());
  sheet.setWindowModality(Qt::ApplicationModal);
  if (sheet.exec() != QDialog::Accepted) return;
  store_shading_sheet(sheet.accepted(), direction, pan_zoom_percent, angle, repeat);
}

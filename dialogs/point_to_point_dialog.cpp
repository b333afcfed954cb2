// The "Point to Point Tool Path Definition" dialog of dialog mode: the tool
// axis, the FROM and RAPTO positions and a table of up to eight tools with
// their kinds and cycle values, stepped through with a scroll bar, their
// number set with a spin control. OK hands the layout to the point-to-point
// command's store; Cancel stores nothing.
#include <QScrollBar>
#include <QSpinBox>
#include <array>
#include <cstdio>

#include "dialogs/engine_dialog.h"
#include "engine/store/saved_state.h"
#include "engine/window/nc_dialogs.h"
#include "nc/block_ncstate.h"
#include "nc/point_to_point.h"
#include "shell/app/dialog_controls.h"

namespace {

using namespace engine_dialog;

// Lets the user lay out a point-to-point operation and hands it over as one setup. The table holds
// a record for each possible tool, but a single set of controls shows one at a time:
// store_tool_record reads the controls into a record, show_tool_record writes a record back, and
// scrolling does the first, then the second. build makes the controls, open fills table and
// controls with defaults, and after OK setup collects the result. Many steps address controls by
// range or offset, so the ids within a group must stay consecutive and in order.
enum : std::int32_t {
  ID_MULTAX = 10301,
  ID_AXIS_WAY = 10302,  // 10302-10304
  ID_AXIS = 10305,  // 10305-10307
  ID_FROM_WAY = 10308,  // 10308-10310
  ID_FROM = 10311,  // 10311-10313
  ID_RAPTO_WAY = 10314,  // 10314-10316
  ID_RAPTO = 10317,  // 10317-10319
  ID_KIND = 10320,  // 10320-10328
  ID_TOOL_BOX = 10329,
  ID_DIAMETER = 10330,
  ID_GAGE = 10331,
  ID_BODY_LABEL = 10332,
  ID_BODY = 10333,
  ID_CHIP_RELIEF = 10334,
  ID_CYCLE_MODE = 10335,  // 10335, 10336
  ID_CYCLE_FIELD = 10338,  // 10338, 10340, ... 10350; each label one below
  ID_SCROLL = 10351,
  ID_TOOL_COUNT = 10352,
  ID_SPIN = 10353,
};
constexpr std::int32_t CYCLE_FIELDS = 7;
// For k = 2 the field is 10342 and its label 10341, so a range from one below the field to the
// field covers both. A range from cycle_field(2) to cycle_field(3), 10342 to 10344, takes in the
// second field's label as well.
constexpr std::int32_t cycle_field(std::int32_t k) { return ID_CYCLE_FIELD + 2 * k; }

// A tool of the table: word 1 (kind less 1, chip relief, cycle mode), then
// diameter, gage length, body diameter or threads per inch, and the seven
// cycle fields.
struct ToolRecord {
  // The low four bits hold the kind less 1, 16 marks chip relief and 32 marks No Cycle. Kind 3
  // with both is 2 + 16 + 32 = 50.
  std::int32_t flags = 0;
  // Index 0 is the diameter, 1 the gage length, 2 the body value, and cycle field c sits at 3 + c,
  // so the seventh field uses the last place, 9.
  std::array<float, 10> values{};
};

// The cycle fields a kind shows, their labels and what fills them.
enum class Fill { CLEARANCE, FEED, SPEED, ONE, HALF };
// labels and fills run in parallel, and just the first count entries of each mean anything. Labels
// beyond count are null pointers and must not be read.
struct KindFields {
  bool body;  // 10332-10333
  bool chip_relief;  // 10334
  const char* body_label;
  std::int32_t count;  // cycle fields shown
  std::array<const char*, CYCLE_FIELDS> labels;
  std::array<Fill, CYCLE_FIELDS> fills;
};

KindFields kind_fields(std::int32_t kind) {
  using F = Fill;
  switch (kind) {
    case CYCLE_SPOT_DRILL:
      return {true, false, "Body Diameter:", 2, {"Feed Rate:", "Fixed Zt:"}, {F::FEED, F::CLEARANCE}};
    case CYCLE_TAP:
      // Tap uses all seven cycle fields, with feed rate and fixed Zt appearing twice; each of the
      // two gets its own place in the record.
      return {true,
              false,
              "Threads / Inch:",
              7,
              {"Spindle Speed:", "Feed Rate:", "Fixed Zt:", "1st Ds/D:", "Sub. Ds/D:", "Feed Rate:", "Fixed Zt:"},
              {F::SPEED, F::FEED, F::CLEARANCE, F::ONE, F::HALF, F::FEED, F::CLEARANCE}};
    case CYCLE_DRILL:
      return {false,
              true,
              "",
              4,
              {"Feed Rate:", "Fixed Zt:", "1st Ds/D:", "Sub. Ds/D:"},
              {F::FEED, F::CLEARANCE, F::ONE, F::HALF}};
    case CYCLE_FINISH_BORE:
      return {false,
              false,
              "",
              5,
              {"Spindle Speed:", "Feed Rate:", "Fixed Zt:", "1st Ds/D:", "Sub. Ds/D:"},
              {F::SPEED, F::FEED, F::CLEARANCE, F::ONE, F::HALF}};
    // The kinds without a case of their own share this two-field layout, as does a number outside
    // the nine kinds.
    default: return {false, false, "", 2, {"Feed Rate:", "Fixed Zt:"}, {F::FEED, F::CLEARANCE}};
  }
}

class PointToPointDialog {
 public:
  explicit PointToPointDialog(QWidget* owner) : d("Point to Point Tool Path Definition", owner) { build(); }

  // Fills the defaults, runs the dialog and passes on the setup. The result is 0 on Cancel and
  // also when the store refuses the setup.
  std::int32_t run() {
    open();
    d.accept_fields = [this]() -> std::int32_t {
      // Scrolling stores a tool as it is left, so the tool still on show has to be stored here or
      // its last edits would be lost. The keyed positions are checked after it, and either failure
      // gives 0.
      return store_tool_record(tools[static_cast<std::size_t>(shown)]) && keyed_fields_pass() ? 1 : 0;
    };
    const int code = d.exec();
    if (code == 0) return 0;
    // setup reads the controls after the dialog has closed, which works because the dialog is a
    // member and its widgets live as long as this object.
    return store_point_to_point_setup(setup()) ? 1 : 0;
  }

 private:
  EngineDialog d;
  // Holds a record for every possible tool, also those beyond count, so a tool removed and added
  // again returns with the values last stored for it.
  std::array<ToolRecord, MOST_DRILL_CYCLES> tools{};
  std::int32_t count = 1;
  // The zero-based tool whose values are in the controls. It must change together with them, since
  // the next store writes the controls to this record.
  std::int32_t shown = 0;
  QScrollBar* scroll = nullptr;
  QSpinBox* spin = nullptr;

  // Kinds count from 1 in the order of the radio buttons, as the button handlers in build pass
  // them.
  std::int32_t kind() const { return get_radio_choice(const_cast<EngineDialog*>(&d), ID_KIND, ID_KIND + 8); }

  void build() {
    // The axis's and each position's group at `column`: three ways, and X,
    // Y and Z beside them.
    const auto way_group = [this](const char* title, int way, const std::array<const char*, 3>& ways, int fields,
                                  int column) {
      QGridLayout* g =
          d.group(title, new QButtonGroup(&d), {{way, ways[0]}, {way + 1, ways[1]}, {way + 2, ways[2]}}, 1, column);
      for (int k = 0; k < 3; ++k) d.field(g, fields + k, QString("XYZ"[k]) + ":", k, 1);
    };
    way_group("Tlaxis Definition", ID_AXIS_WAY, {"&Key-In Axis", "&View Normal", "&Surface Normal"}, ID_AXIS, 0);
    way_group("From Position", ID_FROM_WAY, {"C&rosshair Position", "Key In C&oordinates", "Choose &Point"}, ID_FROM,
              1);
    way_group("Rapto Position", ID_RAPTO_WAY, {"Crosshair Pos&ition", "Key In Coor&dinates", "Choose Poi&nt"}, ID_RAPTO,
              2);
    auto* top = new QGridLayout;
    top->addWidget(d.check(ID_MULTAX, "&Multax Output?"), 0, 0);
    d.field(top, ID_TOOL_COUNT, "Number of Tools:", 0, 1);
    spin = new QSpinBox(&d);
    set_control_id(spin, ID_SPIN);
    // Set before the valueChanged connection below, so setting the range doesn't run count_changed
    // while controls are still being made.
    spin->setRange(1, MOST_DRILL_CYCLES);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    top->addWidget(spin, 0, 3);
    d.body()->addLayout(top, 0, 0, 1, 3);
    qobject_cast<QLineEdit*>(dialog_control(&d, ID_TOOL_COUNT))->setReadOnly(true);

    auto* box = new QGroupBox("Tool 1", &d);
    set_control_id(box, ID_TOOL_BOX);
    auto* grid = new QGridLayout(box);
    auto* kinds = new QButtonGroup(&d);
    // The order is binding: button k stands for kind k + 1, and the record stores k in its low
    // bits.
    static const char* const KINDS[9] = {"Spo&t Drill", "T&ap",         "Dri&ll", "Bore", "&Finish Bore",
                                         "Spot Face",   "Co&unterSink", "Ream",   "Mill"};
    for (int k = 0; k < 9; ++k) grid->addWidget(d.radio(kinds, ID_KIND + k, KINDS[k]), k, 0);
    d.field(grid, ID_DIAMETER, "Diamet&er:", 0, 1);
    d.field(grid, ID_GAGE, "&Gage Length:", 1, 1);
    d.field(grid, ID_BODY, "Body Diameter:", 2, 1, ID_BODY_LABEL);
    grid->addWidget(d.check(ID_CHIP_RELIEF, "Deep &Hole Chip Relief?"), 3, 1, 1, 2);
    auto* modes = new QButtonGroup(&d);
    grid->addWidget(d.radio(modes, ID_CYCLE_MODE, "Default &Cycle"), 4, 1);
    grid->addWidget(d.radio(modes, ID_CYCLE_MODE + 1, "No C&ycle"), 4, 2);
    // The labels start empty; kind_clicked gives them their text for the kind shown.
    for (int k = 0; k < CYCLE_FIELDS; ++k) d.field(grid, cycle_field(k), "", 5 + k, 1, cycle_field(k) - 1);
    scroll = new QScrollBar(Qt::Vertical, &d);
    set_control_id(scroll, ID_SCROLL);
    grid->addWidget(scroll, 0, 3, 12, 1);
    d.body()->addWidget(box, 2, 0, 1, 3);
    d.add_buttons();

    QObject::connect(qobject_cast<QAbstractButton*>(dialog_control(&d, ID_MULTAX)), &QAbstractButton::toggled, &d,
                     [this] { enable_axis(); });
    for (int k = 0; k < 3; ++k)
      QObject::connect(qobject_cast<QAbstractButton*>(dialog_control(&d, ID_AXIS_WAY + k)), &QAbstractButton::toggled,
                       &d, [this] { enable_axis(); });
    // For the two positions keying in is the second way, hence the + 1, while for the axis it is
    // the first.
    couple_to_button(d, ID_FROM_WAY + 1, ID_FROM, ID_FROM + 2);
    couple_to_button(d, ID_RAPTO_WAY + 1, ID_RAPTO, ID_RAPTO + 2);
    for (int k = 0; k < 9; ++k)
      QObject::connect(qobject_cast<QAbstractButton*>(dialog_control(&d, ID_KIND + k)), &QAbstractButton::clicked, &d,
                       [this, k] { kind_clicked(k + 1); });
    // Serves the Drill kind, whose third and fourth fields, the two Ds/D values, matter with chip
    // relief on.
    QObject::connect(qobject_cast<QAbstractButton*>(dialog_control(&d, ID_CHIP_RELIEF)), &QAbstractButton::toggled, &d,
                     [this](bool on) { enable_control_range(&d, cycle_field(2), cycle_field(3), on); });
    // valueChanged also follows a setValue from code, so the places that move the bar or the spin
    // themselves block its signals first.
    QObject::connect(scroll, &QScrollBar::valueChanged, &d, [this](int target) { scrolled(target); });
    QObject::connect(spin, &QSpinBox::valueChanged, &d, [this](int n) { count_changed(n); });
  }

  // The keyed-in axis and positions, where their key-in is chosen, are numbers.
  bool keyed_fields_pass() {
    float v = 0;
    // A group whose key-in isn't chosen passes without its fields being read. The values read into
    // v are dropped, because setup reads the fields again.
    const auto pass = [&](bool keyed, std::int32_t first) {
      for (int k = 0; k < 3 && keyed; ++k)
        if (!d.take_real(first + k, v)) return false;
      return true;
    };
    return pass(is_checked(&d, ID_MULTAX) && is_checked(&d, ID_AXIS_WAY), ID_AXIS) &&
           pass(is_checked(&d, ID_FROM_WAY + 1), ID_FROM) && pass(is_checked(&d, ID_RAPTO_WAY + 1), ID_RAPTO);
  }

  // Two conditions stack: without multax the ways and X, Y, Z are all disabled; with it the ways
  // open, and the numbers open just for the first way, Key-In Axis.
  void enable_axis() {
    const bool multax = is_checked(&d, ID_MULTAX);
    enable_control_range(&d, ID_AXIS_WAY, ID_AXIS_WAY + 2, multax);
    enable_control_range(&d, ID_AXIS, ID_AXIS + 2, multax && is_checked(&d, ID_AXIS_WAY));
  }

  // The default feed and speed of the tool shown, from its diameter and kind.
  DrillFeedSpeed default_feed() {
    // Reads the controls, not a record, so the kind button, the diameter and the body field must
    // be set before the call. An unreadable diameter is refused and counts as 0.
    std::int32_t ok = 0;
    const float diameter = read_real_field(&d, ID_DIAMETER, ok);
    if (ok == 0) reject_field(&d, ID_DIAMETER);
    // Four tool radii serve when the kind has no body field or the field doesn't read as a number:
    // a radius of 0.25 gives 1.0.
    float extra = 4 * NCSTATE.tool_radius;
    if (kind_fields(kind()).body) {
      std::int32_t body_ok = 0;
      const float v = read_real_field(&d, ID_BODY, body_ok);
      if (body_ok != 0) extra = v;
    }
    return drill_feed_and_speed(kind(), ok != 0 ? diameter : 0.0f, NCSTATE.sfm, extra, CMDSTA.units_scale)
        .value_or(DrillFeedSpeed{0, 0});
  }

  // Lays the tool box out for kind k and overwrites the body and cycle fields with defaults. A
  // caller that wants stored values there must write them afterwards. The radio button must
  // already be on k, because default_feed asks the buttons for the kind.
  void kind_clicked(std::int32_t k) {
    const KindFields f = kind_fields(k);
    show_control_range(&d, ID_BODY_LABEL, ID_BODY, f.body);
    show_control_range(&d, ID_CHIP_RELIEF, ID_CHIP_RELIEF, f.chip_relief);
    if (f.body) {
      set_field_text(&d, ID_BODY_LABEL, f.body_label);
      // Tap's field is threads per inch, so it starts at 32 divided by the units scale, 16 for a
      // scale of 2, and the zero test avoids a division by zero. This write comes before
      // default_feed, which reads the field.
      write_real_field(
          &d, ID_BODY,
          k == CYCLE_TAP ? (CMDSTA.units_scale != 0 ? 32 / CMDSTA.units_scale : 32.0f) : 4 * NCSTATE.tool_radius);
    }
    const DrillFeedSpeed fs = default_feed();
    for (std::int32_t c = 0; c < CYCLE_FIELDS; ++c) {
      const bool on = c < f.count;
      show_control_range(&d, cycle_field(c) - 1, cycle_field(c), on);
      // Leaves before labels and fills are read, as they have no content past count.
      if (!on) continue;
      set_field_text(&d, cycle_field(c) - 1, f.labels[static_cast<std::size_t>(c)]);
      float v = 0;
      switch (f.fills[static_cast<std::size_t>(c)]) {
        case Fill::CLEARANCE: v = NCSTATE.clear_plane; break;
        case Fill::FEED: v = fs.feed; break;
        case Fill::SPEED: v = fs.speed; break;
        case Fill::ONE: v = 1.0f; break;
        case Fill::HALF: v = 0.5f; break;
      }
      write_real_field(&d, cycle_field(c), v);
    }
    // Tap and Finish Bore open the third and fourth fields in any case, Drill by its check box.
    // Setting the state for all three also undoes a disabling left by a Drill shown before.
    const bool deep = k == CYCLE_TAP || k == CYCLE_FINISH_BORE || (k == CYCLE_DRILL && is_checked(&d, ID_CHIP_RELIEF));
    if (f.count > 3) enable_control_range(&d, cycle_field(2), cycle_field(3), deep);
  }

  // The tool part read into `r`; false after refusing a field.
  bool store_tool_record(ToolRecord& r) {
    const std::int32_t k = kind();
    const KindFields f = kind_fields(k);
    // The fields are read into a copy, so a refusal halfway leaves the record whole. Starting from
    // r keeps the values of fields this kind doesn't show.
    ToolRecord n = r;
    // The check box can stay checked while hidden under another kind, so it counts just where the
    // kind has it.
    n.flags = (k - 1) + (f.chip_relief && is_checked(&d, ID_CHIP_RELIEF) ? 16 : 0) +
              (is_checked(&d, ID_CYCLE_MODE + 1) ? 32 : 0);
    if (!d.take_real(ID_DIAMETER, n.values[0]) || !d.take_real(ID_GAGE, n.values[1])) return false;
    if (f.body && !d.take_real(ID_BODY, n.values[2])) return false;
    for (std::int32_t c = 0; c < f.count; ++c)
      if (!d.take_real(cycle_field(c), n.values[3 + static_cast<std::size_t>(c)])) return false;
    r = n;
    return true;
  }

  void show_tool_record(const ToolRecord& r, std::int32_t position) {
    // Flags of 50 give kind 3, chip relief on and No Cycle. Four bits can reach kind 16, hence the
    // clamp to the nine buttons.
    const std::int32_t k = (r.flags & 15) + 1;
    check_radio(&d, ID_KIND + std::clamp(k, 1, 9) - 1);
    // Set before kind_clicked, which reads the box to decide whether Drill's Ds/D fields are
    // enabled.
    set_checked(&d, ID_CHIP_RELIEF, (r.flags & 16) != 0);
    check_radio(&d, ID_CYCLE_MODE + ((r.flags & 32) != 0 ? 1 : 0));
    write_real_field(&d, ID_DIAMETER, r.values[0]);
    write_real_field(&d, ID_GAGE, r.values[1]);
    // Must come before the body and cycle values are written, since it fills those fields with
    // defaults. The diameter is already in place for its feed calculation.
    kind_clicked(k);
    const KindFields f = kind_fields(k);
    if (f.body) write_real_field(&d, ID_BODY, r.values[2]);
    for (std::int32_t c = 0; c < f.count; ++c)
      write_real_field(&d, cycle_field(c), r.values[3 + static_cast<std::size_t>(c)]);
    qobject_cast<QGroupBox*>(dialog_control(&d, ID_TOOL_BOX))->setTitle(QString("Tool %1").arg(position + 1));
    // Without the block, setValue would call scrolled while shown still names the old tool, and
    // the new tool's values would be stored in the old record.
    const QSignalBlocker quiet(scroll);
    scroll->setValue(position);
    shown = position;
  }

  void scrolled(int target) {
    if (target == shown) return;
    // The tool being left is stored before the next one overwrites the controls.
    if (!store_tool_record(tools[static_cast<std::size_t>(shown)])) {
      // A refused field keeps the dialog on its tool.
      const QSignalBlocker quiet(scroll);
      scroll->setValue(shown);
      return;
    }
    show_tool_record(tools[static_cast<std::size_t>(target)], target);
  }

  void count_changed(int n) {
    count = std::clamp(n, 1, MOST_DRILL_CYCLES);
    write_int_field(&d, ID_TOOL_COUNT, count);
    // Shrinking the range can move the bar and so call scrolled, which would store fields or
    // refuse them in the middle of the change. With tool 5 on show and the count set to 3, the
    // range becomes 0 to 2 and tool 3 is shown; edits to tool 5 not yet stored are dropped.
    const QSignalBlocker quiet(scroll);
    scroll->setRange(0, count - 1);
    // The shown tool was taken away: the new last one is shown.
    if (shown > count - 1) show_tool_record(tools[static_cast<std::size_t>(count - 1)], count - 1);
  }

  void open() {
    const float x = NCSTATE.tool_radius;
    const float f = drill_feed_and_speed(CYCLE_SPOT_DRILL, 2 * x, NCSTATE.sfm, 4 * x, CMDSTA.units_scale)
                        .value_or(DrillFeedSpeed{0, 0})
                        .feed;
    // Every record gets a full Spot Drill, since a tool the user counts in but never scrolls to
    // goes into the setup as it stands here. For a radius of 0.25 the diameter is 0.5 and the body
    // 1.0; feed and clearance plane follow in the order of that kind's two cycle fields.
    for (ToolRecord& t : tools) {
      t.flags = 0;
      t.values = {2 * x, NCSTATE.gage_length, 4 * x, f, NCSTATE.clear_plane, 0, 0, 0, 0, 0};
    }
    check_radio(&d, ID_AXIS_WAY + 1);
    check_radio(&d, ID_FROM_WAY);
    check_radio(&d, ID_RAPTO_WAY);
    check_radio(&d, ID_KIND);
    check_radio(&d, ID_CYCLE_MODE);
    // Zeros make all nine numbers readable, as setup reads them whether or not key-in is chosen.
    for (std::int32_t id : {ID_AXIS, ID_FROM, ID_RAPTO})
      for (int k = 0; k < 3; ++k) write_real_field(&d, id + k, 0.0f);
    enable_axis();
    enable_control_range(&d, ID_FROM, ID_FROM + 2, false);
    enable_control_range(&d, ID_RAPTO, ID_RAPTO + 2, false);
    {
      const QSignalBlocker quiet(spin);
      spin->setValue(1);
    }
    write_int_field(&d, ID_TOOL_COUNT, 1);
    scroll->setRange(0, 0);
    shown = 0;
    // The diameter goes in before kind_clicked, which works out the feed from it and fills the
    // remaining fields of the first tool.
    write_real_field(&d, ID_DIAMETER, 2 * x);
    write_real_field(&d, ID_GAGE, NCSTATE.gage_length);
    kind_clicked(CYCLE_SPOT_DRILL);
  }

  PointToPointSetup setup() {
    PointToPointSetup s;
    s.multax = is_checked(&d, ID_MULTAX);
    s.axis_way = get_radio_choice(&d, ID_AXIS_WAY, ID_AXIS_WAY + 2);
    s.from_way = get_radio_choice(&d, ID_FROM_WAY, ID_FROM_WAY + 2);
    s.rapto_way = get_radio_choice(&d, ID_RAPTO_WAY, ID_RAPTO_WAY + 2);
    for (int k = 0; k < 3; ++k) {
      std::int32_t ok = 0;
      // ok is not looked at: where key-in is chosen, the fields passed keyed_fields_pass before
      // the dialog closed.
      s.axis[k] = read_real_field(&d, ID_AXIS + k, ok);
      s.from[k] = read_real_field(&d, ID_FROM + k, ok);
      s.rapto[k] = read_real_field(&d, ID_RAPTO + k, ok);
    }
    // Takes the first count records; those beyond stay out, whatever they hold.
    for (std::int32_t t = 0; t < count; ++t)
      s.cycles.push_back(cycle_entry_of_tool_record(tools[static_cast<std::size_t>(t)].flags,
                                                    tools[static_cast<std::size_t>(t)].values));
    return s;
  }
};

}  // namespace

// Availability is tested before the dialog object exists, because its constructor already makes
// widgets. A result of 1 means the setup was stored.
std::int32_t run_point_to_point_dialog() {
  if (!engine_dialogs_available()) return 0;
  PointToPointDialog dialog(engine_dialog_owner());
  return dialog.run();
}

// The view dialogs of dialog mode: Display Views, Auxiliary View Output,
// Dynamic Modals, Z-Clipping, Zoom Window Definition, Stretch and Drawing
// Layout. Each writes its words back only on OK.
#include "engine/window/view_dialogs.h"

#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <string>

#include "dialogs/engine_dialog.h"
#include "dialogs/view_choosers.h"
#include "dialogs/view_dialog_rules.h"
#include "engine/store/saved_state.h"
#include "engine/views/zoom_windows.h"

using namespace engine_dialog;

namespace {

// A scroll bar that pages through records: the shown one is stored first,
// and when it is refused the bar stays where it was.
void page_with_scroll(EngineDialog& d, QScrollBar* scroll, const std::int32_t& shown,
                      const std::function<bool()>& store, const std::function<void(std::int32_t)>& show) {
  // The handler copies store and show but holds shown by reference, so the caller's variable must
  // outlive the dialog's last scroll event. It also sees each new value that show puts there.
  QObject::connect(scroll, &QScrollBar::valueChanged, &d, [&shown, scroll, store, show](int value) {
    // The bar can report the record already on display; storing it again could refuse a field
    // although nothing is being left.
    if (value == shown) return;
    if (!store()) {
      // Signals are blocked while the bar is put back, so the correction is not taken for another
      // page request.
      const QSignalBlocker block(scroll);
      scroll->setValue(shown);
      return;
    }
    // The show function must set shown to this value itself. The comparison above and the next
    // store both rely on it.
    show(value);
  });
}

}  // namespace

// ---- Display Views ----

std::int32_t run_display_views_dialog(std::int32_t slot_words[4]) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Display Views", owner);
  auto* layouts = new QButtonGroup(&d);
  auto* pictures = new QGroupBox("Layout", &d);
  auto* grid = new QGridLayout(pictures);
  // Each layout: its radio beside a frame of its view-number fields.
  const std::int32_t defaults[9] = {1, 1, 2, 1, 2, 1, 2, 3, 4};
  // Builds one row of the layout grid. The cells are {control id, row, column} inside the frame; a
  // layout without editable cells passes a string of four numbers instead, shown as disabled
  // labels.
  auto picture = [&](std::int32_t radio, int row, std::initializer_list<std::array<int, 3>> cells,
                     const char* fixed = nullptr) {
    grid->addWidget(d.radio(layouts, radio, QString()), row, 0);
    auto* frame = new QFrame(pictures);
    frame->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(frame);
    for (const auto& [id, r, c] : cells) {
      auto* e = new QLineEdit(frame);
      // The id has to be set before write_int_field, which addresses the field by it.
      set_control_id(e, id);
      e->setMaximumWidth(40);
      // The defaults are indexed from id 9101, so the four-view layout 9106 to 9109 reads entries
      // 5 to 8 and starts as views 1, 2, 3, 4. A new field needs its entry in the same order.
      write_int_field(&d, id, defaults[id - 9101]);
      g->addWidget(e, r, c);
    }
    if (fixed) {
      const QStringList digits = QString(fixed).split(' ');
      // The numbers run down the columns: k = 1 lands in row 1, column 0 and k = 2 in row 0,
      // column 1. That is the order in which fields 9106 to 9109 are placed. The string must split
      // into at least four parts.
      for (int k = 0; k < 4; ++k) {
        auto* l = new QLabel(digits[k], frame);
        l->setEnabled(false);
        g->addWidget(l, k % 2, k / 2);
      }
    }
    grid->addWidget(frame, row, 1);
  };
  picture(9110, 0, {{9101, 0, 0}});
  picture(9111, 1, {{9102, 0, 0}, {9103, 1, 0}});
  picture(9112, 2, {{9104, 0, 0}, {9105, 0, 1}});
  picture(9113, 3, {{9106, 0, 0}, {9107, 1, 0}, {9108, 0, 1}, {9109, 1, 1}});
  picture(9114, 4, {}, "1 2 3 4");
  picture(9115, 5, {}, "1 2 3 8");
  d.body()->addWidget(pictures, 0, 0, 3, 1);
  d.body()->addWidget(d.check(9116, "Auto &Max-Min?"), 0, 1);
  auto* plane = new QButtonGroup(&d);
  QGridLayout* plane_grid =
      d.group("Construction Plane View", plane,
              {{9117, "Do Not &Change"}, {9118, "Set To &Work View"}, {9119, "&Key In View Number"}}, 1, 1);
  d.field(plane_grid, 9121, "&View:", 3, 0);
  d.add_buttons();
  check_radio(&d, 9110);
  set_checked(&d, 9116, true);
  check_radio(&d, 9117);
  write_int_field(&d, 9121, 1);
  // All nine fields are disabled first, then those of the chosen layout enabled, so nothing stays
  // open from the layout chosen before.
  auto enable_layout = [&d] {
    const std::int32_t layout = get_radio_choice(&d, 9110, 9115);
    enable_control_range(&d, 9101, 9109, false);
    for (const std::int32_t id : display_views_fields(layout)) enable_control_range(&d, id, id, true);
  };
  auto enable_view = [&d] { enable_control_range(&d, 9121, 9121, is_checked(&d, 9119)); };
  // The connections below react to clicks, so the starting state of both sets of fields is set
  // here by hand.
  enable_layout();
  enable_view();
  QObject::connect(layouts, &QButtonGroup::buttonClicked, &d, [enable_layout] { enable_layout(); });
  QObject::connect(plane, &QButtonGroup::buttonClicked, &d, [enable_view] { enable_view(); });
  std::int32_t record[4] = {};
  d.accept_fields = [&d, &record]() -> std::int32_t {
    const std::int32_t layout = get_radio_choice(&d, 9110, 9115);
    // A view number is checked against the views defined when OK is pressed, for the layout fields
    // and the construction plane view alike.
    const auto fits = [](std::int32_t n) { return view_number_fits(n, VIEWST.defined_views); };
    const std::span<const std::int32_t> fields = display_views_fields(layout);
    for (std::size_t k = 0; k < fields.size(); ++k)
      if (!d.take_int(fields[k], record[k], fits)) return 0;
    // The choice is the position in the id range counted from 1: 9117 gives 1, 9118 gives 2 and
    // 9119 gives 3.
    const std::int32_t choice = get_radio_choice(&d, 9117, 9119);
    std::int32_t view = 0;
    // The view field is read just for the keyed-in choice. With the other two it is disabled, so
    // its text cannot hold up OK, and view stays 0.
    if (choice == 3 && !d.take_int(9121, view, fits)) return 0;
    return display_views_answer(layout, is_checked(&d, 9116), choice, view);
  };
  const std::int32_t answer = run(d, saved);
  // The numbers are collected in a local record and reach the caller's words here, so a refused
  // field or Cancel leaves those words as they were.
  if (answer != 0) std::copy(std::begin(record), std::end(record), slot_words);
  return answer;
}

// ---- Auxiliary View Output ----

std::int32_t run_aux_view_output_dialog(char* name, std::int32_t length) {
  QWidget* owner = engine_dialog_owner();
  // The length test also protects the cast below: a negative length would turn into a huge
  // unsigned size and the fill would run far past the name.
  if (!engine_dialogs_available() || length <= 0) return 0;
  const SavedWords saved;
  const auto size = static_cast<std::size_t>(length);
  // The name is a fixed-length, blank-padded text without a terminating zero. It is blanked before
  // the file is chosen, so a cancelled chooser or dialog leaves blanks rather than the earlier
  // name.
  std::fill(name, name + size, ' ');
  EngineDialog d("Auxiliary View Output", owner);
  std::string chosen;
  // The file is asked for before the dialog itself appears; cancelling the chooser ends the whole
  // command with 0.
  if (!choose_view_output_file(&d, chosen)) return 0;
  QLineEdit* file = d.field(d.body(), 9401, "&Filename:", 0, 0);
  file->setText(QString::fromLatin1(chosen.c_str()));
  QPushButton* browse = d.button(d.body(), 9402, "&...", 0, 2);
  auto* which = new QButtonGroup(&d);
  d.group("Views to Output", which, {{9404, "&Selected Views"}, {9405, "&All User Defined Views"}}, 1, 0, 1, 3);
  auto* list = new QListWidget(&d);
  set_control_id(list, 9403);
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  for (std::int32_t n = 1; n <= VIEWST.defined_views; ++n) list->addItem(QString("View %1").arg(n));
  d.body()->addWidget(list, 2, 0, 1, 3);
  d.add_buttons();
  check_radio(&d, 9405);
  // Matches the starting choice of all views; the handler below opens the list once selected views
  // are asked for.
  list->setEnabled(false);
  QObject::connect(which, &QButtonGroup::buttonClicked, &d, [&d, list] { list->setEnabled(is_checked(&d, 9404)); });
  QObject::connect(browse, &QPushButton::clicked, &d, [&d, file] {
    std::string again;
    if (choose_view_output_file(&d, again)) file->setText(QString::fromLatin1(again.c_str()));
  });
  // Answers 2 for all user defined views, leaving the selection words alone, and 1 for selected
  // views, with the selection words filled.
  d.accept_fields = [&d, list]() -> std::int32_t {
    if (!is_checked(&d, 9404)) return 2;
    // The selection word holds a count and at most 16 positions.
    std::int32_t count = 0;
    for (int row = 0; row < list->count() && count < 16; ++row)
      if (list->item(row)->isSelected()) CONWRK.view_selection[1 + count++] = row;
    // Rows count from 0 while the labels count from 1: with View 1 and View 3 selected the words
    // become 2, 0, 2. With nothing selected the count is 0 and the answer is still 1.
    CONWRK.view_selection[0] = count;
    return 1;
  };
  const std::int32_t answer = run(d, saved);
  if (answer != 0) {
    const std::string text = field_text(&d, 9401);
    // The file field is read after the dialog has closed, which works because d still exists. A
    // text longer than the name is cut at its length; a shorter one keeps the blanks filled in
    // above as padding.
    std::copy_n(text.begin(), std::min(text.size(), size), name);
  }
  return answer;
}

// ---- Dynamic Modals ----

void run_dynamic_modals_dialog(float& fraction, float& angle, std::int32_t& repeat, std::int32_t& buffering) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return;
  const SavedWords saved;
  EngineDialog d("Dynamic Modals", owner);
  d.field(d.body(), 7001, "Percent Pan/Zoom:", 0);
  d.field(d.body(), 7002, "Rotation Angle:", 1);
  d.field(d.body(), 7003, "Repeat Factor:", 2);
  auto* modes = new QButtonGroup(&d);
  d.group("Buffering Mode", modes, {{7004, "Watch Repaint"}, {7005, "View Results Only"}}, 3, 0, 1, 2);
  d.add_buttons();
  // The caller keeps a fraction and the field shows a percentage: 0.25 is shown as 25, and on OK
  // 25 * 0.01 gives 0.25 back.
  write_real_field(&d, 7001, fraction * 100.0f);
  write_real_field(&d, 7002, angle);
  write_int_field(&d, 7003, repeat);
  // The value 1 selects View Results Only; other values show as Watch Repaint.
  check_radio(&d, buffering == 1 ? 7005 : 7004);
  float percentage = 0.0f, new_angle = 0.0f;
  std::int32_t new_repeat = 0;
  // The fields are read into locals, so a refusal at the third one does not leave the caller with
  // a new percentage and an old repeat factor.
  d.accept_fields = [&]() -> std::int32_t {
    if (!d.take_real(7001, percentage, pan_zoom_percentage_fits)) return 0;
    if (!d.take_real(7002, new_angle)) return 0;
    if (!d.take_int(7003, new_repeat, repeat_factor_fits)) return 0;
    return 1;
  };
  if (run(d, saved) == 0) return;
  fraction = percentage * 0.01f;
  angle = new_angle;
  repeat = new_repeat;
  // Position 1 or 2 in the group becomes 0 or 1, the reverse of the test that set the radio: 7005
  // is position 2 and gives 1.
  buffering = get_radio_choice(&d, 7004, 7005) - 1;
}

// ---- Z-Clipping ----

std::int32_t run_z_clipping_dialog(float* table, std::int32_t views) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available() || views < 1) return 0;
  const SavedWords saved;
  EngineDialog d("Z-Clipping", owner);
  auto* box = new QGroupBox("View Number 1", &d);
  set_control_id(box, 9204);
  auto* grid = new QGridLayout(box);
  grid->addWidget(d.check(9201, "Z-Clip View?"), 0, 0, 1, 2);
  d.field(grid, 9202, "Minimum Z:", 1);
  d.field(grid, 9203, "Maximum Z:", 2);
  auto* scroll = new QScrollBar(Qt::Vertical, box);
  set_control_id(scroll, 9205);
  scroll->setRange(1, views);
  scroll->setSingleStep(1);
  scroll->setPageStep(4);
  grid->addWidget(scroll, 0, 2, 3, 1);
  d.body()->addWidget(box, 0, 0);
  d.add_buttons();
  std::int32_t shown = 1;
  // The table holds three reals a view: the clip flag, the minimum and the maximum. View 2
  // therefore starts at table + 3.
  auto show_view = [&d, table, box, &shown](std::int32_t n) {
    shown = n;
    const float* v = table + 3 * (n - 1);
    set_checked(&d, 9201, v[0] != 0.0f);
    write_real_field(&d, 9202, v[1]);
    write_real_field(&d, 9203, v[2]);
    // The fields are enabled here as well as in the toggled handler, since toggled is not sent
    // when two views in a row have the same flag.
    enable_control_range(&d, 9202, 9203, v[0] != 0.0f);
    box->setTitle(QString("View Number %1").arg(n));
  };
  // Stores the shown view; false (the field refused) when its range does
  // not read or its maximum lies below its minimum.
  auto store_view = [&d, table, &shown]() {
    float* v = table + 3 * (shown - 1);
    const bool on = is_checked(&d, 9201);
    // With clipping off the limits are neither read nor written. The table keeps the earlier ones,
    // and they show again when the view is next displayed.
    if (on) {
      float lo = 0.0f, hi = 0.0f;
      // The minimum must be read first: the check on the maximum looks at lo by reference, and the
      // order of the || guarantees it is filled by then.
      if (!d.take_real(9202, lo) || !d.take_real(9203, hi, [&lo](float h) { return z_range_fits(lo, h); }))
        return false;
      // Both limits have passed before either is written, so a refused maximum does not leave a
      // new minimum beside the old maximum.
      v[1] = lo;
      v[2] = hi;
    }
    v[0] = on ? 1.0f : 0.0f;
    return true;
  };
  show_view(1);
  QObject::connect(qobject_cast<QCheckBox*>(dialog_control(&d, 9201)), &QCheckBox::toggled, &d,
                   [&d](bool on) { enable_control_range(&d, 9202, 9203, on); });
  page_with_scroll(d, scroll, shown, store_view, show_view);
  d.accept_fields = [&store_view]() -> std::int32_t { return store_view() ? 1 : 0; };
  return d.exec();
}

// ---- Zoom Window Definition ----

std::int32_t run_zoom_window_dialog(const ZoomWindowTable& windows, char (&name)[16]) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Zoom Window Definition", owner);
  QLineEdit* field = d.field(d.body(), 9605, "Zoom Window &Name:", 0);
  field->setMaxLength(ZOOM_WINDOW_NAME_CHARS);
  auto* list = new QTreeWidget(&d);
  set_control_id(list, 9601);
  list->setColumnCount(3);
  list->setHeaderLabels({"Name", "View", "Rectangle"});
  list->setRootIsDecorated(false);
  // The stored count is held to the array's size before it is used as a loop bound; a negative
  // count gives an empty list.
  const std::int32_t count = std::clamp(windows.count, 0, MAX_ZOOM_WINDOWS);
  for (std::int32_t k = 0; k < count; ++k) {
    const ZoomWindow& w = windows.windows[k];
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, QString::fromLatin1(zoom_window_item_name(w.name).c_str()));
    item->setText(1, QString::number(w.view));
    item->setText(2, QString::fromLatin1(zoom_window_rectangle_text(w.box, CMDSTA.display_precision).c_str()));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  list->header()->setStretchLastSection(true);
  d.body()->addWidget(list, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  const std::pair<int, const char*> actions[] = {{9602, "&Add"}, {9603, "&Modify"}, {9604, "&Delete"}};
  for (const auto& [id, text] : actions) {
    auto* b = new QPushButton(text, &d);
    set_control_id(b, id);
    buttons->addWidget(b);
  }
  d.body()->addLayout(buttons, 2, 0, 1, 2);
  d.add_buttons();
  QObject::connect(list, &QTreeWidget::currentItemChanged, &d, [field](QTreeWidgetItem* now, QTreeWidgetItem*) {
    // The current item is null when the list has none left, and the name field then keeps its
    // text. Otherwise the row's name is copied there, ready to be edited.
    if (now) field->setText(now->text(0));
  });
  // Answers the row counted from 1, so that 0 can mean no selection. A row that is current but not
  // selected counts as none.
  auto selected = [list]() -> std::int32_t {
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) + 1 : 0;
  };
  QObject::connect(qobject_cast<QPushButton*>(dialog_control(&d, 9602)), &QPushButton::clicked, &d, [&d, &name] {
    // An answer of 0 means the name was not accepted: the field is rejected and the dialog stays
    // open. Any other answer closes the dialog and becomes its result.
    const std::int32_t answer = zoom_window_add_answer(field_text(&d, 9605), name);
    if (answer == 0) {
      reject_field(&d, 9605);
      return;
    }
    d.done(answer);
  });
  QObject::connect(qobject_cast<QPushButton*>(dialog_control(&d, 9603)), &QPushButton::clicked, &d, [&d, selected] {
    // The row number goes into the answer, which is how the caller learns which window is meant.
    // Without a selection the click does nothing; Delete below works the same way.
    if (const std::int32_t item = selected(); item > 0) d.done(zoom_window_modify_answer(item));
  });
  QObject::connect(qobject_cast<QPushButton*>(dialog_control(&d, 9604)), &QPushButton::clicked, &d, [&d, selected] {
    if (const std::int32_t item = selected(); item > 0) d.done(zoom_window_delete_answer(item));
  });
  return run(d, saved);
}

// ---- Stretch ----

std::int32_t run_stretch_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  // Accepting a delta writes last_delta and transform_vector in this block, so the whole block is
  // copied now and put back below when the answer is 0.
  const CmdstaBlock cmdsta_before = CMDSTA;
  EngineDialog d("Stretch", owner);
  auto* lines = new QButtonGroup(&d);
  d.group("Lines to Stretch", lines, {{1023, "System Determines"}, {1024, "User Selects"}}, 0, 0, 1, 2);
  auto* base = new QButtonGroup(&d);
  QGridLayout* base_grid = d.group("Base Location", base,
                                   {{1040, "&Crosshair Position"},
                                    {1041, "&Key In Coordinates"},
                                    {1042, "Choose &Point"},
                                    {1043, "&Lower Left Corner"}},
                                   1, 0);
  d.field(base_grid, 1044, "X:", 4);
  d.field(base_grid, 1045, "Y:", 5);
  d.field(base_grid, 1046, "Z:", 6);
  auto* location = new QButtonGroup(&d);
  QGridLayout* location_grid = d.group(
      "Stretch Location", location,
      {{1032, "&Crosshair Position"}, {1033, "&Key In Coordinates"}, {1034, "Choose &Point"}, {1035, "Delta"}}, 1, 1);
  // The last argument is the id of the label beside the field. These labels need ids because the
  // handler below renames them for a delta.
  d.field(location_grid, 1036, "X:", 4, 0, 1039);
  d.field(location_grid, 1037, "Y:", 5, 0, 1031);
  d.field(location_grid, 1038, "Z:", 6, 0, 1030);
  d.add_buttons();
  check_radio(&d, 1023);
  check_radio(&d, 1040);
  check_radio(&d, 1032);
  enable_control_range(&d, 1044, 1046, false);
  enable_control_range(&d, 1036, 1038, false);
  QObject::connect(base, &QButtonGroup::buttonClicked, &d,
                   [&d] { enable_control_range(&d, 1044, 1046, is_checked(&d, 1041)); });
  // The three location fields serve two choices, keyed-in coordinates and a delta. The labels
  // change to DX, DY and DZ for the delta, and the fields are open for either choice.
  QObject::connect(location, &QButtonGroup::buttonClicked, &d, [&d] {
    const bool delta = is_checked(&d, 1035);
    set_field_text(&d, 1039, delta ? "DX:" : "X:");
    set_field_text(&d, 1031, delta ? "DY:" : "Y:");
    set_field_text(&d, 1030, delta ? "DZ:" : "Z:");
    enable_control_range(&d, 1036, 1038, delta || is_checked(&d, 1033));
  });
  d.accept_fields = [&d]() -> std::int32_t {
    const std::int32_t b = get_radio_choice(&d, 1023, 1024);
    const std::int32_t c = get_radio_choice(&d, 1040, 1043);
    const std::int32_t l = get_radio_choice(&d, 1032, 1035);
    float v[3] = {};
    // Positions count from 1 in each group, so c == 2 is 1041, keyed-in base coordinates; further
    // down l == 2 is 1033, keyed-in location, and l == 4 is 1035, the delta.
    if (c == 2) {
      for (int k = 0; k < 3; ++k)
        if (!d.take_real(1044 + k, v[k])) return 0;
      // The base point goes to real words 1 to 3 and a keyed-in location to words 4 to 6. Each
      // triple is copied once all three of its fields have been read.
      std::copy_n(v, 3, &real_word(1));
    }
    if (l == 2 || l == 4) {
      for (int k = 0; k < 3; ++k)
        if (!d.take_real(1036 + k, v[k])) return 0;
      if (l == 2) {
        std::copy_n(v, 3, &real_word(4));
      } else {
        // The stretch engine moves by the transform vector.
        std::copy_n(v, 3, CMDSTA.last_delta);
        std::copy_n(v, 3, CMDSTA.transform_vector);
      }
    }
    return stretch_answer(b, c, l);
  };
  const std::int32_t answer = run(d, saved);
  if (answer == 0) CMDSTA = cmdsta_before;
  return answer;
}

// ---- Drawing Layout ----

std::int32_t run_drawing_layout_dialog(std::int32_t& on, std::int32_t (&slot_words)[18], float (&reals)[53],
                                       std::int32_t highest_view) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  // The dialog edits copies. Slots 0 to 15 hold the view numbers of the places and slot 16 the
  // number of places; in the reals, x offsets start at 0, y offsets at 16 and scales at 32. Place
  // 3 thus uses reals 2, 18 and 34. The remaining words pass through as they are.
  std::int32_t work_slots[18];
  float work_reals[53];
  std::copy(std::begin(slot_words), std::end(slot_words), work_slots);
  std::copy(std::begin(reals), std::end(reals), work_reals);
  const std::int32_t slot_count = std::clamp(work_slots[16], 0, 16);
  // With no place in use the number of views shows 0 until it is raised.
  std::int32_t views = layout_views_in_use(work_slots);
  EngineDialog d("Drawing Layout", owner);
  d.body()->addWidget(d.check(9301, "Drawing Layout On?"), 0, 0, 1, 2);
  auto* count_label = new QLabel("Number of Views:", &d);
  set_control_id(count_label, 9302);
  d.body()->addWidget(count_label, 1, 0);
  auto* spin = new QSpinBox(&d);
  set_control_id(spin, 9303);
  // The lower limit is 0 when no place is in use and 1 otherwise: with four places the range is 0
  // to 4 for an empty layout and 1 to 4 once a view is in use.
  spin->setRange(std::min(views, 1), std::max(slot_count, 1));
  spin->setValue(views);
  d.body()->addWidget(spin, 1, 1);
  auto* box = new QGroupBox("Layout View 1", &d);
  set_control_id(box, 9308);
  auto* grid = new QGridLayout(box);
  d.field(grid, 9304, "View:", 0);
  d.field(grid, 9305, "X Offset:", 1);
  d.field(grid, 9306, "Y Offset:", 2);
  d.field(grid, 9307, "Scale:", 3);
  auto* scroll = new QScrollBar(Qt::Vertical, box);
  set_control_id(scroll, 9309);
  // The bar keeps at least position 1, so place 1 can be seen and filled in even while the number
  // of views is 0.
  scroll->setRange(1, std::max(views, 1));
  scroll->setSingleStep(1);
  scroll->setPageStep(2);
  grid->addWidget(scroll, 0, 2, 4, 1);
  d.body()->addWidget(box, 2, 0, 1, 2);
  d.add_buttons();
  set_checked(&d, 9301, on != 0);
  std::int32_t shown = 1;
  auto show_slot = [&](std::int32_t n) {
    shown = n;
    // The offer supplies the view and scale to display from the stored ones and the highest view.
    // It changes the fields alone; the working words take the values when the place is stored.
    const LayoutPlaceOffer offer = layout_place_offer(work_slots[n - 1], work_reals[32 + n - 1], highest_view);
    write_int_field(&d, 9304, offer.view);
    write_real_field(&d, 9305, work_reals[n - 1]);
    write_real_field(&d, 9306, work_reals[16 + n - 1]);
    write_real_field(&d, 9307, offer.scale);
    box->setTitle(QString("Layout View %1").arg(n));
  };
  auto store_slot = [&]() {
    std::int32_t view = 0;
    float x = 0.0f, y = 0.0f, scale = 0.0f;
    if (!d.take_int(9304, view, [highest_view](std::int32_t v) { return view_number_fits(v, highest_view); }))
      return false;
    if (!d.take_real(9305, x) || !d.take_real(9306, y) || !d.take_real(9307, scale, [](float s) { return s > 0.0f; }))
      return false;
    // Reached once all four fields have passed, so a refused field leaves the place's working
    // words unchanged.
    work_slots[shown - 1] = view;
    work_reals[shown - 1] = x;
    work_reals[16 + shown - 1] = y;
    work_reals[32 + shown - 1] = scale;
    return true;
  };
  show_slot(1);
  QObject::connect(spin, &QSpinBox::valueChanged, &d, [&, scroll](int value) {
    views = value;
    // Shrinking the range can move the bar, which would send it through the paging handler and
    // store the place being dropped. With signals blocked the display is moved directly: if place
    // 4 is shown and the number falls to 2, place 2 appears and unsaved edits to place 4 are lost.
    const QSignalBlocker block(scroll);
    scroll->setRange(1, std::max(views, 1));
    if (shown > std::max(views, 1)) show_slot(std::max(views, 1));
  });
  page_with_scroll(d, scroll, shown, store_slot, show_slot);
  d.accept_fields = [&]() -> std::int32_t {
    // The store comes before the unused places are dropped, because the shown place may itself be
    // unused: with 0 views place 1 is still shown and stored, and must be cleared afterwards.
    if (!store_slot()) return 0;
    drop_unused_layout_slots(work_slots, views);
    return 1;
  };
  if (run(d, saved) == 0) return 0;
  // The old state is taken before on is overwritten, since the answer depends on both the new and
  // the previous setting.
  const bool before = on != 0;
  on = is_checked(&d, 9301) ? 1 : 0;
  std::copy(std::begin(work_slots), std::end(work_slots), slot_words);
  std::copy(std::begin(work_reals), std::end(work_reals), reals);
  return drawing_layout_answer(on != 0, before);
}

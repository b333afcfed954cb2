// The property dialogs: "Property" (the tree of a new property, or a stored
// one shown read-only), "Property Select" and "Select Properties".
//
// Sections: the tree dialog; Property Select; Select Properties.
#include "engine/window/property_dialogs.h"

#include <QListWidget>
#include <algorithm>

#include "dialogs/engine_dialog.h"
#include "engine/modals/property_tree.h"
#include "engine/store/saved_state.h"

using namespace engine_dialog;

namespace {

// ---- The tree dialog

constexpr int TEXT_FIELD = 9901, VALUE_FIELD = 9902, TREE_LIST = 9903, ADD = 9904, CHANGE = 9905, DELETE = 9906;

// An integer prints in decimal and a real with a fixed number of decimals; a value of another kind
// gives an empty string, which fill() takes as nothing to append. The precision is clamped to
// 0..14, so a setting of 3 shows 2.5 as "2.500" and a setting of 20 prints 14 decimals.
std::string value_field_text(const PropertyValue& v) {
  if (v.kind == INTEGER_VALUE) return std::to_string(v.integer);
  if (v.kind != REAL_VALUE) return {};
  return QString::number(static_cast<double>(v.real), 'f', std::clamp(CMDSTA.display_precision, 0, 14)).toStdString();
}

// Edits a property tree held in memory. Each edit changes root_ and then calls fill(), which
// rebuilds the lines and the list together, so a list row is also an index into lines_. The caller
// reads root() after exec().
class PropertyTreeDialog {
 public:
  PropertyTreeDialog(QWidget* owner, PropertyTreeNode root, bool read_only)
      : d_("Property", owner), root_(std::move(root)) {
    d_.field(d_.body(), TEXT_FIELD, "&Text:", 0);
    d_.field(d_.body(), VALUE_FIELD, "&Value:", 1);
    list_ = new QListWidget(&d_);
    set_control_id(list_, TREE_LIST);
    d_.body()->addWidget(list_, 2, 0, 1, 2);
    for (const auto& [id, text] : {std::pair{ADD, "&Add"}, {CHANGE, "&Change"}, {DELETE, "&Delete"}}) {
      auto* b = new QPushButton(text, &d_);
      set_control_id(b, id);
      // Inside a dialog a push button is auto-default, so Enter in a field could press Add, Change
      // or Delete instead of OK.
      b->setAutoDefault(false);
      // The ids are consecutive, so they also give the grid rows: ADD lands in row 3, CHANGE in 4
      // and DELETE in 5.
      d_.body()->addWidget(b, 3 + (id - ADD), 1);
    }
    d_.add_buttons();
    QObject::connect(list_, &QListWidget::currentRowChanged, &d_, [this](int row) { show_line(row); });
    QObject::connect(button(ADD), &QPushButton::clicked, &d_, [this] { add(); });
    QObject::connect(button(CHANGE), &QPushButton::clicked, &d_, [this] { change(); });
    QObject::connect(button(DELETE), &QPushButton::clicked, &d_, [this] { remove(); });
    fill({});
    // The range 9901 to 9906 takes in the list as well, so the list is enabled again afterwards;
    // its lines can still be browsed while the fields and buttons stay disabled.
    if (read_only) enable_control_range(&d_, TEXT_FIELD, DELETE, false), list_->setEnabled(true);
    // OK then reads no field, since a stored property has nothing to take back.
    if (read_only) d_.accept_fields = [] { return 1; };
  }
  int exec() { return d_.exec(); }
  const PropertyTreeNode& root() const { return root_; }

 private:
  QPushButton* button(int id) { return qobject_cast<QPushButton*>(dialog_control(&d_, id)); }

  // The lines depth first, each indented by its level; `select` chosen.
  void fill(const std::vector<std::size_t>& select) {
    lines_ = property_tree_lines(root_);
    // Clearing and refilling would otherwise fire currentRowChanged and run show_line() on a
    // half-built list.
    list_->blockSignals(true);
    list_->clear();
    // Row 0 stays chosen when no line has the path in `select`.
    int chosen = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const PropertyTreeNode* n = property_tree_node(root_, lines_[i].path);
      QString text = QString(lines_[i].level * 2, ' ') + QString::fromLatin1(n->text.c_str());
      const std::string v = value_field_text(n->value);
      if (!v.empty()) text += "    " + QString::fromStdString(v);
      list_->addItem(text);
      if (lines_[i].path == select) chosen = static_cast<int>(i);
    }
    list_->blockSignals(false);
    list_->setCurrentRow(chosen);
    // Called directly as well, so the fields are refreshed even if setCurrentRow() finds the row
    // unchanged and emits nothing.
    show_line(chosen);
  }
  void show_line(int row) {
    // Qt reports row -1 when the list has no current item.
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) return;
    const PropertyTreeLine& l = lines_[static_cast<std::size_t>(row)];
    const PropertyTreeNode* n = property_tree_node(root_, l.path);
    set_field_text(&d_, TEXT_FIELD, n->text);
    set_field_text(&d_, VALUE_FIELD, value_field_text(n->value));
    // On a read-only tree the text field is disabled, so moving through the list must not switch
    // Add and Delete back on.
    if (list_->isEnabled() && dialog_control(&d_, TEXT_FIELD)->isEnabled()) {
      // Levels run from 0 to 2: a line at level 2 takes no children, and the root at level 0 can't
      // be deleted.
      button(ADD)->setEnabled(l.level < 2);
      button(DELETE)->setEnabled(l.level > 0);
    }
  }
  // The pointer goes into lines_, which fill() replaces, so callers copy the path out before they
  // edit the tree.
  const PropertyTreeLine* current() const {
    const int row = list_->currentRow();
    return row >= 0 && static_cast<std::size_t>(row) < lines_.size() ? &lines_[static_cast<std::size_t>(row)] : nullptr;
  }
  // The two fields, or nothing when one is refused.
  std::optional<PropertyTreeNode> read_fields(bool property) {
    // At most 79 characters of each field are kept. Empty text is refused only when `property` is
    // set, which change() does for the root.
    const std::string text = field_text(&d_, TEXT_FIELD).substr(0, 79);
    if (property && text.empty()) {
      reject_field(&d_, TEXT_FIELD);
      return std::nullopt;
    }
    const auto v = dialog_value(field_text(&d_, VALUE_FIELD).substr(0, 79));
    if (!v) {
      reject_field(&d_, VALUE_FIELD);
      return std::nullopt;
    }
    return PropertyTreeNode{text, *v, {}};
  }
  // The new node becomes the last child of the current line. That line stays selected, so several
  // children can be added in a row.
  void add() {
    const PropertyTreeLine* l = current();
    if (l == nullptr || l->level >= 2) return;
    const std::vector<std::size_t> path = l->path;
    const auto n = read_fields(false);
    if (!n) return;
    property_tree_node(root_, path)->children.push_back(*n);
    fill(path);
  }
  // Text and value are copied one by one because the node from read_fields() has no children;
  // assigning it whole would drop the subtree.
  void change() {
    const PropertyTreeLine* l = current();
    if (l == nullptr) return;
    const std::vector<std::size_t> path = l->path;
    const auto n = read_fields(l->level == 0);
    if (!n) return;
    PropertyTreeNode* node = property_tree_node(root_, path);
    node->text = n->text;
    node->value = n->value;
    fill(path);
  }
  // Erasing a node takes its subtree along. Deleting path {1, 2} selects {1, 1}; deleting {1, 0}
  // selects {1}.
  void remove() {
    const PropertyTreeLine* l = current();
    if (l == nullptr || l->level == 0) return;
    std::vector<std::size_t> path = l->path;
    const std::size_t k = path.back();
    path.pop_back();
    PropertyTreeNode* parent = property_tree_node(root_, path);
    parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(k));
    // The previous sibling, or the parent for a first child.
    if (k > 0) path.push_back(k - 1);
    fill(path);
  }

  EngineDialog d_;
  PropertyTreeNode root_;
  QListWidget* list_ = nullptr;
  std::vector<PropertyTreeLine> lines_;
};

}  // namespace

// Returns 1 only if the dialog was accepted and make_property_entity() gave a positive result;
// otherwise 0.
std::int32_t run_property_dialog(std::int32_t entity) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  PropertyTreeDialog d(owner, PropertyTreeNode{"property", {}, {}}, false);
  if (d.exec() == 0) return 0;
  return make_property_entity(d.root(), entity) > 0 ? 1 : 0;
}

// Returns 1 however the dialog was closed, and 0 only when dialogs are not available.
std::int32_t run_property_dialog_b(std::int32_t id) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  PropertyTreeDialog d(owner, property_tree_of(id), true);
  d.exec();
  return 1;
}

// ---- Property Select

std::int32_t run_property_select_dialog(std::string& name) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Property Select", owner);
  auto* group = new QButtonGroup(&d);
  d.body()->addWidget(d.radio(group, 10001, "Screen Select"), 0, 0);
  d.body()->addWidget(d.radio(group, 10002, "Key In Name"), 1, 0);
  d.field(d.body(), 10003, "Property:", 2);
  check_radio(&d, 10001);
  dialog_control(&d, 10003)->setEnabled(false);
  QObject::connect(group, &QButtonGroup::idClicked, &d,
                   [&d](int) { dialog_control(&d, 10003)->setEnabled(is_checked(&d, 10002)); });
  d.add_buttons();
  // The result tells the caller which way was chosen: 1 for Screen Select, with `name` left alone,
  // and 2 for a keyed name, cut to 63 characters.
  d.accept_fields = [&d, &name]() -> std::int32_t {
    if (!is_checked(&d, 10002)) return 1;
    const std::string text = field_text(&d, 10003).substr(0, 63);
    if (text.empty()) return reject_field(&d, 10003), 0;
    name = text;
    return 2;
  };
  return d.exec();
}

// ---- Select Properties

std::int32_t run_select_properties_dialog(const std::vector<std::string>& names) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Select Properties", owner);
  auto* list = new QListWidget(&d);
  set_control_id(list, 10101);
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  // Each name owns one bit of a signed 32-bit mask. Stopping at 31 names uses bits 0 to 30 and
  // keeps the mask positive; later names are not listed.
  for (std::size_t k = 0; k < names.size() && k < 31; ++k) {
    auto* item = new QListWidgetItem(QString::fromLatin1(names[k].c_str()));
    // Sorting moves the rows, so the item carries its index in `names`. With names B, A the list
    // shows A first, yet choosing A sets bit 1 and gives mask 2.
    item->setData(Qt::UserRole, static_cast<int>(k));
    list->addItem(item);
  }
  list->sortItems();
  d.body()->addWidget(list, 0, 0);
  d.add_buttons();
  std::int32_t mask = 0;
  d.accept_fields = [list, &mask]() -> std::int32_t {
    mask = 0;
    for (const QListWidgetItem* item : list->selectedItems()) mask |= 1 << item->data(Qt::UserRole).toInt();
    return mask != 0 ? mask : -1;  // nothing chosen: closes as Cancel does
  };
  const int code = d.exec();
  // The -1 of an empty choice becomes 0 here, the same result as Cancel.
  return code > 0 ? mask : 0;
}

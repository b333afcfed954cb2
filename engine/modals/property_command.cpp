// The Property command (link 25): the main menu, Create, Display, Delete and
// Assign, re-entered at its step after every selection.
//
// Sections: rules without shared words; questions and messages; the main
// menu; Create; Display; Delete and Assign; the worker.
#include "engine/modals/property_command.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/number_text.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/wire_lengths.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/selection_set.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/property_dialogs.h"

// ---- Rules

KeyedValue keyed_value(std::string_view text) {
  KeyedValue k;
  const std::string_view t = text.substr(0, trimmed_length(text));
  if (t.empty()) return k;
  std::array<char, 80> field{};
  field.fill(' ');
  std::copy_n(t.begin(), std::min(t.size(), field.size()), field.begin());
  std::int32_t n = static_cast<std::int32_t>(std::min(t.size(), field.size()));
  float real = 0;
  std::int32_t integer = 0;
  chnum(field, n, real, integer);
  if (n == -99) {
    k.number_ok = false;
    return k;
  }
  if (t.find('.') == std::string_view::npos) {
    k.value = {INTEGER_VALUE, integer, 0};
  } else {
    k.value = {REAL_VALUE, 0, real};
  }
  return k;
}

namespace {

std::string named_line(std::string_view indent, std::string_view name, const PropertyValue& v, std::int32_t decimals) {
  std::string line(indent);
  line += name;
  if (v.kind == NO_VALUE) return line;
  if (!name.empty()) line += " = ";
  return line + value_text(v, decimals);
}

}  // namespace

std::vector<std::string> property_display_lines(const PropertyRecord& p, const std::vector<AttributeRecord>& attributes,
                                                std::string_view level_name, std::int32_t decimals) {
  const std::string blanks(16, ' ');
  std::vector<std::string> lines = {blanks};
  if (!level_name.empty()) {
    lines.emplace_back(level_name);
    lines.push_back(blanks);
  }
  std::string head = p.name;
  if (p.value.kind != NO_VALUE) head += " = " + value_text(p.value, decimals);
  lines.push_back(head);
  for (const AttributeRecord& a : attributes) {
    lines.push_back(named_line("  ", a.name, a.value, decimals));
    for (const SubAttribute& s : a.subs) lines.push_back(named_line("    ", s.name, s.value, decimals));
  }
  return lines;
}

std::string only_the_first_text(std::int32_t free) {
  std::string text = "Warning: Only The First";
  if (text.size() < 34) text += " " + std::to_string(free);
  return text;
}

namespace {

// ---- Questions and messages

enum PropertyStep : std::int32_t {
  MAIN_MENU = 1,
  CREATE_SELECT = 2,
  CREATE_PICKED = 3,
  CREATE_NAME = 4,
  CREATE_VALUE = 5,
  ATTRIBUTES_WANTED = 6,
  ATTRIBUTE_TYPE = 7,
  ATTRIBUTE_NAME = 8,
  ATTRIBUTE_VALUE = 9,
  SUBS_WANTED = 10,
  SUB_TYPE = 11,
  SUB_NAME = 12,
  SUB_VALUE = 13,
  DISPLAY_CHOICE = 14,
  DISPLAY_PICKED = 15,
  DISPLAY_NAME = 16,
  CHOOSE_CHOICE = 17,
  CHOOSE_PICKED = 18,
  CHOOSE_OPTIONS = 19,
  CHOOSE_NAME = 20,
  CONFIRM_DELETE = 21,
  TARGET_PICKED = 22,
  TARGET_SELECT = 23,
  WIRE_LENGTHS = 24,
  LAST_STEP = 25,
};

enum Item : std::int32_t { CREATE = 1, DISPLAY = 2, DELETE = 3, ASSIGN = 4, BILL = 5, WIRES = 6 };
enum TypeChoice : std::int32_t { TEXT_ONLY = 1, NUMERICAL = 2, BOTH = 3 };

constexpr std::int32_t HELP_CONTEXT = 52461568;
constexpr std::int32_t NO_ANSWER = 2;  // ig04's "No"

// What the command keeps between its steps.
struct PropertyWork {
  std::int32_t entity = 0;  // the picked entity
  PropertyRecord property;  // the definition being built
  AttributeRecord attribute;  // the attribute being built
  std::array<AttributeRecord, MOST_SUB_ATTRIBUTES + 1> backup;  // its state before sub-attribute k
  std::int32_t attribute_type = 0, sub_type = 0;
  std::int32_t j = 0, k = 0;
  std::string name;  // the keyed name of Display, Delete and Assign
  std::int32_t display_number = 0;
  std::array<std::int32_t, MOST_PROPERTIES_PER_ENTITY> chosen{};  // the chosen set, 0 empty
  std::vector<std::int32_t> option_ids;  // the definitions of the picked entity
};
PropertyWork work;

std::int32_t& step() { return CMDSTA.step; }
bool dialog_mode() { return ICNTL.dialog_mode == 1; }

}  // namespace

TextAnswer ask_text(std::string_view prompt, std::int32_t field) {
  Prompt36 question(prompt);
  std::vector<char> text(static_cast<std::size_t>(field), ' ');
  ig05a(question, field, std::span<char>(text));
  TextAnswer a;
  a.status = CMDSTA.key_status;
  const std::size_t n = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, field));
  a.text.assign(text.data(), n);
  a.text.resize(trimmed_length(a.text));
  return a;
}

void show_message(std::initializer_list<std::string_view> records) {
  std::vector<Prompt36> chain;
  for (const std::string_view r : records) chain.emplace_back(r);
  show_message_wait_key(chain);
}

namespace {

// A name or attribute text: read from a wider field so that a text over
// `most` characters is refused rather than cut.
TextAnswer ask_limited_text(std::string_view prompt, std::int32_t most) {
  for (;;) {
    TextAnswer a = ask_text(prompt, 80);
    if (a.status >= 0 || static_cast<std::int32_t>(a.text.size()) <= most) return a;
    show_message({"ERROR - Invalid Character Range"});
  }
}

// The value questions: an empty answer leaves no value; a text that is not
// a number is asked again.
struct ValueAnswer {
  std::int32_t status = 0;
  PropertyValue value;
};
ValueAnswer ask_value(std::int32_t number) {
  const std::string prompt = number > 0 ? "Key In Value #" + std::to_string(number) : "Key In Value";
  for (;;) {
    const TextAnswer a = ask_text(prompt, 10);
    if (a.status >= 0) return {a.status, {}};
    const KeyedValue v = keyed_value(a.text);
    if (v.number_ok) return {-1, v.value};
  }
}

// The question that opens a list of attributes or sub-attributes, asked
// with ig04: back goes to step `back`, no (done counts as no) runs `none`,
// yes numbers the list from 1 in `number` and goes to step `first`.
void ask_for_list(const char* question, std::int32_t back, void (*none)(), std::int32_t& number, std::int32_t first) {
  Prompt36 q(question);
  ig04(q);
  if (CMDSTA.key_status == 0) {
    step() = back;
  } else if (CMDSTA.key_status > 0 || CMDSTA.reply == NO_ANSWER) {
    none();
  } else {
    number = 1;
    step() = first;
  }
}

// A menu of the two or three options with `title`; the answer in
// CMDSTA.key_status and CMDSTA.reply.
void ask_menu(std::string_view title, std::int32_t count, std::string_view options) {
  Prompt36 prompt(title);
  OptionList<420> list(count, options);
  ig02(prompt, list);
}

// The picked id after a selection, or 0.
std::int32_t picked() {
  SYSMOD.position_wait = 0;
  ICNTL.property_pick_only = 0;
  if (CMDSTA.key_status >= 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) return 0;
  return CMDSTA.reply;
}

// Selects one entity of any type (only carriers when `carriers_only`); the
// selection enters the command again at `resume`.
[[noreturn]] void select_one(std::int32_t resume, bool carriers_only, bool clear_first) {
  if (clear_first) eg01();
  eg02(1);
  ICNTL.property_pick_only = carriers_only ? 1 : 0;
  SYSMOD.position_wait = 1;
  // Entities still selected (earlier Assign targets) are passed over, so
  // picks at one spot reach each of the entities there in turn.
  CMDSTA.skip_selected = 1;
  step() = resume;
  // A plain pick: a 2-D string is taken like any other entity.
  ig10(1, 1, 0, 1);
}

std::string level_name_of(std::int32_t entity) {
  if (entity < 1 || !is_live_entity(entity)) return {};
  eu02(entity);
  const std::int32_t level = ENTHDR.level;
  if (level < 0 || level >= LEVEL_COUNT) return {};
  const LevelNameRow& row = drawing_words.level_name_table[level];
  const std::int32_t n = std::clamp(row.count, 0, 32);
  return std::string(row.text, static_cast<std::size_t>(n));
}

// ---- The main menu

Prompt36 menu_title("Property Management");
OptionList<420> menu_options(6, "Create*Display*Delete*Assign*Bill Of Materials*Automatic Wire Lengths*");

void leave_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  step() = MAIN_MENU;
}

// False when the user leaves the command.
bool main_menu() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  ICNTL.help_context = HELP_CONTEXT;
  ask_menu_with_file(18, 1, 0, 0, menu_title, menu_options);
  if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) {
    step() = TARGET_SELECT;
    CMDSTA.sub_item = 2;
    transfer_to_link(LINK_ATTRIBUTE_EDITOR);
  }
  if (CMDSTA.key_status >= 0) {
    leave_command();
    return false;
  }
  const std::int32_t item = CMDSTA.reply;
  CMDSTA.sub_item = item;
  ICNTL.help_context = HELP_CONTEXT + 1024 * item;
  switch (item) {
    case CREATE: step() = CREATE_SELECT; break;
    case DISPLAY: step() = DISPLAY_CHOICE; break;
    case DELETE:
    case ASSIGN: step() = CHOOSE_CHOICE; break;
    case BILL: step() = MAIN_MENU; transfer_to_link(LINK_ATTRIBUTES_BOM);
    case WIRES:
      step() = WIRE_LENGTHS;
      assign_automatic_wire_lengths();
      step() = MAIN_MENU;
      break;
    default: break;
  }
  return true;
}

// ---- Create

// Backing out of Create removes the attribute records it stored.
void abandon_create() {
  for (const std::int32_t a : work.property.attributes)
    if (is_live_entity(a)) eu15(a);
  work.property = {};
  if (work.entity > 0 && is_live_entity(work.entity)) eg07(work.entity, 0);
  step() = MAIN_MENU;
}

void finish_create() {
  eg07(work.entity, 0);
  change_property_count(work.entity, 1);
  work.property.carriers = {work.entity};
  store_property(work.property);
  work.property = {};
  ig08(CLEAR_MESSAGE_LINE);
  step() = CREATE_SELECT;
}

void store_the_attribute() {
  const std::int32_t id = store_attribute(work.attribute);
  if (id > 0) work.property.attributes.push_back(id);
  ig08(CLEAR_MESSAGE_LINE);
  ++work.j;
  if (work.j <= MOST_ATTRIBUTES) {
    step() = ATTRIBUTE_TYPE;
  } else {
    finish_create();
  }
}

void next_sub_attribute() {
  ++work.k;
  if (work.k <= MOST_SUB_ATTRIBUTES) {
    step() = SUB_TYPE;
  } else {
    store_the_attribute();
  }
}

constexpr std::string_view TYPE_OPTIONS = "Text*Numerical*Both*";

void create_step() {
  switch (step()) {
    case CREATE_SELECT: select_one(CREATE_PICKED, false, true);
    case CREATE_PICKED: {
      const std::int32_t id = picked();
      if (id == 0) {
        step() = MAIN_MENU;
        return;
      }
      if (property_count_of(id) >= MOST_PROPERTIES_PER_ENTITY) {
        step() = CREATE_SELECT;
        show_message({"Only 7 Properties Allowed/", "Per Entity"});
        eg07(id, 0);
        return;
      }
      work = {};
      work.entity = id;
      if (dialog_mode()) {
        // The dialog stores the records and raises the carrier's count.
        run_property_dialog(id);
        eg07(id, 0);
        step() = CREATE_SELECT;
        return;
      }
      step() = CREATE_NAME;
      return;
    }
    case CREATE_NAME: {
      const TextAnswer a = ask_limited_text("Key In Property Name", MOST_PROPERTY_NAME);
      if (a.status == 0) {
        eg07(work.entity, 0);
        step() = CREATE_SELECT;
      } else if (a.status > 0 || a.text.empty()) {
        eg07(work.entity, 0);
        step() = MAIN_MENU;
      } else if (find_property(a.text) != 0) {
        show_message({"Property Name Exists"});
      } else {
        work.property.name = a.text;
        step() = CREATE_VALUE;
      }
      return;
    }
    case CREATE_VALUE: {
      const ValueAnswer v = ask_value(0);
      if (v.status >= 0) {
        step() = CREATE_NAME;
        return;
      }
      work.property.value = v.value;
      step() = ATTRIBUTES_WANTED;
      return;
    }
    case ATTRIBUTES_WANTED:
      return ask_for_list("attributes Desired?", CREATE_VALUE, finish_create, work.j, ATTRIBUTE_TYPE);
    case ATTRIBUTE_TYPE: {
      ask_menu("Attribute Type #" + std::to_string(work.j), 3, TYPE_OPTIONS);
      if (CMDSTA.key_status == 0) {
        --work.j;
        if (work.j < 1) return abandon_create();
        // Attribute j is entered again: its stored record goes.
        if (!work.property.attributes.empty()) {
          const std::int32_t last = work.property.attributes.back();
          work.property.attributes.pop_back();
          if (is_live_entity(last)) eu15(last);
        }
        return;
      }
      if (CMDSTA.key_status > 0) return finish_create();
      work.attribute = {};
      work.attribute_type = CMDSTA.reply;
      step() = work.attribute_type == NUMERICAL ? ATTRIBUTE_VALUE : ATTRIBUTE_NAME;
      return;
    }
    case ATTRIBUTE_NAME: {
      const TextAnswer a = ask_limited_text("Key In Attribute #" + std::to_string(work.j), MOST_ATTRIBUTE_NAME);
      if (a.status >= 0 || a.text.empty()) {
        step() = ATTRIBUTE_TYPE;
        return;
      }
      work.attribute.name = a.text;
      step() = work.attribute_type == BOTH ? ATTRIBUTE_VALUE : SUBS_WANTED;
      return;
    }
    case ATTRIBUTE_VALUE: {
      const ValueAnswer v = ask_value(work.j);
      if (v.status >= 0) {
        step() = work.attribute_type == BOTH ? ATTRIBUTE_NAME : ATTRIBUTE_TYPE;
        return;
      }
      work.attribute.value = v.value;
      step() = SUBS_WANTED;
      return;
    }
    case SUBS_WANTED: {
      Prompt36 title("Attribute #" + std::to_string(work.j));
      ig01(MESSAGE_AREA, title);
      return ask_for_list("Sub-Attributes desired?", ATTRIBUTE_TYPE, store_the_attribute, work.k, SUB_TYPE);
    }
    case SUB_TYPE: {
      auto& backup = work.backup[static_cast<std::size_t>(work.k)];
      backup = work.attribute;
      ask_menu("Sub-Attribute Type #" + std::to_string(work.k), 3, TYPE_OPTIONS);
      if (CMDSTA.key_status == 0) {
        --work.k;
        if (work.k < 1) return abandon_create();
        work.attribute = work.backup[static_cast<std::size_t>(work.k)];
        return;
      }
      if (CMDSTA.key_status > 0) return store_the_attribute();
      work.attribute.subs.push_back({});
      work.sub_type = CMDSTA.reply;
      step() = work.sub_type == NUMERICAL ? SUB_VALUE : SUB_NAME;
      return;
    }
    case SUB_NAME: {
      const TextAnswer a = ask_limited_text("Key In Sub-Attribute #" + std::to_string(work.k), MOST_ATTRIBUTE_NAME);
      if (a.status >= 0 || a.text.empty()) {
        work.attribute = work.backup[static_cast<std::size_t>(work.k)];
        step() = SUB_TYPE;
        return;
      }
      if (work.attribute.subs.empty()) work.attribute.subs.push_back({});
      work.attribute.subs.back().name = a.text;
      if (work.sub_type == BOTH) {
        step() = SUB_VALUE;
      } else {
        next_sub_attribute();
      }
      return;
    }
    case SUB_VALUE: {
      const ValueAnswer v = ask_value(work.k);
      if (v.status >= 0) {
        if (work.sub_type == BOTH && !work.attribute.subs.empty()) {
          work.attribute.subs.back().name.clear();
          step() = SUB_NAME;
        } else {
          work.attribute = work.backup[static_cast<std::size_t>(work.k)];
          step() = SUB_TYPE;
        }
        return;
      }
      if (work.attribute.subs.empty()) work.attribute.subs.push_back({});
      work.attribute.subs.back().value = v.value;
      next_sub_attribute();
      return;
    }
    default: step() = MAIN_MENU;
  }
}

// ---- Display

void display_definition(std::int32_t id, const std::string& level_name) {
  const auto p = read_property(id);
  if (!p) return;
  ++work.display_number;
  std::vector<AttributeRecord> attributes;
  for (const std::int32_t a : p->attributes)
    if (const auto r = read_attribute(a)) attributes.push_back(*r);
  if (dialog_mode()) {
    run_property_dialog_b(id);
    return;
  }
  Prompt36 title("Property Definition #" + std::to_string(work.display_number));
  ig01(MESSAGE_AREA, title);
  for (const std::string& line : property_display_lines(*p, attributes, level_name, CMDSTA.display_precision)) {
    PromptText<80> record(line);
    show_prompt_text_raw(QUESTION_AREA, record);
  }
}

void wait_any_key() {
  if (dialog_mode()) return;
  std::int32_t event_class = 0, answer = 0;
  gru03(event_class, answer);
}

// The choice between Screen Select and Key In Name (0 back); in dialog
// mode the Property Select dialog, whose name goes to work.name.
std::int32_t ask_select_choice(std::string_view title) {
  if (dialog_mode()) return run_property_select_dialog(work.name) == 2 ? 2 : 1;
  ask_menu(title, 2, "Screen Select*Key In Name*");
  if (CMDSTA.key_status >= 0) return 0;
  return CMDSTA.reply == 2 ? 2 : 1;
}

// A name to look up: its definition, 0 after "Property Not Found" (asked
// again), -1 back, -2 empty or done.
std::int32_t ask_property_name() {
  if (dialog_mode()) {
    // The name came with the Property Select dialog; not found shows it again.
    const std::int32_t id = work.name.empty() ? 0 : find_property(work.name);
    if (id == 0) show_message({"Property Not Found"});
    return id == 0 ? -1 : id;
  }
  const TextAnswer a = ask_limited_text("Key In Property Name", MOST_PROPERTY_NAME);
  if (a.status == 0) return -1;
  if (a.status > 0 || a.text.empty()) return -2;
  const std::int32_t id = find_property(a.text);
  if (id == 0) show_message({"Property Not Found"});
  work.name = a.text;
  return id;
}

// Asks how to find the definitions under `title`: by name (step
// `by_name`), or a carrier picked (the pick resumes at `picked_step`).
void choose_how(std::string_view title, std::int32_t by_name, std::int32_t picked_step) {
  const std::int32_t choice = ask_select_choice(title);
  if (choice == 0) {
    step() = MAIN_MENU;
  } else if (choice == 2) {
    step() = by_name;
  } else {
    select_one(picked_step, true, true);
  }
}

void display_step() {
  switch (step()) {
    case DISPLAY_CHOICE: return choose_how("Display Property", DISPLAY_NAME, DISPLAY_PICKED);
    case DISPLAY_PICKED: {
      const std::int32_t id = picked();
      if (id == 0) {
        step() = MAIN_MENU;
        return;
      }
      work.display_number = 0;
      const std::string level = level_name_of(id);
      for (const std::int32_t d : properties_carried_by(id)) {
        display_definition(d, level);
        wait_any_key();
      }
      eg07(id, 0);
      select_one(DISPLAY_PICKED, true, true);
    }
    case DISPLAY_NAME: {
      const std::int32_t id = ask_property_name();
      if (id == -1) {
        step() = DISPLAY_CHOICE;
      } else if (id == -2) {
        step() = MAIN_MENU;
      } else if (id > 0) {
        const auto p = read_property(id);
        work.display_number = 0;
        display_definition(id, p && !p->carriers.empty() ? level_name_of(p->carriers.front()) : std::string());
        wait_any_key();
        if (dialog_mode()) step() = DISPLAY_CHOICE;
      }
      return;
    }
    default: step() = MAIN_MENU;
  }
}

// ---- Delete and Assign

bool chosen_empty() {
  return std::all_of(work.chosen.begin(), work.chosen.end(), [](std::int32_t id) { return id == 0; });
}

void delete_chosen() {
  for (const std::int32_t id : work.chosen)
    if (id > 0) delete_property(id);
  work.chosen.fill(0);
  step() = MAIN_MENU;
}

// Attaches the chosen definitions to `target` while it has room.
void assign_to(std::int32_t target) {
  const std::int32_t free = MOST_PROPERTIES_PER_ENTITY - property_count_of(target);
  std::int32_t h = 0;
  for (const std::int32_t id : work.chosen) {
    if (id == 0) continue;
    ++h;
    auto p = read_property(id);
    if (!p) continue;
    if (property_words(*p).ints.size() >= static_cast<std::size_t>(MAX_INT_WORDS)) continue;
    if (std::find(p->carriers.begin(), p->carriers.end(), target) != p->carriers.end()) {
      --h;
      continue;
    }
    if (h > free) {
      show_message({only_the_first_text(free) + "/", "Properties Could Be Assigned"});
      return;
    }
    p->carriers.push_back(target);
    replace_property(id, *p);
    change_property_count(target, 1);
  }
}

void choose_step() {
  const bool deleting = CMDSTA.sub_item == DELETE;
  switch (step()) {
    case CHOOSE_CHOICE:
      work.chosen.fill(0);
      return choose_how(deleting ? "Delete Property" : "Assign Property", CHOOSE_NAME, CHOOSE_PICKED);
    case CHOOSE_PICKED: {
      const std::int32_t id = picked();
      if (id == 0) {
        step() = MAIN_MENU;
        return;
      }
      work.option_ids = properties_carried_by(id);
      if (work.option_ids.size() > MOST_PROPERTIES_PER_ENTITY) work.option_ids.resize(MOST_PROPERTIES_PER_ENTITY);
      step() = CHOOSE_OPTIONS;
      return;
    }
    case CHOOSE_OPTIONS: {
      std::string options;
      for (const std::int32_t d : work.option_ids) {
        const auto p = read_property(d);
        options += (p ? p->name : std::string()) + "*";
      }
      if (dialog_mode()) {
        std::vector<std::string> names;
        for (const std::int32_t d : work.option_ids) {
          const auto p = read_property(d);
          names.push_back(p ? p->name : std::string());
        }
        const std::int32_t mask = run_select_properties_dialog(names);
        for (std::size_t k = 0; k < work.option_ids.size(); ++k)
          if ((mask >> k) & 1) work.chosen[k] = work.option_ids[k];
      }
      for (; !dialog_mode();) {
        ask_menu("Property Options", static_cast<std::int32_t>(work.option_ids.size()), options);
        if (CMDSTA.key_status == 0) select_one(CHOOSE_PICKED, true, true);
        if (CMDSTA.key_status > 0) break;
        const std::int32_t at = CMDSTA.reply - 1;
        if (at >= 0 && at < static_cast<std::int32_t>(work.option_ids.size()) &&
            work.chosen[static_cast<std::size_t>(at)] == 0)
          work.chosen[static_cast<std::size_t>(at)] = work.option_ids[static_cast<std::size_t>(at)];
      }
      if (chosen_empty()) {
        step() = MAIN_MENU;
      } else if (deleting) {
        delete_chosen();
      } else {
        step() = TARGET_SELECT;
      }
      return;
    }
    case CHOOSE_NAME: {
      const std::int32_t id = ask_property_name();
      if (id == -1) {
        step() = CHOOSE_CHOICE;
      } else if (id == -2) {
        step() = MAIN_MENU;
      } else if (id > 0) {
        work.chosen.fill(0);
        work.chosen[0] = id;
        step() = deleting ? CONFIRM_DELETE : TARGET_SELECT;
      }
      return;
    }
    case CONFIRM_DELETE: {
      Prompt36 name(work.name);
      ig01(QUESTION_AREA, name);
      Prompt36 q("Delete?");
      ig04(q);
      if (CMDSTA.key_status < 0 && CMDSTA.reply == NO_ANSWER) {
        step() = CHOOSE_NAME;
      } else {
        delete_chosen();
      }
      return;
    }
    case TARGET_SELECT: select_one(TARGET_PICKED, false, false);
    case TARGET_PICKED: {
      const std::int32_t id = picked();
      if (id == 0) {
        step() = MAIN_MENU;
        return;
      }
      step() = TARGET_SELECT;
      if (property_count_of(id) >= MOST_PROPERTIES_PER_ENTITY) {
        show_message({"All Allowable Properties (7)/", "Have Been Assigned"});
        return;
      }
      assign_to(id);
      return;
    }
    default: step() = MAIN_MENU;
  }
}

}  // namespace

// ---- The worker

void run_property_command() {
  for (;;) {
    const std::int32_t s = step();
    if (s <= MAIN_MENU || s > LAST_STEP) {
      if (!main_menu()) return;
    } else if (s <= SUB_VALUE) {
      create_step();
    } else if (s <= DISPLAY_NAME) {
      display_step();
    } else if (s <= TARGET_SELECT) {
      choose_step();
    } else {
      // Resumed after an interruption of the wire lengths: from the start.
      assign_automatic_wire_lengths();
      step() = MAIN_MENU;
    }
  }
}

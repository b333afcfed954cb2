// The document output dialog of the Interleaf and FrameMaker exports, its
// wrappers and the prompt path's choosers.
#include "dialogs/document_output_dialog.h"

#include <QButtonGroup>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "dialogs/file_chooser.h"
#include "dialogs/output_option_dialogs.h"
#include "engine/construct/block_conreal.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/plot_printing.h"
#include "output/output_option_paths.h"
#include "shell/app/dialog_controls.h"

// Asks where and how a document export is to be placed, with one dialog class serving both kinds.
// The wrappers run the dialog on the caller's name buffer; OK checks the fields, then stores the
// path there, the frame size in CMDSTA.move_point and the placing through put_dialog_placing, and
// answers the origin choice. The buffer is also written when the dialog opens and after browsing,
// so only a non-zero answer makes its content a choice. The prompt path skips the dialog and uses
// the same file chooser as its browse button.
const DocumentOutputKind INTERLEAF_OUTPUT{"Interleaf Output", "Interleaf Files (*.ilf)", "ilf"};
const DocumentOutputKind FRAMEMAKER_OUTPUT{"FrameMaker Output", "FrameMaker Files (*.mif)", "mif"};

namespace {

// SCALE is the one id handed to the placing helpers, so the ids of the offsets, origin choices and
// coordinates must keep their distance from it.
enum Control : int {
  FRAME_WIDTH = 901,
  FRAME_HEIGHT = 902,
  SCALE = 903,
  OFFSET_X = 904,
  OFFSET_Y = 905,
  CROSSHAIR = 906,
  KEYED = 907,
  LOWER_LEFT = 909,
  ORIGIN_X = 910,
  ORIGIN_Y = 911,
  SET_SCALE = 912,
  FILE_NAME = 913,
  BROWSE = 914,
};
// The letter after each & is the keyboard shortcut. The letters differ from one another and from
// those of &Filename, &Width, &Height and S&et Scale; a new label needs a free one.
constexpr PlacingLabels PLACING = {
    "&Scale:",
    "X &Offset:",
    "Y Offse&t:",
    "Plot Origin",
    {"&Crosshair Position", "&Key-In Coordinates", "Choose &Point", "&Lower Left Corner"},
    "&X:",
    "&Y:"};

// The chooser of the dialog's "&..." and of the prompt path: a save chooser
// with the kind's title, filter and extension; true with a path of at most
// `most` characters.
bool choose_document_file(QWidget* owner, const DocumentOutputKind& kind, std::size_t most, std::string& path) {
  // Tested here because the prompt path calls this with no dialog open.
  if (!engine_dialogs_available()) return false;
  ChooserSpec spec;
  spec.title = QString::fromLatin1(kind.title);
  spec.filters = QString::fromLatin1(kind.filter);
  spec.default_extension = QString::fromLatin1(kind.extension);
  spec.kind = ChooserKind::SAVE;
  spec.start_file = QString::fromLatin1(path.c_str());
  return chosen_within(spec, path, owner, most);
}

// `path` into the buffer ended by a zero; a path that does not fit leaves
// the buffer empty rather than naming another file.
void put_path(std::span<char> buffer, const std::string& path) {
  if (buffer.empty()) return;
  // Clearing the whole buffer also supplies the ending zero. A buffer of 100 takes a path of 99
  // characters, while one of 100 characters leaves it empty.
  std::fill(buffer.begin(), buffer.end(), '\0');
  if (path.size() >= buffer.size()) return;
  std::copy(path.begin(), path.end(), buffer.begin());
}

bool positive(float v) { return v > 0.0f; }

}  // namespace

DocumentOutputDialog::DocumentOutputDialog(QWidget* owner, const DocumentOutputKind& kind, std::span<char> name)
    : EngineDialog(kind.title, owner), kind_(kind), name_(name) {
  QGridLayout* g = body();
  field(g, FILE_NAME, "&Filename:", 0);
  button(g, BROWSE, "&...", 0, 2, [this] {
    // The search stops at the first zero, or at the end of the buffer if it has none.
    std::string path(name_.data(), std::find(name_.begin(), name_.end(), '\0') - name_.begin());
    if (!choose_document_file(this, kind_, 99, path)) return;
    put_path(name_, path);
    set_field_text(this, FILE_NAME, path);
  });
  field(g, FRAME_WIDTH, "&Width:", 1);
  field(g, FRAME_HEIGHT, "&Height:", 2);
  button(g, SET_SCALE, "S&et Scale", 2, 2, [this] { set_scale(); });
  QButtonGroup* origins = add_placing_rows(*this, g, SCALE, PLACING);
  add_buttons();
  accept_fields = [this] { return on_ok(); };
  couple_keyed_origin(*this, origins, SCALE);

  // `name` must hold at least one character: strlen on the next line relies on the zero that
  // put_path leaves in a buffer that is not empty.
  put_path(name_, chosen_file_path);
  set_field_text(this, FILE_NAME, std::string_view(name_.data(), std::strlen(name_.data())));
  // The opening frame follows the units scale: a units_scale of 25.4 opens the fields at 215.9 and
  // 279.4.
  const float w = 8.5f * CMDSTA.units_scale, h = 11.0f * CMDSTA.units_scale;
  write_real_field(this, FRAME_WIDTH, w);
  write_real_field(this, FRAME_HEIGHT, h);
  write_real_field(this, SCALE, fit_scale_to_view(w, h));
  show_placing(*this, SCALE);
}

bool DocumentOutputDialog::take_keyed(int id, float& word) {
  // An empty coordinate is no number here, not 0.
  if (field_text(this, id).find_first_not_of(' ') == std::string::npos) {
    reject_field(this, id);
    return false;
  }
  return take_real(id, word);
}

// The first refused field ends the work and leaves the scale as it was. Requiring positive sizes
// keeps zero and negative frames away from the fit.
void DocumentOutputDialog::set_scale() {
  float w = 0.0f, h = 0.0f;
  if (!take_real(FRAME_WIDTH, w, positive) || !take_real(FRAME_HEIGHT, h, positive)) return;
  write_real_field(this, SCALE, fit_scale_to_view(w, h));
}

std::int32_t DocumentOutputDialog::on_ok() {
  // The name as typed in its field: the browse button only fills the field.
  std::string path = field_text(this, FILE_NAME);
  path.erase(0, path.find_first_not_of(' '));
  // For " a.mif " the first erase leaves "a.mif ", whose last non-blank is at 4, so the cut falls
  // at 5. A name of blanks becomes empty, since npos + 1 wraps to 0.
  path.erase(path.find_last_not_of(' ') + 1);
  if (path.empty() || path.size() >= name_.size()) {
    reject_field(this, FILE_NAME);
    return 0;
  }
  float w = 0.0f, h = 0.0f;
  if (!take_real(FRAME_WIDTH, w, positive) || !take_real(FRAME_HEIGHT, h, positive)) return 0;
  const std::optional<PlacingAnswers> a =
      take_placing(*this, SCALE, [this](int id, float& word) { return take_keyed(id, word); });
  if (!a) return 0;
  // Storing starts only here, after every check has passed, so a refused OK changes neither the
  // buffer nor CMDSTA.
  put_path(name_, path);
  CMDSTA.move_point[1] = w;  // the frame's width and height
  CMDSTA.move_point[2] = h;
  put_dialog_placing(a->scale, {a->offset_x, a->offset_y}, 1.0f, a->origin, {a->x, a->y});
  return a->origin;
}

// ---- The wrappers and choosers ----

std::int32_t ask_interleaf_output(std::span<char> name) {
  if (!engine_dialogs_available()) return 0;
  // Nothing reads `shown`; it acts through its lifetime. It stands before the dialog because the
  // dialog's constructor already writes numbers, and it is destroyed after it.
  const ShownPrecision shown;
  DocumentOutputDialog d(engine_dialog_owner(), INTERLEAF_OUTPUT, name);
  return d.exec();
}

std::int32_t ask_framemaker_output(std::span<char> name) {
  if (!engine_dialogs_available()) return 0;
  const ShownPrecision shown;
  DocumentOutputDialog d(engine_dialog_owner(), FRAMEMAKER_OUTPUT, name);
  return d.exec();
}

// `path` is both the file the chooser starts from and its result. The limit here is 255
// characters, against 99 for the dialog's browse button.
bool choose_interleaf_output_file(std::string& path) {
  return choose_document_file(engine_dialog_owner(), INTERLEAF_OUTPUT, 255, path);
}

bool choose_mif_output_file(std::string& path) {
  return choose_document_file(engine_dialog_owner(), FRAMEMAKER_OUTPUT, 255, path);
}

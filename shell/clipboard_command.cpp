// The clipboard command (link 49): Copy and Cut put the selected entities on
// the clipboard as pattern data, a picture of the graphics window and, for
// notes, their text; Paste places pattern data at an indicated position
// through the pattern reader, or makes another program's text into notes.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/pattern_file.h"
#include "engine/files/pattern_library.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_commands.h"
#include "shell/clipboard_text.h"
#include "shell/device/primitive_support.h"
#include "shell/frame/main_frame.h"

namespace {

enum ClipboardStep : std::int32_t { COPY = 1, CUT = 2, COPY_SELECTED = 3, CUT_SELECTED = 4, PASTE = 5, PASTED = 6 };

constexpr std::int32_t MOST_COPIED = 100'000;
constexpr std::int32_t NOTE_REAL_WORDS = 13;

// A new, empty pattern file of this process in the temporary folder,
// created exclusively; empty when none can be made.
std::string new_temp_pattern_file() {
  std::string name = engine_startup.temp_folder + "cadXXXXXX.pat";
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

// The text of the current note (after eu04), its count held to its data.
std::string note_text() {
  const std::vector<std::int32_t> ints = resident_int_data();
  if (ints.size() < 2) return {};
  const auto most = static_cast<std::int32_t>(4 * (ints.size() - 2));
  const std::int32_t n = std::clamp(ints[1], 0, most);
  std::string text(static_cast<std::size_t>(n), '\0');
  for (std::int32_t k = 0; k < n; ++k) {
    const auto w = static_cast<std::uint32_t>(ints[static_cast<std::size_t>(2 + k / 4)]);
    text[static_cast<std::size_t>(k)] = static_cast<char>((w >> (8 * (k % 4))) & 0xFFu);
  }
  return text;
}

void copy_to_clipboard(bool cut) {
  // The selected entities, from the last backwards, and the notes' text.
  std::vector<std::int32_t> ids;
  std::string text;
  bool notes = false;
  std::int32_t id = 0;
  for (eu01(id); id > 0; eu01(id)) {
    eu04(id);
    if (ENTHDR.selected != 1) continue;
    if (static_cast<std::int32_t>(ids.size()) < MOST_COPIED) ids.push_back(id);
    if (ENTHDR.entity_type == TYPE_NOTE) {
      text += note_clipboard_text(note_text());
      notes = true;
    }
  }
  QByteArray pattern;
  if (!ids.empty()) {
    float corner[2] = {0, 0};
    gm33(static_cast<std::int32_t>(ids.size()), ids.data(), corner);
    PatternSave save;
    save.path = new_temp_pattern_file();
    save.name = save.path.substr(save.path.find_last_of('/') + 1);
    save.list = ids;
    save.origin[0] = corner[0];
    save.origin[1] = corner[1];
    if (!save.path.empty()) {
      if (write_pattern_file(save) == PATTERN_WRITTEN) {
        std::FILE* f = std::fopen(save.path.c_str(), "rb");
        if (f) {
          char buffer[4096];
          for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            pattern.append(buffer, static_cast<qsizetype>(n));
          std::fclose(f);
        }
      }
      std::remove(save.path.c_str());
    }
  }
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    auto* data = new QMimeData;
    if (!pattern.isEmpty()) data->setData(pattern_clipboard_format, pattern);
    if (const QImage* canvas = window_canvas(); canvas && !canvas->isNull()) data->setImageData(*canvas);
    if (notes) data->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    clipboard->setMimeData(data);
  }
  if (cut) {
    CMDSTA.step = PASTE;
    CMDSTA.sub_item = 2;
    transfer_to_link(LINK_BLANK_DELETE);
  }
}

// Each pasted line becomes a general note, one line spacing below the last.
[[noreturn]] void paste_text(const std::string& text, const float at[3]) {
  std::int32_t n = 0;
  float y = at[1];
  for (const std::string& line : pasted_note_lines(text, static_cast<std::size_t>(NOTE_MOST_CHARS))) {
    const auto chars = static_cast<std::int32_t>(line.size());
    std::vector<std::int32_t> ints(static_cast<std::size_t>(annotation_int_count(2, chars)), 0);
    ints[0] = with_note_justification(annotation_font_bits(CMDSTA.text_font), SYSMOD.text_justification);
    ints[1] = chars;
    pack_text_chars(std::span<std::int32_t>(ints).subspan(2), 0, line);
    float reals[NOTE_REAL_WORDS] = {at[0], y, CMDSTA.char_size, at[2], 0};
    std::copy(CMDSTA.char_ratios, CMDSTA.char_ratios + 3, reals + 5);
    std::int32_t made = 0, status = 0;
    eu11(TYPE_NOTE, 1, static_cast<std::int32_t>(ints.size()), ints.data(), NOTE_REAL_WORDS, reals, made, status);
    if (made > 0 && n < DISPLAY_ID_LIST_SIZE) display_id_list[n++] = made;
    y -= reals[7] * CMDSTA.char_size;
  }
  CMDSTA.step = PASTED;
  if (n == 0) transfer_to_link(LINK_OPERATIONS_MENU);
  std::int32_t batch = -n;
  eg08(batch);
}

void paste() {
  Prompt36 prompt("Indicate Position");
  ig07(prompt);
  if (CMDSTA.key_status >= 0) return;
  float at[3] = {0, 0, 0};
  map06(CMDSTA.cursor_pixel, at);
  std::copy_n(at, 3, CONREAL.real_params);
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data) return;
  if (data->hasFormat(pattern_clipboard_format)) {
    const QByteArray bytes = data->data(pattern_clipboard_format);
    const std::string path = new_temp_pattern_file();
    if (path.empty()) return;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool whole = f && std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f) ==
                                static_cast<std::size_t>(bytes.size());
    if (f) std::fclose(f);
    if (!whole) {
      std::remove(path.c_str());
      return;
    }
    CONREAL.real_params[3] = 1.0f;
    CONREAL.real_params[4] = 0.0f;
    // Link 37 reads the file at the point, scale 1, angle 0, no group and no
    // mirroring, and deletes it.
    ICNTL.window_request = 1;
    use_clipboard_pattern_file(path);
    transfer_to_link(LINK_PATTERN_READ);
  }
  if (data->hasText()) paste_text(data->text().toLatin1().toStdString(), at);
}

}  // namespace

void run_clipboard_command() {
  switch (CMDSTA.step) {
    case COPY:
    case CUT:
      CMDSTA.step += 2;
      SYSMOD.menu_mode = 0;
      ig08(CLEAR_MESSAGE_LINE);
      eg02(1);
      {
        Prompt36 prompt(CMDSTA.step == COPY_SELECTED ? "Copy entities to the Clipboard"
                                                     : "Move entities to the Clipboard");
        ig01(QUESTION_AREA, prompt);
      }
      ig10(MOST_COPIED, SELECT_FULL_MENU_NO_IDS, 1, 1);
    case COPY_SELECTED:
    case CUT_SELECTED:
      if (CMDSTA.key_status == 0 || CMDSTA.pick_pending != 0) return;
      copy_to_clipboard(CMDSTA.step == CUT_SELECTED);
      eg01();
      return;
    case PASTE: paste(); return;
    default: return;
  }
}

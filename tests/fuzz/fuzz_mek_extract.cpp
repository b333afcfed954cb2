// Fuzz target: extract text files of the document store. Each input is read
// as the add-on drawing's Mek file and as a stream: every field stays within
// its room, a one-line field keeps at most 98 characters and no line end,
// the file read gives the stream's fields, and the same text with every
// LF ended by CR LF gives the same fields.
#include <sstream>
#include <string>

#include "addon/addon_dialogs.h"
#include "addon/mek_extract.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Boxes are not shown while fuzzing; a failed open would show one.
class QuietDialogs final : public AddonDialogHost {
 public:
  int messages = 0;
  void show_message(std::string_view, std::string_view) override { ++messages; }
  bool ask_yes_no(std::string_view, std::string_view) override { return false; }
  bool choose_file(const AddonChooserRequest&, std::string&) override { return false; }
};

bool same_fields(const MekFields& a, const MekFields& b) {
  for (std::size_t f = 0; f < MEK_FIELD_COUNT; ++f)
    if (a[f].view() != b[f].view()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietDialogs dialogs;
  static const bool installed = (install_addon_dialog_host(&dialogs), true);
  (void)installed;
  const std::string text = fuzzing::bytes_of(data, size);

  MekFields fields;
  std::istringstream in(text);
  fill_mek_fields(in, fields);
  for (std::size_t f = 0; f < MEK_FIELD_COUNT; ++f) {
    FUZZ_CHECK(fields[f].size() < MEK_FIELD_ROOM);
    FUZZ_CHECK(fields[f].text[MEK_FIELD_ROOM - 1] == '\0');
    const bool joined = f == 1 || f == 8 || f == 17;
    if (!joined) {
      FUZZ_CHECK(fields[f].size() <= MEK_LINE_MOST);
      FUZZ_CHECK(fields[f].view().find('\n') == std::string_view::npos);
    }
  }

  // The same bytes as the add-on drawing's file.
  addon_state.mek_path.set(fuzzing::use_ram_folder());
  addon_state.drawing_base_name.set("fuzz");
  fuzzing::write_bytes(mek_extract_file_path(), text);
  const int shown = dialogs.messages;
  read_mek_extract_file();
  FUZZ_CHECK(addon_state.mek_read_ok == 1 && dialogs.messages == shown);
  FUZZ_CHECK(same_fields(addon_state.mek_fields, fields));

  // CR LF line ends give the same fields.
  std::string crlf;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
    crlf += text[i];
  }
  MekFields again;
  std::istringstream in_crlf(crlf);
  fill_mek_fields(in_crlf, again);
  FUZZ_CHECK(same_fields(again, fields));
  return 0;
}

// The PostScript, PDF, PCL5 and Interleaf commands in dialog mode: each
// output dialog answered through Qt names the file, the scale, the offsets
// and the lower-left corner as the origin, and the command writes the file
// without another question; Cancel writes nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/window/plot_printing.h"
#include "shell/app/dialog_controls.h"
#include "tests/e2e/pdf_page.h"
#include "tests/output/output_command_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

// A named namespace: the unity build joins this file to its neighbours.
namespace output_dialog_commands {

namespace fs = std::filesystem;

constexpr std::int32_t PAGE_LINK = 44;  // item 2 PostScript, 18 PDF, 16 PCL5
constexpr std::int32_t INTERLEAF_LINK = 51;

class OutputDialogCommands : public OutputCommandTest {
 protected:
  void SetUp() override {
    OutputCommandTest::SetUp();
    ensure_application();
    kept_ = ICNTL;
    ICNTL.dialog_mode = 1;
    VIEWST.view_count = 1;
  }
  void TearDown() override {
    chosen_file_path.clear();
    ICNTL = kept_;
    OutputCommandTest::TearDown();
  }
  IcntlBlock kept_{};
};

void press(QWidget& dialog, int id) { static_cast<QAbstractButton*>(dialog_control(&dialog, id))->click(); }

// The page dialogs' answer: the first paper of the list, scale 0.5, offsets
// (1, 2), the lower-left corner; the PostScript dialog's ids are the PDF
// dialog's less 50 from the scale on. The name is the one offered.
void answer_page_dialog(QWidget& w, const std::string& path, bool pdf) {
  const int shift = pdf ? 0 : -50;
  static_cast<QListWidget*>(dialog_control(&w, pdf ? 851 : 801))->setCurrentRow(0);
  EXPECT_EQ(field_text(&w, pdf ? 866 : 816), path);
  set_field_text(&w, 856 + shift, "0.5");
  set_field_text(&w, 857 + shift, "1");
  set_field_text(&w, 858 + shift, "2");
  press(w, 862 + shift);
}

struct Case {
  const char* what;
  std::int32_t link, item;
  const char* title;
  const char* file;
  std::function<void(QWidget&, const std::string&)> answer;
};

const Case CASES[] = {
    {"PostScript", PAGE_LINK, 2, "Postscript Output", "page.pos",
     [](QWidget& w, const std::string& path) {
       answer_page_dialog(w, path, false);
       press(w, 805);  // black and white
     }},
    {"PDF", PAGE_LINK, 18, "Acrobat PDF Output", "page.pdf",
     [](QWidget& w, const std::string& path) { answer_page_dialog(w, path, true); }},
    // Letter, portrait, the lower-left corner as offered; scale 0.5.
    {"PCL5", PAGE_LINK, 16, "PCL/5 Output", "page.pcl",
     [](QWidget& w, const std::string& path) {
       set_field_text(&w, 8001, path);
       set_field_text(&w, 8010, "0.5");
     }},
    // The frame of 8.5 by 11 inches and the lower-left corner as offered.
    {"Interleaf", INTERLEAF_LINK, 0, "Interleaf Output", "page.doc",
     [](QWidget& w, const std::string& path) {
       set_field_text(&w, 913, path);
       set_field_text(&w, 903, "0.5");
       set_field_text(&w, 904, "1");
       set_field_text(&w, 905, "2");
     }},
};

// The lines of a text, split at `end`.
std::vector<std::string> lines_of(const std::string& text, char end) {
  std::vector<std::string> out;
  for (std::size_t at = 0, e = text.find(end); e != std::string::npos; at = e + 1, e = text.find(end, at))
    out.push_back(text.substr(at, e - at));
  return out;
}

bool has_run(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

TEST_F(OutputDialogCommands, EachDialogsAnswersWriteTheFileWithoutAnotherQuestion) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    const std::string path = (work() / c.file).string();
    pass_log() = PassLog{};
    // The file the frame's Export chooser named, which the dialog offers.
    chosen_file_path = path;
    const std::size_t before = console().size();
    {
      DialogAnswer answer([&c, &path](QWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), c.title);
        c.answer(w, path);
        press(w, 1);
      });
      ASSERT_NO_FATAL_FAILURE(run(c.link, c.item, ""));
    }
    EXPECT_TRUE(ended());
    const std::string shown = console().substr(before);
    EXPECT_EQ(shown.find("Press ENTER Or Enter New File Name"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("File Cannot Be Opened"), std::string::npos) << shown;
    EXPECT_EQ(pass_log().views.size(), 1u) << shown;
    ASSERT_TRUE(fs::exists(path)) << shown;
  }

  // The pass draws view (0, 0) to (10, 5), the lower-left corner of the
  // graphics area at the offsets: the page point is 0.5 p + (1, 2) inches,
  // on the PostScript page a quarter inch more.
  const std::vector<std::string> ps = testsupport::read_lines(work() / "page.pos");
  EXPECT_TRUE(has_run(ps, {"90. 162. m", "450. 342. l", "S"})) << testsupport::read_file(work() / "page.pos");
  const std::vector<std::string> pdf = lines_of(inflated_page(testsupport::read_file(work() / "page.pdf")), '\r');
  EXPECT_TRUE(has_run(pdf, {"72. 144. m", "432. 324. l", "S"}));
  // The PCL5 job ends whole: pen up, no pen, back to PCL, reset.
  const std::string job = testsupport::read_file(work() / "page.pcl");
  EXPECT_TRUE(
      job.ends_with("PU;\nSP0;\n\x1b%1A\n\x1b"
                    "E\n"));
  // The document ends its frame.
  const std::vector<std::string> doc = testsupport::read_lines(work() / "page.doc");
  ASSERT_FALSE(doc.empty());
  EXPECT_EQ(doc.front(), "<!OPS, Version = 8.2>");
  EXPECT_TRUE(doc.back().ends_with("))>")) << doc.back();
}

TEST_F(OutputDialogCommands, CancelInEachDialogWritesNothing) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    pass_log() = PassLog{};
    {
      DialogAnswer answer([](QWidget& w) { press(w, 2); });
      ASSERT_NO_FATAL_FAILURE(run(c.link, c.item, ""));
    }
    EXPECT_TRUE(ended());
    EXPECT_TRUE(pass_log().views.empty());
    EXPECT_FALSE(fs::exists(work() / c.file));
  }
  EXPECT_TRUE(fs::is_empty(work()));
}

}  // namespace output_dialog_commands

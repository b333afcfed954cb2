// The display passes: which links a redraw or an incremental drawing runs
// through, which entities each pass draws and the not-displayed flags.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/display_commands.h"
#include "engine/display/display_passes.h"
#include "engine/display/line_strokes.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/select/display_id_list.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/opening_survey.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_repaint.h"
#include "engine/window/window_events.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

constexpr std::int32_t kCommandLink = 100;  // the command the incremental passes go back to

// A link entered during a run, with the entity word as the link found it.
struct Entered {
  std::int32_t link;
  std::int32_t last_entity;
  bool operator==(const Entered&) const = default;
};
std::vector<Entered> entered;

template <std::int32_t LINK>
void recorded_pass() {
  entered.push_back({LINK, ENTHDR.adcom_last_entity});
  display_pass_link<LINK>();
}
void recorded_end() { entered.push_back({84, ENTHDR.adcom_last_entity}); }
void recorded_command() { entered.push_back({kCommandLink, ENTHDR.adcom_last_entity}); }
void recorded_rescale() { entered.push_back({9, ENTHDR.adcom_last_entity}); }

class DisplayPasses : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    entered.clear();
    for (std::int32_t n : {82, 83, 115, 116, 117, 119, 147, 84, 9, kCommandLink}) keep_link(n);
    set_link_entry(82, recorded_pass<82>);
    set_link_entry(83, recorded_pass<83>);
    set_link_entry(115, recorded_pass<115>);
    set_link_entry(116, recorded_pass<116>);
    set_link_entry(117, recorded_pass<117>);
    set_link_entry(119, recorded_pass<119>);
    set_link_entry(147, recorded_pass<147>);
    set_link_entry(84, recorded_end);
    set_link_entry(9, recorded_rescale);
    set_link_entry(kCommandLink, recorded_command);
    CMDSTA.return_link = kCommandLink;
  }
  std::int32_t entity(std::int32_t type) { return make_curve({type, 0, 0, {0, 0, 0, 0}, {0, 1, 1, 1, 0, 2, 2, 0}}); }
  std::vector<std::int32_t> run_from(std::int32_t link) {
    clink(link);
    std::vector<std::int32_t> links;
    for (const Entered& e : entered) links.push_back(e.link);
    return links;
  }
};

TEST_F(DisplayPasses, ARedrawVisitsOnlyThePassesTheDrawingNeeds) {
  struct Case {
    const char* drawing;
    std::vector<std::int32_t> types;
    std::vector<std::int32_t> links;
  } cases[] = {
      {"lines, points and arcs", {1, 2, 3, 2}, {82, 84}},
      {"a conic and a crosshatch", {4, 39}, {82, 83, 119, 84}},
      {"a crosshatch alone: pass 82 still runs", {39}, {82, 119, 84}},
      {"a 3-D spline and a surface", {9, 20}, {82, 147, 84}},
      {"every drafting pass", {32, 33, 36, 38}, {82, 115, 116, 117, 119, 84}},
      {"an empty drawing", {}, {82, 84}},
      {"types 62-69 start no macro command", {62, 69, 2}, {82, 84}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    TearDown();
    SetUp();
    for (std::int32_t t : c.types) entity(t);
    EXPECT_EQ(run_from(82), c.links);
  }
}

TEST_F(DisplayPasses, ABlankedNoteStillLeadsTheRedrawThroughPass116) {
  const std::int32_t note = entity(37);
  set_flags(note, 0, 1);
  EXPECT_EQ(run_from(82), (std::vector<std::int32_t>{82, 116, 84}));
}

TEST_F(DisplayPasses, AFullPassDrawsItsOwnLiveEntitiesOnly) {
  const std::int32_t a = line(1, 1, 2, 2);
  const std::int32_t blanked = line(1, 2, 3, 2);
  set_flags(blanked, 0, 1);
  const std::int32_t b = line(2, 1, 3, 1);
  CMDSTA.output_target = 2;  // the pipeline takes every line
  SYSMOD.device = 9;
  run_from(82);
  std::vector<std::int32_t> flushed;
  for (const StrokeCall& c : recorder.calls)
    if (c.kind == StrokeCall::Flush) flushed.push_back(c.id);
  EXPECT_EQ(flushed, (std::vector<std::int32_t>{b, a}));  // from the last to the first
}

TEST_F(DisplayPasses, AWholeRedrawRunToItsEndServesTheRepaintsAskedBeforeIt) {
  struct Case {
    const char* redraw;
    std::vector<std::int32_t> types;
    std::int32_t output_target;
    std::int32_t boxes_valid;
    bool served;
  } cases[] = {
      {"the screen, one pass", {2}, 0, 1, true},
      {"the screen, through every pass the drawing needs", {4, 39}, 0, 1, true},
      {"a device: the window is not drawn", {2}, 2, 1, false},
      {"boxes not valid: an incremental pass draws over the picture", {2}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redraw);
    TearDown();
    SetUp();
    for (std::int32_t t : c.types) entity(t);
    CMDSTA.output_target = c.output_target;
    DSPSTA.boxes_valid = c.boxes_valid;
    request_window_repaint();
    EXPECT_FALSE(window_repaints_served());
    run_from(82);
    EXPECT_EQ(window_repaints_served(), c.served);
    clear_window_events();
  }
  // A redraw that stops before its last pass serves nothing.
  TearDown();
  SetUp();
  entity(4);
  CMDSTA.output_target = 0;
  DSPSTA.boxes_valid = 1;
  request_window_repaint();
  set_link_entry(83, recorded_end);
  run_from(82);
  EXPECT_FALSE(window_repaints_served());
  clear_window_events();
}

// A database error raised inside a redraw: the error's links record
// themselves, the operations menu (2) and the error return of the fixture's
// store (8).
template <std::int32_t LINK>
void recorded_error_link() {
  entered.push_back({LINK, ENTHDR.adcom_last_entity});
}

// A command that reads an entity whose data the store cannot find.
std::int32_t unreadable_entity = 0;
void read_unreadable_entity() {
  entered.push_back({7, ENTHDR.adcom_last_entity});
  eu04(unreadable_entity);
}

class DisplayPassErrors : public DisplayPasses {
 protected:
  void SetUp() override {
    DisplayPasses::SetUp();
    set_link_entry(LINK_OPERATIONS_MENU, recorded_error_link<LINK_OPERATIONS_MENU>);
    set_link_entry(8, recorded_error_link<8>);
  }
};

// A view-table entry that names no view record (a damaged drawing's) is
// drawn without depth clipping: the redraw reaches its end.
TEST_F(DisplayPassErrors, AViewTableEntryNamingNoViewRecordStillRedraws) {
  line(1, 1, 2, 2);
  VIEWST.view_table[0] = make_id(5, 1);  // the drawing has one view page
  EXPECT_EQ(run_from(82), (std::vector<std::int32_t>{82, 84}));
  EXPECT_EQ(CMDSTA.zclip_on, 0);
}

// An error met while a redraw draws (here the real data of a line named on
// a page the drawing lacks, during an extents run) ends the redraw at the
// menu with the error's message, not at the link the drawing management or
// a command goes back to (which would ask for the redraw again): the
// mapping and the extents run are over, the next redraw a whole one.
TEST_F(DisplayPassErrors, ADatabaseErrorInsideARedrawEndsItAtTheMenu) {
  const std::int32_t bad = line(1, 1, 2, 2);
  std::uint32_t* w = header_words(bad);
  w[6] = (w[6] & ~0xFFu) | 0x40u;  // real data on page 4096 and more
  mark_page_changed(HEADER_KIND);
  write_back_entity_page(HEADER_KIND);
  ADCOM.return_link = kCommandLink;
  DSPSTA.redraw_all = 1;
  SYSMOD.extents_started = 0;
  DSPSTA.boxes_valid = 1;
  float mapping[8];
  std::copy_n(VIEWST.world_to_pixel, 8, mapping);
  EXPECT_EQ(run_from(82), (std::vector<std::int32_t>{82, LINK_OPERATIONS_MENU}));
  EXPECT_EQ(CMDSTA.option_word, 30);
  EXPECT_EQ(CMDSTA.menu_group, 0);
  EXPECT_EQ(DSPSTA.redraw_all, 0);
  EXPECT_EQ(SYSMOD.extents_started, 0);
  EXPECT_EQ(DSPSTA.boxes_valid, 1);
  EXPECT_TRUE(std::equal(mapping, mapping + 8, VIEWST.world_to_pixel));
  // Outside a redraw the error goes where the store says, as before.
  entered.clear();
  unreadable_entity = bad;
  set_link_entry(7, read_unreadable_entity);
  EXPECT_EQ(run_from(7), (std::vector<std::int32_t>{7, kCommandLink}));
}

// Sees the header fields each stroke routine of a full pass starts from and
// reads the same entity again through the store's own read (eu04), from the
// header as it stands: the two must agree field for field.
class HeaderCheck : public StrokeObserver {
 public:
  std::vector<std::int32_t> seen;
  std::vector<std::int32_t> differing;
  void on_begin(std::int32_t, std::int32_t) override {
    const EnthdrBlock fetched = ENTHDR;
    seen.push_back(DSPSTA.entity_id);
    eu04(DSPSTA.entity_id);
    if (std::memcmp(&fetched, &ENTHDR, sizeof fetched) != 0) differing.push_back(DSPSTA.entity_id);
    ENTHDR = fetched;
  }
};

TEST_F(DisplayPasses, AFullPassHandsEachStrokeRoutineTheHeaderAsItStands) {
  struct Case {
    const char* what;
    std::int32_t layout_on, current_view_number;
  } cases[] = {
      {"the model view alone", 0, 1},
      // On a drawing layout's sheet the pass marks each entity before it is
      // drawn, clearing its screen position in the header.
      {"a drawing layout's sheet", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    DSPSTA.track_display_flags = 1;
    const std::int32_t inside = line(1, 1, 2, 2);
    const std::int32_t across = line(-5, 1, 40, 3);  // over the screen's edge
    const std::int32_t point = entity(1);
    const std::int32_t hidden_before = line(3, 3, 3, 3);  // zero length
    const std::int32_t round = arc(0.0f, 1.5f, 5, 5, 2);
    // Flagged not displayed by an earlier pass, with a screen position kept.
    for (std::int32_t id : {hidden_before, inside}) {
      eu02(id);
      ENTHDR.flag_17 = id == hidden_before ? 1 : 0;
      ENTHDR.field_w4_a = 123;
      ENTHDR.field_w4_b = 45;
      eu03(id);
    }
    VIEWST.layout_on = c.layout_on;
    VIEWST.current_view_number = c.current_view_number;
    HeaderCheck check;
    StrokeObserver* old = set_stroke_observer(&check);
    run_from(82);
    set_stroke_observer(old);
    VIEWST.layout_on = 0;
    VIEWST.current_view_number = 1;
    EXPECT_EQ(check.seen, (std::vector<std::int32_t>{round, hidden_before, point, across, inside}));
    EXPECT_TRUE(check.differing.empty()) << check.differing.front();
  }
}

// What a redraw leaves for the next step: the shared words, the display
// words, the store's directory and resident pages, and every entity's
// header words.
struct RedrawResult {
  std::vector<unsigned char> words;
  std::vector<std::uint32_t> headers;
  QImage picture;
};
template <class T>
void append_bytes(std::vector<unsigned char>& out, const T& block) {
  const auto* b = reinterpret_cast<const unsigned char*>(&block);
  out.insert(out.end(), b, b + sizeof block);
}

// A line after a plain screen line goes its short road, reading its header
// in place: the redraw leaves the same picture and words as when every line
// is unpacked and fetched in full, as it is while a stroke observer watches.
// Listed one by one, or, after a retrieve's survey, in the survey's runs,
// which the short road takes many lines at a time: there the other lines lie
// in the middle of such a batch, and the lines run over several header and
// real pages. On the console, with no window to draw on, the same words;
// and again when a redraw after the first finds most lines' pick positions
// cleared, so that only the lines of the short road change their pages.
TEST_F(DisplayPasses, ARedrawLeavesTheSameWordsWhicheverRoadItsLinesTake) {
  // Pixel = 10 x + 20 in a 320 x 240 screen: x up to 29.9, y up to 21.9.
  const auto redraw = [this](bool surveyed, bool on_screen, bool again, bool observed) {
    TearDown();
    SetUp();
    PictureWindow window;
    if (on_screen) window.open();
    VIEWST.window_height = PictureWindow::HEIGHT;
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> short_road;  // lines after one of their colour and width in a batch
    const auto styled = [&](float x1, float y1, float x2, float y2, std::int32_t colour, std::int32_t weight = 0,
                            std::int32_t font = 0) {
      const std::int32_t id = line(x1, y1, x2, y2);
      set_line_style(id, colour, weight, font);
      ids.push_back(id);
      return id;
    };
    const auto flag = [](std::int32_t id, std::int32_t EnthdrBlock::*field) {
      eu02(id);
      ENTHDR.*field = 1;
      eu03(id);
    };
    const auto sequence = [](std::int32_t id, std::int32_t seq_no, std::int32_t seq_word) {
      eu02(id);
      if (seq_no >= 0) ENTHDR.seq_no = seq_no;
      if (seq_word >= 0) ENTHDR.seq_word = seq_word;
      eu03(id);
    };
    // The walk's last entity, its sequence number past the table: its
    // unpacking keeps the sequence word of the entity unpacked before,
    // which is the word of the last line before it with a tabled number.
    sequence(styled(1, 1, 9, 2, 1), LAST_TABLED_SEQUENCE + 500, -1);
    sequence(styled(1, 1.5f, 9, 2.5f, 2), LAST_TABLED_SEQUENCE + 501, -1);
    sequence(styled(2, 8, 3, 3, 3), -1, 1);  // protected
    sequence(styled(2, 9, 3, 4, 4), -1, 2);
    styled(5, 5, 5, 9, 8);  // a palette colour
    styled(0.5f, 9, 9.5f, 9.5f, 12, 0, 1);  // dashed
    styled(1, 3, 8, 3, 2, 3);  // another screen width
    styled(1, 4, 8, 4.5f, 2, 8);  // heavy
    styled(1, 5, 8, 5, 2, 0, 12);  // a font past the dashed ones: solid
    styled(5, 5, 40, 5, 4);  // across the right edge
    styled(6, 1, 7, 2, 4);  // inside after a line the pipeline clipped
    styled(40, 30, 50, 35, 6);  // beyond the top right: not displayed
    styled(2, 6, 7, 6, 1);
    // What the survey would not take: entities the walks draw themselves.
    if (!surveyed) {
      ids.push_back(arc(0.0f, 3.1415927f, 5, 5, 2));
      styled(2, 7, 8, 7.5f, 5);
      flag(styled(1, 2, 3, 4, 5), &EnthdrBlock::flag_23);  // infinite
      flag(styled(3, 2, 5, 4, 5), &EnthdrBlock::flag_17);  // not displayed before
      flag(styled(4, 2, 6, 4, 5), &EnthdrBlock::flag_18);
      flag(styled(5, 2, 7, 4, 5), &EnthdrBlock::flag_22);
    }
    flag(styled(2, 2, 4, 4, 5), &EnthdrBlock::flag_w5_17);  // annotation
    flag(styled(6, 2, 8, 4, 5), &EnthdrBlock::flag_21);  // of another view
    // Word 5 left empty, as a damaged drawing may have it: mended on the way.
    const std::int32_t empty = styled(7, 2, 9, 4, 5);
    load_entity_page(HEADER_KIND, empty);
    page_word(HEADER_KIND, id_offset(empty) + 5) = static_cast<std::uint32_t>(EMPTY_HEADER_WORD);
    mark_page_changed(HEADER_KIND);
    styled(1.37f, 2.71f, 6.83f, 4.49f, 1);  // ends between pixels
    styled(2.23f, 5.57f, 7.77f, 1.19f, 1);
    if (surveyed) {
      // Runs of plain lines over three header pages and several real
      // pages, the other lines among them; every few a colour of its own.
      for (int k = 0; k < 420; ++k) {
        const float x = static_cast<float>(k % 25), y = static_cast<float>(k % 19);
        const std::int32_t colour = k % 7 == 0 ? 3 + k % 5 : 2;
        if (k == 40 || k == 41 || k == 300) {
          styled(x, y, x + 1, y + 1, colour, 8);  // heavy
        } else if (k == 90) {
          styled(x, y, x + 40, y, colour);  // across the right edge
        } else if (k == 91) {
          styled(x + 40, y + 30, x + 50, y + 35, colour);  // beyond
        } else if (k == 150) {
          flag(styled(x, y, x + 1, y, colour), &EnthdrBlock::flag_w5_17);
        } else if (k == 151) {
          styled(x, y, x + 2, y + 1, colour, 0, 1);  // dashed
        } else if (k == 200 || k == 201) {
          sequence(styled(x, y, x + 1.5f, y + 0.5f, colour), LAST_TABLED_SEQUENCE + 600 + k, -1);
        } else if (k == 202) {
          sequence(styled(x, y, x + 1.5f, y + 0.5f, colour), -1, 7);
        } else if (k == 260) {
          styled(x, y, x + 1.5f, y + 0.5f, colour, 3);  // another screen width
        } else {
          const std::int32_t id = styled(x, y, x + 1.5f, y + 0.5f, colour);
          if (k % 7 >= 1 && k % 7 <= 5) short_road.push_back(id);
        }
      }
    }
    styled(3, 0.2f, 3, 9.8f, 9);  // the walk's first entity
    // The survey as the console's retrieve takes it, walking every entity
    // from the first, kept for the redraw that shows the drawing.
    const auto survey = [&] {
      ICNTL.no_display = 1;
      begin_opening_survey();
      for (std::int32_t id : ids) {
        eu04(id);
        note_surveyed_entity(id);
      }
      finish_opening_survey();
      keep_opening_survey_for_redraw();
      ICNTL.no_display = 0;
      EXPECT_NE(current_opening_survey(), nullptr);
      EXPECT_GE(page_count(HEADER_KIND), 3);
    };
    if (surveyed) survey();
    DSPSTA.track_display_flags = 1;
    DSPSCR.screen_colour = -1;
    if (!observed) set_stroke_observer(nullptr);
    const std::int64_t walked = walked_plain_lines_drawn();
    EXPECT_EQ(run_from(82), (std::vector<std::int32_t>{82, 84}));
    if (again) {
      for (std::int32_t id : short_road) {
        eu02(id);
        ENTHDR.field_w4_a = ENTHDR.field_w4_b = 0;
        eu03(id);
      }
      if (surveyed) survey();
      EXPECT_EQ(run_from(82), (std::vector<std::int32_t>{82, 84, 82, 84}));  // both redraws' links
    }
    RedrawResult r;
    if (on_screen) {
      r.picture = PictureWindow::canvas().copy();
      window.close();
    }
    append_bytes(r.words, saved_state);
    append_bytes(r.words, DSPSCR);
    append_bytes(r.words, ICNTL);
    append_bytes(r.words, ADCOM1);
    append_bytes(r.words, adcom_pages);
    for (std::int32_t id : ids) {
      load_entity_page(HEADER_KIND, id);
      const std::uint32_t* w = &page_word(HEADER_KIND, id_offset(id));
      r.headers.insert(r.headers.end(), w, w + HEADER_ENTRY_WORDS);
    }
    return std::pair{r, walked_plain_lines_drawn() - walked};
  };
  struct Case {
    const char* what;
    bool surveyed;
    bool on_screen;
    bool again;  // redrawn twice, most pick positions cleared between
    std::int64_t fewest_walked;  // the plain lines inside the screen after another such line
  } cases[] = {
      {"listed", false, true, false, 6},
      {"in the survey's runs", true, true, false, 400},
      {"in the survey's runs, on the console", true, false, false, 400},
      {"in the survey's runs, on the console, again", true, false, true, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [whole, none_walked] = redraw(c.surveyed, c.on_screen, c.again, true);
    const auto [walked, lines_walked] = redraw(c.surveyed, c.on_screen, c.again, false);
    EXPECT_EQ(none_walked, 0);
    EXPECT_GE(lines_walked, c.fewest_walked);
    if (c.on_screen) {
      // Drawn in several colours (the top left corner is the background's).
      std::set<QRgb> colours;
      for (int y = 0; y < whole.picture.height(); ++y)
        for (int x = 0; x < whole.picture.width(); ++x) colours.insert(whole.picture.pixel(x, y));
      EXPECT_GE(colours.size(), 5u);
      EXPECT_TRUE(colours.contains(whole.picture.pixel(0, 0)));
    }
    EXPECT_TRUE(walked.picture == whole.picture);
    ASSERT_EQ(walked.headers.size(), whole.headers.size());
    for (std::size_t k = 0; k < whole.headers.size(); ++k)
      EXPECT_EQ(walked.headers[k], whole.headers[k])
          << "entity " << k / HEADER_ENTRY_WORDS << " word " << k % HEADER_ENTRY_WORDS;
    ASSERT_EQ(walked.words.size(), whole.words.size());
    const auto differ = std::mismatch(whole.words.begin(), whole.words.end(), walked.words.begin());
    EXPECT_TRUE(differ.first == whole.words.end()) << "byte " << (differ.first - whole.words.begin());
  }
}

TEST_F(DisplayPasses, AnIncrementalListGoesThroughThePassesAsListed) {
  // A line, an angular dimension and a 3-D spline: 82 draws the line and
  // passes two on; 83 passes both on to 115 (a drafting type among them);
  // 115 and 116 pass both on; 117 draws the dimension; 119 passes the spline
  // on; 147 draws it and goes back to the command.
  const std::int32_t ln = line(1, 1, 2, 2);
  const std::int32_t angular = entity(36);
  const std::int32_t spline = entity(9);
  display_id_list[0] = ln;
  display_id_list[1] = angular;
  display_id_list[2] = spline;
  ENTHDR.adcom_last_entity = -3;
  DSPSTA.boxes_valid = 0;
  run_from(82);
  const std::vector<Entered> expected = {{82, -3},  {83, -2},  {115, -2}, {116, -2},
                                         {117, -2}, {119, -1}, {147, -1}, {kCommandLink, spline}};
  EXPECT_EQ(entered, expected);
  EXPECT_EQ(DSPSTA.boxes_valid, 1);
}

TEST_F(DisplayPasses, EachIncrementalDrawingReportsItsOwnVisibility) {
  // The line is drawn on the screen; the angular dimension draws nothing
  // and must not inherit the line's visibility.
  const std::int32_t ln = line(1, 1, 2, 2);
  const std::int32_t angular = entity(36);
  display_id_list[0] = ln;
  display_id_list[1] = angular;
  ENTHDR.adcom_last_entity = -2;
  DSPSTA.boxes_valid = 0;
  run_from(82);
  unpack_header_display_flags(ln);
  EXPECT_EQ(ENTHDR.flag_17, 0);
  unpack_header_display_flags(angular);
  EXPECT_EQ(ENTHDR.flag_17, 1);
}

// A string of the view drawn is passed over when its stored box lies off
// the screen box in view coordinates; each view of a pass sets that box
// from the view's mapping, so a box left by an earlier walk (here one no
// string can lie in) does not hide a string the view shows.
TEST_F(DisplayPasses, AFullPassDrawsAStringWhoseStoredBoxLiesInTheView) {
  const std::int32_t string =
      make_curve({8, 2, top_, {3}, {1, 3, 0, 1, 1, 2, 2, 3, 1, 1, 1, 3, 2}});  // box (1, 1)-(3, 2)
  const std::int32_t off = make_curve({8, 2, top_, {3}, {1, 3, 0, 501, 1, 502, 2, 503, 1, 501, 1, 503, 2}});
  std::fill(std::begin(DSPSCR.clip_box), std::end(DSPSCR.clip_box), 0.0f);
  CMDSTA.output_target = 2;
  SYSMOD.device = 9;
  run_from(82);
  std::vector<std::int32_t> flushed;
  for (const StrokeCall& c : recorder.calls)
    if (c.kind == StrokeCall::Flush) flushed.push_back(c.id);
  EXPECT_EQ(flushed, std::vector<std::int32_t>{string}) << "the string off the screen is passed over, not " << off;
}

// After a command took a picture off the screen itself, the display pass
// that draws what it made next draws the views whole (link 82 with the boxes
// valid) on its way back to the command: the grid and the curves the old
// picture crossed lost pixels to the erase. A plain drawing goes straight back.
TEST_F(DisplayPasses, ANewEntityAfterAnEraseIsFollowedByAWholeRedraw) {
  struct Case {
    const char* what;
    bool erased;
    std::vector<std::int32_t> links;
  } cases[] = {{"nothing erased", false, {82, kCommandLink}}, {"a picture erased", true, {82, 82, 84}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    entered.clear();
    forget_screen_erase();
    const std::int32_t old = line(1, 1, 2, 2);
    if (c.erased) erase_entity_image(old);
    ENTHDR.adcom_last_entity = line(1, 2, 3, 2);
    DSPSTA.boxes_valid = 0;
    CMDSTA.link = kCommandLink;
    EXPECT_EQ(run_from(82), c.links);
    EXPECT_EQ(screen_erase(), ScreenErase::NONE);
  }
}

// A pass for a command that draws in batches (single_entity_pass, a
// pattern placement) notes the clipping and leaves the question to it.
TEST_F(DisplayPasses, AClippedNewEntityAsksToRescaleUnlessTheModalIsOff) {
  struct Case {
    std::int32_t modal, hold, single, link;
  } cases[] = {{0, 0, 0, 9}, {1, 0, 0, kCommandLink}, {0, 1, 0, kCommandLink}, {0, 0, 1, kCommandLink}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    entered.clear();
    rescale_modal = c.modal;
    CMDSTA.rescale_hold = c.hold;
    CMDSTA.single_entity_pass = c.single;
    CMDSTA.rescale_wanted = 0;
    ENTHDR.adcom_last_entity = line(-5, 1, -3, 2);  // wholly left of the screen
    DSPSTA.boxes_valid = 0;
    EXPECT_EQ(run_from(82).back(), c.link);
    EXPECT_EQ(CMDSTA.rescale_wanted, 1);
  }
  rescale_modal = 0;
  CMDSTA.single_entity_pass = 0;
}

TEST(DisplayPassTable, TypesMapToTheirPasses) {
  struct Case {
    std::int32_t type, link;
  } cases[] = {{1, 82},   {3, 82},   {11, 82},  {4, 83},  {13, 83},  {32, 115}, {35, 115}, {37, 116}, {43, 116},
               {36, 117}, {38, 119}, {39, 119}, {7, 147}, {18, 147}, {30, 147}, {46, 147}, {6, 2},    {16, 2},
               {31, 2},   {61, 2},   {62, 2},   {69, 2},  {70, 2},   {500, 2},  {0, 2},    {-4, 2}};
  for (const Case& c : cases) EXPECT_EQ(display_pass_of_type(c.type), c.link) << c.type;
}

TEST(DisplayPassTable, DispatchersCallTheStrokeRoutineOfTheType) {
  struct Case {
    std::int32_t pass, type;
    StrokeRoutine routine;
  } cases[] = {
      {82, 2, draw_line_entity},
      {82, 3, draw_arc_entity},
      {82, 1, draw_point_entity},
      {82, 8, draw_string_2d_entity},
      {82, 4, nullptr},
      {83, 4, draw_conic_type4},
      {83, 12, draw_type12_13_entity},
      {115, 35, draw_pass_115_body},
      {116, 37, draw_drafting_text},
      {116, 32, nullptr},
      {116, 43, draw_tolerance_frame},
      {117, 36, draw_angular_dimension},
      {117, 33, nullptr},
      {119, 39, draw_type39_entity},
      {147, 9, draw_type7_9_entity},
      {147, 46, draw_tool_path_entity},
      {147, 30, nullptr},
      {147, 44, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(stroke_routine_of(c.pass, c.type), c.routine) << c.pass << " " << c.type;
  EXPECT_NE(stroke_routine_of(119, 38), nullptr);  // the centerline through the drafting device strokes
  EXPECT_NE(stroke_routine_of(147, 20), nullptr);  // surfaces through the surface display
}

// ---- The one-walk pass (link 85) --------------------------------------------

class OneWalkPass : public DisplayPasses {
 protected:
  void SetUp() override {
    DisplayPasses::SetUp();
    keep_link(85);
    set_link_entry(85, [] { compute_view_extents(); });
    CMDSTA.resume_link = kCommandLink;
    DSPSTA.extents_pass = 0;
    DSPSTA.redraw_all = 0;
    DSPSTA.track_display_flags = 1;
  }
  void TearDown() override {
    DSPSTA.extents_pass = 0;
    DSPSTA.redraw_all = 0;
    DisplayPasses::TearDown();
  }
  std::vector<std::int32_t> flushed() const {
    std::vector<std::int32_t> ids;
    for (const StrokeCall& c : recorder.calls)
      if (c.kind == StrokeCall::Flush) ids.push_back(c.id);
    return ids;
  }
  static std::int32_t not_displayed(std::int32_t id) {
    unpack_header_display_flags(id);
    return ENTHDR.flag_17;
  }
  void set_pen(std::int32_t id, std::int32_t pen) {
    eu02(id);
    ENTHDR.pen = pen;
    eu03(id);
  }
};

TEST_F(OneWalkPass, DrawsTheLiveEntitiesFirstToLastAndEndsTheRedraw) {
  const std::int32_t a = line(1, 1, 2, 2);
  const std::int32_t blanked = line(1, 2, 3, 2);
  set_flags(blanked, 0, 1);
  entity(62);  // types above 49 are never walked, nor do they start a command
  const std::int32_t off_screen = line(-9, 1, -8, 2);  // wholly left of the screen
  const std::int32_t b = line(2, 1, 3, 1);
  EXPECT_EQ(run_from(85), (std::vector<std::int32_t>{84}));
  EXPECT_EQ(flushed(), (std::vector<std::int32_t>{a, off_screen, b}));
  EXPECT_EQ(not_displayed(a), 0);
  EXPECT_EQ(not_displayed(off_screen), 1);
  EXPECT_EQ(CMDSTA.walk_in_progress, 0);
  EXPECT_EQ(ICNTL.walk_done, 1);
}

TEST_F(OneWalkPass, AnAutoMaxMinMeasuresEverythingAndWidensTheWindowsForTheFit) {
  // As auto max-min leaves things before it enters the pass: the window
  // empty, the view whose extents are collected, measuring on.
  const std::int32_t inside = line(1, 2, 4, 3);
  const std::int32_t beyond = line(30, -1, 40, 5);  // right of the screen (x pixels 320-420)
  VIEWST.window_min[0] = VIEWST.window_min[1] = 1e12f;
  VIEWST.window_max[0] = VIEWST.window_max[1] = -1e12f;
  VIEWST.current_view = top_;
  VIEWST.model_view = top_;
  DSPSTA.extents_view = top_;
  DSPSTA.extents_pass = 1;
  DSPSTA.redraw_all = 1;
  const auto r = run_from(85);
  EXPECT_EQ(r, (std::vector<std::int32_t>{kCommandLink}));
  EXPECT_FLOAT_EQ(VIEWST.window_min[0], 1.0f);
  EXPECT_FLOAT_EQ(VIEWST.window_min[1], -1.0f);
  EXPECT_FLOAT_EQ(VIEWST.window_max[0], 40.0f);
  EXPECT_FLOAT_EQ(VIEWST.window_max[1], 5.0f);
  // Measuring marks nothing as not displayed, and the run is over.
  EXPECT_EQ(not_displayed(inside), 0);
  EXPECT_EQ(not_displayed(beyond), 0);
  EXPECT_EQ(DSPSTA.extents_pass, 0);
  EXPECT_EQ(DSPSTA.redraw_all, 0);
  EXPECT_EQ(SYSMOD.extents_started, 0);
}

TEST_F(OneWalkPass, AnAutoMaxMinOfAnEmptyDrawingLeavesTheExtentsUnmeasured) {
  DSPSTA.extents_pass = 1;
  DSPSTA.redraw_all = 1;
  EXPECT_EQ(run_from(85), (std::vector<std::int32_t>{kCommandLink}));
  EXPECT_FLOAT_EQ(CMDSTA.extents_min[0], 1e12f);
  EXPECT_FLOAT_EQ(CMDSTA.extents_max[1], -1e12f);
}

TEST_F(OneWalkPass, APenPlotDrawsPenByPen) {
  const std::int32_t seven = line(1, 1, 2, 2);
  const std::int32_t two = line(2, 1, 3, 1);
  const std::int32_t also_seven = line(1, 3, 2, 3);
  set_pen(seven, 7);
  set_pen(two, 2);
  set_pen(also_seven, 7);
  use_device(0);
  EXPECT_EQ(run_from(85), (std::vector<std::int32_t>{84}));
  EXPECT_EQ(flushed(), (std::vector<std::int32_t>{two, seven, also_seven}));
}

TEST(OneWalkProgress, ShowsEachStepOnceTheFractionPassesIt) {
  struct Case {
    const char* what;
    float step;
    std::vector<float> fractions;
    std::vector<std::int32_t> shown;  // -1: nothing shown
  } cases[] = {
      {"fifths", 0.2f, {0.1f, 0.2f, 0.21f, 0.3f, 0.5f, 0.61f, 0.81f, 1.001f}, {-1, -1, 20, -1, 40, 60, 80, 100}},
      {"one step per entity", 0.2f, {0.9f, 0.95f}, {20, 40}},
      {"twentieths", 0.05f, {0.04f, 0.06f, 0.2f}, {-1, 5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WalkProgress p{c.step, c.step};
    std::vector<std::int32_t> shown;
    for (const float f : c.fractions) shown.push_back(p.advance(f));
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(OneWalkProgress, ThePercentageIsWrittenOverTheStartOfTheText) {
  EXPECT_EQ(walk_progress_text(20), "20  Percent Complete");
  EXPECT_EQ(walk_progress_text(100), "100 Percent Complete");
}

}  // namespace

// Finish marks and weld symbols: the mark from the console with its
// roughness notes and lay, and the weld symbols stored from their points
// and values against worked examples (reference line, tail, basic symbols
// and the dimension notes), with the text-mode steps between two symbols.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "library/definitions/drafting_symbols.h"
#include "tests/library/small_part_fixture.h"

namespace {

class SymbolFixture : public SmallPartFixture {
 protected:
  void SetUp() override {
    SmallPartFixture::SetUp();
    CMDSTA.char_size = 1.0f;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.arrow_size = 0.25f;
  }

  // One stored entity, its reals and, for a note, its text.
  struct Stored {
    std::int32_t type = 0;
    std::vector<float> r;
    std::string text;
  };
  Stored stored(std::int32_t id) {
    eu04(id);
    Stored s;
    s.type = ENTHDR.entity_type;
    s.r = reals_of(id);
    if (s.type == TYPE_NOTE) {
      const std::vector<std::int32_t> ints = ints_of(id);
      const std::int32_t count = ints.size() >= 2 ? ints[1] : 0;
      std::vector<char> bytes((ints.size() - 2) * 4);
      std::memcpy(bytes.data(), ints.data() + 2, bytes.size());
      s.text.assign(bytes.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, bytes.size())));
      while (!s.text.empty() && s.text.back() == ' ') s.text.pop_back();
    }
    return s;
  }
  std::vector<Stored> part_list(std::int32_t n) {
    std::vector<Stored> out;
    for (std::int32_t k = 0; k < n; ++k) out.push_back(stored(IBCOM.words[k]));
    return out;
  }
  std::vector<Stored> last_part() {
    std::vector<Stored> out;
    for (std::int32_t k = 0; k < DELCOM.last_part_count; ++k) out.push_back(stored(DELCOM.last_part_ids[k]));
    return out;
  }
  static const Stored* note(const std::vector<Stored>& s, const std::string& text) {
    for (const Stored& e : s)
      if (e.type == TYPE_NOTE && e.text == text) return &e;
    return nullptr;
  }
  static std::int32_t count_of(const std::vector<Stored>& s, std::int32_t type) {
    return static_cast<std::int32_t>(
        std::count_if(s.begin(), s.end(), [type](const Stored& e) { return e.type == type; }));
  }
  static bool has_line(const std::vector<Stored>& s, float x1, float y1, float x2, float y2) {
    for (const Stored& e : s)
      if (e.type == TYPE_LINE && std::fabs(e.r[2] - x1) < 1e-5f && std::fabs(e.r[3] - y1) < 1e-5f &&
          std::fabs(e.r[5] - x2) < 1e-5f && std::fabs(e.r[6] - y2) < 1e-5f)
        return true;
    return false;
  }
  static void expect_note(const std::vector<Stored>& s, const std::string& text, float x, float y) {
    const Stored* n = note(s, text);
    std::string notes;
    for (const Stored& e : s)
      if (e.type == TYPE_NOTE) notes += " [" + e.text + "]";
    ASSERT_NE(n, nullptr) << text << " among" << notes;
    EXPECT_NEAR(n->r[0], x, 1e-5f) << text;
    EXPECT_NEAR(n->r[1], y, 1e-5f) << text;
  }
};

// ---- Finish marks ----

class FinishMark : public SymbolFixture {
 protected:
  // Symbols, Finish Mark, the roughness answer and form, waviness No, the
  // lay answer (and menu choice), angle 0; no group, keyed at the origin.
  void mark(const std::vector<std::string>& roughness, const std::vector<std::string>& lay) {
    std::vector<std::string> keys = {"@", "1"};
    keys.insert(keys.end(), roughness.begin(), roughness.end());
    keys.push_back("n");
    keys.insert(keys.end(), lay.begin(), lay.end());
    keys.insert(keys.end(), {"0<<", "n", "2", "2<1<0<", "1", "[", "["});
    type_lines(keys);
    (void)library_through_passes();
  }
};

TEST_F(FinishMark, Roughness63And32HasItsLegsExtensionAndTwoNotes) {
  CMDSTA.char_size = 0.125f;
  mark({"y", "63<32<<"}, {"n"});
  const std::vector<Stored> s = last_part();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(has_line(s, X0, Y0, X0 - 0.07217f, Y0 + 0.125f));
  EXPECT_TRUE(has_line(s, X0, Y0, X0 + 0.21651f, Y0 + 0.375f));
  EXPECT_TRUE(has_line(s, X0 + 0.10826f, Y0 + 0.375f, X0 + 0.60826f, Y0 + 0.375f));
  expect_note(s, "63", X0 - 0.225f, Y0 + 0.2625f);
  expect_note(s, "32", X0 - 0.225f, Y0 + 0.1375f);
  ASSERT_NE(note(s, "63"), nullptr);
  EXPECT_NEAR(note(s, "63")->r[2], 0.09375f, 1e-6f);
}

TEST_F(FinishMark, OneRoughnessValueOrTheSameTwiceGivesOneNoteInTheMiddle) {
  for (const char* values : {"63<63<<", "63<0<<"}) {
    mark({"y", values}, {"n"});
    const std::vector<Stored> s = last_part();
    ASSERT_EQ(s.size(), 4u) << values;
    expect_note(s, "63", X0 - 1.8f, Y0 + 1.5f);
  }
}

TEST_F(FinishMark, LaysAddTheirLinesOrLetter) {
  mark({"n"}, {"y", "2"});  // Perpendicular
  std::vector<Stored> s = last_part();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(has_line(s, X0 + 2, Y0 + 0.5f, X0 + 2, Y0 + 1.5f));
  EXPECT_TRUE(has_line(s, X0 + 1.5f, Y0 + 0.5f, X0 + 2.5f, Y0 + 0.5f));
  CMDSTA.drafting_scale_factor = 2.0f;
  mark({"n"}, {"y", "6"});  // Radial
  s = last_part();
  ASSERT_EQ(s.size(), 4u);
  const Stored* r = note(s, "R");
  ASSERT_NE(r, nullptr);
  // Height h x s, then the mark scaled by 1/s about its origin.
  EXPECT_NEAR(r->r[2], 1.0f, 1e-5f);
}

TEST_F(FinishMark, LeavingTheAngleFormShowsTheLayMenu) {
  // No lay asked, yet leaving the angle form shows the lay menu, where
  // Angular is chosen; the angle form again.
  const std::int32_t before = console_count("Select Lay");
  mark({"n"}, {"n", "[", "3"});
  EXPECT_EQ(console_count("Select Lay"), before + 1);
  EXPECT_NE(note(last_part(), "X"), nullptr);
}

TEST_F(FinishMark, AMarkInAMillimetreDrawingIsNotScaledByTheUnitFactor) {
  CMDSTA.metric_units = 1;
  mark({"n"}, {"n"});
  const std::vector<Stored> s = last_part();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(has_line(s, X0 + 1.5f * 0.5773672f, Y0 + 3, X0 + 1.5f * 0.5773672f + 4, Y0 + 3));
}

// ---- Weld symbols ----

class WeldSymbol : public SymbolFixture {
 protected:
  std::vector<Stored> weld(const WeldValues& w, float direction_x = 20) {
    const float arrow[2] = {-1, -1}, text[3] = {0, 0, 0};
    CONREAL.real_params[0] = CONREAL.real_params[1] = CONREAL.real_params[2] = 0;
    return part_list(store_weld_symbol(w, arrow, text, direction_x));
  }
  static WeldValues fillet() {
    WeldValues w;
    w.kind = 1;
    w.size = 0.25f, w.second = 2, w.third = 4;
    return w;
  }
};

TEST_F(WeldSymbol, TheFilletExampleHasSevenEntities) {
  const std::vector<Stored> s = weld(fillet());
  ASSERT_EQ(s.size(), 7u);
  EXPECT_TRUE(has_line(s, -1, -1, 0, 0));
  EXPECT_TRUE(has_line(s, 0, 0, 15, 0));
  EXPECT_TRUE(has_line(s, 5, 0, 5, -1));
  EXPECT_TRUE(has_line(s, 5, -1, 6, 0));
  EXPECT_EQ(count_of(s, TYPE_2D_STRING), 1);
  expect_note(s, ".25", 0.7f, -1.2f);
  expect_note(s, "2.0-4.0", 6.5f, -1.2f);
}

TEST_F(WeldSymbol, WithoutPitchTheReferenceLineIsTenTextHeights) {
  WeldValues w = fillet();
  w.third = 0;
  const std::vector<Stored> s = weld(w);
  EXPECT_TRUE(has_line(s, 0, 0, 10, 0));
  expect_note(s, "2.0", 6.5f, -1.2f);
  // A pitch without a length still gives the long line but no note.
  w.second = 0, w.third = 4;
  const std::vector<Stored> t = weld(w);
  EXPECT_TRUE(has_line(t, 0, 0, 15, 0));
  EXPECT_EQ(count_of(t, TYPE_NOTE), 1);
}

TEST_F(WeldSymbol, ToTheLeftTheSymbolAndNotesStandFromTheFarEnd) {
  const std::vector<Stored> s = weld(fillet(), -3);
  EXPECT_TRUE(has_line(s, 0, 0, -15, 0));
  EXPECT_TRUE(has_line(s, -10, 0, -10, -1));
  EXPECT_TRUE(has_line(s, -10, -1, -9, 0));
  expect_note(s, ".25", -14.3f, -1.2f);
  expect_note(s, "2.0-4.0", -8.5f, -1.2f);
}

TEST_F(WeldSymbol, ATailCarriesTheProcessOnEitherSide) {
  WeldValues w = fillet();
  w.tail = true;
  w.process = "GMA";
  w.process_length = 3;
  std::vector<Stored> s = weld(w);
  EXPECT_TRUE(has_line(s, 15, 0, 16.2f, 1.2f));
  EXPECT_TRUE(has_line(s, 15, 0, 16.2f, -1.2f));
  expect_note(s, "GMA", 16, -0.5f);
  s = weld(w, -3);
  EXPECT_TRUE(has_line(s, -15, 0, -16.2f, 1.2f));
  EXPECT_TRUE(has_line(s, -15, 0, -16.2f, -1.2f));
  expect_note(s, "GMA", -19, -0.5f);
  w.process = "SMAW";  // four characters
  w.process_length = 4;
  s = weld(w);
  expect_note(s, "SMAW", 16, -0.5f);
}

TEST_F(WeldSymbol, ASpotWeldOnEitherSideCentresItsCircleOnTheLine) {
  WeldValues w;
  w.kind = 3, w.location = 3, w.size = 0.25f, w.quantity = 4;
  const std::vector<Stored> s = weld(w);
  EXPECT_TRUE(has_line(s, 0, 0, 10, 0));
  bool circle = false;
  for (const Stored& e : s)
    if (e.type == TYPE_ARC && std::fabs(e.r[2] - 6) < 1e-5f && std::fabs(e.r[3]) < 1e-5f &&
        std::fabs(e.r[5] - 0.75f) < 1e-5f)
      circle = true;
  EXPECT_TRUE(circle);
  expect_note(s, ".25", 1, 0.2f);
  expect_note(s, "(4)", 4.5f, 2);
}

TEST_F(WeldSymbol, AVGrooveWithoutSizeNotesItsRootAndAngle) {
  WeldValues w;
  w.kind = 6, w.root = 0.25f, w.angle = 60;
  const std::vector<Stored> s = weld(w);
  EXPECT_EQ(count_of(s, TYPE_NOTE), 2);
  expect_note(s, ".25", 4.25f, -2.4f);
  expect_note(s, "60^", 4.5f, -3.6f);
  EXPECT_TRUE(has_line(s, 5.5f, 0, 4.5f, -1));
  EXPECT_TRUE(has_line(s, 5.5f, 0, 6.5f, -1));
}

TEST_F(WeldSymbol, EachKindHasItsBasicSymbolOnEachSide) {
  // Entities of the basic symbol by kind for the arrow, other and both sides
  // (the plug offers no both sides).
  const std::int32_t strokes[11][3] = {{2, 2, 3}, {3, 3, 3}, {1, 1, 1}, {3, 3, 3}, {2, 2, 2}, {2, 2, 4},
                                       {2, 2, 4}, {1, 1, 2}, {2, 2, 3}, {2, 2, 4}, {2, 2, 3}};
  for (std::int32_t kind = 1; kind <= 11; ++kind)
    for (std::int32_t location = 1; location <= 3; ++location) {
      WeldValues w;
      w.kind = kind, w.location = location, w.size = 0.25f;
      const std::vector<Stored> s = weld(w);
      // Leader, reference line, arrowhead and the size note besides.
      EXPECT_EQ(static_cast<std::int32_t>(s.size()) - 4, strokes[kind - 1][location - 1])
          << "kind " << kind << " location " << location;
    }
}

TEST_F(WeldSymbol, AllAroundAndFieldWeldCirclesStandAtTheTextPoint) {
  WeldValues w = fillet();
  w.all_around = w.field_weld = true;
  const std::vector<Stored> s = weld(w);
  ASSERT_EQ(s.size(), 9u);
  std::vector<float> radii;
  for (const Stored& e : s)
    if (e.type == TYPE_ARC && e.r[2] == 0 && e.r[3] == 0) radii.push_back(e.r[5]);
  ASSERT_EQ(radii.size(), 2u);
  EXPECT_NEAR(radii[0], 2.0f / 3, 1e-5f);
  EXPECT_NEAR(radii[1], 1.0f / 3, 1e-5f);
}

TEST_F(SymbolFixture, TheTextModeWeldStepsOfferTheOptionsAfterAFilletOnly) {
  // Fillet: form, no all around, field weld, tail or group, three picks,
  // arrow side; then the options menu: Terminate, and out.
  CMDSTA.menu_list_mode = 1;  // menus list their options
  const std::int32_t before = console_count("New Size");
  type_lines({"@", "2", "1", "0.25<2<4<<", "n", "n", "n", "n", "C", "C", "C", "1", "1", "[", "[", "["});
  (void)library_through_passes();
  EXPECT_EQ(DELCOM.last_part_count, 7);
  EXPECT_EQ(console_count("New Size"), before + 1);
  // Spot: the next symbol starts at the arrow position at once (done
  // there goes back to the weld menu).
  const std::int32_t arrows = console_count("Arrow Position");
  type_lines({"@", "2", "3", "0.25<4<0<<", "n", "n", "n", "n", "C", "C", "C", "3", "]", "[", "[", "["});
  (void)library_through_passes();
  EXPECT_EQ(DELCOM.last_part_count, 6);  // leader, line, arrowhead, circle, size and quantity
  EXPECT_EQ(console_count("New Size"), before + 1);
  EXPECT_EQ(console_count("Arrow Position"), arrows + 2);
  // The plug's location menu offers the arrow and the other side only.
  const std::int32_t both = console_count("Both Sides"), other = console_count("Other Side");
  type_lines({"@", "2", "2", "0.25<1<0<<", "n", "n", "n", "n", "C", "C", "C", "2", "]", "[", "[", "["});
  (void)library_through_passes();
  EXPECT_EQ(console_count("Other Side"), other + 1);
  EXPECT_EQ(console_count("Both Sides"), both);
  EXPECT_EQ(DELCOM.weld_location, 2);
}

TEST_F(SymbolFixture, AWeldOfNoSizeIsRefusedAndTheSymbolsMenuShown) {
  CMDSTA.menu_list_mode = 1;  // menus list their options
  const std::int32_t menus = console_count("Finish Mark");
  type_lines({"@", "2", "1", "0<2<4<<", "<", "[", "["});
  (void)library_through_passes();
  EXPECT_EQ(console_count("Has Been Entered"), 1);
  EXPECT_EQ(console_count("Finish Mark"), menus + 2);
}

}  // namespace

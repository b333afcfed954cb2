// Finding a drawing file by the name and sheet recorded in its header.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/exec/drawing_lookup.h"
#include "tests/engine/files/drawing_list_fixture.h"

namespace {

class DrawingLookup : public DrawingListFixture {
 protected:
  // A drawing file whose header records `name` and the sheet text, written
  // by a host of either byte order.
  void write_recorded(const std::string& file, const std::string& name, const char (&sheet)[5],
                      bool big_endian_writer = false) {
    fixtures::DrawingImage image = fixtures::DrawingImage::make("dxxx", 0, big_endian_writer);
    image.header_at(header_word::identity_mark) = fixtures::text_word("INIT", big_endian_writer);
    image.header_at(header_word::identity_length) = static_cast<std::int32_t>(name.size());
    std::string padded = name;
    padded.resize(28, ' ');
    for (int w = 0; w < 7; ++w) {
      char four[5] = {};
      std::memcpy(four, padded.data() + 4 * w, 4);
      image.header_at(header_word::identity_name + w) = fixtures::text_word(four, big_endian_writer);
    }
    image.header_at(header_word::identity_sheet) = fixtures::text_word(sheet, big_endian_writer);
    write_image(image, file);
  }

  // Looks `wanted` up; the status and the name field after.
  static std::pair<std::int32_t, std::string> look_up(const std::string& wanted) {
    std::array<char, 41> field;
    field.fill(' ');
    std::memcpy(field.data(), wanted.data(), wanted.size());
    std::int32_t status = -7;
    list_drawing_files(field, status);
    std::string name(field.data(), field.size());
    name.erase(name.find_last_not_of(' ') + 1);
    return {status, name};
  }
};

TEST_F(DrawingLookup, AFolderWithoutDrawingsFindsNothing) {
  EXPECT_EQ(look_up("plan.dwg"), (std::pair<std::int32_t, std::string>{1, "plan.dwg"}));
}

TEST_F(DrawingLookup, TheRecordedNameAndSheetDecide) {
  write_recorded("a001.dwg", "plan", "2   ");
  write_recorded("a002.dwg", "plan", "0   ");
  write_recorded("a003.dwg", "planet", "    ");
  EXPECT_EQ(look_up("plan.dwg"), (std::pair<std::int32_t, std::string>{0, "a002.dwg"}));
  EXPECT_EQ(look_up("plan_2.dwg"), (std::pair<std::int32_t, std::string>{0, "a001.dwg"}));
  EXPECT_EQ(look_up("planet.dwg"), (std::pair<std::int32_t, std::string>{0, "a003.dwg"}));
  EXPECT_EQ(look_up("plan_3.dwg"), (std::pair<std::int32_t, std::string>{1, "plan_3.dwg"}));
  EXPECT_EQ(look_up("pla.dwg"), (std::pair<std::int32_t, std::string>{1, "pla.dwg"}));
}

TEST_F(DrawingLookup, ADrawingOfTheOtherByteOrderIsFound) {
  write_recorded("b001.dwg", "plan", "2   ", true);
  EXPECT_EQ(look_up("plan_2.dwg"), (std::pair<std::int32_t, std::string>{0, "b001.dwg"}));
}

TEST_F(DrawingLookup, FilesWithoutARecordedNameOrDamagedAreSkipped) {
  testsupport::write_file(dir_.path() / "c000.dwg", "not a drawing at all");
  fixtures::DrawingImage plain = fixtures::DrawingImage::make("plan", 0, false);
  write_image(plain, "c001.dwg");  // named by its file name only
  write_recorded("c002.dwg", std::string(40, 'x'), "    ");  // a length word past the name words
  write_recorded("c003.dwg", "plan", "    ");
  EXPECT_EQ(look_up("plan.dwg"), (std::pair<std::int32_t, std::string>{0, "c003.dwg"}));
}

TEST_F(DrawingLookup, AnUnreadableFileIsSkipped) {
  write_recorded("d001.dwg", "plan", "    ");
  write_recorded("d002.dwg", "plan", "    ");
  std::filesystem::permissions(dir_.path() / "d001.dwg", std::filesystem::perms::none);
  // Permissions do not bind the superuser: the look-up runs as an ordinary
  // user, in a child.
  const auto run = testsupport::run_in_child([] {
    if (!testsupport::bind_to_file_permissions()) return 10;
    return look_up("plan.dwg") == std::pair<std::int32_t, std::string>{0, "d002.dwg"} ? 0 : 11;
  });
  std::filesystem::permissions(dir_.path() / "d001.dwg", std::filesystem::perms::owner_all);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
}

}  // namespace

// A running drawing on a fresh work file, with the state words a drawing
// file carries in their usual values and the drawing folder in the test's
// own folder, for the tests that save and retrieve drawings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/text_utils.h"
#include "engine/modals/colour_names.h"
#include "engine/store/block_cache.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_pack.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_read.h"
#include "engine/store/retrieve_repair.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/engine/store/files/running_drawing.h"
#include "tests/support/run_program.h"

inline void set_text(char* field, std::size_t width, std::string_view text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), std::min(width, text.size()));
}

// One entry of a level-names chunk: the level, the name's length and the
// name in 32 characters, four to a word.
inline std::vector<std::int32_t> level_name_entry(std::int32_t level, std::string_view name) {
  std::vector<std::int32_t> e{level, static_cast<std::int32_t>(name.size())};
  char text[32];
  set_text(text, 32, name);
  for (int k = 0; k < 8; ++k) {
    std::int32_t w = 0;
    std::memcpy(&w, text + 4 * k, 4);
    e.push_back(w);
  }
  return e;
}

class DrawingFileFixture : public EntityStoreFixture {
 protected:
  void SetUp() override {
    saved_state = SavedState{};
    EntityStoreFixture::SetUp();
    if (!is_little_endian_host()) GTEST_SKIP() << "the fixtures describe a little-endian host";
    ICNTL.host_little_endian = 1;
    ICNTL.dialog_mode = 0;
    ICNTL.display_depth = 0;
    ICNTL.drawing_id_mode = 0;
    ADCOM.view_record_size = 20;
    std::memcpy(VIEWST.views_mark, "INIT", 4);
    std::memcpy(SYSMOD.weights_mark, "INIT", 4);
    std::memcpy(SYSMOD.colour_marks, "INITINIT", 8);
    const auto built_in = built_in_colour_words();
    std::memcpy(SYSMOD.colour_names, built_in.data(), sizeof SYSMOD.colour_names);
    const std::int32_t colours[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FFFF};
    std::copy(colours, colours + 8, SYSMOD.palette_low);
    ATTMOD.saved_variable_count = NO_VARIABLES;
    CMDSTA.units_scale = 1.0f;
    drawing_words = DrawingWords{};
    const std::string folder = dir_.str() + "/";
    std::memcpy(drawing_words.drawing_folder, folder.data(), folder.size());
    drawing_words.drawing_folder_length = static_cast<std::int32_t>(folder.size());
    name_drawing("PLAN");
  }
  void TearDown() override {
    set_free_blocks_probe(nullptr);
    std::int32_t status = 0;
    close_drawing_file(status);
    EntityStoreFixture::TearDown();
  }

  // The division of 10,000,001 sectors with the default shares: a working
  // drawing of 2,000,000 blocks after 5,300,000 blocks of the save, pattern
  // and user areas, then the four work areas; the store empty.
  static void divide_work_file_as_the_program_does() {
    std::int32_t header[BLOCK_WORDS] = {};
    const std::int32_t sizes[WORK_AREA_COUNT] = {4300000, 500000, 500000, 2000000, 400000,
                                                 400000,  400000, 400000, 1100000};
    std::copy(sizes, sizes + WORK_AREA_COUNT, header + HEADER_AREA_WORD - 1);
    derive_work_file_areas(header);
    ASSERT_EQ(directory_word(DIR_FIRST_CACHE_BLOCK), 5300001);
    ASSERT_EQ(store_block_limit(), 2000000);
    directory_word(DIR_NEXT_FREE_BLOCK) = 0;
  }

  // The drawing the save and retrieve tests start from: one view, current
  // and model view at once, no backup management, no changed level names,
  // no fonts.
  void start_plain_drawing() {
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.backup_management = 0;
    ICNTL.level_names_changed = 0;
    FONTNM.table_font_count = 0;
  }

  static void name_drawing(std::string_view name, std::int32_t sheet = 0) {
    set_text(VIEWST.drawing_name, sizeof VIEWST.drawing_name, name);
    VIEWST.sheet_number = sheet;
  }
  std::string path_of(std::string_view name) const { return dir_.str() + "/" + std::string(name) + ".dwg"; }

  // Writes the running drawing under `name` in a layout.
  std::string save_as(std::string_view name, std::int32_t layout = 0, bool big_endian_writer = false) {
    name_drawing(name);
    const std::string path = path_of(name);
    testsupport::write_file(path, fixtures::image_of_running_drawing(big_endian_writer).bytes(layout));
    return path;
  }
  static std::int32_t load(std::string_view name, std::int32_t sheet = 0) {
    name_drawing(name, sheet);
    std::int32_t status = 99;
    pfm03(status);
    return status;
  }

  // Types of all entities, blanked ones too, in walk order.
  static std::vector<std::int32_t> types() {
    std::vector<std::int32_t> out;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) {
      eu02(id);
      out.push_back(ENTHDR.entity_type);
    }
    DSPSTA.walk_all = 0;
    return out;
  }
  // The ids of all entities in walk order.
  static std::vector<std::int32_t> ids() {
    std::vector<std::int32_t> out;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) out.push_back(id);
    DSPSTA.walk_all = 0;
    return out;
  }
  static float real_of(std::int32_t id, std::int32_t k) {  // real word k from 0
    eu04(id);
    return page_real(REAL_KIND, ENTHDR.real_offset + k);
  }
  static std::int32_t int_of(std::int32_t id, std::int32_t k) {  // integer word k from 0
    eu04(id);
    return page_int(INT_KIND, ENTHDR.int_offset + k);
  }

  // Walks the loaded drawing and reads every entity's data; false with the
  // reason in `why` when the walk does not end or a read leaves its page.
  bool entities_read_inside(std::string& why) {
    std::int32_t count = 0;
    bool ok = true;
    const CommandEnd finish = run_command([&] {
      DSPSTA.walk_all = 1;
      std::int32_t id = 0;
      for (eu01a(id); id > 0; eu01a(id)) {
        if (++count > 100000) {
          why = "the entity walk does not end";
          ok = false;
          break;
        }
        // A damaged entity (type 51) keeps the data locators it came with:
        // only its header is read.
        eu02(id);
        if (ENTHDR.entity_type == 51) continue;
        eu04(id);
        const std::int32_t ints = ENTHDR.int_count, reals = ENTHDR.real_count;
        const std::int32_t int_at = ENTHDR.int_offset, real_at = ENTHDR.real_offset;
        if ((ints > 0 && (int_at < 1 || int_at + ints - 1 > page_size(INT_KIND))) ||
            (reals > 0 && (real_at < 1 || real_at + reals - 1 > page_size(REAL_KIND)))) {
          why = "entity " + std::to_string(id) + " has data outside its page";
          ok = false;
          break;
        }
        for (std::int32_t k = 0; k < ints; ++k) (void)page_int(INT_KIND, int_at + k);
        for (std::int32_t k = 0; k < reals; ++k) (void)page_real(REAL_KIND, real_at + k);
      }
      DSPSTA.walk_all = 0;
    });
    DSPSTA.walk_all = 0;
    if (finish.db_error) {
      why = "reading the entities ended in database error " + std::to_string(finish.code);
      return false;
    }
    return ok;
  }

  std::int32_t make_line(float z1, float z2) {
    return make_entity({2, {}, {0.0f, 1.0f, 1.0f, 2.0f, z1, 4.0f, 5.0f, z2}});
  }
};

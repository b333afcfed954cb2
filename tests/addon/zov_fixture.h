// A drawing for the .zov reader and writer tests: the entity store with the
// top view as model and work view, the drafting and text modals at known
// values, a temporary folder for the files, a scripted dialog host, and
// .zov streams built word by word.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "addon/addon_state.h"
#include "addon/zov_format.h"
#include "addon/zov_modals.h"
#include "addon/zov_reader.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "tests/addon/scripted_dialogs.h"
#include "tests/engine/geom/geom_store_fixture.h"
#include "tests/support/run_program.h"

// A .zov stream built record by record, as host-order words.
struct ZovStream {
  std::vector<std::uint32_t> words;

  ZovStream& record(std::int32_t opcode, const std::vector<std::uint32_t>& payload);
  // A header of `count` words (the fixed header's values, cut or padded
  // with 0), with some words set.
  ZovStream& header(std::int32_t count = ZOV_HEADER_WORDS,
                    const std::vector<std::pair<std::int32_t, std::uint32_t>>& set = {});
  ZovStream& value(std::int32_t base, std::int32_t v);  // an attribute or integer modal record
  ZovStream& real_modal(std::int32_t base, float v);
  ZovStream& end();
  // The file's bytes: every word most significant byte first.
  std::string bytes() const;
};

std::uint32_t real_word(float f);
// A text's words as the file holds them: four characters to a word, the
// first in the most significant byte.
std::vector<std::uint32_t> text_words(const std::string& text);

class ZovFixture : public GeomStoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An entity made through the store with the current attributes.
  std::int32_t make(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                    const std::vector<float>& reals);
  // Every live entity, blanked and subordinate ones too, in store order.
  std::vector<std::int32_t> entities();
  struct Stored {
    std::int32_t type = 0, subtype = 0;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
    std::int32_t font = 0, blanked = 0, tag = 0, fill = 0;
  };
  Stored stored(std::int32_t id);

  // write_zov_file into `name` in the test's folder; its bytes.
  std::string write_file(const std::string& name = "out.zov", bool* ok = nullptr);
  // read_zov_stream over `bytes` saved as `name` in the test's folder.
  ZovReadResult read_bytes(const std::string& bytes, const std::string& name = "in.zov");
  std::filesystem::path file(const std::string& name) const { return dir_.path() / name; }

  testsupport::TempDir dir_;
  ScriptedDialogs dialogs_;

 private:
  ZovModals saved_modals_{};
  AddonState* saved_addon_ = nullptr;
  ConwrkBlock saved_conwrk_{};
  ConrealBlock saved_conreal_{};
  IcntlBlock saved_icntl_{};
};

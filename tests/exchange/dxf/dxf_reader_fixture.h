// A drawing with the top view current, the DXF reader's eleven tables and a
// folder for the layer map and summary, for the tests that read DXF texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/dxf/reader/dxf_reader.h"
#include "tests/engine/construct/construct_fixture.h"

class DxfReaderFixture : public ConstructFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Reads `text` into the drawing with the layer map and summary in the
  // test's folder.
  DxfImportResult import_text(const std::string& text);
  // Reads a fixture of tests/data/dxf.
  DxfImportResult import_fixture(const std::string& name);
  static std::string fixture(const std::string& name);

  std::filesystem::path folder() const { return box_.path() / "dxf"; }
  std::filesystem::path layer_map() const { return folder() / "in.dxf.lay"; }
  std::filesystem::path summary() const { return folder() / "dxf_translator_summary"; }
  std::vector<std::string> summary_lines() const;

  // Every stored entity, in the order of the store.
  std::vector<std::int32_t> all_entities();

  std::vector<std::vector<std::uint8_t>> arrays_;
  std::vector<void*> pointers_;
  DxfTables tables_;
};

// A DXF text from its group pairs: code, value, code, value ...; a code is
// written right-justified in three columns.
std::string dxf_pairs(const std::vector<std::string>& pairs);
// A minimal file: an ENTITIES section holding the pairs, and EOF.
std::string dxf_entities(const std::vector<std::string>& pairs);

// `count` characters stored four to a word from word `from` of `words`, the
// first in the low byte; `count` is word `count_word`.
std::string packed_chars(const std::vector<std::int32_t>& words, std::size_t count_word, std::size_t from);

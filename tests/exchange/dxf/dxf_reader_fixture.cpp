// The DXF reader fixture: tables, folder and the store of ConstructFixture.
#include "tests/exchange/dxf/dxf_reader_fixture.h"

#include <cstdio>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/entity_read.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/dxf_command.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "tests/support/test_paths.h"

void DxfReaderFixture::SetUp() {
  ConstructFixture::SetUp();
  std::filesystem::create_directories(folder());
  for (const std::size_t bytes : DXF_TABLE_BYTES) arrays_.emplace_back(bytes, 0);
  for (auto& a : arrays_) pointers_.push_back(a.data());
  tables_ = dxf_tables_from(pointers_);
  CMDSTA.pi = 3.1415927f;
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.units_scale = 1.0f;
  ICNTL.abort_request = 0;
  MACSTA.journal_suspend = 0;
  DXFRD = DxfrdBlock{};
  forget_dxf_layer_names();
  set_dxf_progress_observer(nullptr);
}

void DxfReaderFixture::TearDown() {
  set_dxf_progress_observer(nullptr);
  forget_dxf_layer_names();
  ConstructFixture::TearDown();
}

DxfImportResult DxfReaderFixture::import_text(const std::string& text) {
  return import_dxf(text, tables_, {layer_map().string(), summary().string()});
}

std::string DxfReaderFixture::fixture(const std::string& name) {
  return testsupport::read_file(std::filesystem::path(testsupport::test_data_dir()) / "dxf" / name);
}

DxfImportResult DxfReaderFixture::import_fixture(const std::string& name) { return import_text(fixture(name)); }

std::vector<std::string> DxfReaderFixture::summary_lines() const { return testsupport::read_lines(summary()); }

std::vector<std::int32_t> DxfReaderFixture::all_entities() {
  std::vector<std::int32_t> all;
  for (std::int32_t type = 1; type <= 64; ++type)
    for (const std::int32_t id : entities_of(type)) all.push_back(id);
  std::sort(all.begin(), all.end());
  return all;
}

std::string dxf_pairs(const std::vector<std::string>& pairs) {
  std::string text;
  for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
    char code[16];
    std::snprintf(code, sizeof code, "%3s", pairs[k].c_str());
    text += std::string(code) + "\n" + pairs[k + 1] + "\n";
  }
  return text;
}

std::string dxf_entities(const std::vector<std::string>& pairs) {
  std::vector<std::string> all = {"0", "SECTION", "2", "ENTITIES"};
  all.insert(all.end(), pairs.begin(), pairs.end());
  for (const char* s : {"0", "ENDSEC", "0", "EOF"}) all.push_back(s);
  return dxf_pairs(all);
}

std::string packed_chars(const std::vector<std::int32_t>& words, std::size_t count_word, std::size_t from) {
  std::string s;
  for (std::int32_t k = 0; k < words.at(count_word); ++k) {
    const auto word = static_cast<std::uint32_t>(words.at(from + static_cast<std::size_t>(k / 4)));
    s += static_cast<char>((word >> (8 * (k % 4))) & 0xFF);
  }
  return s;
}

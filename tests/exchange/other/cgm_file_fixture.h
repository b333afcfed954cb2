// The CGM tests' shared fixture: a scratch folder, the drawing's name and
// paper words, a fixed clock, and a metafile written through the device
// entry from a list of calls.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/window/device_palette.h"

// One call of the device entry: (x, y) in inches and a code.
struct CgmCall {
  float x = 0.0f;
  float y = 0.0f;
  std::int32_t code = 0;
};
// Moves and draws in short.
inline CgmCall cgm_move(float x, float y) { return {x, y, 3}; }
inline CgmCall cgm_draw(float x, float y) { return {x, y, 2}; }
inline CgmCall cgm_code(std::int32_t code) { return {0.0f, 0.0f, code}; }

// The clock the picture names are taken from from now on: 28 December 2026
// at `hhmm` (set_cgm_clock(nullptr) gives the real clock back).
void set_test_clock_time(std::int32_t hhmm);

// The whole metafile of `calls` between the begin and end codes, in
// `encoding` (1 character, 2 binary, 3 clear text), written at `path` (the
// paper, the drawing's name and the clock as the caller set them).
std::string write_cgm_metafile(const std::filesystem::path& path, std::int32_t encoding,
                               const std::vector<CgmCall>& calls);

class CgmFileFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The whole metafile of `calls` between the begin and end codes, in
  // `encoding` (1 character, 2 binary, 3 clear text).
  std::string write_metafile(std::int32_t encoding, const std::vector<CgmCall>& calls);
  std::filesystem::path scratch() const { return scratch_; }
  // The palette colour (0xRRGGBB) of CGM colour index k as the metafile's
  // colour table must hold it.
  std::uint32_t table_colour(std::int32_t k) const;

 private:
  std::filesystem::path scratch_;
};

std::string read_file_bytes(const std::filesystem::path& path);

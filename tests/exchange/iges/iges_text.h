// IGES texts written for the tests from the public IGES form: fixed
// 80-column records of the S, G, D, P and T sections, each entity a pair
// of directory records and its parameter records with the back pointer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IgesTestEntity {
  std::int32_t type = 0;
  std::string parameters;  // the free-format list, type number first, ';' last
  std::int32_t form = 0;
  std::int32_t matrix = 0;  // directory number of a 124
  std::int32_t colour = 0;
  std::int32_t weight = 0;
  std::int32_t line_font = 0;
  std::int32_t level = 0;
  std::int32_t view = 0;
  std::string status = "00000000";
  std::string label;
};

// One 80-column record: data in columns 1-72, the letter in 73 and the
// sequence number in 74-80.
std::string iges_record(const std::string& data, char letter, std::int32_t sequence);

// A whole file. Parameter lists are cut after a delimiter to fit 64
// columns. `eol` ends every record; `terminate` false leaves the T record out.
struct IgesTestFile {
  std::vector<std::string> start = {"Zovozi test file"};
  std::vector<std::string> global = {"1H,,1H;,4HTEST,8Htest.igs;"};
  std::vector<IgesTestEntity> entities;
  std::string eol = "\n";
  bool terminate = true;
  std::string text() const;
  // The records, without line ends.
  std::vector<std::string> records() const;
};

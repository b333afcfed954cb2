// The words an import and an export end with: the count made, the file written.
#include <gtest/gtest.h>

#include "engine/files/exchange_report.h"

namespace {

TEST(ExchangeReport, AnImportSaysHowManyEntitiesItMadeAndAnExportWhichFileItWrote) {
  struct Case {
    std::int64_t made;
    const char* text;
  };
  const Case imports[] = {
      {0, "STL File Read: No Entities Created"},        {-3, "STL File Read: No Entities Created"},
      {1, "STL File Read: 1 Entity Created"},           {2, "STL File Read: 2 Entities Created"},
      {12345, "STL File Read: 12345 Entities Created"},
  };
  for (const Case& c : imports) EXPECT_EQ(import_report_text("STL", c.made), c.text) << c.made;
  EXPECT_EQ(export_report_text("CGM", "/w/out.cgm"), "CGM File Written: /w/out.cgm");
  // A blank-padded name field loses its blanks.
  EXPECT_EQ(export_report_text("DXF", "out.dxf   "), "DXF File Written: out.dxf");
}

}  // namespace

// What every IGES converter keeps on entry and gives back on every way out:
// the current view, the current directory entry and its number.
#pragma once

#include <cstdint>

#include "engine/views/block_viewst.h"
#include "exchange/iges/import/iges_import_context.h"

class ConverterScope {
 public:
  ConverterScope() : view_(VIEWST.current_view), entry_(iges_directory_entry), de_(iges_de_number) {}
  ~ConverterScope() {
    VIEWST.current_view = view_;
    iges_directory_entry = entry_;
    iges_de_number = de_;
  }
  ConverterScope(const ConverterScope&) = delete;
  ConverterScope& operator=(const ConverterScope&) = delete;

 private:
  std::int32_t view_;
  IgesDirectoryEntry entry_;
  std::int32_t de_;
};

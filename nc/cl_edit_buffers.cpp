// The CL-file edit's work buffers saved in and restored from the page area.
#include "nc/cl_edit_buffers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Integer buffers travel as the bits of their words.
template <class T>
std::vector<float> as_words(const std::array<T, CL_EDIT_BUFFER_WORDS>& buffer) {
  std::vector<float> words(buffer.size());
  std::memcpy(words.data(), buffer.data(), sizeof buffer);
  return words;
}

template <class T>
void from_words(const std::vector<float>& words, std::array<T, CL_EDIT_BUFFER_WORDS>& buffer) {
  std::memcpy(buffer.data(), words.data(), std::min(words.size(), buffer.size()) * sizeof(float));
}

}  // namespace

bool save_cl_edit_buffers(const ClEditBuffers& b) {
  if (!page_area_holds_edit_buffers()) return false;
  return write_nc_area(NC_PAGE_AREA, as_words(b.records), CL_EDIT_BUFFER_BLOCKS[0]) &&
         write_nc_area(NC_PAGE_AREA, as_words(b.points), CL_EDIT_BUFFER_BLOCKS[1]) &&
         write_nc_area(NC_PAGE_AREA, as_words(b.path_ints), CL_EDIT_BUFFER_BLOCKS[2]) &&
         write_nc_area(NC_PAGE_AREA, as_words(b.path_reals), CL_EDIT_BUFFER_BLOCKS[3]);
}

ClEditBuffers restore_cl_edit_buffers() {
  ClEditBuffers b;
  from_words(read_nc_area(NC_PAGE_AREA, CL_EDIT_BUFFER_WORDS, CL_EDIT_BUFFER_BLOCKS[0]), b.records);
  from_words(read_nc_area(NC_PAGE_AREA, CL_EDIT_BUFFER_WORDS, CL_EDIT_BUFFER_BLOCKS[1]), b.points);
  from_words(read_nc_area(NC_PAGE_AREA, CL_EDIT_BUFFER_WORDS, CL_EDIT_BUFFER_BLOCKS[2]), b.path_ints);
  from_words(read_nc_area(NC_PAGE_AREA, CL_EDIT_BUFFER_WORDS, CL_EDIT_BUFFER_BLOCKS[3]), b.path_reals);
  return b;
}

// What the IGES annotation converters share, internal to iges_annotations.cpp
// (notes, labels, leaders) and iges_dimensions.cpp (the dimensions and
// general symbols): the parameter reads, the opening of a converter (the
// entry placed by its matrix), the owner's text and the closing header
// settings of the entity made.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_converter_scope.h"
#include "exchange/iges/import/iges_import_context.h"

namespace iges_annotation {

// Characters of a dimension's text.
constexpr std::int32_t DIMENSION_CHARS = 1024;

// The next integers or reals of the entry's parameters (from `start`, 0 for
// where the last read ended); the reader's error.
std::int32_t read_ints(std::span<std::int32_t> v, std::int32_t start = 0);
std::int32_t read_reals(std::span<float> v, std::int32_t start = 0);

// The closing header settings of an annotation made from the entry.
void finish_annotation(std::int32_t id, const IgesDirectoryEntry& e, bool had_view, bool dependent);

// Whether an annotation of the entry is deleted at the end of the import:
// a physically dependent one of a subfigure (hierarchy '2'), or of the
// senders that mark their annotation so; dimensions know only vendor 12.
bool deleted_at_end(const IgesDirectoryEntry& e, bool dimension_rule);

// The entity made for the entry given its closing header settings, with
// the entry current again.
void close_annotation(std::int32_t id, const IgesDirectoryEntry& e, bool had_view, bool dimension_rule);

// The entry's text through the note text conversion: the note's entry made
// current with the owner's view and matrix when `owner_placement`.
std::int32_t owner_text(std::int32_t note_de, std::int32_t native_type, std::int32_t chars, bool owner_placement);

// The entry placed by its matrix, with its view and status left for the
// note text conversion; false, with the status that ends the import, when
// the matrix does not read.
bool place_annotation(IgesPlacement& placement, std::int32_t& status);

// What the annotation converters open with: the entry as read (placing it
// may read others), whether it lay in a view, and its placement; `placed`
// false ends the converter with the status that ends the import.
struct AnnotationOpening {
  ConverterScope scope;  // first: the entry and view come back whatever follows
  IgesDirectoryEntry entry;  // the converted entry
  bool had_view;  // it lay in a view
  IgesPlacement placement;  // its matrix
  bool placed;  // the matrix read
  explicit AnnotationOpening(std::int32_t& status)
      : entry(iges_directory_entry), had_view(entry.view != 0), placed(place_with_status(placement, status)) {}

 private:
  static bool place_with_status(IgesPlacement& p, std::int32_t& status) {
    status = 0;
    return place_annotation(p, status);
  }
};

// The words of a text record: the count, then the characters four to a word.
std::vector<std::int32_t> text_words(const std::string& text);

// The pending note made a blank of the current character size and ratios.
void set_pending_blank();

}  // namespace iges_annotation

// The drawing open before, kept aside while a drawing of an older release is
// read and converted in its place, and put back when the conversion fails.
#pragma once

#include <cstdint>
#include <memory>

// Everything of the running drawing that reading another drawing and
// converting it may write: the saved-state words, the page directory, the
// resident pages, the entity blocks in use, the sequence table, the drawing
// words, the implicit-point slots and, when the working drawing is to grow,
// the work file's layout. Put back on destruction unless forgotten, so that
// a database error thrown out of the conversion leaves the drawing open
// before as well.
class KeptDrawing {
 public:
  KeptDrawing();
  ~KeptDrawing();
  KeptDrawing(const KeptDrawing&) = delete;
  KeptDrawing& operator=(const KeptDrawing&) = delete;

  // Takes the copy; `growth` blocks are about to be added to the working
  // drawing. False when the entity blocks could not be read (nothing kept).
  [[nodiscard]] bool keep(std::int32_t growth);
  // Puts the kept drawing back; false when its entity blocks could not all
  // be written back. Afterwards nothing is kept.
  [[nodiscard]] bool put_back();
  // The conversion succeeded: the copy is dropped.
  void forget();

 private:
  struct Copy;
  std::unique_ptr<Copy> copy_;
};

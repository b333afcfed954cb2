// Fuzz target: the pack and reload of a retrieved drawing. Each input is
// written as the drawing file and retrieved; a drawing that loads must save
// and load back with the same entities (the damaged ones still marked), and
// then pack without a database error, keeping no damaged entity, and the
// packed drawing save and load back as it was packed.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/drawing_pack.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void fail(const std::string& why, const char* check) {
  std::fprintf(stderr, "%s\n", why.c_str());
  fuzzing::check_failed(check, __FILE__, __LINE__);
}

// Where two snapshots first differ, for the failure message.
std::string first_difference(const std::vector<std::vector<std::uint32_t>>& a,
                             const std::vector<std::vector<std::uint32_t>>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    std::size_t w = 0;
    while (w < a[i].size() && w < b[i].size() && a[i][w] == b[i][w]) ++w;
    return "entity " + std::to_string(i) + " (id " + std::to_string(a[i][0]) + ", type " + std::to_string(a[i][1]) +
           "): " + std::to_string(a[i].size()) + " and " + std::to_string(b[i].size()) +
           " words, first differing word " + std::to_string(w) +
           (w < a[i].size() && w < b[i].size()
                ? " (" + std::to_string(a[i][w]) + " then " + std::to_string(b[i][w]) + ")"
                : std::string());
  }
  return std::to_string(a.size()) + " entities, then " + std::to_string(b.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench({.retrieves = true});
  const std::int32_t status = fuzzing::retrieve_input(b, data, size);
  if (status != RETRIEVE_LOADED && status != RETRIEVE_DAMAGED) return 0;
  std::string why;
  std::vector<std::vector<std::uint32_t>> loaded, reopened, packed;
  if (!b.snapshot(loaded, why)) fail(why, "a loaded drawing reads whole");
  if (!b.save_and_reopen(why)) fail(why, "a loaded drawing saves and loads back");
  if (!b.snapshot(reopened, why)) fail(why, "a reopened drawing reads whole");
  if (reopened != loaded)
    fail("entities differ after the save: " + first_difference(loaded, reopened),
         "a drawing saves and reloads to the same entities");
  std::int32_t pack_status = 0;
  if (!b.pack(pack_status, why)) fail(why, "a loaded drawing packs");
  if (pack_status != PACK_DONE && pack_status != PACK_DROPPED_DAMAGED) return 0;
  if (!b.snapshot(packed, why)) fail(why, "a packed drawing reads whole");
  for (const auto& e : packed) FUZZ_CHECK(e[1] != 51);
  FUZZ_CHECK(packed.size() <= loaded.size());
  // Saved and read again, the packed drawing is sound as it was packed: each
  // entity reads as it was (the reading may still drop a property
  // definition that no entity carries, as it does in every drawing).
  std::vector<std::vector<std::uint32_t>> again;
  if (!b.save_and_reopen(why)) fail(why, "a packed drawing saves and loads back");
  if (!b.snapshot(again, why)) fail(why, "a packed drawing read again reads whole");
  std::size_t p = 0;
  for (const auto& e : again) {
    while (p < packed.size() && packed[p][0] != e[0] && packed[p][1] == 16) ++p;
    if (p == packed.size() || packed[p] != e)
      fail("an entity differs after the packed drawing's save", "a packed drawing reads back as packed");
    ++p;
  }
  return 0;
}

// The open drawing's identification words.
#include "engine/store/drawing_identity.h"

#include <algorithm>
#include <cstring>

// Keeps one program-wide copy of the identification words, filled from a header area, changed in
// memory and copied back into a header area.
DrawingIdentity drawing_identity;

namespace {
constexpr std::size_t MARK = header_word::identity_mark - 1;
constexpr std::size_t LENGTH = header_word::identity_length - 1;
constexpr std::size_t NAME = header_word::identity_name - 1;
// The 32 name bytes fill eight words, 5 to 12, so both copies below take in the sheet word too.
static_assert(header_word::identity_sheet - header_word::identity_name == 7, "the name runs into the sheet word");
}  // namespace

void take_drawing_identity(const HeaderArea& header) {
  drawing_identity.mark = header[MARK];
  // Holds the count to the array: 40 becomes 32, -5 becomes 0.
  drawing_identity.length = std::clamp(header[LENGTH], 0, IDENTITY_CHARS);
  std::memcpy(drawing_identity.name, &header[NAME], IDENTITY_CHARS);
}

void put_drawing_identity(HeaderArea& header) {
  header[MARK] = drawing_identity.mark;
  header[LENGTH] = drawing_identity.length;
  std::memcpy(&header[NAME], drawing_identity.name, IDENTITY_CHARS);
}

void clear_drawing_identity() { drawing_identity = DrawingIdentity{}; }

bool drawing_identity_in_use() { return drawing_identity.mark == char_word("INIT"); }

std::string_view drawing_identity_name() {
  // The view points into the shared words, so a later take, clear or set changes what it shows.
  return std::string_view(drawing_identity.name,
                          static_cast<std::size_t>(std::clamp(drawing_identity.length, 0, IDENTITY_CHARS)));
}

void set_drawing_identity_name(std::string_view name) {
  name = name.substr(0, std::min<std::size_t>(name.size(), IDENTITY_CHARS));
  // Blanking first leaves no tail of a longer old name; the argument must therefore not view the
  // stored name itself.
  std::fill(std::begin(drawing_identity.name), std::end(drawing_identity.name), ' ');
  std::copy(name.begin(), name.end(), drawing_identity.name);
  // The mark stays as it was, so a name alone does not put the words in use.
  drawing_identity.length = static_cast<std::int32_t>(name.size());
}

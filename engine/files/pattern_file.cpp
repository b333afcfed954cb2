// The pattern writer and reader over the entity store: entities become
// records relative to the pattern origin, and records become entities
// placed, scaled and renumbered in the running drawing.
#include "engine/files/pattern_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/display/text_swaps.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/files/pattern_format.h"
#include "engine/geom/entity_flattening.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_scaling.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/property_records.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/text/block_fontnm.h"
#include "engine/views/block_viewst.h"

namespace {

// ---- Shared by writer and reader

// The integer word (0-based) of a drafting entity's font number; -1 none.
std::int32_t pattern_font_word(std::int32_t type, std::int32_t real_count) {
  // The diameter dimension has no single font position, so the choice rests on its real count:
  // with 16 or more reals the font number sits in word 2, otherwise in word 0. For the other types
  // font_word_index counts from 1, so an index of 0 turns into the -1 that callers test for.
  if (type == TYPE_DIAMETER_DIMENSION) return real_count > 15 ? 2 : 0;
  return font_word_index(type) - 1;
}

// The writer uses this test to decide whether a view transform follows an entity, and the reader
// hands the same function to parse_pattern_file. Both sides must keep one rule, or the reader
// would take a transform record for entity data. Views below 1 are answered without a lookup.
bool beyond_eighth_view(std::int32_t view) {
  if (view < 1) return false;
  std::int32_t number = 0;
  view_id_to_number(view, number);
  return number > STANDARD_VIEW_COUNT;
}

// Header fields of the entity read last, as the records hold them.
struct HeaderFields {
  // All fields start at zero, and the writer relies on that: a member that is no longer live is
  // written from an untouched HeaderFields, giving a header of type 0.
  std::int32_t type = 0, subtype = 0, view = 0, fill = 0, pen = 0, flag21 = 0, flag22 = 0, level = 0, font = 0,
               colour = 0, weight = 0, properties = 0;
};

// Takes a snapshot of ENTHDR, so it belongs directly after the eu02 or eu04 that loaded the
// entity. A later read or a transform replaces ENTHDR and the fields would then describe something
// else.
HeaderFields current_fields() {
  HeaderFields f;
  f.type = ENTHDR.entity_type;
  f.subtype = ENTHDR.subtype;
  f.view = ENTHDR.view;
  f.fill = ENTHDR.field_24_25;
  f.pen = ENTHDR.pen;
  f.flag21 = ENTHDR.flag_21;
  f.flag22 = ENTHDR.flag_22;
  f.level = ENTHDR.level;
  f.font = ENTHDR.field_26_31;
  f.colour = ENTHDR.colour;
  f.weight = ENTHDR.weight;
  f.properties = ENTHDR.field_w3_26;
  return f;
}

// The form decides which fields reach the record. ENTITY stores everything, PROPERTY leaves out
// position, property count, flag 22 and the font bit, and MEMBER also leaves out pen, colour and
// weight, which the reader takes from the parent instead.
enum class HeaderForm { ENTITY, MEMBER, PROPERTY };

// Packs the fields into fixed bit positions that fields_of_record must mirror, so a change in one
// needs the same change in the other. Each value is masked to its width before shifting, because a
// negative or oversized value would otherwise spill into its neighbours.
std::array<std::uint32_t, PATTERN_HEADER_WORDS> header_record(const HeaderFields& f, HeaderForm form,
                                                              std::int32_t position, std::int32_t ni, std::int32_t nr) {
  auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  std::array<std::uint32_t, PATTERN_HEADER_WORDS> w{};
  const bool entity = form == HeaderForm::ENTITY;
  w[0] = (u(f.type) & 0xFFFFu) | (entity ? (u(f.properties) & 0xFFFFu) << 16 : 0u);
  // The position shares this word with the subtype, above its 8 bits. Position 3 with subtype 2
  // gives 3 * 256 + 2 = 770. Positions start at 1, so a value below 256 means that no position was
  // stored, and the reader tests for exactly that.
  w[1] = (u(f.subtype) & 0xFFu) | (entity ? u(position) << 8 : 0u);
  w[2] = u(f.view);
  w[3] = (u(f.fill) & 0xFFFFu) | (form != HeaderForm::MEMBER ? (u(f.pen) & 0xFFFFu) << 16 : 0u);
  // The level needs 10 bits and is split around the font bit: the low 8 go to bits 16-23 and the
  // high 2 to bits 25-26. Level 300 is stored as 44 and 1, and reads back as 44 + 256.
  w[4] = (u(f.flag21) & 0xFFu) | ((u(f.level) & 0xFFu) << 16) | (((u(f.level) >> 8) & 3u) << 25);
  if (entity) {
    w[4] |= (u(f.flag22) & 0xFFu) << 8;
    // Bit 24 announces the font record after the header. The writer emits that record under the
    // same pattern_font_type test, and the two must stay in step.
    if (pattern_font_type(f.type)) w[4] |= 1u << 24;
  }
  w[5] =
      (u(f.font) & 0xFFFFu) | (form != HeaderForm::MEMBER ? ((u(f.colour) & 0xFFu) << 16) | (u(f.weight) << 24) : 0u);
  w[6] = u(ni);
  w[7] = u(nr);
  return w;
}

// Undoes header_record for the attribute fields. The position, the font bit and the two data
// counts are not carried over; the caller gets those from the record itself. Fields that a form
// left out come back as 0.
HeaderFields fields_of_record(const std::array<std::uint32_t, PATTERN_HEADER_WORDS>& w) {
  HeaderFields f;
  f.type = static_cast<std::int32_t>(w[0] & 0xFFFFu);
  f.properties = static_cast<std::int32_t>(w[0] >> 16);
  f.subtype = static_cast<std::int32_t>(w[1] & 0xFFu);
  f.view = static_cast<std::int32_t>(w[2]);
  f.fill = static_cast<std::int32_t>(w[3] & 0xFFFFu);
  f.pen = static_cast<std::int32_t>(w[3] >> 16);
  f.flag21 = static_cast<std::int32_t>(w[4] & 0xFFu);
  // Any nonzero byte counts as set, so the flag is 0 or 1 from here on.
  f.flag22 = ((w[4] >> 8) & 0xFFu) != 0 ? 1 : 0;
  f.level = static_cast<std::int32_t>(((w[4] >> 16) & 0xFFu) | (((w[4] >> 25) & 3u) << 8));
  f.font = static_cast<std::int32_t>(w[5] & 0xFFFFu);
  f.colour = static_cast<std::int32_t>((w[5] >> 16) & 0xFFu);
  f.weight = static_cast<std::int32_t>(w[5] >> 24);
  return f;
}

// ---- Writing

struct EntityCopy {
  std::int32_t type = 0, subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};

// The data of `id` moved by `offset` (plain) or flattened into the current
// view and moved (snapshot); the type may change in a snapshot.
EntityCopy transformed_copy(std::int32_t id, const float offset[3], bool flattened) {
  // The transform writes into buffers of the full entity size and reports the used lengths in
  // counts, after which both are cut down. The call also leaves its entity in ENTHDR, which is
  // where the possibly changed type and subtype come from. Callers that need the stored header
  // must save it beforehand.
  std::vector<std::int32_t> ints(ENTITY_INT_BUFFER, 0);
  std::vector<float> reals(ENTITY_REAL_BUFFER, 0.0f);
  std::int32_t counts[2] = {0, 0};
  if (flattened) {
    flatten_entity_data_to_view(id, offset, 1.0f, counts, ints.data(), reals.data());
  } else {
    scale_translate_entity_data(id, offset, 1.0f, counts, ints.data(), reals.data());
  }
  EntityCopy c;
  c.type = ENTHDR.entity_type;
  c.subtype = ENTHDR.subtype;
  ints.resize(static_cast<std::size_t>(std::clamp(counts[0], 0, PATTERN_MOST_INTS)));
  reals.resize(static_cast<std::size_t>(std::clamp(counts[1], 0, PATTERN_MOST_REALS)));
  c.ints = std::move(ints);
  c.reals = std::move(reals);
  return c;
}

// Reads the entity afresh and returns its integers with the drawing's own ids still in them,
// untouched by any transform or renumbering.
std::vector<std::int32_t> stored_ints(std::int32_t id) {
  eu04(id);
  return resident_int_data();
}

// Whether a snapshot's entity repeats one kept earlier (within t).
bool duplicate_of(const EntityCopy& a, const EntityCopy& b, float t) {
  // The test is not symmetric: a is the new entity and b the kept one. A new line lying within a
  // kept line is a duplicate, but a new line that extends past a kept one is not. Only x and y
  // matter for lines, since the copies are already flattened.
  if (a.type != b.type) return false;
  auto near = [t](float x, float y) { return std::fabs(x - y) <= t; };
  // A word missing on either side counts as a difference, so short data never makes two entities
  // equal.
  auto same_words = [&](std::initializer_list<std::size_t> words) {
    for (const std::size_t k : words) {
      if (k >= a.reals.size() || k >= b.reals.size() || !near(a.reals[k], b.reals[k])) return false;
    }
    return true;
  };
  switch (a.type) {
    case TYPE_POINT: return same_words({0, 1});
    case TYPE_LINE: {
      // Real words 2-4 and 5-7 are the ends.
      if (a.reals.size() < 8 || b.reals.size() < 8) return false;
      const float* p = a.reals.data() + 2;
      const float* q = b.reals.data() + 2;
      const bool same = near(p[0], q[0]) && near(p[1], q[1]) && near(p[3], q[3]) && near(p[4], q[4]);
      const bool reversed = near(p[0], q[3]) && near(p[1], q[4]) && near(p[3], q[0]) && near(p[4], q[1]);
      if (same || reversed) return true;
      // Both ends of the new line on the kept one.
      const float dx = q[3] - q[0], dy = q[4] - q[1];
      const float len2 = dx * dx + dy * dy;
      // A kept line of no length has no direction to project on, and the division below would
      // fail.
      if (len2 <= 0) return false;
      for (const std::size_t e : {std::size_t{0}, std::size_t{3}}) {
        const float u = ((p[e] - q[0]) * dx + (p[e + 1] - q[1]) * dy) / len2;
        if (u < 0 || u > 1) return false;
        const float fx = q[0] + u * dx - p[e], fy = q[1] + u * dy - p[e + 1];
        if (std::sqrt(fx * fx + fy * fy) > t) return false;
      }
      return true;
    }
    case TYPE_ARC: return same_words({0, 1, 2, 3, 5});
    case TYPE_2D_STRING: {
      if (a.reals.size() != b.reals.size() || !same_words({0, 1})) return false;
      for (std::size_t k = 3; k < a.reals.size(); ++k) {
        if (!near(a.reals[k], b.reals[k])) return false;
      }
      return true;
    }
    default: return false;
  }
}

// Entity ids held in the data replaced by their list positions among
// entries 1 to p (0 when not there).
void ids_to_positions(EntityCopy& c, const std::map<std::int32_t, std::int32_t>& position_of, std::int32_t p) {
  // The slots are worked out once, before any value changes, because the lookup rewrites the same
  // integers that pattern_reference_slots examines.
  const ReferenceSlots slots = pattern_reference_slots(c.type, static_cast<std::int32_t>(c.ints.size()),
                                                       static_cast<std::int32_t>(c.reals.size()), c.ints);
  auto lookup = [&](std::int32_t id) {
    const auto it = position_of.find(id);
    // Only references to entries up to the current one survive. The reader creates entities in one
    // forward pass and can resolve just those it has already met. With list {40, 17}, a reference
    // to 40 held by entity 17 becomes 1, while a reference from 40 to 17 becomes 0.
    return it != position_of.end() && it->second <= p ? it->second : 0;
  };
  for (const std::int32_t k : slots.ints)
    c.ints[static_cast<std::size_t>(k)] = lookup(c.ints[static_cast<std::size_t>(k)]);
  for (const std::int32_t k : slots.reals) {
    float& r = c.reals[static_cast<std::size_t>(k)];
    // Some ids are held as floating-point numbers, so they are rounded to the nearest integer
    // before the lookup and the position is stored back as a real.
    r = static_cast<float>(lookup(static_cast<std::int32_t>(std::lround(r))));
  }
}

std::array<std::uint32_t, PATTERN_FONT_WORDS> font_record(const EntityCopy& c) {
  std::array<std::uint32_t, PATTERN_FONT_WORDS> w{};
  // The record starts as blanks and is returned that way whenever no table font applies, so its
  // length in the stream stays the same.
  w.fill(char_word("    "));
  const std::int32_t word = pattern_font_word(c.type, static_cast<std::int32_t>(c.reals.size()));
  if (word < 0 || word >= static_cast<std::int32_t>(c.ints.size())) return w;
  const std::int32_t n =
      font_number(static_cast<std::uint32_t>(c.ints[static_cast<std::size_t>(word)]), c.type, c.subtype);
  // Table fonts are numbered from 11, so number 13 is entry 2 of the table. Numbers up to 10 have
  // no entry, and the number in the entity's data stands for them. Names rather than numbers are
  // stored for table fonts because another drawing may order its table differently.
  const std::int32_t k = n - 11;
  if (n <= 10 || k >= FONTNM.table_font_count || k >= 2500) return w;
  for (std::size_t i = 0; i < 8; ++i) w[i] = char_word(std::string_view(FONTNM.font_name[k] + 4 * i, 4));
  for (std::size_t i = 0; i < 2; ++i) w[8 + i] = char_word(std::string_view(FONTNM.font_keyword[k] + 4 * i, 4));
  return w;
}

// Whether a crosshatch of view `view` is seen edge-on from the current view:
// the point (0, 0, 1) of its view lies 1 from the current view's z axis.
bool hatch_seen_edge_on(std::int32_t view) {
  float m[12];
  gm14(view, VIEWST.current_view, m);
  const float up[3] = {0, 0, 1};
  float p[3];
  gm15(up, m, p);
  // The hatch's own z direction is carried into the current view. If it comes out as (0, 0, 1) the
  // hatch faces the viewer and the distance is 0; as (1, 0, 0) it lies across the view, the
  // distance is 1 and the hatch would collapse into a line.
  return std::fabs(std::hypot(p[0], p[1]) - 1.0f) <= 0.001f;
}

bool write_whole_file(const std::string& path, const std::string& bytes) {
  // A new file beside the old one, renamed over it only once it is whole.
  std::string temp = path + ".XXXXXX";
  // mkstemp fills in the XXXXXX of temp itself, so temp holds the real name afterwards. It is in
  // the same directory as the target, which keeps the rename within one file system.
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  std::size_t done = 0;
  // A single write may accept fewer bytes than it was offered, so the loop continues from where
  // the last one stopped.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The data is forced to disk before the rename; otherwise a crash could leave the final name
  // pointing at incomplete contents.
  const bool whole = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  // On failure the temporary file is removed and an earlier file under the final name stays as it
  // was.
  if (!whole || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Progress moves in steps of 20 percent. With 3 of 7 done, 15 / 7 gives 2 and the result is 40.
// The value never falls below the one already shown, so callers report only when it grows. An
// empty total changes nothing.
std::int32_t next_progress_fifth(std::size_t done, std::size_t total, std::int32_t shown) {
  if (total == 0) return shown;
  const auto fifth = static_cast<std::int32_t>(5 * done / total);
  return std::max(shown, 20 * std::min(fifth, 5));
}

// Builds the whole pattern in memory and touches the disk only in the last step, so a lock or a
// full stream leaves an existing file alone. The list is completed and ordered first, because
// positions in it become the references in the file. Entities dropped along the way are not
// counted, and a list that ends up empty still produces a file with a count of 0.
std::int32_t write_pattern_file(const PatternSave& save) {
  // Complete the list with the curves that listed surfaces refer to.
  std::vector<std::int32_t> list;
  std::set<std::int32_t> listed;
  for (const std::int32_t id : save.list) {
    // Ids that are no longer live, and repeats of an id, are left out here; the set keeps the
    // first occurrence and so the caller's order.
    if (is_live_entity(id) && listed.insert(id).second) list.push_back(id);
  }
  const std::size_t given = list.size();
  // The bound is fixed before the loop because the body appends to list. Referenced curves added
  // here are not searched for references of their own.
  for (std::size_t i = 0; i < given; ++i) {
    eu04(list[i]);
    const std::int32_t type = ENTHDR.entity_type;
    if (type < 18 || type > 27) continue;
    const std::vector<std::int32_t> ints = resident_int_data();
    const std::vector<float> reals = resident_real_data();
    for (const std::int32_t k : pattern_reference_slots(type, static_cast<std::int32_t>(ints.size()),
                                                        static_cast<std::int32_t>(reals.size()), ints)
                                    .ints) {
      const std::int32_t ref = ints[static_cast<std::size_t>(k)];
      if (ref > 0 && is_live_entity(ref) && listed.insert(ref).second) list.push_back(ref);
    }
  }
  // Curves and other plain entities first, then surfaces and drafting.
  std::stable_partition(list.begin(), list.end(), [](std::int32_t id) {
    eu02(id);
    const std::int32_t t = ENTHDR.entity_type;
    return t < 18 || t > 43 || t == TYPE_CROSSHATCH;
  });
  // Positions are taken after the reordering and count from 1, which leaves 0 free to mean no
  // entity.
  std::map<std::int32_t, std::int32_t> position_of;
  for (std::size_t i = 0; i < list.size(); ++i) position_of[list[i]] = static_cast<std::int32_t>(i + 1);

  // Moving by the negated origin makes the origin the zero point of the pattern: with origin (10,
  // 5, 0), a point at (12, 5, 0) is stored as (2, 0, 0).
  const float offset[3] = {-save.origin[0], -save.origin[1], -save.origin[2]};
  const float t = CMDSTA.match_tolerance;
  PatternStream stream;
  const std::uint32_t zero = 0;
  // Reserves the place of the entity count, which is known only after entities have been dropped.
  // It is filled in through words()[1] at the end.
  stream.record(&zero, 1);
  std::int32_t written = 0;
  // A view's transform goes out once, with the first written entity that uses it; the reader
  // remembers the view for the entities that follow.
  std::set<std::int32_t> views_written;
  std::vector<EntityCopy> kept;
  struct Carrier {
    std::int32_t position, id;
  };
  std::vector<Carrier> carriers;
  std::int32_t shown = 0;
  for (std::size_t i = 0; i < list.size() && !stream.overflow(); ++i) {
    if (ICNTL.pattern_lock != 0) return PATTERN_LOCKED;
    if (const std::int32_t at = next_progress_fifth(i + 1, list.size(), shown); at > shown && save.progress) {
      shown = at;
      save.progress(at);
    }
    const std::int32_t id = list[i];
    const auto p = static_cast<std::int32_t>(i + 1);
    eu02(id);
    // The header has to be copied before transformed_copy runs, since that call replaces ENTHDR. A
    // snapshot then takes type and subtype from the copy and puts the entity in the model view.
    HeaderFields f = current_fields();
    EntityCopy c = transformed_copy(id, offset, save.flattened);
    if (save.flattened && f.type == TYPE_CROSSHATCH && f.view != VIEWST.current_view && hatch_seen_edge_on(f.view))
      continue;
    if (save.flattened) {
      f.type = c.type;
      f.subtype = c.subtype;
      f.view = VIEWST.model_view;
      // A line seen end-on shrinks to a point when flattened. It is dropped when its ends agree
      // within t in both x and y.
      if (c.type == TYPE_LINE && c.reals.size() >= 8 && std::fabs(c.reals[2] - c.reals[5]) <= t &&
          std::fabs(c.reals[3] - c.reals[6]) <= t)
        continue;
      if (!save.keep_duplicates) {
        // The comparison runs against kept copies whose references are still ids, because the
        // renumbering comes later. Dropped entities are not added, so each new one is measured
        // only against what was written.
        if (std::any_of(kept.begin(), kept.end(), [&](const EntityCopy& k) { return duplicate_of(c, k, t); })) continue;
        kept.push_back(c);
      }
    }
    // Noted only after the tests that drop entities, so a property definition never lists a
    // position that was not written.
    if (f.properties != 0) carriers.push_back({p, id});
    ids_to_positions(c, position_of, p);
    const auto header = header_record(f, HeaderForm::ENTITY, p, static_cast<std::int32_t>(c.ints.size()),
                                      static_cast<std::int32_t>(c.reals.size()));
    stream.record(header.data(), PATTERN_HEADER_WORDS);
    if (pattern_font_type(f.type)) {
      const auto font = font_record(c);
      stream.record(font.data(), PATTERN_FONT_WORDS);
    }
    // The record order is header, font, view transform, integers, reals, members. A flattened
    // entity needs no transform, as it is already in the model view.
    if (!save.flattened && f.type != TYPE_PROPERTY && f.type != TYPE_ATTRIBUTE && beyond_eighth_view(f.view) &&
        views_written.insert(f.view).second) {
      float v[12];
      view_transform(f.view, v);
      stream.record(std::vector<float>(v, v + 12));
    }
    // Empty data gets no record here, while a member below always gets both of its records. The
    // counts in the header tell the reader which case it has.
    if (!c.ints.empty()) stream.record(c.ints);
    if (!c.reals.empty()) stream.record(c.reals);
    // The members the entity lists, transformed like it.
    const std::vector<std::int32_t> own = stored_ints(id);
    const auto slots = pattern_member_slots(f.type, own);
    for (const std::int32_t k : slots.value_or(std::vector<std::int32_t>{})) {
      const std::int32_t member = own[static_cast<std::size_t>(k)];
      EntityCopy m;
      HeaderFields mf;
      // A missing or deleted member still gets a header and two empty records. The reader matches
      // members to list slots by order, so leaving one out would shift all that follow.
      if (member > 0 && is_live_entity(member)) {
        eu02(member);
        mf = current_fields();
        m = transformed_copy(member, offset, save.flattened);
        mf.type = m.type;
        mf.subtype = m.subtype;
      }
      const auto mh = header_record(mf, HeaderForm::MEMBER, 0, static_cast<std::int32_t>(m.ints.size()),
                                    static_cast<std::int32_t>(m.reals.size()));
      stream.record(mh.data(), PATTERN_HEADER_WORDS);
      stream.record(m.ints);
      stream.record(m.reals);
    }
    ++written;
  }
  // The property definitions that written entities carry.
  if (!carriers.empty()) {
    for (const std::int32_t def : property_definition_ids()) {
      eu04(def);
      const HeaderFields df = current_fields();
      std::vector<std::int32_t> ints = resident_int_data();
      const std::vector<float> reals = resident_real_data();
      const std::int32_t ci = carrier_count_index(ints);
      if (ci < 0) continue;
      // The number of attribute ids, which sit directly before the carrier count. With ints[0] =
      // 10 and ci = 12, m is 12 - 5 - 2 = 5 and the attributes are words 7 to 11.
      const std::int32_t m = ci - 5 - (ints[0] - 1) / 4;
      const std::int32_t c = ints[static_cast<std::size_t>(ci)];
      std::vector<std::int32_t> held;
      // The definition's carriers are cut down to those in this pattern and turned into positions.
      // If it lists ids 40, 52 and 61 and only 52 was written, at position 3, the stored list is
      // {3}. A definition left without carriers is not written.
      for (const Carrier& r : carriers) {
        for (std::int32_t j = 1; j <= c; ++j) {
          if (ints[static_cast<std::size_t>(ci + j)] == r.id) held.push_back(r.position);
        }
      }
      if (held.empty()) continue;
      const std::vector<std::int32_t> attributes(ints.begin() + ci - m, ints.begin() + ci);
      // Everything up to the carrier count stays as it is, and count and carriers are then
      // rebuilt. The attribute ids left in the data still belong to this drawing; the reader
      // discards them and creates attributes from the records that follow.
      ints.resize(static_cast<std::size_t>(ci));
      ints.push_back(static_cast<std::int32_t>(held.size()));
      ints.insert(ints.end(), held.begin(), held.end());
      const auto dh = header_record(df, HeaderForm::PROPERTY, 0, static_cast<std::int32_t>(ints.size()),
                                    static_cast<std::int32_t>(reals.size()));
      stream.record(dh.data(), PATTERN_HEADER_WORDS);
      if (!ints.empty()) stream.record(ints);
      if (!reals.empty()) stream.record(reals);
      for (const std::int32_t a : attributes) {
        if (!is_live_entity(a)) continue;
        eu04(a);
        const HeaderFields af = current_fields();
        const std::vector<std::int32_t> ai = resident_int_data();
        const std::vector<float> ar = resident_real_data();
        const auto ah = header_record(af, HeaderForm::PROPERTY, 0, static_cast<std::int32_t>(ai.size()),
                                      static_cast<std::int32_t>(ar.size()));
        stream.record(ah.data(), PATTERN_HEADER_WORDS);
        if (!ai.empty()) stream.record(ai);
        if (!ar.empty()) stream.record(ar);
      }
    }
  }
  // The entity loop stops early on overflow, so this has to be tested before the count is filled
  // in and anything is saved.
  if (stream.overflow()) return PATTERN_STREAM_FULL;
  stream.words()[1] = static_cast<std::uint32_t>(written);
  PatternHeader h;
  std::array<std::int32_t, 2> now{};
  datim(now);
  h.date = now[0];
  h.time = now[1];
  h.stream_words = static_cast<std::int32_t>(stream.words().size());
  // The name is cut or padded with blanks to exactly 8 characters because it fills two words of 4.
  // "GEAR" becomes "GEAR" and a blank word.
  std::string name8 = save.name.substr(0, 8);
  name8.resize(8, ' ');
  h.name_words = {char_word(name8.substr(0, 4)), char_word(name8.substr(4, 4))};
  return write_whole_file(save.path, pattern_file_bytes(h, stream.words())) ? PATTERN_WRITTEN : PATTERN_NOT_CREATED;
}

// ---- Reading

namespace {

// The attributes the reader changes while it creates entities.
struct KeptModals {
  // The view is saved when the object is constructed, so it must be created before VIEWST is
  // changed. Nothing is put back until restore is called.
  std::int32_t current_view = VIEWST.current_view;
  void restore() const { VIEWST.current_view = current_view; }
};

// Creates an entity with the record's attributes; its id (0 refused).
std::int32_t create_from_record(const HeaderFields& f, const std::vector<std::int32_t>& ints,
                                const std::vector<float>& reals, const PatternPlacement& place, std::int32_t view) {
  const KeptModals kept;
  // eu11 has no view argument, so the wanted view is made current for the length of the call. With
  // another view mode, or a view this drawing lacks, the entity is created in the view already
  // current.
  if (place.view_mode == 0 && view > 0 && view_record_exists(view)) VIEWST.current_view = view;
  std::int32_t id = 0, status = 0;
  eu11(f.type, f.subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  kept.restore();
  if (id <= 0) return 0;
  // The remaining attributes are set by loading the new header, changing it and storing it with
  // eu03. The values come from a file, so each is masked, clamped or replaced to fit its range.
  eu02(id);
  ENTHDR.field_24_25 = f.fill & 3;
  ENTHDR.field_26_31 = f.font & 63;
  ENTHDR.pen = std::clamp(f.pen, 0, 15);
  ENTHDR.colour = f.colour & 63;
  // A user-defined weight (8 on, one width for each pair) stays only when
  // this drawing gives it a width.
  const std::int32_t pair = (f.weight - 8) / 2;
  const bool defined = f.weight < 8 || (pair < 100 && SYSMOD.decimal_weights[pair] > 0);
  ENTHDR.weight = defined ? f.weight & 255 : 0;
  ENTHDR.flag_21 = f.flag21 > 1 ? 0 : f.flag21;
  // In other level modes the level that the entity received on creation stays.
  if (place.level_mode == 0) ENTHDR.level = std::clamp(f.level, 0, 1023);
  ENTHDR.flag_22 = f.flag22;
  ENTHDR.field_w3_26 = std::clamp(f.properties, 0, 63);
  eu03(id);
  if (f.colour != 0) SYSMOD.colour_used = 1;
  SYSMOD.drawing_modified = 1;
  return id;
}

// The entity placed: every coordinate c becomes s c + d, lengths times s.
void place_entity(std::int32_t id, const PatternPlacement& place) {
  // Works on the stored entity, so it runs after creation. With scale 2 and offset 5, a coordinate
  // of 3 becomes 11. The eu04 call matters because write_resident_data takes no id and writes to
  // whichever entity is resident.
  std::vector<std::int32_t> ints(ENTITY_INT_BUFFER, 0);
  std::vector<float> reals(ENTITY_REAL_BUFFER, 0.0f);
  std::int32_t counts[2] = {0, 0};
  scale_translate_entity_data(id, place.offset, place.scale, counts, ints.data(), reals.data());
  eu04(id);
  write_resident_data(ints.data(), counts[0], reals.data(), counts[1]);
}

// The font of a drafting entity mapped to this drawing's font table.
void map_font(PatternEntity& e) {
  // Table numbers differ between drawings, so the font is found again by name and keyword, both of
  // which must match. A font stored as 13 and found here at entry 5 becomes 16. Without a match
  // the number is set to 0. Numbers up to 10 are left alone, as is everything when this drawing
  // has no font table.
  const std::int32_t word = pattern_font_word(e.type(), static_cast<std::int32_t>(e.reals.size()));
  if (!e.font || word < 0 || word >= static_cast<std::int32_t>(e.ints.size())) return;
  auto& w = reinterpret_cast<std::uint32_t&>(e.ints[static_cast<std::size_t>(word)]);
  const std::int32_t n = font_number(w, e.type(), e.subtype());
  const std::int32_t table = std::clamp(FONTNM.table_font_count, 0, 2500);
  if (n <= 10 || table == 0) return;
  std::int32_t found = 0;
  char name[32], keyword[8];
  std::memcpy(name, e.font->data(), 32);
  std::memcpy(keyword, e.font->data() + 8, 8);
  for (std::int32_t k = 0; k < table && n - 10 <= table; ++k) {
    if (std::memcmp(FONTNM.font_name[k], name, 32) == 0 && std::memcmp(FONTNM.font_keyword[k], keyword, 8) == 0) {
      found = 11 + k;
      break;
    }
  }
  w = with_font_number(w, e.type(), found, e.subtype());
}

std::string name_of(const PropertyRecord& p) { return p.name; }

}  // namespace

// Parses everything before creating anything, so unreadable data leaves the drawing unchanged.
// Entities are then made in file order while id_at collects their new ids, and properties and the
// group follow because they need those ids. The result lists only top-level entities; members and
// attributes are not in it, and the group is returned separately.
std::vector<std::int32_t> read_pattern_bytes(const std::string& bytes, const PatternPlacement& place,
                                             std::int32_t& group, std::string& message) {
  group = 0;
  message.clear();
  PatternContent content;
  std::string why;
  if (!parse_pattern_file(bytes, beyond_eighth_view, content, why)) {
    message = "Pattern File Data Is Incorrect";
    return {};
  }
  const bool reversed = content.header.reversed;
  const auto count = static_cast<std::int32_t>(content.entities.size());
  // One element more than there are entities, since positions count from 1. A zero means not
  // created, either not yet or because creation was refused.
  std::vector<std::int32_t> id_at(static_cast<std::size_t>(count) + 1, 0);
  std::vector<std::int32_t> created;
  std::map<std::int32_t, std::int32_t> new_view_of;
  // Gives 0 for a position outside the file as well as for one without an entity, so a bad
  // reference turns into no reference.
  auto new_id = [&](std::int64_t k) { return k >= 1 && k <= count ? id_at[static_cast<std::size_t>(k)] : 0; };
  std::vector<std::pair<std::int32_t, std::int32_t>> carriers;  // (position, new id)
  std::int32_t shown = 0;
  for (std::int32_t e = 0; e < count; ++e) {
    if (const std::int32_t at = next_progress_fifth(static_cast<std::size_t>(e) + 1, content.entities.size(), shown);
        at > shown && place.progress) {
      shown = at;
      place.progress(at);
    }
    PatternEntity& entity = content.entities[static_cast<std::size_t>(e)];
    HeaderFields f = fields_of_record(entity.header);
    // A position is present when anything stands above the 8 subtype bits; otherwise the entity's
    // place in the file is used.
    const std::int32_t position = entity.header[1] >= 256 ? entity.position() : e + 1;
    std::int32_t view = f.view;
    if (entity.view) {
      std::int32_t made = 0, offset = 0, number = 0;
      // The first entity of a view brings its transform and creates the view record; the map then
      // redirects later entities and members that name the same view.
      if (!new_view_of.contains(view) && view_record_room()) {
        store_view_record(entity.view->data(), 0, made, offset, number);
        new_view_of[view] = made;
      }
    }
    if (new_view_of.contains(view)) view = new_view_of[view];
    if (f.type == TYPE_NOTE && entity.reals.size() > 9) {
      entity.reals.resize(13, 0.0f);
      std::fill(entity.reals.begin() + 8, entity.reals.end(), 0.0f);
    }
    const ReferenceSlots slots = pattern_reference_slots(f.type, static_cast<std::int32_t>(entity.ints.size()),
                                                         static_cast<std::int32_t>(entity.reals.size()), entity.ints);
    for (const std::int32_t k : slots.ints) {
      std::int32_t& r = entity.ints[static_cast<std::size_t>(k)];
      r = new_id(r);
    }
    for (const std::int32_t k : slots.reals) {
      float& r = entity.reals[static_cast<std::size_t>(k)];
      // Rounding an infinity or a NaN has no defined result, so such a value is treated as no
      // reference.
      r = static_cast<float>(new_id(std::isfinite(r) ? std::llround(r) : 0));
    }
    map_font(entity);
    // With a view mode other than 0, points and lines go through map05 before creation. A point
    // has its coordinates at word 0, a line at words 2 and 5. They are copied to p first because
    // the result is written over the same words.
    if (place.view_mode != 0 && (f.type == TYPE_POINT || f.type == TYPE_LINE)) {
      for (const std::size_t at : {std::size_t{0}, std::size_t{2}, std::size_t{5}}) {
        if (f.type == TYPE_POINT && at != 0) continue;
        if (f.type == TYPE_LINE && at == 0) continue;
        if (at + 3 > entity.reals.size()) continue;
        float p[3] = {entity.reals[at], entity.reals[at + 1], entity.reals[at + 2]};
        map05(p, &entity.reals[at]);
      }
    }
    const std::int32_t id = create_from_record(f, entity.ints, entity.reals, place, view);
    // A refused entity leaves its slot in id_at at 0, so later references to it are cleared, and
    // its members are not created.
    if (id <= 0) continue;
    if (reversed) repair_entity_text_byte_order(id);
    place_entity(id, place);
    id_at[static_cast<std::size_t>(position)] = id;
    created.push_back(id);
    // Keeps the link from position to new id that the property definitions need further down.
    if (f.properties > 0) carriers.emplace_back(position, id);
    // Members, with the parent's attributes and their own fill, font,
    // bit 21 and view; their new ids go into the parent's list.
    if (!entity.members.empty()) {
      const std::optional<std::vector<std::int32_t>> member_slots = pattern_member_slots(f.type, entity.ints);
      std::vector<std::int32_t> own = entity.ints;
      for (std::size_t k = 0; k < entity.members.size() && member_slots && k < member_slots->size(); ++k) {
        const PatternMember& m = entity.members[k];
        HeaderFields mf = f;
        const HeaderFields r = fields_of_record(m.header);
        mf.type = r.type;
        mf.subtype = r.subtype;
        mf.fill = r.fill;
        mf.font = r.font;
        mf.flag21 = r.flag21;
        mf.flag22 = 0;
        mf.properties = 0;
        std::int32_t mview = r.view;
        if (new_view_of.contains(mview)) mview = new_view_of[mview];
        const std::int32_t mid = create_from_record(mf, m.ints, m.reals, place, mview);
        if (mid > 0) {
          if (reversed) repair_entity_text_byte_order(mid);
          place_entity(mid, place);
        }
        // A member that could not be created puts 0 in the parent's list.
        own[static_cast<std::size_t>((*member_slots)[k])] = mid;
      }
      // Creating the members has made other entities resident, so the parent is loaded again. Its
      // reals are taken from the store, where place_entity has already scaled and moved them;
      // entity.reals still holds the unplaced values.
      eu04(id);
      std::vector<float> reals = resident_real_data();
      write_resident_data(own.data(), static_cast<std::int32_t>(own.size()), reals.data(),
                          static_cast<std::int32_t>(reals.size()));
    }
  }
  // Property definitions: merged by name into one the drawing has, else new.
  for (const PatternProperty& p : content.properties) {
    std::vector<std::int32_t> new_carriers;
    const std::optional<PropertyRecord> read = parse_property(p.definition.ints, p.definition.reals);
    if (!read) continue;
    // Carriers are stored as positions and are turned into new ids here. Positions whose entity
    // was not created drop out.
    for (const std::int32_t position : read->carriers) {
      for (const auto& [at, id] : carriers) {
        if (at == position) new_carriers.push_back(id);
      }
    }
    std::int32_t existing = 0;
    for (const std::int32_t def : property_definition_ids()) {
      const std::optional<PropertyRecord> have = read_property(def);
      if (have && name_of(*have) == read->name) existing = def;
    }
    // For a name the drawing already has, only the carriers are added; the file's attributes are
    // not created. If the longer list would exceed the integer limit, the existing definition is
    // left as it is.
    if (existing != 0) {
      std::optional<PropertyRecord> have = read_property(existing);
      PropertyRecord merged = *have;
      merged.carriers.insert(merged.carriers.end(), new_carriers.begin(), new_carriers.end());
      if (static_cast<std::int32_t>(property_words(merged).ints.size()) <= PATTERN_MOST_INTS)
        replace_property(existing, merged);
      continue;
    }
    PropertyRecord made = *read;
    // The attribute ids read from the file belong to the drawing that wrote it, so the list is
    // emptied and refilled with the ids of the newly created attributes.
    made.attributes.clear();
    for (const PatternMember& a : p.attributes) {
      HeaderFields af = fields_of_record(a.header);
      af.properties = 0;
      PatternPlacement untransformed;
      // A mode other than 0 creates the attributes in the current view. They are not passed to
      // place_entity either, so their data keeps the values from the file.
      untransformed.view_mode = 1;
      const std::int32_t aid = create_from_record(af, a.ints, a.reals, untransformed, 0);
      if (aid > 0) made.attributes.push_back(aid);
    }
    made.carriers = new_carriers;
    store_property(made);
  }
  // A group of the created entities.
  if (place.group && created.size() > 1) {
    std::vector<std::int32_t> members;
    for (const std::int32_t id : created) {
      eu02(id);
      const std::int32_t t = ENTHDR.entity_type;
      // Only these types may be group members. Others stay in the drawing ungrouped, as do
      // entities beyond the first 510.
      const bool groupable =
          (t >= 1 && t <= 8) || t == 10 || t == 11 || (t >= 32 && t <= 37) || t == 39 || (t >= 40 && t <= 43);
      if (groupable && members.size() < 510) members.push_back(id);
    }
    if (members.size() > 1) {
      for (const std::int32_t id : members) {
        eu02(id);
        // Each member is marked in its own header, which has to be loaded and stored one entity at
        // a time.
        ENTHDR.field_w3_10 = 1;
        eu03(id);
      }
      // The group's data is the number of members followed by their ids, so three members give
      // four words.
      std::vector<std::int32_t> ints{static_cast<std::int32_t>(members.size())};
      ints.insert(ints.end(), members.begin(), members.end());
      std::int32_t status = 0;
      eu11(TYPE_GROUP, 0, static_cast<std::int32_t>(ints.size()), ints.data(), 0, nullptr, group, status);
      ENTHDR.adcom_last_entity = group;
    }
  }
  return created;
}

std::vector<std::int32_t> read_pattern_file_at(const std::string& path, const PatternPlacement& place,
                                               std::int32_t& group, std::string& message) {
  // Cleared here as well, because a file that cannot be opened returns before read_pattern_bytes
  // would do it.
  group = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = "Pattern File Cannot Be Opened";
    return {};
  }
  // The file is read whole and in binary mode, so no byte is altered on the way. An empty file
  // passes on an empty string and leaves the verdict to the parser.
  std::ostringstream all;
  all << in.rdbuf();
  return read_pattern_bytes(all.str(), place, group, message);
}

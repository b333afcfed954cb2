// The edge and face stores of hidden-line removal and their scratch files.
#include "engine/views/hidden_line_stores.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/os/os_services.h"
#include "platform/os/temp_files.h"

// The line is kept as a * y + b * x = c, with a in line[0]: the first coefficient goes with y, the
// order cross_side solves in. Points (0, 1) and (2, 5) give b = 4 / -2 = -2 and c = 1, so y - 2x =
// 1. The caller must set `vertical` when x1 equals x2, or the slope divides by zero.
void projected_line(float x1, float y1, float x2, float y2, bool vertical, float vertical_x, float line[3]) {
  if (vertical) {
    line[0] = 0.0f;
    line[1] = 1.0f;
    line[2] = vertical_x;
    return;
  }
  line[0] = 1.0f;
  line[1] = (y2 - y1) / (x1 - x2);
  line[2] = line[1] * x1 + y1;
}

// An edge less than 0.0001 wide in x is taken as vertical at the x of `a`, which keeps its slope
// from growing huge.
HiddenEdge straight_edge(const float a[3], const float b[3], std::int32_t pen, std::int32_t colour) {
  float line[3];
  projected_line(a[0], a[1], b[0], b[1], std::fabs(b[0] - a[0]) < 0.0001f, a[0], line);
  return {a[0], a[1], a[2], b[0], b[1], b[2], line[0], line[1], line[2], std::min(a[2], b[2]), pen, colour};
}

// Reads the vertices alone, so it must run after they are set. A larger z is nearer, so an edge
// whose zmin reaches this zmax cannot be hidden by the face.
void bound_face(HiddenFace& f) {
  const auto& v = f.vertex;
  f.zmax = std::max({v[0][2], v[1][2], v[2][2]});
  f.xmax = std::max({v[0][0], v[1][0], v[2][0]});
  f.xmin = std::min({v[0][0], v[1][0], v[2][0]});
  f.ymax = std::max({v[0][1], v[1][1], v[2][1]});
  f.ymin = std::min({v[0][1], v[1][1], v[2][1]});
}

// Side k runs from vertex k to vertex (k + 1) % 3, the pairing cross_side relies on. The plane is
// copied as given, not worked out from the vertices.
HiddenFace face_through(const float (&vertex)[3][3], const float plane[4]) {
  HiddenFace f;
  std::copy(&vertex[0][0], &vertex[0][0] + 9, &f.vertex[0][0]);
  for (int k = 0; k < 3; ++k) {
    const float* p = f.vertex[k];
    const float* q = f.vertex[(k + 1) % 3];
    projected_line(p[0], p[1], q[0], q[1], std::fabs(p[0] - q[0]) < 0.00001f, p[0], f.side[k]);
  }
  bound_face(f);
  std::copy(plane, plane + 4, f.plane);
  return f;
}

// ---- Scratch records ---------------------------------------------------------------

ScratchRecords::~ScratchRecords() { close(); }

bool ScratchRecords::open() {
  close();
  const std::string path = make_private_temp_file(system_temp_folder(), "hid", ".tmp");
  if (path.empty()) return false;
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  // Unlinked at once: nothing is left on disk however the command ends.
  ::unlink(path.c_str());
  return fd_ >= 0;
}

// Can be called repeatedly, since each member is reset. The file has no name left, so closing it
// discards the records.
void ScratchRecords::close() {
  if (map_ != nullptr) ::munmap(map_, mapped_);
  map_ = nullptr;
  mapped_ = used_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ScratchRecords::reach(std::size_t bytes) {
  // The map grows in whole steps of 1 MiB: a first 48-byte record maps 1 MiB, and the first one
  // past that maps 2 MiB, then 4.
  constexpr std::size_t STEP = std::size_t{1} << 20;
  // Doubling, so that n records cost log n remappings.
  const std::size_t want = (std::max({bytes, 2 * mapped_, STEP}) + STEP - 1) / STEP * STEP;
  // Claimed first: a full disk refuses here instead of faulting a write to the map.
  if (::posix_fallocate(fd_, 0, static_cast<off_t>(want)) != 0) return false;
  // The map may move here, so no pointer into it may be held across a write.
  void* m = map_ == nullptr ? ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0)
                            : ::mremap(map_, mapped_, want, MREMAP_MAYMOVE);
  // On failure the old map and its size stay as they were, and earlier records can still be read.
  if (m == MAP_FAILED) return false;
  map_ = static_cast<unsigned char*>(m);
  mapped_ = want;
  return true;
}

namespace {

// Where record k starts; false past any size a file of records can have.
bool record_offset(std::int64_t k, std::size_t record_bytes, std::size_t& at) {
  constexpr std::int64_t MOST_RECORDS = std::int64_t{1} << 31;
  if (k < 1 || k > MOST_RECORDS) return false;
  at = static_cast<std::size_t>(k - 1) * record_bytes;
  return true;
}

}  // namespace

bool ScratchRecords::write(std::int64_t k, const void* data) {
  std::size_t at = 0;
  if (fd_ < 0 || !record_offset(k, record_bytes_, at)) return false;
  if (at + record_bytes_ > mapped_ && !reach(at + record_bytes_)) return false;
  std::memcpy(map_ + at, data, record_bytes_);
  // The end of the furthest record written, which is what read checks against; the mapped space
  // beyond it holds no records.
  used_ = std::max(used_, at + record_bytes_);
  return true;
}

bool ScratchRecords::read(std::int64_t k, void* data) const {
  std::size_t at = 0;
  if (fd_ < 0 || !record_offset(k, record_bytes_, at) || at + record_bytes_ > used_) return false;
  std::memcpy(data, map_ + at, record_bytes_);
  return true;
}

// ---- Edge store --------------------------------------------------------------------

namespace {

struct EdgeBytes {
  float reals[10];
  std::int32_t ints[2];
};
static_assert(sizeof(EdgeBytes) == 48);

EdgeBytes to_bytes(const HiddenEdge& e) {
  return {{e.x1, e.y1, e.z1, e.x2, e.y2, e.z2, e.a, e.b, e.c, e.zmin}, {e.pen, e.colour}};
}

// Takes reals and integers apart, so it serves both the memory arrays and a file record. The order
// must match to_bytes.
HiddenEdge from_words(const float* r, const std::int32_t* i) {
  return {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], i[0], i[1]};
}

}  // namespace

void HiddenEdgeStore::write(std::int32_t n, const HiddenEdge& edge) {
  if (n < 1) return;
  const EdgeBytes bytes = to_bytes(edge);
  // Records past the memory arrays continue in the file, numbered from 1 again:
  // HIDDEN_MEMORY_EDGES + 1 is file record 1.
  if (n <= HIDDEN_MEMORY_EDGES) {
    std::memcpy(reals_[n - 1], bytes.reals, sizeof bytes.reals);
    std::memcpy(ints_[n - 1], bytes.ints, sizeof bytes.ints);
  } else if (!file_.write(n - HIDDEN_MEMORY_EDGES, &bytes)) {
    failed_ = true;
    return;
  }
  // Reached only once the record is stored, so a failed write leaves the count and the quick
  // entries unchanged.
  if (n > count_) count_ = n;
  // Numbers skipped by a write beyond the end count as removed until they are written.
  if (quick_.size() < static_cast<std::size_t>(count_)) quick_.resize(count_, {0.0f, REMOVED_EDGE_COLOUR, 0, 0, 0, 0});
  quick_[n - 1] = {edge.zmin,
                   edge.colour,
                   std::min(edge.x1, edge.x2),
                   std::max(edge.x1, edge.x2),
                   std::min(edge.y1, edge.y2),
                   std::max(edge.y1, edge.y2)};
}

HiddenEdge HiddenEdgeStore::read(std::int32_t n) const {
  if (n >= 1 && n <= HIDDEN_MEMORY_EDGES) return from_words(reals_[n - 1], ints_[n - 1]);
  EdgeBytes bytes{};
  if (n < 1 || !file_.read(n - HIDDEN_MEMORY_EDGES, &bytes)) {
    // An unreadable record counts as removed, so it is neither tested nor drawn.
    HiddenEdge removed;
    removed.colour = REMOVED_EDGE_COLOUR;
    return removed;
  }
  return from_words(bytes.reals, bytes.ints);
}

void HiddenEdgeStore::append(const HiddenEdge& edge) { write(count_ + 1, edge); }

// The number stays in the count and goes on the free list, so other records keep theirs. Call it
// once per live record: a number listed twice would be given to two edges.
void HiddenEdgeStore::remove(std::int32_t n) {
  HiddenEdge removed{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, read(n).pen, REMOVED_EDGE_COLOUR};
  write(n, removed);
  free_.push_back(n);
}

// The number freed last is used first. With 10 records, and 4 then 7 freed, new edges go to 7, 4
// and then 11. The result can therefore lie below or above the record being tested, which
// run_visibility_pass checks before trying the piece against the same face.
std::int32_t HiddenEdgeStore::store_new(const HiddenEdge& edge) {
  std::int32_t n = count_ + 1;
  if (!free_.empty()) {
    n = free_.back();
    free_.pop_back();
  }
  write(n, edge);
  return n;
}

// ---- Face store --------------------------------------------------------------------

static_assert(sizeof(HiddenFace) == 27 * 4);

// The box is added only after the file write succeeds, so boxes and records stay in step.
void HiddenFaceStore::append(const HiddenFace& face) {
  if (!file_.write(count_ + 1, &face)) {
    failed_ = true;
    return;
  }
  boxes_.push_back({face.xmin, face.xmax, face.ymin, face.ymax});
  ++count_;
}

std::optional<HiddenFace> HiddenFaceStore::read(std::int32_t k) const {
  HiddenFace face;
  if (k < 1 || k > count_ || !file_.read(k, &face)) return std::nullopt;
  return face;
}

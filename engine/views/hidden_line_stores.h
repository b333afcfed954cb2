// The edge and face stores of hidden-line removal: edge records 1-500 in
// memory and the rest in a private scratch file, face records in a scratch
// file of their own, and the stack of free edge numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// One straight piece in view coordinates (z toward the viewer) with its
// projected line a·y + b·x = c, the smaller z of its ends and the pen and
// colour of the entity it came from. A colour above 10 marks it removed.
struct HiddenEdge {
  float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  float a = 0, b = 0, c = 0;
  float zmin = 0;
  std::int32_t pen = 0;
  std::int32_t colour = 0;
};

// One triangle: its nearest depth and box, vertices, the projected lines of
// its sides (side k joins vertex k and k + 1) and its plane
// a·x + b·y + c·z = d with (a, b, c) of unit length.
struct HiddenFace {
  float zmax = 0, xmax = 0, xmin = 0, ymax = 0, ymin = 0;
  float vertex[3][3] = {};
  float side[3][3] = {};
  float plane[4] = {};
};

// The projected line of a piece: a = 1, b = (y2 - y1) / (x1 - x2),
// c = b·x + y through either end, or, when `vertical`, a = 0, b = 1 and
// c = `vertical_x`. Touches no shared words.
void projected_line(float x1, float y1, float x2, float y2, bool vertical, float vertical_x, float line[3]);

// The edge a-b with its projected line (vertical when the x differ by less
// than 0.0001) and zmin. Touches no shared words.
HiddenEdge straight_edge(const float a[3], const float b[3], std::int32_t pen, std::int32_t colour);
// The box and zmax of a face from its vertices. Touches no shared words.
void bound_face(HiddenFace& face);
// The face through three vertices in `plane`, each side a line of its own
// (vertical when its ends' x differ by less than 0.00001). Touches no
// shared words.
HiddenFace face_through(const float (&vertex)[3][3], const float plane[4]);

inline constexpr std::int32_t HIDDEN_MEMORY_EDGES = 500;  // records kept in memory
inline constexpr std::int32_t REMOVED_EDGE_COLOUR = 1000;
inline constexpr std::int32_t HIGHEST_EDGE_COLOUR = 10;  // above: removed

// A picture box: the x and y extent of an edge or a face.
struct PictureBox {
  float xlo, xhi, ylo, yhi;
};

// A file of fixed-size records that nobody else can see: made private
// under TMPDIR and unlinked as soon as it is open, so it is gone from the
// disk whenever the store ends, on every road. Records are read and written
// through a mapping of the file, so a record costs no system call; the
// file grows in steps whose disk space is claimed before they are mapped,
// so a full disk is a refused write, never a fault.
class ScratchRecords {
 public:
  explicit ScratchRecords(std::size_t record_bytes) : record_bytes_(record_bytes) {}
  ~ScratchRecords();
  ScratchRecords(const ScratchRecords&) = delete;
  ScratchRecords& operator=(const ScratchRecords&) = delete;

  [[nodiscard]] bool open();
  [[nodiscard]] bool is_open() const { return fd_ >= 0; }
  void close();
  // Record k (from 1); false when the file refuses, or, reading, when
  // record k lies past the last one written.
  [[nodiscard]] bool write(std::int64_t k, const void* data);
  [[nodiscard]] bool read(std::int64_t k, void* data) const;

 private:
  // Grows the file and its mapping to at least `bytes`; false when it cannot.
  [[nodiscard]] bool reach(std::size_t bytes);

  std::size_t record_bytes_;
  int fd_ = -1;
  unsigned char* map_ = nullptr;
  std::size_t mapped_ = 0;  // the file's length, all of it mapped
  std::size_t used_ = 0;  // to the end of the furthest record written
};

// Edge records numbered from 1. Records up to 500 live in two memory tables
// (ten reals, two integers a row); from 501 on, record n is record n - 500
// of the scratch file and every full read of it is a file read.
class HiddenEdgeStore {
 public:
  HiddenEdgeStore() : file_(48) {}
  // Makes the scratch file; false when it cannot.
  [[nodiscard]] bool open() { return file_.open(); }
  void close() { file_.close(); }

  // The highest number in use.
  [[nodiscard]] std::int32_t count() const { return count_; }
  void write(std::int32_t n, const HiddenEdge& edge);
  [[nodiscard]] HiddenEdge read(std::int32_t n) const;
  // The quick-rejection words of record n (1..N), kept in memory for the
  // file records too, so that an edge the face cannot hide costs no read.
  [[nodiscard]] float quick_zmin(std::int32_t n) const { return quick_[n - 1].zmin; }
  [[nodiscard]] std::int32_t quick_colour(std::int32_t n) const { return quick_[n - 1].colour; }
  // Whether record n's picture lies wholly on or beyond one side of the box
  // (the face's box test, made before the record is read).
  [[nodiscard]] bool quick_outside(std::int32_t n, float xmin, float xmax, float ymin, float ymax) const {
    const Quick& q = quick_[n - 1];
    return q.xhi <= xmin || q.yhi <= ymin || q.xlo >= xmax || q.ylo >= ymax;
  }
  // The box that quick_outside tests.
  [[nodiscard]] PictureBox quick_box(std::int32_t n) const {
    const Quick& q = quick_[n - 1];
    return {q.xlo, q.xhi, q.ylo, q.yhi};
  }

  // Writes the record at N + 1.
  void append(const HiddenEdge& edge);
  // Ten times -1.0, the old pen, colour 1000; the number goes on the free
  // stack, which grows as far as memory lets it.
  void remove(std::int32_t n);
  // A new piece at the last freed number, else at N + 1; returns its number.
  std::int32_t store_new(const HiddenEdge& edge);
  [[nodiscard]] std::size_t free_numbers() const { return free_.size(); }

  // False once a file access failed; what was asked after that is not stored.
  [[nodiscard]] bool ok() const { return !failed_; }

 private:
  float reals_[HIDDEN_MEMORY_EDGES][10] = {};
  std::int32_t ints_[HIDDEN_MEMORY_EDGES][2] = {};
  struct Quick {
    float zmin;
    std::int32_t colour;
    float xlo, xhi, ylo, yhi;  // the picture's box
  };
  std::vector<Quick> quick_;
  ScratchRecords file_;
  std::vector<std::int32_t> free_;
  std::int32_t count_ = 0;
  bool failed_ = false;
};

// Face records numbered from 1 in their scratch file, written once.
class HiddenFaceStore {
 public:
  HiddenFaceStore() : file_(27 * 4) {}
  [[nodiscard]] bool open() { return file_.open(); }
  void close() { file_.close(); }
  [[nodiscard]] std::int32_t count() const { return count_; }
  void append(const HiddenFace& face);
  // Face k, or nothing when the file refuses.
  [[nodiscard]] std::optional<HiddenFace> read(std::int32_t k) const;
  // Face k's box (1..F), kept in memory so that the faces can be binned
  // without reading the file.
  [[nodiscard]] PictureBox box(std::int32_t k) const { return boxes_[k - 1]; }
  [[nodiscard]] bool ok() const { return !failed_; }

 private:
  ScratchRecords file_;
  std::vector<PictureBox> boxes_;
  std::int32_t count_ = 0;
  bool failed_ = false;
};

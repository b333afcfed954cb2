// The IGES file as the export writes it: 80-column records in the sections
// S, G, D, P and T, the parameter and directory routines every entity
// writer goes through, and the start, global and terminate sections.
//
// write_iges_parameters       parameter items into records
// write_iges_directory_entry  the two directory records of an entity
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Section indexes of the counts.
enum IgesSection : std::int32_t { IGES_S = 0, IGES_G = 1, IGES_D = 2, IGES_P = 3, IGES_T = 4 };
// Unit word of the records that go straight into the IGES file; any other
// value sends them to the parameter scratch file.
inline constexpr std::int32_t IGES_FILE_UNIT = 12;
inline constexpr std::int32_t IGES_SCRATCH_UNIT = 23;

// One output of records: a file (checked writes), or records held in
// memory (the parameter records until they follow the directory, and the
// tests' output).
class IgesRecordSink {
 public:
  // A new file at `path`; false when it cannot be made.
  [[nodiscard]] bool create(const std::string& path);
  // Records held in memory; once more than `spill_bytes` are held (0:
  // never) they move to a new file at `spill_path` and the rest follow
  // them there.
  void hold(std::size_t spill_bytes = 0, const std::string& spill_path = {});
  void use_memory() { hold(); }
  void put(std::string_view record);  // 80 characters and a line end
  void put_bytes(std::string_view bytes);  // as they stand
  bool failed() const { return failed_; }
  // Flushes and closes: true when every byte is on disk.
  [[nodiscard]] bool close();
  void remove();  // closes and deletes the file, drops held records
  // Every record put, in order, written into `out`; false when any write
  // failed.
  [[nodiscard]] bool copy_into(IgesRecordSink& out);
  std::string text() const;  // the records held

 private:
  bool open_new(const std::string& path);
  void write_file(std::string_view bytes);
  bool flush_buffer();  // false when the file refused a write
  void spill();
  int fd_ = -1;
  std::vector<char> buffer_;  // bytes on their way to the file
  std::size_t buffered_ = 0;
  std::string path_;
  std::vector<std::string> held_;  // in blocks: no copying as they grow
  std::size_t held_bytes_ = 0;
  std::size_t spill_bytes_ = 0;
  std::string spill_path_;
  bool holding_ = false;
  bool failed_ = false;
};

// The export context, valid for one run of the export.
struct IgesExportContext {
  std::int32_t counts[5] = {};  // records written per section: S, G, D, P, T
  char record[80];  // the record being filled, blank after every flush
  std::int32_t column = 1;  // next free column, from 1
  std::int32_t pending = 0;  // records flushed for the entity being written
  std::int32_t defined_views = 0;  // views whose matrices open the D section
  std::int32_t vendor = 0;  // receiving system
  std::int32_t bad_reals = 0;  // reals that were not numbers, written as 0.0
  bool neutral_header = false;  // the driver's own entities: level, font, weight 0
  IgesRecordSink file;  // S, G, D and T records
  IgesRecordSink scratch;  // P records until they are copied behind D
  void reset();
};
IgesExportContext& iges_export_context();

// What write_iges_directory_entry takes from the entity header.
struct IgesHeaderFields {
  std::int32_t native_type = 0;
  std::int32_t line_font = 0;  // from 0
  std::int32_t level = 0;
  std::int32_t view_number = 0;  // from 1, 0 none
  std::int32_t blanked = 0;
  std::int32_t attribute_flag = 0;  // header word 5 bit 17
  std::int32_t group_count = 0;
  std::int32_t weight = 0;
  std::int32_t colour = 0;
};

// Seam: the file writes fail once this many bytes are written (a full disk
// for the tests); 0 for no limit.
void set_iges_write_limit(std::size_t bytes);
// The most bytes of P records held in memory before they go to the scratch
// file: PARAMETER_BYTES_HELD unless a test sets another (0 restores it).
inline constexpr std::size_t PARAMETER_BYTES_HELD = std::size_t{128} << 20;
void set_iges_parameter_memory(std::size_t bytes);
std::size_t iges_parameter_memory();

// ---- Decisions, touching no shared words ----

// A text of `width` columns, right-justified, blank-filled.
std::string iges_right(std::int64_t value, std::size_t width);
// "nH" and the text.
std::string iges_hollerith(std::string_view text);
// Directory field 13 of colour index c with V defined views.
std::int32_t iges_colour_number(std::int32_t c, std::int32_t defined_views);
// Directory field 12 of line weight w.
std::int32_t iges_weight_number(std::int32_t w);
// The category keyword (8 characters) of type and form; `native_type` tells
// a planar spline's 112 from others.
std::string iges_category_keyword(std::int32_t type, std::int32_t form, std::int32_t native_type);
// The status number (8 characters).
std::string iges_status_number(const IgesHeaderFields& h, std::int32_t subordinate_code, std::int32_t use_code);
// The two directory records of `entry` (fields 1, 2, 11, 14, 15 and the
// matrix pointer for 104 set by the writer) as sequence numbers `first` and
// first + 1.
std::string iges_directory_record_1(std::int32_t type, std::int32_t pointer, std::int32_t font, std::int32_t level,
                                    std::int32_t matrix, std::string_view status, std::int32_t first);
std::string iges_directory_record_2(std::int32_t type, std::int32_t weight, std::int32_t colour, std::int32_t lines,
                                    std::int32_t form, std::string_view label, std::int32_t second);
// The 10-character date text of a packed date (day + 32 month + 512 year).
std::string iges_date_text(std::int32_t packed, bool international);
// Global parameter 18's text "YYMMDD.HHNNSS".
std::string iges_generation_time(const std::tm& t);

// ---- The routines of the entity writers ----

// write_iges_parameters: kind 'I' (ints), 'R' (reals) or 'T' (text); the
// last item ends the entity when end_flag is above 0 (also for an 'I' or
// 'R' call without items); `lines_out` then holds the entity's P records.
void write_iges_parameters(char kind, std::string_view text, std::span<const std::int32_t> ints,
                           std::span<const float> reals, IgesSection section, std::int32_t end_flag, std::int32_t unit,
                           std::int32_t& lines_out);
// The same for P-section items of the entity writers.
void iges_ints(std::initializer_list<std::int32_t> values, bool end = false);
void iges_int_list(std::span<const std::int32_t> values, bool end = false);
void iges_reals(std::initializer_list<float> values, bool end = false);
void iges_real_list(std::span<const float> values, bool end = false);
void iges_text(std::string_view text, bool end = false);

// Starts an entity: type, form, parameter pointer P count + 1, the type
// number as its first parameter. Writes iges_directory_entry.
void begin_iges_entity(std::int32_t type, std::int32_t form);
// Ends the parameters with the two zero pointer counts.
void end_iges_parameters();
// write_iges_directory_entry: completes the entry from the current entity
// header (or a neutral one) and writes its two records. Reads ENTHDR,
// iges_directory_entry.
void write_iges_directory_entry(std::int32_t subordinate_code, std::int32_t use_code);
// The directory number of the entity just written (D count - 1).
std::int32_t last_iges_entity();

// The start section's four records (name 28 characters, "(Untitled)" when
// its first character is NUL or it is blank).
void write_iges_start_section(std::string_view name, std::int32_t sheet, std::int32_t today, std::int32_t revised,
                              bool international);
// The global section with the four answers (defaults for empty ones).
struct IgesGlobalAnswers {
  std::string sender, receiver, author, organization;
};
void write_iges_global_section(const IgesGlobalAnswers& answers, std::string_view file_name, bool metric,
                               float line_weight_width, const std::tm& now, float max_coordinate);
// The terminate record.
void write_iges_terminate_section();

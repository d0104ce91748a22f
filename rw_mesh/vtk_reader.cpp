/*
 * Reads legacy VTK files of versions 2 and 3 into an rw_mesh_vtk_struct and hands version 5 to its
 * own reader. readVtkFile checks the header and reads the structured or unstructured geometry.
 * readDataBlocks then walks the remaining lines: POINT_DATA and CELL_DATA switch the section held
 * in VtkReader, and later FIELD and SCALARS blocks attach to that section. All steps share the
 * line reader and the line counter, which failures report through vtk_fail and which must be
 * restored whenever the reader seeks back. A nonzero result from any step stops the read.
 */
#include "rw_mesh/vtk_reader.h"

#include <clocale>
#include <cstdio>
#include <string>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_reader_steps.h"
#include "rw_mesh/vtk_values_read.h"
#include "utils/large_arrays.h"

namespace {

// The reading position of the data blocks: the current section and its tuple count.
struct VtkReader {
  rw_mesh_vtk_struct *vtk;
  LineReader *file;
  int *counter;
  bool binary;
  // flags may hold VTK_READ_SKIP_UNKNOWN, which lets unknown block words pass.
  int flags;
  // Blocks that come before any POINT_DATA or CELL_DATA belong to the dataset section, with a
  // tuple count of 0.
  int section = VTK_SECTION_DATASET;
  int section_count = 0;
};

// The next non-blank line; at the end of the file a line without words.
std::string_view nextLine(VtkReader *r) {
  std::string_view text;
  // At the end of the file, the empty view makes the following keyword check fail with its own
  // Missing message.
  if (read_line_skip_empty(r->file, &text, r->counter) < 0) return std::string_view();
  return text;
}

int readStructuredGrid(VtkReader *r) {
  rw_mesh_vtk_structured_grid_struct &grid = r->vtk->geometry.emplace<rw_mesh_vtk_structured_grid_struct>();
  std::string_view text = nextLine(r), word;
  string_cut_word(&text, &word);
  if (word != "DIMENSIONS") return vtk_fail(*r->counter, "Missing dimentions");
  int *dims[3] = {&grid.nx, &grid.ny, &grid.nz};
  const char *messages[3] = {"Can't read Nx", "Can't read Ny", "Can't read Nz"};
  // Each dimension must parse and be positive, so the point count below is at least 1.
  for (int d = 0; d < 3; ++d)
    if (!string_cut_word(&text, &word) || parse_int_prefix(word, dims[d]) == 0 || *dims[d] <= 0)
      return vtk_fail(*r->counter, messages[d]);
  text = nextLine(r);
  string_cut_word(&text, &word);
  if (word != "POINTS") return vtk_fail(*r->counter, "Missing points block");
  // Passed as the point count that POINTS must hold, for example 18 for 3 x 3 x 2.
  const long long expected = static_cast<long long>(grid.nx) * grid.ny * grid.nz;
  int npoints = 0;
  return vtk_read_points(r->file, text, r->counter, r->binary, expected, &npoints, &grid.points);
}

// The words of an ASCII cell list. Laid out one cell per line, each cell
// starts on a line of its own and words after its vertices are passed over;
// read as a stream, the cells follow each other wherever the lines break, as
// the values of an array do. A blank line ends the list in either layout.
class CellWords {
 public:
  CellWords(VtkReader *r, bool stream) : r_(r), stream_(stream) {}
  // The vertex count that starts the next cell.
  bool count(int *k) {
    // One cell per line: every count starts a new line. As a stream: a new line is fetched only
    // when the current one has no words left.
    if (!stream_ || words_.empty()) nextLine();
    return words_.next_int(k);
  }
  bool vertex(int *v) {
    // In line mode vertices never cross a line, so a cell short of vertices fails here.
    if (stream_ && words_.empty()) nextLine();
    return words_.next_int(v);
  }
  // Whether words are left on the line after the last one taken.
  bool more() const { return !words_.empty(); }

 private:
  void nextLine() {
    std::string_view text;
    // The counter moves only when a line was read; at the end of the file the words are empty and
    // every number read fails.
    if (read_line_trim(r_->file, &text) >= 0) ++*r_->counter;
    words_.rest = text;  // trimmed: it starts at its first word
  }

  VtkReader *r_;
  bool stream_;
  WordCursor words_;
};

// Each cell is its vertex count k and then k point numbers. *wrapped (when
// given) tells whether the first line holds more than the first cell.
int readCellList(VtkReader *r, rw_mesh_vtk_unstructured_grid_struct *grid, long long length, bool stream,
                 bool *wrapped = nullptr) {
  CellWords words(r, stream);
  for (int i = 0; i < grid->ncells; ++i) {
    // Words left on the first line after its cell show that the file packs cells together; with a
    // single cell this stays false.
    if (i == 1 && wrapped != nullptr) *wrapped = words.more();
    int k = 0;
    if (!words.count(&k) || k < 0) return vtk_fail(*r->counter, "Can't read cell size");
    // end is where this cell's vertices stop in connectivity. The last cell must end exactly at
    // length and no earlier cell may pass it, so the vertex writes stay inside the array. Example:
    // length 7 with cells of 3 and 4 vertices gives offsets 0, 3, 7.
    const long long end = static_cast<long long>(grid->offsets[i]) + k;
    if (i == grid->ncells - 1 && end != length)
      return vtk_fail(*r->counter, "Summary size of cells don't equal size of cells");
    if (end > length) return vtk_fail(*r->counter, "Summary size of cells more than size of cells");
    grid->sizes[i] = k;
    grid->offsets[i + 1] = static_cast<int>(end);
    int *nodes = grid->connectivity.data() + grid->offsets[i];
    for (int j = 0; j < k; ++j)
      if (!words.vertex(&nodes[j])) return vtk_fail(*r->counter, "Can't read cell vertex");
  }
  return 0;
}

// ASCII cells: one per line as most writers put them; a list that does not
// read so is read again as a stream of words. When neither reads, the failure
// of the layout that the first line shows stands: a stream when that line
// holds more than one cell, else one cell per line.
int readCellsAscii(VtkReader *r, rw_mesh_vtk_unstructured_grid_struct *grid, long long length) {
  // The position and line count are saved so that the second attempt starts from the same first
  // cell line.
  const std::int64_t start = r->file->tell();
  const int startLine = *r->counter;
  bool wrapped = false;
  if (readCellList(r, grid, length, false, &wrapped) == 0) return 0;
  int line = 0;
  char message[RW_MESH_COMMENT_SIZE];
  // The line-mode failure is kept, because the stream attempt will set its own.
  rw_mesh_get_error(&line, message, nullptr);
  if (!r->file->seek(start)) return 1;
  *r->counter = startLine;
  if (readCellList(r, grid, length, true) == 0) return 0;
  // When the first line held one cell, the line-mode error is the one reported; otherwise the
  // stream error stays.
  if (!wrapped) rw_mesh_set_error(line, message);
  return 1;
}

// BINARY cells: the classic cell list as big-endian ints, read into the
// connectivity array and packed there (each vertex moves down past the counts).
int readCellsBinary(VtkReader *r, rw_mesh_vtk_unstructured_grid_struct *grid, int size, long long length) {
  std::vector<int> &list = grid->connectivity;
  assign_large_array(&list, static_cast<std::size_t>(size));
  // size ints are read, each cell's count followed by its vertices.
  if (_read_vtk_array_type_binary(r->file, size, VTK_INT, list.data(), r->counter) != 0)
    return vtk_fail(*r->counter, "Can't read cells");
  std::size_t at = 0;
  for (int i = 0; i < grid->ncells; ++i) {
    const int k = list[at++];
    if (k < 0) return vtk_fail(*r->counter, "Can't read cell size");
    const long long end = static_cast<long long>(grid->offsets[i]) + k;
    if (i == grid->ncells - 1 && end != length)
      return vtk_fail(*r->counter, "Summary size of cells don't equal size of cells");
    if (end > length) return vtk_fail(*r->counter, "Summary size of cells more than size of cells");
    grid->sizes[i] = k;
    grid->offsets[i + 1] = static_cast<int>(end);
    // Packing in place never overwrites an unread value: the read index stays i + 1 ahead of the
    // write index, one place for each count passed so far.
    for (int j = 0; j < k; ++j) list[grid->offsets[i] + j] = list[at++];
  }
  // After packing, only the first length entries hold vertices; the counts are dropped.
  list.resize(static_cast<std::size_t>(length));
  return 0;
}

int readCells(VtkReader *r, rw_mesh_vtk_unstructured_grid_struct *grid) {
  std::string_view text = nextLine(r), word;
  string_cut_word(&text, &word);
  if (word != "CELLS") return vtk_fail(*r->counter, "Missing cells block");
  int n = 0, size = 0;
  // The header gives the cell count n and size, the number of ints in the list with one count per
  // cell included.
  if (!vtk_next_count(&text, &n)) return vtk_fail(*r->counter, "Can't read count of cells");
  if (!vtk_next_count(&text, &size)) return vtk_fail(*r->counter, "Can't read count of cell");
  // With no cells nothing is allocated and the grid keeps its defaults.
  if (n == 0) return 0;
  // length is the number of vertex numbers: size 9 with 2 cells gives 7.
  const long long length = static_cast<long long>(size) - n;
  if (length < 0) return vtk_fail(*r->counter, "Can't read count of cell");
  // Every cell takes at least one byte of the file, and so does every vertex.
  const long long left = r->file->remaining_bytes();
  // A negative byte count means the remainder is unknown, and the check is skipped; binary lists
  // are checked at 4 bytes per int instead.
  if (!r->binary && left >= 0 && size > left) return vtk_fail(*r->counter, "Can't read cell size");
  if (r->binary && !vtk_array_fits(r->file, size, 4, *r->counter, true))
    return vtk_fail(*r->counter + 1, "Can't read cells");
  grid->ncells = n;
  assign_large_array(&grid->sizes, static_cast<std::size_t>(n));
  assign_large_array(&grid->offsets, static_cast<std::size_t>(n) + 1);
  // Binary reads allocate the connectivity themselves, at size ints, before packing.
  if (!r->binary) assign_large_array(&grid->connectivity, static_cast<std::size_t>(length));
  return r->binary ? readCellsBinary(r, grid, size, length) : readCellsAscii(r, grid, length);
}

int readUnstructuredGrid(VtkReader *r) {
  rw_mesh_vtk_unstructured_grid_struct &grid = r->vtk->geometry.emplace<rw_mesh_vtk_unstructured_grid_struct>();
  std::string_view text = nextLine(r), word;
  string_cut_word(&text, &word);
  // A FIELD block may come before POINTS and goes to the dataset section.
  if (word == "FIELD") {
    if (_vtk_read_field_data(r->vtk, VTK_SECTION_DATASET, text, r->file, r->counter, r->binary) != 0) return 1;
    text = nextLine(r);
    string_cut_word(&text, &word);
  }
  if (word != "POINTS") return vtk_fail(*r->counter, "Missing points block");
  // -1 asks for no particular point count; the count read is stored in npoints.
  if (vtk_read_points(r->file, text, r->counter, r->binary, -1, &grid.npoints, &grid.points) != 0) return 1;
  if (readCells(r, &grid) != 0) return 1;
  text = nextLine(r);
  string_cut_word(&text, &word);
  if (word != "CELL_TYPES") return vtk_fail(*r->counter, "Missing cell types block");
  if (vtk_read_cell_types(r->file, text, r->counter, r->binary, &grid) != 0) return 1;
  // The blocks come in the fixed order POINTS, CELLS, CELL_TYPES, and the cells are checked as a
  // whole once their types are known.
  return vtk_check_cells(&grid, *r->counter);
}

int readScalars(VtkReader *r, std::string_view rest) {
  // The block is added before its header is parsed; its tuple count is that of the last POINT_DATA
  // or CELL_DATA line, or 0 before any.
  rw_mesh_vtk_dataset_struct *data = _vtk_add_data(r->vtk, r->section);
  data->attribute_type = VTK_SCALARS;
  data->ntuples = r->section_count;
  rw_mesh_vtk_scalars_struct &scalars = data->data.emplace<rw_mesh_vtk_scalars_struct>();
  std::string_view word;
  string_cut_word(&rest, &word);
  data->name = std::string(word);
  string_cut_word(&rest, &word);
  scalars.data_type = _parse_vtk_type(word);
  if (scalars.data_type == VTK_TYPE_UNKNOWN) return vtk_fail(*r->counter, "Unknown type");
  scalars.ncomponents = 1;
  long long components = 0;
  // A component count is optional and defaults to 1; when present it must lie in 0 to INT32_MAX.
  if (parse_int64_prefix(rest, &components) > 0) {
    if (components < 0 || components > INT32_MAX)
      return vtk_fail(*r->counter, "Can't read numComp of SCALARS");
    scalars.ncomponents = static_cast<int>(components);
  }
  // An optional LOOKUP_TABLE line; otherwise the values start on that line.
  const std::int64_t mark = r->file->tell();
  const int markLine = *r->counter;
  std::string_view text;
  if (read_line_skip_empty(r->file, &text, r->counter) >= 0 && string_cut_word(&text, &word) &&
      word == "LOOKUP_TABLE") {
    scalars.lookup_table = std::string(vtk_first_word(text));
  } else {
    // The line is not a LOOKUP_TABLE line, so the position and line counter go back and the values
    // are read from it.
    r->file->seek(mark);
    *r->counter = markLine;
  }
  // For example, 10 tuples of 3 components read 30 values.
  const long long count = static_cast<long long>(data->ntuples) * scalars.ncomponents;
  return vtk_read_values(r->file, count, scalars.data_type, &scalars.values, r->counter, r->binary);
}

// POINT_DATA and CELL_DATA: the count must match the geometry's.
int startSection(VtkReader *r, int section, std::string_view rest) {
  const bool points = section == VTK_SECTION_POINTS;
  int count = 0;
  if (!vtk_next_count(&rest, &count))
    return vtk_fail(*r->counter,
                    points ? "Can't read countOfPoints of POINT_DATA" : "Can't read countOfCells of CELL_DATA");
  long long have = -1;
  if (const auto *grid = vtk_unstructured_grid(r->vtk)) {
    // Unstructured point counts are known only once POINTS has filled the points.
    if (points && !grid->points.empty()) have = grid->npoints;
    if (!points) have = grid->ncells;  // the cells are read before any data block
  } else if (const auto *grid = vtk_structured_grid(r->vtk)) {
    // A structured grid has one cell fewer than points along each axis: 3 x 3 x 2 points give 2 x
    // 2 x 1 = 4 cells.
    have = points ? static_cast<long long>(grid->nx) * grid->ny * grid->nz
                  : static_cast<long long>(grid->nx - 1) * (grid->ny - 1) * (grid->nz - 1);
  }
  if (have < 0)
    return vtk_fail(*r->counter, points ? "POINT_DATA block must be after POINTS block"
                                        : "CELL_DATA block must be after CELLS block");
  if (count != have)
    return vtk_fail(*r->counter, points ? "POINT_DATA countOfPoints don't equal POINTS countOfPoints"
                                        : "CELL_DATA countOfCells don't equal CELLS countOfCells");
  // Later FIELD and SCALARS blocks attach to this section and take its count.
  r->section = section;
  r->section_count = count;
  return 0;
}

int readDataBlocks(VtkReader *r) {
  std::string_view text, word;
  while (read_line_skip_empty(r->file, &text, r->counter) >= 0) {
    string_cut_word(&text, &word);
    int failed = 0;
    // Each keyword line starts a block. With VTK_READ_SKIP_UNKNOWN only the line with an unknown
    // word is passed over, and the lines after it are tried as block starts in turn.
    if (word == "POINT_DATA")
      failed = startSection(r, VTK_SECTION_POINTS, text);
    else if (word == "CELL_DATA")
      failed = startSection(r, VTK_SECTION_CELLS, text);
    else if (word == "FIELD")
      failed = _vtk_read_field_data(r->vtk, r->section, text, r->file, r->counter, r->binary);
    else if (word == "SCALARS")
      failed = readScalars(r, text);
    else if ((r->flags & VTK_READ_SKIP_UNKNOWN) == 0)
      failed = vtk_fail(*r->counter, "Unknown block");
    if (failed != 0) return 1;
  }
  return 0;
}

bool scanVersion(std::string_view line, int *major, int *minor) {
  // The view is copied into a null-terminated string of at most 256 characters for sscanf.
  const std::string text(line.substr(0, 256));
  // Both numbers must parse; each space in the pattern matches any run of white space, including
  // none.
  return std::sscanf(text.c_str(), "# vtk DataFile Version %d.%d", major, minor) == 2;
}

}  // namespace

int _vtk_read_field_data(rw_mesh_vtk_struct *vtk, int section, std::string_view rest, LineReader *file,
                         int *counter, bool binary) {
  rw_mesh_vtk_dataset_struct *data = _vtk_add_data(vtk, section);
  data->attribute_type = VTK_FIELD;
  // A FIELD block counts as one tuple; each of its arrays carries its own tuple count.
  data->ntuples = 1;
  vtk_data_field &field = data->data.emplace<vtk_data_field>();
  std::string_view word;
  string_cut_word(&rest, &word);
  data->name = std::string(word);
  int narrays = 0;
  if (!vtk_next_count(&rest, &narrays)) return vtk_fail(*counter, "Can't read size of FIELD");
  std::string_view text;
  for (int a = 0; a < narrays; ++a) {
    // At the end of the file, the empty line makes the component count fail.
    if (read_line_skip_empty(file, &text, counter) < 0) text = std::string_view();
    vtk_data_field_array array;
    string_cut_word(&text, &word);
    array.name = std::string(word);
    if (!vtk_next_count(&text, &array.ncomponents))
      return vtk_fail(*counter, "Can't read numComponents of FIELD Array");
    if (!vtk_next_count(&text, &array.ntuples))
      return vtk_fail(*counter, "Can't read numTuples of FIELD Array");
    string_cut_word(&text, &word);
    array.data_type = _parse_vtk_type(word);
    const long long count = static_cast<long long>(array.ncomponents) * array.ntuples;
    // The array is stored before its values are read and narrays follows the stored count, so a
    // failed read leaves the arrays taken so far, the last one included.
    field.arrays.push_back(std::move(array));
    field.narrays = static_cast<int>(field.arrays.size());
    vtk_data_field_array &stored = field.arrays.back();
    // An array with no components or no tuples reads no values.
    if (count != 0 && vtk_read_values(file, count, stored.data_type, &stored.values, counter, binary) != 0) return 1;
  }
  return 0;
}

namespace {

int readVtkFile(rw_mesh_vtk_struct *vtk, const char *path, int flags) {
  // The record is reset before anything can fail.
  rw_mesh_vtk_struct_init(vtk);
  rw_mesh_enter_file(path);
  LineReader file;
  if (file.open(path) != 0) return vtk_fail(0, "Can't find file");
  int counter = 0;
  std::string_view text;
  if (read_line_trim(&file, &text) >= 0) ++counter;
  int major = 0, minor = 0;
  if (!scanVersion(text, &major, &minor)) return vtk_fail(counter, "Error in header line");
  // Version 5 goes to its own reader, which reads only points and cells; versions other than 2 and
  // 3 are read the same way as those, after a warning.
  if (major == 5) {
    std::printf("Version of VTK is %d.%d, Only the points and cells will be read.\n", major, minor);
    return read_format_vtk_struct_v5(vtk, &file, &counter);
  }
  if (major != 2 && major != 3)
    std::printf("Version of VTK is %d.%d, The work guarantee is given only for 2.x or 3.x.\n", major, minor);
  VtkReader r{vtk, &file, &counter, false, flags};
  std::string_view kind;
  // The following header lines set binary and give the dataset kind.
  if (vtk_read_header_lines(&file, &counter, &r.binary, &kind) != 0) return 1;
  // These kinds are recognised but not read.
  if (kind == "STRUCTURED_POINTS" || kind == "RECTILINEAR_GRID" || kind == "POLYDATA" || kind == "FIELD") {
    const std::string message =
        "Type of DATASET is " + std::string(kind) + ". It isn't supported in current version of reader";
    return vtk_fail(counter, message.c_str());
  }
  if (kind == "STRUCTURED_GRID") {
    vtk->dataset_type = VTK_STRUCTURED_GRID;
    if (readStructuredGrid(&r) != 0) return 1;
  } else if (kind == "UNSTRUCTURED_GRID") {
    vtk->dataset_type = VTK_UNSTRUCTURED_GRID;
    if (readUnstructuredGrid(&r) != 0) return 1;
  } else {
    return vtk_fail(counter,
                    "Unknown type of DATASET. It must be STRUCTURED_POINTS, STRUCTURED_GRID, RECTILINEAR_GRID, "
                    "POLYDATA, UNSTRUCTURED_GRID or FIELD");
  }
  // Data blocks follow the geometry up to the end of the file.
  return readDataBlocks(&r);
}

}  // namespace

int read_format_vtk_struct(rw_mesh_vtk_struct *vtk, const char *path, int flags) {
  return format_read_guarded(1, [&] { return readVtkFile(vtk, path, flags); });
}

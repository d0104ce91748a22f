/*
 * Holds the reading steps shared by the version readers: the header lines, a POINTS block, a
 * CELL_TYPES block and a final check of the cell lists. Each step reports a failure by recording a
 * message with the line count through the error state and returning 1, so callers only pass a
 * nonzero result up. The line counter is passed by pointer and grows as lines are consumed.
 * vtk_check_cells reads sizes, offsets, connectivity and types together, so it must run after all
 * four are filled.
 */
#include "rw_mesh/vtk_reader_steps.h"

#include "rw_mesh/error_state.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "rw_mesh/vtk_values_read.h"
#include "utils/large_arrays.h"

std::string_view vtk_first_word(std::string_view text) {
  std::string_view word;
  string_get_word(text, &word);
  return word;
}

bool vtk_next_count(std::string_view *text, int *count) {
  std::string_view word;
  // The word must parse as an int and must not be negative. For example, "12 double" gives 12 and
  // leaves " double" in the text, while "-3" fails.
  return string_cut_word(text, &word) != 0 && parse_int_prefix(word, count) > 0 && *count >= 0;
}

int vtk_fail(int line, const char *message) {
  rw_mesh_set_error(line, message);
  return 1;
}

namespace {

// Vertex count of the VTK cell types of fixed size, -1 for the others.
int fixedCellSize(int type) {
  // Types not listed, such as 7, have no fixed vertex count and return -1. vtk_check_cells then
  // checks only their node numbers.
  switch (type) {
    case 0: return 0;   // empty cell
    case 1: return 1;   // vertex
    case 3: return 2;   // line
    case 5: return 3;   // triangle
    case 8: return 4;   // pixel
    case 9: return 4;   // quad
    case 10: return 4;  // tetrahedron
    case 11: return 8;  // voxel
    case 12: return 8;  // hexahedron
    case 13: return 6;  // wedge
    case 14: return 5;  // pyramid
    default: return -1;
  }
}

}  // namespace

int vtk_read_header_lines(LineReader *file, int *counter, bool *binary, std::string_view *kind) {
  std::string_view text;
  // The title is read without trimming. The counter grows only when a line was actually read, so a
  // short file leaves it at the last line reached.
  if (rw_mesh_read_line(file, &text) >= 0) ++*counter;  // title
  if (read_line_trim(file, &text) >= 0) ++*counter;
  if (text != "ASCII" && text != "BINARY")
    return vtk_fail(*counter, "Unknown format of file. It must be ASCII or BINARY");
  *binary = text == "BINARY";
  // Older writers leave an empty line before the DATASET line.
  read_line_skip_empty(file, &text, counter);
  std::string_view word;
  string_cut_word(&text, &word);
  // DATASET must be the first word. The kind is the word after it, or an empty view when there is
  // none, so callers see an unknown kind.
  if (word != "DATASET") return vtk_fail(*counter, "Line must be \"DATASET type\"");
  *kind = vtk_first_word(text);
  return 0;
}

int vtk_read_points_line(std::string_view rest, int counter, long long expected, int *count, int *type) {
  if (!vtk_next_count(&rest, count)) return vtk_fail(counter, "Can't read count of points");
  // The structured-grid path passes Nx*Ny*Nz here. The version 5 path passes -1, which skips the
  // check.
  if (expected >= 0 && *count != expected) return vtk_fail(counter, "Count of points not equal Nx*Ny*Nz");
  *type = _parse_vtk_type(string_trim_view(rest));
  if (*type == VTK_TYPE_UNKNOWN) return vtk_fail(counter, "Unknown points type");
  return 0;
}

int vtk_read_points(LineReader *file, std::string_view rest, int *counter, bool binary, long long expected,
                    int *npoints, std::vector<double> *points) {
  int count = 0, type = VTK_TYPE_UNKNOWN;
  if (vtk_read_points_line(rest, *counter, expected, &count, &type) != 0) return 1;
  // 3LL keeps the product from overflowing int: a count near INT_MAX gives about 6.4e9 values.
  const long long values = 3LL * count;
  // The size is checked before allocating, so a huge count in a short file fails without a large
  // allocation.
  if (!vtk_array_fits(file, values, _vtk_type_size(type), *counter, binary)) return 1;
  *npoints = count;
  assign_large_array(points, static_cast<std::size_t>(values));
  // npoints is already set, so a failing read leaves the array partly filled.
  return _read_vtk_array_as_REAL_type(file, values, type, points->data(), counter, binary);
}

int vtk_read_cell_types(LineReader *file, std::string_view rest, int *counter, bool binary,
                        rw_mesh_vtk_unstructured_grid_struct *grid, const char *what) {
  int count = 0;
  if (!vtk_next_count(&rest, &count))
    return vtk_fail(*counter, "Can't read count of cells (CELL_TYPES)");
  // grid->ncells must already hold the count from the cells block, so this runs after that block
  // is read.
  if (count != grid->ncells) return vtk_fail(*counter, "Count of cells type don't equal count of cells");
  if (count == 0) return 0;  // points without cells: "CELLS 0 0" and "CELL_TYPES 0"
  assign_large_array(&grid->types, static_cast<std::size_t>(count));
  if (binary) {
    // When `what` is given, the failure already recorded names the array and is kept. With
    // nullptr, the generic message replaces it.
    if (!vtk_array_fits(file, count, 4, *counter, true, what) ||
        vtk_read_binary_array(file, count, VTK_INT, grid->types.data(), counter, what) != 0)
      return what != nullptr ? 1 : vtk_fail(*counter, "Can't read count of cell type");
    return 0;
  }
  // Words over as many lines as they take.
  std::string_view text;
  int i = 0;
  // ASCII types may spread over lines. A blank line yields no words, so the next line is read.
  // Words past the count on the last line are ignored.
  while (i < count) {
    if (read_line_trim(file, &text) < 0) return vtk_fail(*counter, "Can't read count of cell type");
    ++*counter;
    WordCursor words;
    words.rest = text;
    while (i < count && !words.empty()) {
      if (!words.next_int(&grid->types[i])) return vtk_fail(*counter, "Can't read count of cell type");
      ++i;
    }
  }
  return 0;
}

int vtk_check_cells(const rw_mesh_vtk_unstructured_grid_struct *grid, int counter) {
  for (int c = 0; c < grid->ncells; ++c) {
    const int size = grid->sizes[c];
    const int fixed = fixedCellSize(grid->types[c]);
    if (fixed >= 0 && size != fixed) {
      rw_mesh_set_errorf(counter, "Cell %d has %d vertices, which does not suit its type %d", c, size,
                         grid->types[c]);
      return 1;
    }
    // offsets[c] is where the cell starts in connectivity. With offsets {0,3,7}, cell 1 reads
    // connectivity[3] to connectivity[6].
    const int *nodes = grid->connectivity.data() + grid->offsets[c];
    for (int k = 0; k < size; ++k) {
      // Node numbers must lie in 0..npoints-1.
      if (nodes[k] < 0 || nodes[k] >= grid->npoints) {
        rw_mesh_set_errorf(counter, "Vertex %d of cell %d is out of range of points", nodes[k], c);
        return 1;
      }
    }
  }
  return 0;
}

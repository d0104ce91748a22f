// Version 5 files: points and cells only. ASCII files give the values as
// words (the type words of OFFSETS and CONNECTIVITY are passed over); BINARY
// files give each array big-endian in the width of its type word, followed
// by one line end.

#include <algorithm>
#include <climits>

#include "rw_mesh/error_state.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "rw_mesh/vtk_index_arrays.h"
#include "rw_mesh/vtk_reader.h"
#include "rw_mesh/vtk_reader_steps.h"
#include "rw_mesh/vtk_values_read.h"
#include "utils/large_arrays.h"

namespace {

// A binary integer array: its keyword, which names it in failures, and the
// failure of an unknown type word.
struct IndexArray {
  const char *name;
  const char *unknown_type;
};

constexpr IndexArray kOffsets{"OFFSETS", "Unknown offsets type"};
constexpr IndexArray kConnectivity{"CONNECTIVITY", "Unknown connectivity type"};

// Passes over lines until one whose first word is the keyword (or, when
// given, the second keyword); the rest of that line goes to *rest.
bool skipTo(LineReader *file, int *counter, std::string_view keyword, std::string_view *rest,
            std::string_view other = std::string_view()) {
  std::string_view text, word;
  while (read_line_skip_empty(file, &text, counter) >= 0) {
    string_cut_word(&text, &word);
    if (word == keyword || (!other.empty() && word == other)) {
      *rest = text;
      return true;
    }
  }
  return false;
}

int readInts(LineReader *file, int count, std::vector<int> *out, int *counter) {
  if (!vtk_array_fits(file, count, 4, *counter, false)) return 1;
  out->assign(static_cast<std::size_t>(count), 0);
  return _read_vtk_array_type_ascii(file, count, VTK_INT, out->data(), counter);
}

// The values after the keyword line of a binary integer array; `rest` is
// the rest of that line, its type word.
int readIndexArray(LineReader *file, std::string_view rest, int *counter, long long count, const IndexArray &array,
                   std::vector<long long> *out) {
  VtkIndexType type;
  if (!vtk_index_type(string_trim_view(rest), &type)) return vtk_fail(*counter, array.unknown_type);
  return vtk_read_index_array(file, count, type, out, counter, array.name);
}

// Offsets start at 0, never decrease and end at the connectivity length.
template <class T>
int checkOffsets(const std::vector<T> &offsets, int ncells, long long length, int counter) {
  if (offsets[0] != 0) return vtk_fail(counter, "Offsets of cells must start at 0");
  for (int i = 0; i < ncells; ++i)
    if (offsets[i + 1] < offsets[i]) return vtk_fail(counter, "Offsets of cells must not decrease");
  if (offsets[ncells] != length) return vtk_fail(counter, "Summary size of cells don't equal size of cells");
  return 0;
}

int readOffsets(LineReader *file, std::string_view rest, int *counter, bool binary, int noffsets, int length,
                rw_mesh_vtk_unstructured_grid_struct *grid) {
  if (!binary) {
    if (readInts(file, noffsets, &grid->offsets, counter) != 0) return 1;
    return checkOffsets(grid->offsets, grid->ncells, length, *counter);
  }
  std::vector<long long> offsets;
  if (readIndexArray(file, rest, counter, noffsets, kOffsets, &offsets) != 0) return 1;
  if (checkOffsets(offsets, grid->ncells, length, *counter) != 0) return 1;
  grid->offsets.assign(offsets.begin(), offsets.end());  // all within 0..length
  return 0;
}

// Node numbers that an int cannot hold are out of range of any point count;
// the others are checked against the points with the cell types.
int readConnectivityBinary(LineReader *file, std::string_view rest, int *counter, int length,
                           rw_mesh_vtk_unstructured_grid_struct *grid) {
  std::vector<long long> nodes;
  if (readIndexArray(file, rest, counter, length, kConnectivity, &nodes) != 0) return 1;
  assign_large_array(&grid->connectivity, nodes.size());
  for (std::size_t j = 0; j < nodes.size(); ++j) {
    if (nodes[j] < INT_MIN || nodes[j] > INT_MAX) {
      const auto cell = std::upper_bound(grid->offsets.begin(), grid->offsets.end(), static_cast<long long>(j)) -
                        grid->offsets.begin() - 1;
      rw_mesh_set_errorf(*counter, "Vertex %lld of cell %d is out of range of points", nodes[j],
                         static_cast<int>(cell));
      return 1;
    }
    grid->connectivity[j] = static_cast<int>(nodes[j]);
  }
  return 0;
}

// Offsets (count = cells + 1) and connectivity of the cells.
int readCells(LineReader *file, int *counter, bool binary, int noffsets, int length,
              rw_mesh_vtk_unstructured_grid_struct *grid) {
  std::string_view rest;
  if (!skipTo(file, counter, "OFFSETS", &rest)) return vtk_fail(*counter, "Missing cells block");
  if (readOffsets(file, rest, counter, binary, noffsets, length, grid) != 0) return 1;
  grid->sizes.assign(static_cast<std::size_t>(grid->ncells), 0);
  for (int i = 0; i < grid->ncells; ++i) grid->sizes[i] = grid->offsets[i + 1] - grid->offsets[i];
  if (!skipTo(file, counter, "CONNECTIVITY", &rest)) return vtk_fail(*counter, "Missing cells block");
  return binary ? readConnectivityBinary(file, rest, counter, length, grid)
                : readInts(file, length, &grid->connectivity, counter);
}

int readPointsBinary(LineReader *file, std::string_view rest, int *counter,
                     rw_mesh_vtk_unstructured_grid_struct *grid) {
  int count = 0, type = VTK_TYPE_UNKNOWN;
  if (vtk_read_points_line(rest, *counter, -1, &count, &type) != 0) return 1;
  const long long values = 3LL * count;
  if (!vtk_array_fits(file, values, _vtk_type_size(type), *counter, true, "POINTS")) return 1;
  vtk_values raw = _vtk_type_allocate(type, values);
  if (vtk_read_binary_array(file, values, type, raw.data(), counter, "POINTS") != 0) return 1;
  grid->npoints = count;
  assign_large_array(&grid->points, static_cast<std::size_t>(values));
  _vtk_convert_type_array_to_REAL(type, values, raw.data(), grid->points.data());
  return 0;
}

// POLYDATA polygons take their type from their vertex count.
int polygonTypes(rw_mesh_vtk_unstructured_grid_struct *grid, int counter) {
  grid->types.assign(static_cast<std::size_t>(grid->ncells), 0);
  for (int i = 0; i < grid->ncells; ++i) {
    const int k = grid->sizes[i];
    if (k < 3) return vtk_fail(counter, "Inappropriate cell type");
    grid->types[i] = k == 3 ? 5 : k == 4 ? 9 : 7;
  }
  return 0;
}

}  // namespace

int read_format_vtk_struct_v5(rw_mesh_vtk_struct *vtk, LineReader *file, int *counter) {
  bool binary = false;
  std::string_view kind;
  if (vtk_read_header_lines(file, counter, &binary, &kind) != 0) return 1;
  const bool polydata = kind == "POLYDATA";
  if (!polydata && kind != "UNSTRUCTURED_GRID") return 0;
  vtk->dataset_type = VTK_UNSTRUCTURED_GRID;
  rw_mesh_vtk_unstructured_grid_struct &grid = vtk->geometry.emplace<rw_mesh_vtk_unstructured_grid_struct>();
  std::string_view rest, word;
  if (!skipTo(file, counter, "POINTS", &rest)) return vtk_fail(*counter, "Missing points block");
  const int points = binary ? readPointsBinary(file, rest, counter, &grid)
                            : vtk_read_points(file, rest, counter, false, -1, &grid.npoints, &grid.points);
  if (points != 0) return 1;
  if (!skipTo(file, counter, polydata ? "POLYGONS" : "CELLS", &rest)) return vtk_fail(*counter, "Missing cells block");
  int noffsets = 0, length = 0;
  if (!vtk_next_count(&rest, &noffsets)) return vtk_fail(*counter, "Can't read count of cells");
  if (!vtk_next_count(&rest, &length)) return vtk_fail(*counter, "Can't read count of cell");
  grid.ncells = noffsets > 0 ? noffsets - 1 : 0;
  if (grid.ncells != 0 && readCells(file, counter, binary, noffsets, length, &grid) != 0) return 1;
  if (grid.ncells == 0) grid.offsets.assign(1, 0);
  if (polydata) {
    if (polygonTypes(&grid, *counter) != 0) return 1;
  } else {
    if (!skipTo(file, counter, "CELL_TYPES", &rest)) return vtk_fail(*counter, "Missing cell types block");
    if (vtk_read_cell_types(file, rest, counter, binary, &grid, binary ? "CELL_TYPES" : nullptr) != 0) return 1;
  }
  return vtk_check_cells(&grid, *counter);
}

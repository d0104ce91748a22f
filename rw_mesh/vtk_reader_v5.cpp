// Version 5 files: points and cells only, always read as ASCII words.

#include "rw_mesh/error_state.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "rw_mesh/vtk_reader.h"
#include "rw_mesh/vtk_reader_steps.h"
#include "rw_mesh/vtk_values_read.h"

namespace {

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

// Offsets (count = cells + 1) and connectivity of the cells.
int readCells(LineReader *file, int *counter, int noffsets, int length, rw_mesh_vtk_unstructured_grid_struct *grid) {
  std::string_view rest;
  if (!skipTo(file, counter, "OFFSETS", &rest)) return vtk_fail(*counter, "Missing cells block");
  if (readInts(file, noffsets, &grid->offsets, counter) != 0) return 1;
  if (grid->offsets[0] != 0) return vtk_fail(*counter, "Offsets of cells must start at 0");
  grid->sizes.assign(static_cast<std::size_t>(grid->ncells), 0);
  for (int i = 0; i < grid->ncells; ++i) {
    if (grid->offsets[i + 1] < grid->offsets[i]) return vtk_fail(*counter, "Offsets of cells must not decrease");
    grid->sizes[i] = grid->offsets[i + 1] - grid->offsets[i];
  }
  if (grid->offsets[grid->ncells] != length)
    return vtk_fail(*counter, "Summary size of cells don't equal size of cells");
  if (!skipTo(file, counter, "CONNECTIVITY", &rest)) return vtk_fail(*counter, "Missing cells block");
  return readInts(file, length, &grid->connectivity, counter);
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
  if (vtk_read_points(file, rest, counter, false, -1, &grid.npoints, &grid.points) != 0) return 1;
  if (!skipTo(file, counter, polydata ? "POLYGONS" : "CELLS", &rest)) return vtk_fail(*counter, "Missing cells block");
  int noffsets = 0, length = 0;
  if (!vtk_next_count(&rest, &noffsets)) return vtk_fail(*counter, "Can't read count of cells");
  if (!vtk_next_count(&rest, &length)) return vtk_fail(*counter, "Can't read count of cell");
  grid.ncells = noffsets > 0 ? noffsets - 1 : 0;
  if (grid.ncells != 0 && readCells(file, counter, noffsets, length, &grid) != 0) return 1;
  if (grid.ncells == 0) grid.offsets.assign(1, 0);
  if (polydata) {
    if (polygonTypes(&grid, *counter) != 0) return 1;
  } else {
    if (!skipTo(file, counter, "CELL_TYPES", &rest)) return vtk_fail(*counter, "Missing cell types block");
    if (vtk_read_cell_types(file, rest, counter, false, &grid) != 0) return 1;
  }
  return vtk_check_cells(&grid, *counter);
}

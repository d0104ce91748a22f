/*
 * Turns flat caller arrays into legacy VTK files by filling in only what the shared writer needs.
 * The unstructured entry derives whichever of sizes and offsets is missing. It then points a grid
 * view at the caller's arrays and gathers each column of the mask and function matrices into a
 * SCALARS array of a temporary record, and write_format_vtk_unstructured_view writes both. The
 * structured entry builds its record from the grid dimensions and writes it with
 * write_format_vtk_struct. The uniform entry widens 2-D points, builds sizes, offsets and types
 * for one cell type, and calls the unstructured entry.
 */
#include "rw_mesh/vtk_write_simplified.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"

namespace {

// Column k of a rows x columns matrix.
template <class T>
std::vector<T> column(const T *matrix, int rows, int columns, int k) {
  // A zero or negative row count gives an empty column, so the matrix is not read. Element r sits
  // at r * columns + k: with 3 columns, column 2 of row 1 is matrix[5].
  std::vector<T> out(rows > 0 ? static_cast<std::size_t>(rows) : 0);
  for (std::size_t r = 0; r < out.size(); ++r) out[r] = matrix[r * columns + k];
  return out;
}

// One SCALARS array per column, named by the pattern and the column number from 1.
void addColumns(rw_mesh_vtk_struct *vtk, int section, int rows, int columns, const int *masks, const char *pattern) {
  char name[64];
  // A null matrix skips the loop whatever the column count. Names number columns from 1, so
  // "mask_%d" names column 0 "mask_1", and snprintf truncates names longer than 63 characters.
  for (int k = 0; masks != nullptr && k < columns; ++k) {
    std::snprintf(name, sizeof name, pattern, k + 1);
    const std::vector<int> values = column(masks, rows, columns, k);
    rw_mesh_vtk_add_mask(vtk, section, rows, values.data(), name);
  }
}

// Same as the int overload, but each column becomes a double array.
void addColumns(rw_mesh_vtk_struct *vtk, int section, int rows, int columns, const double *functions,
                const char *pattern) {
  char name[64];
  for (int k = 0; functions != nullptr && k < columns; ++k) {
    std::snprintf(name, sizeof name, pattern, k + 1);
    const std::vector<double> values = column(functions, rows, columns, k);
    rw_mesh_vtk_add_function(vtk, section, rows, values.data(), name);
  }
}

}  // namespace

int write_format_vtk_unstructured_simplified(int npoints, const double *points, int nPointMasks,
                                             const int *pointMasks, int nPointFunctions,
                                             const double *pointFunctions, int ncells, const int *connectivity,
                                             const int *sizes, const int *types, const int *offsets,
                                             int nCellMasks, const int *cellMasks, int nCellFunctions,
                                             const double *cellFunctions, const char *path, int flags) {
  // A negative cell count is treated as zero. When there are cells, 1 is returned if neither sizes
  // nor offsets is given.
  const std::size_t n = ncells > 0 ? static_cast<std::size_t>(ncells) : 0;
  if (n > 0 && sizes == nullptr && offsets == nullptr) return 1;
  std::vector<int> madeSizes, madeOffsets;
  // Missing offsets are the n + 1 prefix sums of sizes: sizes {3, 4} give offsets {0, 3, 7}.
  // Missing sizes are differences of consecutive offsets, so the caller's offsets must then hold n
  // + 1 entries.
  if (offsets == nullptr) {
    madeOffsets.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) madeOffsets[i + 1] = madeOffsets[i] + sizes[i];
    offsets = madeOffsets.data();
  } else if (sizes == nullptr) {
    madeSizes.resize(n);
    for (std::size_t i = 0; i < n; ++i) madeSizes[i] = offsets[i + 1] - offsets[i];
    sizes = madeSizes.data();
  }
  // The grid is written from the caller's arrays; only the data columns are
  // gathered into a record.
  vtk_unstructured_grid_view grid;
  grid.npoints = npoints > 0 ? npoints : 0;
  grid.points = points;
  // A null point array counts as zero values, which the writer's consistency check refuses when
  // npoints is positive.
  grid.point_values = npoints > 0 && points != nullptr ? 3 * static_cast<std::size_t>(npoints) : 0;
  if (n > 0) {
    grid.ncells = static_cast<int>(n);
    grid.connectivity = connectivity;
    // The connectivity length is the last offset, 7 in the example above, and the writer refuses
    // any cell whose range runs past it.
    grid.connectivity_length = offsets[n] > 0 && connectivity != nullptr ? static_cast<std::size_t>(offsets[n]) : 0;
    grid.sizes = sizes;
    grid.types = types;
    grid.offsets = offsets;
  }
  rw_mesh_vtk_struct vtk;
  rw_mesh_vtk_struct_init(&vtk);
  vtk.dataset_type = VTK_UNSTRUCTURED_GRID;
  addColumns(&vtk, VTK_SECTION_POINTS, npoints, nPointMasks, pointMasks, "mask_%d");
  addColumns(&vtk, VTK_SECTION_POINTS, npoints, nPointFunctions, pointFunctions, "function_%d");
  addColumns(&vtk, VTK_SECTION_CELLS, ncells, nCellMasks, cellMasks, "mask_%d");
  addColumns(&vtk, VTK_SECTION_CELLS, ncells, nCellFunctions, cellFunctions, "function_%d");
  // The record's own grid stays empty; cells and points come from the view, and only the data
  // arrays come from the record.
  const int result = write_format_vtk_unstructured_view(&vtk, &grid, path, flags);
  rw_mesh_vtk_struct_free(&vtk);
  return result;
}

int write_format_vtk_structured_simplified(int nx, int ny, int nz, const double *points, int nPointMasks,
                                           const int *pointMasks, int nPointFunctions,
                                           const double *pointFunctions, int nCellMasks, const int *cellMasks,
                                           int nCellFunctions, const double *cellFunctions, const char *path,
                                           int flags) {
  std::unique_ptr<rw_mesh_vtk_struct> vtk = rw_mesh_vtk_create_structured_simplified(nx, ny, nz, points);
  const long long npoints = static_cast<long long>(nx) * ny * nz;
  // The counts are taken in long long and clamped at zero. For a 3 x 2 x 1 grid there are 6 points
  // but (2)(1)(0) = 0 cells, so the cell columns get no rows.
  const long long ncells = static_cast<long long>(nx - 1) * (ny - 1) * (nz - 1);
  const int pointRows = npoints > 0 ? static_cast<int>(npoints) : 0;
  const int cellRows = ncells > 0 ? static_cast<int>(ncells) : 0;
  addColumns(vtk.get(), VTK_SECTION_POINTS, pointRows, nPointMasks, pointMasks, "points_mask_%d");
  addColumns(vtk.get(), VTK_SECTION_POINTS, pointRows, nPointFunctions, pointFunctions, "points_function_%d");
  addColumns(vtk.get(), VTK_SECTION_CELLS, cellRows, nCellMasks, cellMasks, "cells_mask_%d");
  addColumns(vtk.get(), VTK_SECTION_CELLS, cellRows, nCellFunctions, cellFunctions, "cells_function_%d");
  const int result = write_format_vtk_struct(vtk.get(), path, flags);
  rw_mesh_vtk_struct_free(vtk.get());
  return result;
}

int write_format_vtk_uniform_simplified(int npoints, const double *points, int dimension, int nPointMasks,
                                        const int *pointMasks, int nPointFunctions, const double *pointFunctions,
                                        int ncells, const int *connectivity, int type, const int *polygonSizes,
                                        int nCellMasks, const int *cellMasks, int nCellFunctions,
                                        const double *cellFunctions, const char *path) {
  const std::size_t np = npoints > 0 ? static_cast<std::size_t>(npoints) : 0;
  std::vector<double> xyz;
  // 2-D input is copied into x, y, 0 triples in a local buffer that outlives the nested write.
  if (dimension == 2) {
    xyz.resize(3 * np);
    for (std::size_t i = 0; i < np; ++i) {
      xyz[3 * i] = points[2 * i];
      xyz[3 * i + 1] = points[2 * i + 1];
      xyz[3 * i + 2] = 0.0;
    }
    points = xyz.data();
  } else if (dimension != 3) {
    return 1;
  }
  const std::size_t n = ncells > 0 ? static_cast<std::size_t>(ncells) : 0;
  std::vector<int> sizes(n), offsets(n + 1, 0);
  int k = 0;
  // Type 5 takes 3 vertices per cell, and types 9 and 10 take 4. Type 7 takes its counts from
  // polygonSizes. Any other type, or type 7 without polygonSizes, returns 1.
  if (type == 5)
    k = 3;
  else if (type == 9 || type == 10)
    k = 4;
  else if (type != 7 || polygonSizes == nullptr)
    return 1;
  // Three cells of type 5 give sizes {3, 3, 3} and offsets {0, 3, 6, 9}.
  for (std::size_t i = 0; i < n; ++i) {
    sizes[i] = type == 7 ? polygonSizes[i] : k;
    offsets[i + 1] = offsets[i] + sizes[i];
  }
  const std::vector<int> types(n, type);
  // Flags 0 sets neither the binary bit nor the float-points bit, so the file is ASCII with double
  // points.
  return write_format_vtk_unstructured_simplified(npoints, points, nPointMasks, pointMasks, nPointFunctions,
                                                  pointFunctions, ncells, connectivity, sizes.data(), types.data(),
                                                  offsets.data(), nCellMasks, cellMasks, nCellFunctions,
                                                  cellFunctions, path, 0);
}

/*
 * Builds VTK records from caller arrays and copies everything into owned vectors. The unstructured
 * builders fill a grid of points, per-cell sizes and types, an offsets array of ncells + 1 entries
 * and a flat connectivity array, then wrap it with unstructuredRecord. The uniform builder derives
 * sizes and offsets from the node count of one cell type. The 2-D variant widens (x, y) points to
 * (x, y, 0) and hands them to the uniform builder. The structured builder stores the dimensions
 * and copies nx * ny * nz points.
 */
#include "rw_mesh/vtk_create.h"

#include <cstddef>
#include <utility>

#include "src/mesh/cell_faces.h"
#include "utils/large_arrays.h"

namespace {

std::vector<double> copyPoints(int npoints, const double *points) {
  // Zero or negative counts and a null pointer both give no points; otherwise 3 * npoints doubles
  // are copied.
  if (npoints <= 0 || points == nullptr) return {};
  std::vector<double> copy;
  assign_large_copy(&copy, points, 3 * static_cast<std::size_t>(npoints));
  return copy;
}

// Takes the grid by value, moves it into the record's geometry variant and marks the dataset as
// unstructured.
std::unique_ptr<rw_mesh_vtk_struct> unstructuredRecord(rw_mesh_vtk_unstructured_grid_struct grid) {
  auto vtk = std::make_unique<rw_mesh_vtk_struct>();
  vtk->dataset_type = VTK_UNSTRUCTURED_GRID;
  vtk->geometry = std::move(grid);
  return vtk;
}

}  // namespace

std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_unstructured_simplified(int npoints, const double *points,
                                                                               int ncells, const int *connectivity,
                                                                               const int *sizes, const int *types,
                                                                               const int *offsets) {
  rw_mesh_vtk_unstructured_grid_struct grid;
  grid.npoints = npoints > 0 ? npoints : 0;
  grid.points = copyPoints(npoints, points);
  const std::size_t n = ncells > 0 ? static_cast<std::size_t>(ncells) : 0;
  grid.ncells = static_cast<int>(n);
  // Any cells need offsets: without them the grid keeps no cells and the single offset 0, so
  // offsets always has ncells + 1 entries. A null sizes, types or connectivity just leaves that
  // array empty.
  if (n > 0 && offsets != nullptr) {
    assign_large_copy(&grid.offsets, offsets, n + 1);
    if (sizes != nullptr) assign_large_copy(&grid.sizes, sizes, n);
    if (types != nullptr) assign_large_copy(&grid.types, types, n);
    // The last offset is the connectivity length; for example, offsets {0, 3, 7} copy 7 vertex
    // numbers.
    const int used = offsets[n];
    if (used > 0 && connectivity != nullptr)
      assign_large_copy(&grid.connectivity, connectivity, static_cast<std::size_t>(used));
  } else {
    grid.ncells = 0;
    grid.offsets.assign(1, 0);
  }
  return unstructuredRecord(std::move(grid));
}

std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_unstructured_simplified_uniform(int npoints,
                                                                                       const double *points,
                                                                                       int ncells,
                                                                                       const int *connectivity,
                                                                                       int type) {
  // k is the vertex count of every cell; a negative value ends the call with no record.
  const int k = cellTypeNodeCount(type);
  if (k < 0) return nullptr;
  rw_mesh_vtk_unstructured_grid_struct grid;
  grid.npoints = npoints > 0 ? npoints : 0;
  grid.points = copyPoints(npoints, points);
  const std::size_t n = ncells > 0 ? static_cast<std::size_t>(ncells) : 0;
  grid.ncells = static_cast<int>(n);
  grid.sizes.assign(n, k);
  grid.types.assign(n, type);
  grid.offsets.resize(n + 1);
  // Offsets step by k: three cells with k = 4 give 0, 4, 8, 12.
  for (std::size_t i = 0; i <= n; ++i) grid.offsets[i] = static_cast<int>(i * k);
  // Connectivity holds n * k entries, read straight from the caller; with k = 0 it stays empty.
  if (n > 0 && k > 0 && connectivity != nullptr) grid.connectivity.assign(connectivity, connectivity + n * k);
  return unstructuredRecord(std::move(grid));
}

std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_unstructured_simplified_uniform_2d(int npoints,
                                                                                          const double *points,
                                                                                          int ncells,
                                                                                          const int *connectivity,
                                                                                          int type) {
  std::vector<double> xyz;
  if (npoints > 0 && points != nullptr) {
    xyz.resize(3 * static_cast<std::size_t>(npoints));
    for (std::size_t i = 0; i < static_cast<std::size_t>(npoints); ++i) {
      // Each (x, y) pair becomes the triple (x, y, 0), so point i moves from index 2i to index 3i.
      xyz[3 * i] = points[2 * i];
      xyz[3 * i + 1] = points[2 * i + 1];
      xyz[3 * i + 2] = 0.0;
    }
  }
  // With no points, the null pointer makes the uniform builder keep no point coordinates.
  return rw_mesh_vtk_create_unstructured_simplified_uniform(npoints, xyz.empty() ? nullptr : xyz.data(), ncells,
                                                            connectivity, type);
}

std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_structured_simplified(int nx, int ny, int nz,
                                                                             const double *points) {
  rw_mesh_vtk_structured_grid_struct grid;
  grid.nx = nx;
  grid.ny = ny;
  grid.nz = nz;
  // The product is formed in long long, not in int arithmetic.
  const long long count = static_cast<long long>(nx) * ny * nz;
  // Points are copied only when all three dimensions are positive; the dimensions are stored as
  // given either way.
  if (nx > 0 && ny > 0 && nz > 0 && points != nullptr)
    grid.points.assign(points, points + 3 * static_cast<std::size_t>(count));
  auto vtk = std::make_unique<rw_mesh_vtk_struct>();
  vtk->dataset_type = VTK_STRUCTURED_GRID;
  vtk->geometry = std::move(grid);
  return vtk;
}

/*
 * Turns a structured grid into an unstructured mesh. All size checks run in 64-bit arithmetic
 * before anything is written, so a rejected grid leaves the mesh as it was. Node (i, j, k) has
 * index i + nx (j + ny k), and cells are numbered the same way over nx - 1, ny - 1 and nz - 1
 * cells per axis. setUniformCells sizes every cell array, the loops fill in the node lists, and a
 * 3-D grid also gets six boundary conditions listing the voxels on each side.
 */
#include "src/mesh/structed_conversion.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

// Every cell has the same size, so offsets are c * size plus one closing entry: 3 cells of 4 nodes
// give 0, 4, 8, 12. Node lists start as zeros for the caller to fill.
void setUniformCells(UnstructedMesh *mesh, int64_t ncells, int size, int type) {
  mesh->ncells = static_cast<int>(ncells);
  mesh->cells.assign(static_cast<size_t>(ncells * size), 0);
  mesh->cell_offsets.resize(static_cast<size_t>(ncells + 1));
  for (int64_t c = 0; c <= ncells; ++c) mesh->cell_offsets[c] = static_cast<int>(c * size);
  mesh->cell_sizes.assign(static_cast<size_t>(ncells), size);
  mesh->cell_types.assign(static_cast<size_t>(ncells), type);
}

void addBoundary(UnstructedMesh *mesh, int id, int face, const std::vector<int> &cells) {
  BoundaryCondition bc;
  bc.cells = cells;
  bc.faces.assign(cells.size(), face);
  bc.count = static_cast<int>(cells.size());
  bc.id = id;
  mesh->bcs.push_back(std::move(bc));
}

}  // namespace

int convertStructedMeshToUnstructedMesh(const StructedMesh *grid, UnstructedMesh *mesh) {
  const int64_t nx = grid->nx, ny = grid->ny, nz = grid->nz;
  if (nx < 1 || ny < 1 || nz < 1) return -1;
  // A flat grid may have nx or ny equal to 1 and then yields no cells; a 3-D grid needs at least
  // two nodes on every axis.
  if (nz != 1 && (nx < 2 || ny < 2 || nz < 2)) return -1;
  if (nx * ny > INT_MAX) return -1;
  const int64_t npoints = nx * ny * nz;
  if (npoints > INT_MAX) return -1;
  if (static_cast<int64_t>(grid->points.size()) < 3 * npoints) return -1;
  const int64_t ex = nx - 1, ey = ny - 1, ez = nz - 1;
  const int64_t ncells = nz == 1 ? ex * ey : ex * ey * ez;
  const int size = nz == 1 ? 4 : 8;
  if (ncells * size > INT_MAX) return -1;

  mesh->points.assign(grid->points.begin(), grid->points.begin() + 3 * npoints);
  mesh->npoints = static_cast<int>(npoints);
  setUniformCells(mesh, ncells, size, nz == 1 ? CELL_QUAD : CELL_VOXEL);
  int *nodes = mesh->cells.data();

  if (nz == 1) {
    for (int64_t j = 0; j < ey; ++j)
      for (int64_t i = 0; i < ex; ++i) {
        // Corners go (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1): with nx = 3, cell (1, 0) gets
        // nodes 1, 2, 5, 4.
        const int p = static_cast<int>(i + nx * j);
        int *q = nodes + 4 * (i + ex * j);
        q[0] = p;
        q[1] = p + 1;
        q[2] = p + static_cast<int>(nx) + 1;
        q[3] = p + static_cast<int>(nx);
      }
    return 0;
  }

  const int L = static_cast<int>(nx * ny), X = static_cast<int>(nx);
  for (int64_t k = 0; k < ez; ++k)
    for (int64_t j = 0; j < ey; ++j)
      for (int64_t i = 0; i < ex; ++i) {
        const int p = static_cast<int>(i + nx * (j + ny * k));
        int *v = nodes + 8 * (i + ex * (j + ey * k));
        // Voxel order steps x first, then y, then z; in a 2 x 2 x 2 grid the only cell gets nodes
        // 0 to 7 in order.
        const int corner[8] = {p, p + 1, p + X, p + X + 1, p + L, p + L + 1, p + L + X, p + L + X + 1};
        for (int n = 0; n < 8; ++n) v[n] = corner[n];
      }

  auto voxel = [&](int64_t i, int64_t j, int64_t k) { return static_cast<int>(i + ex * (j + ey * k)); };
  std::vector<int> list;
  // Each list runs with the first named index outermost, so its order differs from the cell
  // numbering; the one shared list is copied into each boundary condition.
  auto sideIJ = [&](int64_t k) {
    list.clear();
    for (int64_t i = 0; i < ex; ++i)
      for (int64_t j = 0; j < ey; ++j) list.push_back(voxel(i, j, k));
  };
  auto sideIK = [&](int64_t j) {
    list.clear();
    for (int64_t i = 0; i < ex; ++i)
      for (int64_t k = 0; k < ez; ++k) list.push_back(voxel(i, j, k));
  };
  auto sideJK = [&](int64_t i) {
    list.clear();
    for (int64_t j = 0; j < ey; ++j)
      for (int64_t k = 0; k < ez; ++k) list.push_back(voxel(i, j, k));
  };
  sideIJ(0);       addBoundary(mesh, 1, 5, list);
  // nz - 2 equals ez - 1, the last layer of cells; the other far sides work the same way.
  sideIJ(nz - 2);  addBoundary(mesh, 2, 6, list);
  sideIK(0);       addBoundary(mesh, 3, 1, list);
  sideIK(ny - 2);  addBoundary(mesh, 4, 3, list);
  sideJK(0);       addBoundary(mesh, 5, 4, list);
  sideJK(nx - 2);  addBoundary(mesh, 6, 2, list);
  mesh->nbcs = 6;
  return 0;
}

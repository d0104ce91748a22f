/*
 * Writes meshes to the STL, OBJ, smesh and Nastran formats. STL accepts only triangles and builds
 * its own per-triangle corner coordinates, normals and solid numbers. OBJ and smesh accept only
 * triangles and quads. Nastran writes any mesh but logs the count of cells that are neither
 * triangles nor tetrahedra. The last three pack the cells first, so their format writers receive
 * contiguous node lists with offsets.
 */
#include <vector>

#include "rw_mesh/nastran_format.h"
#include "rw_mesh/obj_format.h"
#include "rw_mesh/smesh_format.h"
#include "rw_mesh/stl_format.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/mesh_writer_conditions.h"
#include "utils/log.h"
#include "utils/triangle_measures.h"

namespace {

bool onlyTrianglesAndQuads(const UnstructedMesh *mesh) {
  for (int c = 0; c < mesh->ncells; ++c) {
    const int t = mesh->cell_types[c], s = mesh->cell_sizes[c];
    // A cell passes only when its type and node count agree: three nodes for a triangle, four for
    // a quad.
    if (!((t == CELL_TRIANGLE && s == 3) || (t == CELL_QUAD && s == 4))) return false;
  }
  return true;
}

}  // namespace

int writeUnstructedMeshToStlFile(const UnstructedMesh *mesh, const char *path, int binary) {
  // An empty mesh still reaches the writer, with a count of zero and null arrays.
  if (mesh->ncells == 0) return write_format_stl(0, nullptr, nullptr, nullptr, path, binary);
  // Any cell that is not a three-node triangle makes the whole call return 1 before the writer is
  // called.
  for (int c = 0; c < mesh->ncells; ++c)
    if (mesh->cell_types[c] != CELL_TRIANGLE || mesh->cell_sizes[c] != 3) return 1;
  const size_t n = static_cast<size_t>(mesh->ncells);
  // Each triangle takes 9 coordinates (three corners in node order) and 3 normal components; solid
  // numbers stay 0 when there is no cell mask.
  std::vector<double> points(9 * n), normals(3 * n, 0.0);
  std::vector<int> solids(n, 0);
  for (size_t c = 0; c < n; ++c) {
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < 3; ++k)
      for (int d = 0; d < 3; ++d) points[9 * c + 3 * k + d] = mesh->points[3 * static_cast<size_t>(nodes[k]) + d];
    // The normal is computed from the three corners just copied, so it depends on the cell's node
    // order.
    triangle_normal(&points[9 * c], &points[9 * c + 3], &points[9 * c + 6], &normals[3 * c]);
    if (!mesh->cell_mask.empty()) solids[c] = mesh->cell_mask[c];
  }
  return write_format_stl(mesh->ncells, points.data(), normals.data(), solids.data(), path, binary);
}

int writeUnstructedMeshToObjFile(const UnstructedMesh *mesh, const char *path) {
  // For any other kind of cell, 1 is returned without calling the writer.
  if (!onlyTrianglesAndQuads(mesh)) return 1;
  const PackedCells p = packCells(mesh, false);
  return write_format_obj(mesh->npoints, mesh->points.data(), p.ncells, p.cells.data(), p.offsets.data(), path);
}

int writeUnstructedMeshToSmeshFile(const UnstructedMesh *mesh, const char *path) {
  if (!onlyTrianglesAndQuads(mesh)) return 1;
  const PackedCells p = packCells(mesh, false);
  return write_format_smesh(mesh->npoints, mesh->points.data(), p.ncells, p.cells.data(), p.offsets.data(), path);
}

int writeUnstructedMeshToNasFile(const UnstructedMesh *mesh, const char *path) {
  // The format holds triangles and tetrahedra; every other cell stays out, and
  // so do the boundary conditions.
  int missing = 0;
  for (int c = 0; c < mesh->ncells; ++c)
    if (mesh->cell_types[c] != CELL_TRIANGLE && mesh->cell_types[c] != CELL_TETRA) ++missing;
  if (missing != 0) log_write("writeUnstructedMeshToNasFile: missing some types of cells (%d counts)\n", missing);
  reportMissingBoundaryConditionFaces("writeUnstructedMeshToNasFile", countBoundaryConditionFaces(mesh));
  // Packing without dropping keeps every cell, so cell order and the marks stay aligned with the
  // mesh; marks are passed as null when there is no mask.
  const PackedCells p = packCells(mesh, false);
  return write_format_nas(mesh->npoints, mesh->points.data(), p.ncells, p.cells.data(), p.offsets.data(),
                          p.types.data(), p.marks.empty() ? nullptr : p.marks.data(), path);
}

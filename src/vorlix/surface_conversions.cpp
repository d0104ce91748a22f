/*
 * Copies surface data between an UnstructedMesh and flat triangle arrays, Polyhedron and
 * PolyhedralComplex records. The conversions out of a mesh validate first with all_triangles or
 * all_polygons, which also check that the cell arrays and points cover their counts. They then
 * copy the points, pass the optional masks through copy_mask and gather each cell's nodes from its
 * offset. The conversion into a mesh rebuilds it as packed triangles. The Polyhedron and
 * PolyhedralComplex functions route that record's own fields into these general conversions,
 * adding only a materials-length test on the way in.
 */
#include "src/vorlix/surface_conversions.h"

#include <cstddef>

#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "utils/heap_room.h"
#include "utils/large_arrays.h"

namespace {

// The cell arrays cover ncells and cell i's nodes lie inside the connectivity.
bool cell_arrays_cover(const UnstructedMesh *mesh) {
  if (mesh->ncells < 0) return false;
  const std::size_t n = static_cast<std::size_t>(mesh->ncells);
  if (n == 0) return true;
  // Only n offsets are needed because only offsets[i] for i < n is read, each cell's end coming
  // from its size.
  return mesh->cell_types.size() >= n && mesh->cell_sizes.size() >= n && mesh->cell_offsets.size() >= n;
}

bool cell_in_connectivity(const UnstructedMesh *mesh, int i, int size) {
  const long long offset = mesh->cell_offsets[i];
  // long long keeps offset + size from overflowing int, for example an offset near 2^31 plus size
  // 3.
  return offset >= 0 && size >= 0 && offset + size <= static_cast<long long>(mesh->cells.size());
}

bool points_cover(const UnstructedMesh *mesh) {
  return mesh->npoints >= 0 && mesh->points.size() >= 3 * static_cast<std::size_t>(mesh->npoints);
}

// 1 when every cell is a triangle with its three nodes in the connectivity.
bool all_triangles(const UnstructedMesh *mesh) {
  if (!cell_arrays_cover(mesh) || !points_cover(mesh)) return false;
  for (int i = 0; i < mesh->ncells; ++i)
    if (mesh->cell_types[i] != CELL_TRIANGLE || !cell_in_connectivity(mesh, i, 3)) return false;
  return true;
}

bool all_polygons(const UnstructedMesh *mesh) {
  if (!cell_arrays_cover(mesh) || !points_cover(mesh)) return false;
  for (int i = 0; i < mesh->ncells; ++i) {
    const int t = mesh->cell_types[i];
    if (t != CELL_TRIANGLE && t != CELL_POLYGON && t != CELL_QUAD) return false;
    // The size comes from cell_sizes and is not compared with the type.
    if (!cell_in_connectivity(mesh, i, mesh->cell_sizes[i])) return false;
  }
  return true;
}

std::vector<double> copy_points(const UnstructedMesh *mesh) {
  std::vector<double> points;
  assign_large_copy(&points, mesh->points.data(), 3 * static_cast<std::size_t>(mesh->npoints));
  return points;
}

// A copy of a per-item mask, or empty when the mesh has none (or a short one).
std::vector<int> copy_mask(const std::vector<int> &mask, int n) {
  // A missing or short mask gives an empty result (for example 5 marks for 6 points); a longer one
  // is cut to n.
  if (n < 0 || mask.size() < static_cast<std::size_t>(n)) return {};
  return std::vector<int>(mask.begin(), mask.begin() + n);
}

}  // namespace

int unstructedMeshConvertToTriangleSurface(const UnstructedMesh *mesh, int *npoints, std::vector<double> *points,
                                           std::vector<int> *pointMarks, int *ntriangles,
                                           std::vector<int> *triangles, std::vector<int> *materials) {
  if (!all_triangles(mesh)) return 1;
  *npoints = mesh->npoints;
  *points = copy_points(mesh);
  if (pointMarks != nullptr) *pointMarks = copy_mask(mesh->point_mask, mesh->npoints);
  *ntriangles = mesh->ncells;
  std::vector<int> tris;
  assign_large_array(&tris, 3 * static_cast<std::size_t>(mesh->ncells));
  // Every offset was checked by all_triangles, so the three reads stay inside cells.
  for (int i = 0; i < mesh->ncells; ++i)
    for (int k = 0; k < 3; ++k) tris[3 * static_cast<std::size_t>(i) + k] = mesh->cells[mesh->cell_offsets[i] + k];
  *triangles = std::move(tris);
  if (materials != nullptr) *materials = copy_mask(mesh->cell_mask, mesh->ncells);
  return 0;
}

int unstructedMeshConvertFromTriangleSurface(UnstructedMesh *mesh, int npoints, const double *points,
                                             const int *pointMarks, int ntriangles, const int *triangles,
                                             const int *materials) {
  // The mesh is freed first and negative counts are taken as zero, so nothing of the old mesh
  // survives.
  freeUnstructedMesh(mesh);
  if (npoints < 0) npoints = 0;
  if (ntriangles < 0) ntriangles = 0;
  const std::size_t np = static_cast<std::size_t>(npoints);
  const std::size_t nt = static_cast<std::size_t>(ntriangles);
  mesh->npoints = npoints;
  // With zero points or triangles, the source pointer is never read.
  if (np > 0) mesh->points.assign(points, points + 3 * np);
  // pointMarks and materials, when given, must hold np and nt entries.
  if (pointMarks != nullptr) mesh->point_mask.assign(pointMarks, pointMarks + np);
  mesh->ncells = ntriangles;
  if (nt > 0) mesh->cells.assign(triangles, triangles + 3 * nt);
  mesh->cell_sizes.assign(nt, 3);
  mesh->cell_types.assign(nt, CELL_TRIANGLE);
  mesh->cell_offsets.resize(nt + 1);
  // Triangles are packed three nodes each, so two triangles give the offsets 0, 3, 6.
  for (std::size_t i = 0; i <= nt; ++i) mesh->cell_offsets[i] = static_cast<int>(3 * i);
  if (materials != nullptr) mesh->cell_mask.assign(materials, materials + nt);
  return 0;
}

int unstructedMeshConvertToPolyhedron(const UnstructedMesh *mesh, Polyhedron *polyhedron) {
  return unstructedMeshConvertToTriangleSurface(mesh, &polyhedron->npoints, &polyhedron->points, nullptr,
                                                &polyhedron->nfaces, &polyhedron->faces,
                                                &polyhedron->face_materials);
}

int unstructedMeshConvertFromPolyhedron(UnstructedMesh *mesh, const Polyhedron *polyhedron) {
  const std::size_t nt = static_cast<std::size_t>(polyhedron->nfaces > 0 ? polyhedron->nfaces : 0);
  // Materials are passed only when they cover every face; nfaces goes through as is, and the
  // triangle conversion clamps it to zero.
  const bool with_materials = nt > 0 && polyhedron->face_materials.size() >= nt;
  return unstructedMeshConvertFromTriangleSurface(mesh, polyhedron->npoints, polyhedron->points.data(), nullptr,
                                                  polyhedron->nfaces, polyhedron->faces.data(),
                                                  with_materials ? polyhedron->face_materials.data() : nullptr);
}

int unstructedMeshConvertToPolyhedralSurface(const UnstructedMesh *mesh, PolyhedralComplex *complex,
                                             std::vector<double> *points, std::vector<int> *pointMarks, int *nfaces,
                                             std::vector<int> *faceSizes, std::vector<std::vector<int>> *faces,
                                             std::vector<int> *materials) {
  if (!all_polygons(mesh)) return 1;
  // The point count goes into the complex itself, while the points go to the caller's vector.
  complex->npoints = mesh->npoints;
  *points = copy_points(mesh);
  if (pointMarks != nullptr) *pointMarks = copy_mask(mesh->point_mask, mesh->npoints);
  *nfaces = mesh->ncells;
  const std::size_t n = static_cast<std::size_t>(mesh->ncells);
  faceSizes->assign(mesh->cell_sizes.begin(), mesh->cell_sizes.begin() + n);
  std::vector<std::vector<int>> lists;
  assign_large_array(&lists, n);
  std::size_t room = 0;
  for (std::size_t i = 0; i < n; ++i) room += heap_list_bytes(mesh->cell_sizes[i]);
  // The room asked of reserve_heap_room is the sum of heap_list_bytes over all face sizes, worked
  // out before any list is filled.
  reserve_heap_room(room);
  for (std::size_t i = 0; i < n; ++i) {
    // Each offset and size was checked by all_polygons, so the copied range lies inside cells.
    const auto first = mesh->cells.begin() + mesh->cell_offsets[i];
    lists[i].assign(first, first + mesh->cell_sizes[i]);
  }
  *faces = std::move(lists);
  if (materials != nullptr) *materials = copy_mask(mesh->cell_mask, mesh->ncells);
  return 0;
}

int unstructedMeshConvertToPolyhedralComplex(const UnstructedMesh *mesh, PolyhedralComplex *complex) {
  return unstructedMeshConvertToPolyhedralSurface(mesh, complex, &complex->points, nullptr, &complex->nfaces,
                                                  &complex->face_sizes, &complex->faces, &complex->face_materials);
}
